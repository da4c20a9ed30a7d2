#ifndef TARNBY_GAMEMAIN_H
#define TARNBY_GAMEMAIN_H

#include <cstdint>

#include "ArchiveManager.h"
#include "Audio.h"
#include "CommandLine.h"
#include "FrameTime.h"
#include "GameStateManager.h"
#include "Input.h"
#include "MusicPlayer.h"
#include "OldResourceManager.h"
#include "Screen.h"
#include "SpriteControllerManager.h"
#include "SpriteManager.h"

// The whole run of the game over the registered platform: start-up on construction, one frame
// per RunFrame, shut-down on destruction. GameMain drives it until the state manager has
// finished; a test driver may drive it frame by frame instead and look at the game between
// frames. The platform systems must be registered before it is made.
//
// The services are members in their order of construction, so they are destroyed in reverse.
class GameMainLoop {
 public:
  GameMainLoop();
  ~GameMainLoop();

  // One frame: time step, input, sound, states, sprites, full-screen toggle, presentation
  // and the message pump.
  void RunFrame();
  bool IsFinished() const { return stateManager.IsFinished(); }

  // The modulation colour of the last presented frame (0xFFFF = none).
  uint16_t GetFadeColour() const { return fadeColour; }
  float GetTimeStep() const { return timeStep; }
  Screen& GetScreen() { return screen; }

  // The grey that stands for a brightness t in [0, 1]: black at 0, white at 1.
  static uint16_t FadeColour(float t);
  // The modulation colour of the manager's fade: 0xFFFF when no fade runs (or both run).
  static uint16_t FadeColourOf(const GameStateManager& manager);

 private:
  // The settings made before any service exists: window title, CRT mode, audio decoder.
  struct Prelude {
    Prelude();
  };

  GameMainLoop(const GameMainLoop&) = delete;
  GameMainLoop& operator=(const GameMainLoop&) = delete;

  Prelude prelude;
  ArchiveManager archiveManager;
  Input input;
  Audio audio;
  MusicPlayer musicPlayer;
  SpriteManager spriteManager;
  SpriteControllerManager controllerManager;
  OldResourceManager resourceManager;
  GameStateManager stateManager;
  CommandLine commandLine;
  Screen screen;
  FrameTime frameTime;
  float timeStep;
  uint16_t fadeColour;
};

// Runs the game until a state asks to quit (or the window is closed).
void GameMain();

#endif
