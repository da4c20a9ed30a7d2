#ifndef ZELMO_PLATFORM_H
#define ZELMO_PLATFORM_H

#include "PlatformEventListener.h"
#include "Platform_Auxiliary.h"
#include "Platform_FileSystem.h"
#include "Platform_Input.h"
#include "Platform_OS.h"
#include "Platform_Screen.h"
#include "Platform_Sound.h"
#include "Platform_Time.h"

// The registry of the platform systems: one object per slot, and the listeners that hear the
// platform's events. The program entry fills the slots once; everything else fetches the
// object it needs here and calls it through its interface.
//
// Set stores an object in an empty slot (a null object leaves the slot empty). A slot that is
// already filled keeps its object, and a different object offered for it is deleted at once.
// The registry owns the stored objects; DestroyAll, registered to run at process exit by the
// first Set, deletes them: Time, Input, FileSystem, Auxiliary1, Sound, Screen, Auxiliary2, OS.
class Platform {
 public:
  enum { kMaxListeners = 63 };

  static void SetOS(Platform_OS* os);
  static Platform_OS* GetOS();
  static void SetTime(Platform_Time* time);
  static Platform_Time* GetTime();
  static void SetSound(Platform_Sound* sound);
  static Platform_Sound* GetSound();
  static void SetInput(Platform_Input* input);
  static Platform_Input* GetInput();
  static void SetFileSystem(Platform_FileSystem* fileSystem);
  static Platform_FileSystem* GetFileSystem();
  static void SetScreen(Platform_Screen* screen);
  static Platform_Screen* GetScreen();
  // Slots 7 and 8.
  static void SetAuxiliary1(Platform_Auxiliary* system);
  static Platform_Auxiliary* GetAuxiliary1();
  static void SetAuxiliary2(Platform_Auxiliary* system);
  static Platform_Auxiliary* GetAuxiliary2();

  // Appends; beyond 63 listeners the call is ignored.
  static void AddEventListener(PlatformEventListener* listener);
  // The last listener takes the place of the removed one; an unknown listener is ignored.
  static void RemoveEventListener(PlatformEventListener* listener);
  static int GetEventListenerCount();
  // Delivers to listener 0, 1, 2 ..., reading the count again before each step, so listeners
  // may remove themselves while an event is delivered.
  static void SendEvent(const char* eventName, void* data);
  static void SendUpdate();

  static void DestroyAll();

  // The engine's fatal report: passed to the OS object when one is registered, skipped
  // otherwise. Either way the caller goes on, and must leave its data sound.
  static void ReportFatalError(const char* message, const char* file, int line);
};

#endif
