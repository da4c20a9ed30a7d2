#ifndef TARNBY_TESTS_GAMEFIXTURE_H
#define TARNBY_TESTS_GAMEFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameMain.h"
#include "GameState_Ingame.h"
#include "HeadlessPlatform.h"
#include "StringId.h"

// Key codes the game reads.
enum TarnbyKey {
  kKeyEnter = 13,
  kKeyCtrl = 17,
  kKeyAlt = 18,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyX = 88,
  kKeyZ = 90
};

// The whole game over the engine's headless platform: a virtual clock that moves on by 1/60 s
// a frame, keys the test holds, kept frames and silent sound. The suite runs in the folder of
// the episode's packed data, so the game reads its own data.dat as it does when installed.
// Fatal errors and assertion reports are kept (the report returns) instead of ending the test
// program; a test fails on every one that it has not taken with TakeReports.
class TarnbyGame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game with that command line.
  void Start(const char* commandLine = nullptr);
  // Runs frames (stops early when the game has finished).
  void Frames(int count = 1);
  // Runs frames until the current state is id, at most limit frames; false when it never was.
  bool RunUntilState(const char* id, int limit = 2000);
  // Presses the key for one frame, then runs one frame with it released (so that a second
  // Tap is a new press): two frames in all.
  void Tap(int key);
  // Holds the key for one frame and lets it go before the next: one frame.
  void Press(int key);
  void Hold(int key);
  void Release(int key);

  StringId CurrentState() const;
  // The level from quick start, with the arrival skipped and its lines closed: the player
  // stands free on the ground at its start. Without robots unless asked.
  GameState_Ingame& StartLevel(bool withRobots = false);
  GameState_Ingame* Level() const { return GameState_Ingame::GetCurrent(); }
  // Closes every line queued, pressing Enter as soon as a line may be closed.
  void SkipDialogue();
  // Puts the player on a floor at x, standing on that floor's height.
  void PlacePlayer(int floor, int x);
  int SoundCount(const char* name) const;

  // The fatal errors and assertion reports of the test's games so far that no earlier call
  // took: the test expects them. The ones left when the test ends fail it.
  std::vector<Platform_Headless_OS::Report> TakeReports();
  const std::vector<Platform_Headless_OS::Report>& UntakenReports() const { return reports; }

  // The last presented frame (the test fails when there is none).
  const Platform_Headless_Frame& LastFrame() const;

  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<GameMainLoop> game;
  // The states in the order they became current, one entry per change.
  std::vector<std::string> stateLog;
  int frame = 0;

 private:
  void NoteState();

  // Kept by the fixture, so that they outlive a platform the test resets.
  std::vector<Platform_Headless_OS::Report> reports;
};

#endif
