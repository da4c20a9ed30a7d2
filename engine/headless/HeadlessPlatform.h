#ifndef ZELMO_HEADLESSPLATFORM_H
#define ZELMO_HEADLESSPLATFORM_H

#include "Platform_Headless_FileSystem.h"
#include "Platform_Headless_Input.h"
#include "Platform_Headless_OS.h"
#include "Platform_Headless_Screen.h"
#include "Platform_Headless_Sound.h"
#include "Platform_Headless_Time.h"

// The whole headless platform in one object, for tests and tools: makes the six headless
// systems and registers them in Platform in the program entry's order (OS with the command
// line, time, sound, input, screen, file system), replacing whatever was registered. From
// then on the engine and a game run on it as on the real platform, without a window, sound
// device or real time (see each class for what it keeps).
//
// The registry owns the objects; the pointers stay valid while this object lives, and its
// destructor empties the registry (Platform::DestroyAll). A program that keeps it to the end
// may also leave that to the registry's own clean-up at exit.
class HeadlessPlatform {
 public:
  // commandLine may be null; executablePath as for Platform_Headless_OS.
  explicit HeadlessPlatform(const char* commandLine = nullptr,
                            const char* executablePath = nullptr);
  ~HeadlessPlatform();

  // The frame hook of the OS object: called once per frame, at the OS Update that ends it,
  // after the clock and the scripted keys moved on.
  void SetFrameHook(Platform_Headless_OS::FrameHook hook) { os->SetFrameHook(hook); }
  // The keyboard and mouse of the input object.
  Platform_Headless_Keyboard* GetKeyboard() { return input->GetHeadlessKeyboard(); }
  Platform_Headless_Mouse* GetMouse() { return input->GetHeadlessMouse(); }

  Platform_Headless_OS* os;
  Platform_Headless_Time* time;
  Platform_Headless_Sound* sound;
  Platform_Headless_Input* input;
  Platform_Headless_Screen* screen;
  Platform_Headless_FileSystem* fileSystem;

 private:
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
};

#endif
