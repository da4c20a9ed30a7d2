// game_fixture.h: runs whole games of Velloch on the kit's headless back end, in a scratch
// folder holding the generated data (test helper).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "VellochData.h"
#include "VellochState.h"
#include "handle_pixels.h"
#include "ofApp.h"
#include "ofHeadless.h"

namespace velloch {

struct GameRun {
  int status = -1;
  uint64_t frames = 0;
  std::string log;
  int firstGameFrame = -1;
  int firstEndFrame = -1;
  int firstFlashFrame = -1;  // first frame drawn with a pop's flash
  int popped = 0;
  std::vector<uint32_t> corner;  // pixel (0, 0) of every frame: the background
};

class GameTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velloch-game-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir_ = pattern;
    ASSERT_TRUE(getcwd(previous_, sizeof previous_));
    std::string copy = "cp -r '" VELLOCH_ASSETS "' '" + dir_ + "/data'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(previous_), 0);
    std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  // Replaces the track by a generated one of the given length (0 removes it).
  void SetTrack(double seconds) {
    if (seconds <= 0) {
      ASSERT_EQ(std::remove("data/plastic_constant.wav"), 0);
      return;
    }
    std::vector<uint8_t> bytes =
        vellochdata::encodeWav(vellochdata::makeTrack(seconds), vellochdata::kSampleRate);
    ASSERT_TRUE(vellochdata::writeFile("data/plastic_constant.wav", bytes.data(), bytes.size()));
  }
  GameRun Run(const std::vector<ofHeadlessEvent>& script,
              ofHeadlessConfig config = ofHeadlessConfig()) {
    GameRun run;
    config.script = script;
    config.maxFrames = 20000;  // a game that never ends fails instead of hanging
    std::function<void(uint64_t)> inner = config.afterFrame;
    config.afterFrame = [&run, inner](uint64_t frame) {
      if (inner) inner(frame);
      if (!g_state) return;
      int f = int(frame);
      if (g_state->mode == kModeGame && run.firstGameFrame < 0) run.firstGameFrame = f;
      if (g_state->mode == kModeEnd && run.firstEndFrame < 0) run.firstEndFrame = f;
      if (g_flash > 0.0f && run.firstFlashFrame < 0) run.firstFlashFrame = f;
      run.corner.push_back(ofHeadlessPixel(0, 0));
    };
    resetFileLevelValues();
    ofHeadlessConfigure(config);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ofSetupOpenGL(600, 600, OF_WINDOW));
    run.status = ofRunApp(new ofApp());
    run.log = testing::internal::GetCapturedStdout();
    run.frames = ofGetFrameNum();
    run.popped = g_state ? g_state->popped : -1;
    return run;
  }
  // A left click on handle l, hovering from frame and pressing two frames later.
 public:
  static void Click(std::vector<ofHeadlessEvent>& script, int frame, int l) {
    int x, y;
    handlePixelAtRest(l, x, y);
    script.push_back({frame, ofHeadlessEvent::MouseMove, x, y, 0});
    script.push_back({frame + 2, ofHeadlessEvent::MousePress, 0, 0, 0});
    script.push_back({frame + 3, ofHeadlessEvent::MouseRelease, 0, 0, 0});
  }

 protected:
  // Handle pixels in a frame without zoom, as the game draws them.
  static void handlePixelAtRest(int l, int& x, int& y) {
    float view[16], projection[16];
    std::copy(g_view, g_view + 16, view);
    std::copy(g_projection, g_projection + 16, projection);
    matIdentity(g_view);
    matTranslate(g_view, g_view, 0.0f, -25.0f, -340.0f);
    matPerspective(g_projection, 0.2f * 3.14159f, 1.0f, 0.01f, 2000.0f);
    float c = 0.0625f + 0.125f * float(l / 4);
    const float points[4][2] = {{c, 1.0f}, {c, 0.0f}, {0.0f, c}, {1.0f, c}};
    float saved[2] = {g_handles[l][0], g_handles[l][1]};
    g_handles[l][0] = points[l % 4][0];
    g_handles[l][1] = points[l % 4][1];
    handlePixel(l, x, y);
    g_handles[l][0] = saved[0];
    g_handles[l][1] = saved[1];
    std::copy(view, view + 16, g_view);
    std::copy(projection, projection + 16, g_projection);
  }
  std::string dir_;
  char previous_[4096];
};

}  // namespace velloch
