#ifndef TARNBY_TESTS_HEADLESSTARNBY_H
#define TARNBY_TESTS_HEADLESSTARNBY_H

#include <cstdint>
#include <memory>
#include <string>

#include "GameMain.h"
#include "GameState_Ingame.h"
#include "HeadlessPlatform.h"
#include "StringId.h"

// Key codes the game reads.
enum TarnbyKeyCode {
  kTarnbyEnter = 13,
  kTarnbyCtrl = 17,
  kTarnbyEscape = 27,
  kTarnbySpace = 32,
  kTarnbyLeft = 37,
  kTarnbyUp = 38,
  kTarnbyRight = 39,
  kTarnbyDown = 40,
  kTarnbyX = 88,
  kTarnbyZ = 90
};

// The real game on the engine's headless platform: the game's own main loop, a virtual clock
// of 1/60 s per frame, keys held and let go between frames, and the presented frames kept.
// The game's files are those of the working directory (data.dat or the data folder), as for
// the program itself. The global generator is seeded with a fixed value before the game is
// made, in place of the processor clock of the program's entry.
class HeadlessTarnby {
 public:
  explicit HeadlessTarnby(uint32_t seed, const char* commandLine = nullptr);
  ~HeadlessTarnby();

  // One frame of the game; nothing once it has finished.
  void Frame();
  // Frames until the game is in state id (true) or limit frames have run (false).
  bool RunUntilState(const char* id, int limit);
  bool IsFinished() const { return game->IsFinished(); }

  void Hold(int key) { platform.GetKeyboard()->Press(key); }
  void Release(int key) { platform.GetKeyboard()->Release(key); }
  bool IsHeld(int key) const { return platform.GetKeyboard()->IsHeld(key); }
  void ReleaseAll() { platform.GetKeyboard()->ReleaseAll(); }
  // Down for one frame, up before the next.
  void Press(int key);

  // The id of the state manager's current state; the null id before the first state.
  StringId CurrentState() const;
  bool IsIn(const char* id) const { return CurrentState() == StringId(id); }
  // The running level, or null.
  GameState_Ingame* Level() const { return GameState_Ingame::GetCurrent(); }
  int Frames() const { return frames; }
  double VirtualSeconds() const { return frames / 60.0; }

  // Writes the last presented frame, as shown, into folder/name.png (the folder is made).
  // False when no frame was presented or the file cannot be written.
  bool WriteCheckpoint(const std::string& folder, const std::string& name) const;
  // The pixel of the last presented frame as shown; 0 when there is none.
  uint16_t ShownPixel(int x, int y) const;

  // One line on the game: state, player, floor, dialogue, relays; for failure messages.
  std::string Describe() const;

  mutable HeadlessPlatform platform;

 private:
  HeadlessTarnby(const HeadlessTarnby&) = delete;
  HeadlessTarnby& operator=(const HeadlessTarnby&) = delete;

  std::unique_ptr<GameMainLoop> game;
  int frames;
};

#endif
