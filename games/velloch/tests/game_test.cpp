// Whole games on the headless kit: the log, the screens' lengths, and a game that pops.
#include "game_fixture.h"

using namespace velloch;

namespace {

const char* const kSetupLog =
    "[notice] setMemPtr()\n"
    "[notice] default::SETUP()\n"
    "[notice] LoadObj returned: \n"
    "[notice] LoadObj returned: \n"
    "[notice] opengl version 3.2 headless recorder\n"
    "[notice] setting up grid\n"
    "[notice] setting up handles\n"
    "[notice] setting up snake mesh attributes\n"
    "[notice] setting up bullet mesh attributes\n"
    "[notice] setting up balloon mesh attributes\n"
    "[notice] setting up shaders and program\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The scripted clicks that launch eight movers, four up from the bottom edge and four right
// from the left edge, soon after the title.
std::vector<ofHeadlessEvent> EightMovers() {
  std::vector<ofHeadlessEvent> script;
  const int handles[8] = {1, 2, 5, 6, 9, 10, 13, 14};
  for (int i = 0; i < 8; ++i) GameTest::Click(script, 400 + 10 * i, handles[i]);
  return script;
}

TEST_F(GameTest, TitleGameAndEndFollowTheTrackAndTheProgramEndsWithStatusZero) {
  SetTrack(8.0);
  GameRun run = Run({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.log, kSetupLog);
  // The title ends in its 379th update; the game lasts while the track plays; the end screen
  // closes the program in its own 379th update (which draws nothing).
  EXPECT_EQ(run.firstGameFrame, 378);
  EXPECT_NEAR(run.firstEndFrame / 60.0, 8.0, 0.05);
  EXPECT_EQ(run.frames, uint64_t(run.firstEndFrame) + 379);
}

TEST_F(GameTest, WithoutItsTrackTheGameGoesFromTheTitleStraightToTheEnd) {
  SetTrack(0);
  GameRun run = Run({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.log.substr(0, 22), "[notice] setMemPtr()\n[");
  EXPECT_EQ(run.firstGameFrame, 378);
  EXPECT_EQ(run.firstEndFrame, 379);
  EXPECT_EQ(run.frames, 379u + 379u);
}

TEST_F(GameTest, ClicksLaunchMoversThatShootAndReleaseBalloonsAndAPopFlashes) {
  SetTrack(13.0);
  ofHeadlessConfig config;
  config.seed = 1;
  GameRun run = Run(EightMovers(), config);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.log.substr(0, std::string(kSetupLog).size()), kSetupLog);
  // After the set-up only the spawns speak, and the first balloon comes once all eight are out.
  std::vector<std::string> lines = Lines(run.log.substr(std::string(kSetupLog).size()));
  int bullets = 0, balloons = 0;
  for (const std::string& line : lines) {
    if (line == "spawning bullet") {
      ++bullets;
    } else if (line.rfind("spawning balloon at index ", 0) == 0) {
      if (balloons == 0) {
        EXPECT_EQ(line, "spawning balloon at index 0");
      }
      ++balloons;
    } else {
      EXPECT_EQ(line, "attempting to spawn bullet...");
    }
  }
  EXPECT_GT(bullets, 0);
  EXPECT_GT(balloons, 0);
  ASSERT_GE(run.popped, 1);
  ASSERT_GT(run.firstFlashFrame, run.firstGameFrame);
  // The frame after a pop has a coloured background; 34 updates later it is black again.
  EXPECT_NE(run.corner[size_t(run.firstFlashFrame)] & 0xFFFFFF, 0u);
  ASSERT_GT(run.corner.size(), size_t(run.firstFlashFrame) + 40);
  EXPECT_EQ(run.corner[size_t(run.firstFlashFrame) + 34], 0xFF000000u);
  EXPECT_EQ(run.frames, uint64_t(run.firstEndFrame) + 379);

  // The same seed and script play the same game.
  GameRun again = Run(EightMovers(), config);
  EXPECT_EQ(again.log, run.log);
  EXPECT_EQ(again.firstFlashFrame, run.firstFlashFrame);
}

TEST_F(GameTest, TheTitleFadesInAndOut) {
  SetTrack(0);
  std::vector<uint32_t> brightest;  // the brightest text pixel of each title frame
  ofHeadlessConfig config;
  config.maxFrames = 378;
  config.afterFrame = [&brightest](uint64_t) {
    uint32_t best = 0;
    for (int y = 13; y < 20; ++y) {
      for (int x = 20; x < 76; ++x) best = std::max(best, ofHeadlessPixel(x, y) & 0xFF);
    }
    brightest.push_back(best);
  };
  resetFileLevelValues();
  ofHeadlessConfigure(config);
  testing::internal::CaptureStdout();
  ofSetupOpenGL(600, 600, OF_WINDOW);
  ofRunApp(new ofApp());
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(brightest.size(), 378u);
  EXPECT_LT(brightest[1], 10u);
  EXPECT_GT(brightest[189], 250u);  // t near pi: full white
  EXPECT_LT(brightest[377], 10u);
}

}  // namespace
