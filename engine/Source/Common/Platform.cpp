/*
 * Keeps the platform systems in file-wide pointers, one per slot, with a fixed array of listeners
 * beside them. The setters go through Store, which takes ownership and arranges for DestroyAll to
 * run at process exit; the getters return the slot as it stands, null before it is filled and
 * after DestroyAll. Listeners are only borrowed and fill the first g_listenerCount places without
 * gaps.
 */
#include "Platform.h"

#include <cstdlib>

namespace {

Platform_OS* g_os = nullptr;
Platform_Time* g_time = nullptr;
Platform_Sound* g_sound = nullptr;
Platform_Input* g_input = nullptr;
Platform_FileSystem* g_fileSystem = nullptr;
Platform_Screen* g_screen = nullptr;
Platform_Auxiliary* g_auxiliary1 = nullptr;
Platform_Auxiliary* g_auxiliary2 = nullptr;

PlatformEventListener* g_listeners[Platform::kMaxListeners];
int g_listenerCount = 0;

bool g_destroyRegistered = false;

void DestroyAtExit() {
  Platform::DestroyAll();
}

// An object that loses to a filled slot is deleted here, so callers must fetch the system through
// its getter afterwards. Offering the stored object again does nothing; without that comparison it
// would be deleted while still in use.
template <class T>
void Store(T*& slot, T* object) {
  if (!g_destroyRegistered) {
    g_destroyRegistered = true;
    std::atexit(DestroyAtExit);
  }
  if (!slot) {
    slot = object;
  } else if (object && object != slot) {
    delete object;
  }
}

template <class T>
void Destroy(T*& slot) {
  T* object = slot;
  delete object;
  // Clearing the slot makes a second DestroyAll harmless, as when it is called by hand before the
  // exit handler runs.
  slot = nullptr;
}

}  // namespace

void Platform::SetOS(Platform_OS* os) {
  Store(g_os, os);
}
Platform_OS* Platform::GetOS() {
  return g_os;
}
void Platform::SetTime(Platform_Time* time) {
  Store(g_time, time);
}
Platform_Time* Platform::GetTime() {
  return g_time;
}
void Platform::SetSound(Platform_Sound* sound) {
  Store(g_sound, sound);
}
Platform_Sound* Platform::GetSound() {
  return g_sound;
}
void Platform::SetInput(Platform_Input* input) {
  Store(g_input, input);
}
Platform_Input* Platform::GetInput() {
  return g_input;
}
void Platform::SetFileSystem(Platform_FileSystem* fileSystem) {
  Store(g_fileSystem, fileSystem);
}
Platform_FileSystem* Platform::GetFileSystem() {
  return g_fileSystem;
}
void Platform::SetScreen(Platform_Screen* screen) {
  Store(g_screen, screen);
}
Platform_Screen* Platform::GetScreen() {
  return g_screen;
}
void Platform::SetAuxiliary1(Platform_Auxiliary* system) {
  Store(g_auxiliary1, system);
}
Platform_Auxiliary* Platform::GetAuxiliary1() {
  return g_auxiliary1;
}
void Platform::SetAuxiliary2(Platform_Auxiliary* system) {
  Store(g_auxiliary2, system);
}
Platform_Auxiliary* Platform::GetAuxiliary2() {
  return g_auxiliary2;
}

// Duplicates are not filtered: a listener added twice hears each event twice and needs two
// removals.
void Platform::AddEventListener(PlatformEventListener* listener) {
  if (g_listenerCount < kMaxListeners) {
    g_listeners[g_listenerCount++] = listener;
  }
}

void Platform::RemoveEventListener(PlatformEventListener* listener) {
  for (int i = 0; i < g_listenerCount; i++) {
    if (g_listeners[i] == listener) {
      // Fills the gap with the last listener, so removing A from A, B, C leaves C, B; delivery
      // order is not kept.
      g_listeners[i] = g_listeners[g_listenerCount - 1];
      g_listenerCount--;
      return;
    }
  }
}

int Platform::GetEventListenerCount() {
  return g_listenerCount;
}

void Platform::SendEvent(const char* eventName, void* data) {
  // A listener added during delivery goes to the end and still hears this event.
  for (int i = 0; i < g_listenerCount; i++) {
    g_listeners[i]->OnEvent(eventName, data);
  }
}

void Platform::SendUpdate() {
  for (int i = 0; i < g_listenerCount; i++) {
    g_listeners[i]->OnUpdate();
  }
}

void Platform::DestroyAll() {
  // The OS object goes last: every other destructor may still write debug text.
  Destroy(g_time);
  Destroy(g_input);
  Destroy(g_fileSystem);
  Destroy(g_auxiliary1);
  Destroy(g_sound);
  Destroy(g_screen);
  Destroy(g_auxiliary2);
  Destroy(g_os);
}

void Platform::ReportFatalError(const char* message, const char* file, int line) {
  if (g_os) {
    g_os->ReportFatalError(message, file, line);
  }
}
