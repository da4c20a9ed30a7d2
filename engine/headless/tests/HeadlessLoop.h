#ifndef ZELMO_HEADLESS_TESTS_HEADLESSLOOP_H
#define ZELMO_HEADLESS_TESTS_HEADLESSLOOP_H

#include <vector>

#include "ArchiveManager.h"
#include "Audio.h"
#include "AudioDecoderRegistry.h"
#include "AudioDecoder_Ogg.h"
#include "FrameTime.h"
#include "HeadlessPlatform.h"
#include "Input.h"
#include "MusicPlayer.h"
#include "OldResourceManager.h"
#include "Screen.h"

// The engine's services over the headless platform, and one frame of a game's main loop:
// the frame time (60 frames per second), input, music, audio refills, the present and the OS
// update, in the program's order. Made after the working directory holds the files, so that
// the archive manager sees its folders.
class HeadlessLoop {
 public:
  // The key script is set before the engine's Input samples the keyboard.
  explicit HeadlessLoop(const std::vector<Platform_Headless_KeyEvent>& script = {},
                        const char* commandLine = nullptr)
      : platform(commandLine), registered(Prepare(&platform, script)), screen(320, 200) {
    frameTime.SetFrameRateLimit(60);
    music.SetMasterVolume(0.5f);
  }
  ~HeadlessLoop() { AudioDecoderRegistry::Clear(); }

  // One frame; its time step.
  float Frame(uint16_t modulation = 0xFFFF) {
    const float dt = frameTime.Update();
    input.Update();
    music.Update(dt);
    audio.Update();
    screen.Present(modulation);
    platform.os->Update();
    return dt;
  }

  HeadlessPlatform platform;
  bool registered;
  ArchiveManager archives;
  Input input;
  Audio audio;
  MusicPlayer music;
  OldResourceManager resources;
  Screen screen;
  FrameTime frameTime;

 private:
  static bool Prepare(HeadlessPlatform* platform,
                      const std::vector<Platform_Headless_KeyEvent>& script) {
    platform->input->SetKeyScript(script);
    AudioDecoderRegistry::Clear();
    RegisterOggDecoder();
    return true;
  }
};

#endif
