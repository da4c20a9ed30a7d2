// The kit's portable core: run loop, settings, colours, numbers, input state and the log.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ofBackend.h"
#include "ofFont.h"
#include "ofMain.h"

namespace {

// The core's mutable state sits in this one struct so that ofKitResetCore can restore it with a
// single assignment. A new field needs its default initialiser here, or a second run will not
// start fresh.
struct CoreState {
  ofKitSettings settings;
  ofBaseApp* app = nullptr;
  bool opened = false;
  bool exitRequested = false;
  int exitStatus = 0;
  uint64_t frameNum = 0;
  double startTime = 0.0;
  ofRgba background = {200, 200, 200, 255};
  ofRgba colour = {255, 255, 255, 255};
  bool keys[OF_KEY_CODE_LIMIT] = {};
  int mouseX = 0;
  int mouseY = 0;
  int buttonsHeld = 0;  // bit per button
  // A fixed start value: without ofSeedRandom, ofRandom gives the same sequence in each run.
  uint64_t randomState = 0x853c49e6748fea9bULL;
};

CoreState g_core;

uint8_t ClampByte(int v) {
  return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Steps the generator once and builds the result from the state before the step.
uint32_t NextRandom() {
  // PCG-XSH-RR: 64-bit state, 32-bit output.
  uint64_t old = g_core.randomState;
  g_core.randomState = old * 6364136223846793005ULL + 1442695040888963407ULL;
  uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = uint32_t(old >> 59u);
  // Rotates right by the top five bits of the old state. The mask matters when rot is 0: the left
  // shift becomes 0 rather than 32, which would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Gradient per lattice point, from a fixed hash: noise is the same in every run.
float LatticeGradient(int32_t i) {
  // Unsigned arithmetic, so the products wrap; negative lattice points hash as well as positive
  // ones.
  uint32_t h = uint32_t(i) * 0x9E3779B1u;
  h ^= h >> 15;
  h *= 0x85EBCA77u;
  h ^= h >> 13;
  return float(h & 0xFFFF) / 32767.5f - 1.0f;  // -1..1
}

}  // namespace

//==========================================================================================
// Back-end services
//==========================================================================================

const ofKitSettings& ofKitGetSettings() {
  return g_core.settings;
}

void ofKitResetCore() {
  // Only forgets the app pointer; deleting the app is ofRunApp's job. Sound players stay
  // registered and keep their sounds.
  g_core = CoreState();
  ofSoundResetMixer();
}

void ofNotifyKey(int key, bool pressed) {
  if (key < 0 || key >= OF_KEY_CODE_LIMIT) return;
  // Stored before the callback, so ofGetKeyPressed already agrees inside keyPressed and
  // keyReleased. It is also stored when no callback may run, before the app starts or after
  // ofExit.
  g_core.keys[key] = pressed;
  if (!g_core.app || g_core.exitRequested) return;
  if (pressed) {
    g_core.app->keyPressed(key);
  } else {
    g_core.app->keyReleased(key);
  }
}

void ofNotifyMouseMoved(int x, int y) {
  g_core.mouseX = x;
  g_core.mouseY = y;
  if (!g_core.app || g_core.exitRequested) return;
  // A move yields one drag at most, for the lowest held button: with buttons 1 and 2 down
  // buttonsHeld is 6, and b stops at 1.
  if (g_core.buttonsHeld) {
    for (int b = 0; b < 3; ++b) {
      if (g_core.buttonsHeld & (1 << b)) {
        g_core.app->mouseDragged(x, y, b);
        break;
      }
    }
  } else {
    g_core.app->mouseMoved(x, y);
  }
}

void ofNotifyMouseButton(int button, bool pressed) {
  if (button < 0 || button > 7) return;
  if (pressed) {
    g_core.buttonsHeld |= 1 << button;
  } else {
    g_core.buttonsHeld &= ~(1 << button);
  }
  if (!g_core.app || g_core.exitRequested) return;
  if (pressed) {
    // Clicks carry the position of the last ofNotifyMouseMoved, so a back end must report a move
    // before the press that follows it.
    g_core.app->mousePressed(g_core.mouseX, g_core.mouseY, button);
  } else {
    g_core.app->mouseReleased(g_core.mouseX, g_core.mouseY, button);
  }
}

//==========================================================================================
// Run loop
//==========================================================================================

bool ofSetupOpenGL(int width, int height, ofWindowMode mode) {
  // Stored before the open, so a back end that reads ofKitGetSettings while opening sees the
  // requested size.
  g_core.settings.width = width;
  g_core.settings.height = height;
  // Lines of the log must reach a file or pipe even when the program dies.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  g_core.opened = ofBackendOpen(width, height, mode == OF_FULLSCREEN);
  if (!g_core.opened) {
    std::fprintf(stdout, "[error] could not open a %d x %d window with OpenGL 3.2\n", width,
                 height);
  }
  return g_core.opened;
}

// Takes ownership of app, which must come from new: it is deleted even when no window is open, and
// the caller must not use it afterwards.
int ofRunApp(ofBaseApp* app) {
  if (!app) return 1;
  if (!g_core.opened) {
    delete app;
    return 1;
  }
  g_core.app = app;
  // Cleared before setup, so an ofExit inside setup ends the run before the first update.
  g_core.exitRequested = false;
  g_core.frameNum = 0;
  g_core.startTime = ofBackendNow();
  ofBackendSoundOpen();
  app->setup();
  // Read again after setup, so slow loading neither skips sound forward nor upsets frame pacing.
  // ofGetElapsedTimef does count that time, since startTime was taken earlier.
  double last = ofBackendNow();
  double frameStart = last;
  while (!g_core.exitRequested && !ofBackendShouldClose()) {
    double now = ofBackendNow();
    ofSoundAdvance(now - last);
    last = now;
    app->update();
    // An ofExit in update skips that frame's drawing; one in draw lets the frame finish.
    if (g_core.exitRequested) break;
    ofBackendBeginFrame(g_core.background);
    app->draw();
    ofBackendEndFrame();
    ++g_core.frameNum;
    if (g_core.settings.frameRate > 0) {
      double period = 1.0 / g_core.settings.frameRate;
      // The deadline moves by whole periods, not from the current time, so small delays are made
      // up. At 60 frames a second, from 0, the deadline is 16.7 ms: work ending at 20 ms keeps the
      // schedule, work ending at 50 ms restarts it there.
      frameStart += period;
      double after = ofBackendNow();
      // After a long stall start a fresh schedule instead of racing to catch up.
      if (frameStart < after - period) frameStart = after;
      ofBackendWaitUntil(frameStart);
    }
    ofBackendPollEvents();
  }
  app->exit();
  // Cleared before the delete, so input arriving during shutdown cannot reach a dead app.
  g_core.app = nullptr;
  delete app;
  ofBackendSoundClose();
  ofBackendClose();
  g_core.opened = false;
  return g_core.exitStatus;
}

// Only raises the flag and returns to the caller; ofRunApp leaves its loop at the next check and
// returns the status.
void ofExit(int status) {
  g_core.exitRequested = true;
  g_core.exitStatus = status;
}

//==========================================================================================
// Settings and drawing
//==========================================================================================

void ofSetFrameRate(int framesPerSecond) {
  // Zero turns pacing off in ofRunApp; negative rates count as zero.
  g_core.settings.frameRate = framesPerSecond < 0 ? 0 : framesPerSecond;
}

void ofSetVerticalSync(bool on) {
  g_core.settings.verticalSync = on;
  // The call passes no values: the back end reads them through ofKitGetSettings, so the setting
  // must be stored first. The same holds for the setters below.
  ofBackendApplySettings();
}

void ofEnableAlphaBlending() {
  g_core.settings.alphaBlending = true;
  ofBackendApplySettings();
}

void ofDisableAlphaBlending() {
  g_core.settings.alphaBlending = false;
  ofBackendApplySettings();
}

void ofEnableAntiAliasing() {
  g_core.settings.antiAliasing = true;
  ofBackendApplySettings();
}

void ofDisableAntiAliasing() {
  g_core.settings.antiAliasing = false;
  ofBackendApplySettings();
}

void ofShowCursor() {
  g_core.settings.cursorShown = true;
  ofBackendApplySettings();
}

void ofHideCursor() {
  g_core.settings.cursorShown = false;
  ofBackendApplySettings();
}

int ofGetWidth() {
  return g_core.settings.width;
}
int ofGetHeight() {
  return g_core.settings.height;
}
uint64_t ofGetFrameNum() {
  return g_core.frameNum;
}
double ofGetElapsedTimef() {
  return ofBackendNow() - g_core.startTime;
}

void ofBackground(int r, int g, int b, int a) {
  g_core.background = {ClampByte(r), ClampByte(g), ClampByte(b), ClampByte(a)};
  // Clears at once as well as for later frames, so calling this in draw wipes what the frame has
  // drawn so far.
  ofBackendClear(g_core.background);
}

void ofBackground(int gray) {
  ofBackground(gray, gray, gray, 255);
}

void ofSetColor(int r, int g, int b, int a) {
  g_core.colour = {ClampByte(r), ClampByte(g), ClampByte(b), ClampByte(a)};
}

void ofSetColor(int gray) {
  ofSetColor(gray, gray, gray, 255);
}

void ofDrawBitmapString(const std::string& text, float x, float y) {
  std::vector<float> rects;
  ofFontLayout(text, x, y, rects);
  // Four floats make one rectangle, so 12 floats are 3 rectangles.
  if (!rects.empty()) ofBackendFillRects(rects.data(), int(rects.size() / 4), g_core.colour);
}

void ofDrawRectangle(float x, float y, float w, float h) {
  float rect[4] = {x, y, w, h};
  ofBackendFillRects(rect, 1, g_core.colour);
}

//==========================================================================================
// Numbers
//==========================================================================================

float ofSignedNoise(float x) {
  if (!std::isfinite(x)) return 0.0f;
  double fl = std::floor(double(x));
  // Brings huge values into int32_t range, as converting an out-of-range double is undefined:
  // 3000000000 becomes 852516352. Adding 1 below cannot overflow, because floats just under 2^31
  // are 128 apart.
  int32_t i0 = int32_t(std::fmod(fl, 2147483648.0));
  float f = float(double(x) - fl);
  // Runs from 0 to 1 with zero slope at both ends, so neighbouring cells join smoothly. At f = 0.5
  // it is 0.5, and gradients 1 and -1 then give n = 1.
  float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  float n0 = LatticeGradient(i0) * f;
  float n1 = LatticeGradient(i0 + 1) * (f - 1.0f);
  // One-dimensional gradient noise stays within half the gradient's range.
  float n = 2.0f * (n0 + (n1 - n0) * fade);
  return n < -1.0f ? -1.0f : (n > 1.0f ? 1.0f : n);
}

float ofNoise(float x) {
  return ofSignedNoise(x) * 0.5f + 0.5f;
}

void ofSeedRandom(uint32_t seed) {
  // The first step replaces the zero state with the increment, the second stirs the seed in; both
  // outputs are dropped. Equal seeds give equal sequences.
  g_core.randomState = 0;
  NextRandom();
  g_core.randomState += seed;
  NextRandom();
}

float ofRandom(float min, float max) {
  // Keeps 24 bits, which a float holds exactly; all 32 could round up to 1.
  float unit = float(NextRandom() >> 8) * (1.0f / 16777216.0f);  // [0, 1)
  return min + (max - min) * unit;
}

float ofRandom(float max) {
  return ofRandom(0.0f, max);
}

float ofDist(float x1, float y1, float x2, float y2) {
  float dx = x2 - x1;
  float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

//==========================================================================================
// Input and log
//==========================================================================================

bool ofGetKeyPressed(int key) {
  if (key < 0 || key >= OF_KEY_CODE_LIMIT) return false;
  return g_core.keys[key];
}

int ofGetMouseX() {
  return g_core.mouseX;
}
int ofGetMouseY() {
  return g_core.mouseY;
}

void ofLog(ofLogLevel level, const std::string& message) {
  static const char* const kNames[] = {"verbose", "notice", "warning", "error"};
  int index = int(level);
  // An unknown level is logged as a notice instead of indexing outside kNames.
  if (index < 0 || index > 3) index = 1;
  std::fprintf(stdout, "[%s] %s\n", kNames[index], message.c_str());
}

std::string ofToDataPath(const std::string& path) {
  return "data/" + path;
}
