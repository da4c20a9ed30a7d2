// The kit's run loop, input delivery, drawing into the headless picture, and numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "ofHeadless.h"
#include "ofMain.h"

namespace {

// Writes one line per hook into a vector the test owns, so the whole order of calls can be
// compared after the run. The vector must outlive the app.
struct Recorder : ofBaseApp {
  std::vector<std::string>* events;
  int exitAtUpdate;
  int updates = 0;
  explicit Recorder(std::vector<std::string>* e, int exitAt = -1)
      : events(e), exitAtUpdate(exitAt) {}
  void setup() override { events->push_back("setup"); }
  void update() override {
    events->push_back("update");
    // The counter goes up before the comparison, so exitAt 3 asks for the exit in the third
    // update. Counting up from 1 does not meet the default of -1.
    if (++updates == exitAtUpdate) ofExit(7);
  }
  void draw() override { events->push_back("draw"); }
  void exit() override { events->push_back("exit"); }
  void keyPressed(int key) override { events->push_back("key " + std::to_string(key)); }
  void keyReleased(int key) override { events->push_back("keyup " + std::to_string(key)); }
  void mousePressed(int x, int y, int b) override {
    events->push_back("press " + std::to_string(x) + "," + std::to_string(y) + " " +
                      std::to_string(b));
  }
  void mouseMoved(int x, int y) override {
    events->push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
};

// The configuration goes in before the window is set up and the app runs. EXPECT_TRUE is used
// because gtest's ASSERT macros need a function returning void.
int RunApp(ofBaseApp* app, const ofHeadlessConfig& config) {
  ofHeadlessConfigure(config);
  EXPECT_TRUE(ofSetupOpenGL(600, 600, OF_WINDOW));
  return ofRunApp(app);
}

TEST(RunLoop, SetupOnceThenUpdateAndDrawEachFrameUntilExit) {
  std::vector<std::string> events;
  ofHeadlessConfig config;
  int status = RunApp(new Recorder(&events, 3), config);
  EXPECT_EQ(status, 7);
  // ofExit in an update skips that frame's draw.
  std::vector<std::string> expected = {"setup", "update", "draw", "update",
                                       "draw",  "update", "exit"};
  EXPECT_EQ(events, expected);
}

TEST(RunLoop, ClosingTheWindowEndsWithStatusZero) {
  std::vector<std::string> events;
  ofHeadlessConfig config;
  // This Recorder never calls ofExit, so the frame limit ends the run, and exit must still be the
  // last hook.
  config.maxFrames = 2;
  EXPECT_EQ(RunApp(new Recorder(&events), config), 0);
  EXPECT_EQ(events.back(), "exit");
}

TEST(RunLoop, PacedFramesAdvanceTheClockByTheFramePeriod) {
  struct Paced : ofBaseApp {
    std::vector<double>* times;
    explicit Paced(std::vector<double>* t) : times(t) {}
    void setup() override { ofSetFrameRate(50); }
    void update() override { times->push_back(ofGetElapsedTimef()); }
  };
  std::vector<double> times;
  ofHeadlessConfig config;
  config.maxFrames = 4;
  RunApp(new Paced(&times), config);
  ASSERT_EQ(times.size(), 4u);
  // At 50 frames a second the period is 1/50 = 0.02 s. Only differences are compared, so the
  // clock's starting value does not matter.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.02, 1e-9);
}

TEST(Input, ScriptedEventsReachTheHooksBeforeTheirFrame) {
  std::vector<std::string> events;
  ofHeadlessConfig config;
  config.maxFrames = 4;
  // Frames count from 0, so the event of frame 1 shows up after the first draw. The press is
  // scripted at 0,0 but expected at 100,200, the place of the last move; '3' arrives as its
  // character code 51.
  config.script = {{1, ofHeadlessEvent::MouseMove, 100, 200, 0},
                   {2, ofHeadlessEvent::MousePress, 0, 0, 2},
                   {2, ofHeadlessEvent::KeyPress, 0, 0, '3'},
                   {3, ofHeadlessEvent::KeyRelease, 0, 0, '3'}};
  RunApp(new Recorder(&events), config);
  std::vector<std::string> expected = {
      "setup",  "update", "draw", "move 100,200", "update", "draw", "press 100,200 2",
      "key 51", "update", "draw", "keyup 51",     "update", "draw", "exit"};
  EXPECT_EQ(events, expected);
}

TEST(Input, KeyStateFollowsPressAndRelease) {
  struct KeyWatch : ofBaseApp {
    std::vector<bool>* held;
    explicit KeyWatch(std::vector<bool>* h) : held(h) {}
    void update() override { held->push_back(ofGetKeyPressed(OF_KEY_UP)); }
  };
  std::vector<bool> held;
  ofHeadlessConfig config;
  config.maxFrames = 4;
  config.script = {{1, ofHeadlessEvent::KeyPress, 0, 0, OF_KEY_UP},
                   {3, ofHeadlessEvent::KeyRelease, 0, 0, OF_KEY_UP}};
  RunApp(new KeyWatch(&held), config);
  // The press lands before update 1 and the release before update 3, so only updates 1 and 2 see
  // the key held.
  EXPECT_EQ(held, (std::vector<bool>{false, true, true, false}));
  EXPECT_FALSE(ofGetKeyPressed(-1));
  EXPECT_FALSE(ofGetKeyPressed(100000));
}

struct DrawOnce : ofBaseApp {
  std::function<void()> body;
  explicit DrawOnce(std::function<void()> b) : body(std::move(b)) {}
  void setup() override { ofEnableAlphaBlending(); }
  void draw() override { body(); }
};

// Runs body for a single frame. The picture stays readable after the run, which is when the tests
// look at its pixels.
void DrawAndKeep(std::function<void()> body) {
  ofHeadlessConfig config;
  config.maxFrames = 1;
  RunApp(new DrawOnce(std::move(body)), config);
}

TEST(Drawing, BackgroundRectangleAndBlending) {
  DrawAndKeep([] {
    ofBackground(10, 20, 30);
    ofSetColor(255, 0, 0, 255);
    ofDrawRectangle(100, 100, 50, 20);
    ofSetColor(0, 0, 255, 128);
    ofDrawRectangle(0, 0, 10, 10);
  });
  // Pixels read as alpha, blue, green, red from the high byte down, so (10, 20, 30) is 1E 14 0A
  // under an alpha of FF.
  EXPECT_EQ(ofHeadlessPixel(300, 300), 0xFF1E140Au);
  EXPECT_EQ(ofHeadlessPixel(100, 100), 0xFF0000FFu);
  // The rectangle covers x 100 to 149 and y 100 to 119; column 150 and row 120 already belong to
  // the background.
  EXPECT_EQ(ofHeadlessPixel(149, 119), 0xFF0000FFu);
  EXPECT_EQ(ofHeadlessPixel(150, 119), 0xFF1E140Au);
  EXPECT_EQ(ofHeadlessPixel(149, 120), 0xFF1E140Au);
  // Half of blue over (10, 20, 30).
  EXPECT_EQ(ofHeadlessPixel(5, 5), 0xFF8F0A05u);
}

TEST(Drawing, ColoursOutsideTheByteRangeAreClamped) {
  DrawAndKeep([] {
    // Clamping gives (0, 255, 0). The alpha of -40 must become 0; wrapped to a byte it would be
    // 216 and the white would nearly hide the green.
    ofBackground(-5, 300, 0);
    ofSetColor(255, 255, 255, -40);  // fully transparent, as a fade's negative alpha
    ofDrawRectangle(0, 0, 600, 600);
  });
  EXPECT_EQ(ofHeadlessPixel(0, 0), 0xFF00FF00u);
}

TEST(Drawing, BitmapTextStandsOnItsBaseline) {
  DrawAndKeep([] {
    ofBackground(0);
    ofSetColor(255);
    ofDrawBitmapString("Velloch", 20, 20);
  });
  // The bounds start outside the picture on the wrong side, so the first lit pixel sets all four,
  // and with none lit the checks below fail.
  int lit = 0, minY = 600, maxY = -1, minX = 600, maxX = -1;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 600; ++x) {
      if (ofHeadlessPixel(x, y) == 0xFFFFFFFFu) {
        ++lit;
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
      }
    }
  }
  EXPECT_GT(lit, 60);
  // With the baseline at y = 20 the letters fill rows 13 to 19, just above it. Seven characters of
  // 8 pixels end before x = 76.
  EXPECT_EQ(minY, 13);
  EXPECT_EQ(maxY, 19);
  EXPECT_EQ(minX, 20);
  EXPECT_LT(maxX, 20 + 7 * 8);
}

TEST(Numbers, NoiseStaysInRangeAndIsSmooth) {
  float previous = ofSignedNoise(0.0f);
  float lo = 1, hi = -1;
  for (int i = 1; i < 20000; ++i) {
    float x = i * 0.001f - 5.0f;
    float n = ofSignedNoise(x);
    float u = ofNoise(x);
    ASSERT_GE(n, -1.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    EXPECT_NEAR(u, n * 0.5f + 0.5f, 1e-6f);
    // At i = 1 previous is still the noise at 0, which is no neighbour of x = -4.999, so that pair
    // is skipped.
    if (i > 1) {
      ASSERT_LT(std::fabs(n - previous), 0.02f) << "at " << x;
    }
    previous = n;
    lo = std::min(lo, n), hi = std::max(hi, n);
  }
  // It varies: not a constant.
  EXPECT_LT(lo, -0.2f);
  EXPECT_GT(hi, 0.2f);
  // Deterministic, and safe at values far away or not finite.
  EXPECT_EQ(ofSignedNoise(12.34f), ofSignedNoise(12.34f));
  EXPECT_EQ(ofSignedNoise(NAN), 0.0f);
  // 3.0e9 is beyond a 32-bit signed integer, so a plain cast to one could not hold it.
  float far = ofSignedNoise(3.0e9f);
  EXPECT_TRUE(far >= -1.0f && far <= 1.0f);
}

TEST(Numbers, RandomIsInRangeAndFollowsItsSeed) {
  ofSeedRandom(42);
  std::vector<float> a;
  for (int i = 0; i < 1000; ++i) {
    float r = ofRandom(0.0f, 1.0f);
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    a.push_back(r);
  }
  // The same seed must replay the same thousand values exactly, with no other ofRandom call in
  // between.
  ofSeedRandom(42);
  for (float v : a) ASSERT_EQ(ofRandom(0.0f, 1.0f), v);
  ofSeedRandom(43);
  EXPECT_NE(ofRandom(0.0f, 1.0f), a[0]);
  float r = ofRandom(-2.0f, 3.0f);
  EXPECT_TRUE(r >= -2.0f && r < 3.0f);
  EXPECT_FLOAT_EQ(ofDist(0, 0, 3, 4), 5.0f);
}

TEST(Log, NoticeLinesGoToStandardOutput) {
  testing::internal::CaptureStdout();
  ofLogNotice() << "value " << 3;
  ofLog(OF_LOG_ERROR, "bad");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[notice] value 3\n[error] bad\n");
}

}  // namespace
