#include "Platform_Win32_Sound_WMM.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <new>

#include "Platform_Win32_SoundBuffer_WMM.h"
#include "SystemSeam.h"

Platform_Win32_Sound_WMM::Platform_Win32_Sound_WMM() : count(0), capacity(0), buffers(nullptr) {}

Platform_Win32_Sound_WMM::~Platform_Win32_Sound_WMM() {
  while (count > 0) {
    // The destructor takes the buffer out of the list.
    delete buffers[count - 1];
  }
  SystemSeam::Free(buffers);
  buffers = nullptr;
  capacity = 0;
}

bool Platform_Win32_Sound_WMM::Setup() {
  // The devices are opened per buffer, so there is nothing to fail here; a buffer whose
  // device cannot be opened still exists and stays quiet.
  return true;
}

void Platform_Win32_Sound_WMM::Update() {
  for (int i = 0; i < count; i++) {
    buffers[i]->Update();
  }
}

Platform_SoundBuffer* Platform_Win32_Sound_WMM::CreateSoundBuffer(int channels, int frequency,
                                                                  int bitsPerSample, int size) {
  Platform_Win32_SoundBuffer_WMM* buffer = new (std::nothrow)
      Platform_Win32_SoundBuffer_WMM(this, channels, frequency, bitsPerSample, size);
  if (!buffer) {
    return nullptr;
  }
  if (!AddBuffer(buffer)) {
    // A buffer that is not listed would never be refilled.
    delete buffer;
    return nullptr;
  }
  return buffer;
}

bool Platform_Win32_Sound_WMM::AddBuffer(Platform_Win32_SoundBuffer_WMM* buffer) {
  if (count == capacity) {
    int newCapacity = capacity ? capacity * 2 : 64;
    void* grown = SystemSeam::Reallocate(buffers, static_cast<size_t>(newCapacity),
                                         sizeof(Platform_Win32_SoundBuffer_WMM*));
    if (!grown) {
      return false;
    }
    buffers = static_cast<Platform_Win32_SoundBuffer_WMM**>(grown);
    capacity = newCapacity;
  }
  buffers[count++] = buffer;
  return true;
}

void Platform_Win32_Sound_WMM::RemoveBuffer(Platform_Win32_SoundBuffer_WMM* buffer) {
  for (int i = 0; i < count; i++) {
    if (buffers[i] == buffer) {
      buffers[i] = buffers[count - 1];
      count--;
      return;
    }
  }
}
