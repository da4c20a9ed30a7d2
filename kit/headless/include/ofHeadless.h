// ofHeadless.h: control of the kit's headless back end, for tests.
//
// The headless back end runs a kit program without a display: the clock is virtual (every
// frame lasts exactly 1 / frame rate, or 1/60 s unpaced), input comes from a script, the
// kit's own drawing (clears, rectangles, text) lands in a software picture, and the program's
// OpenGL calls are recorded, not drawn. Sound is mixed as usual and captured.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ofHeadlessEvent {
  enum Kind { MouseMove, MousePress, MouseRelease, KeyPress, KeyRelease };
  int frame;  // delivered before the update of this frame (frames count from 0; 0 is too early)
  Kind kind;
  int x = 0, y = 0;  // MouseMove
  int code = 0;      // button for the mouse kinds, key code for the key kinds
};

// One recorded draw call with the state it drew with.
struct ofHeadlessDraw {
  unsigned mode;  // GL_POINTS, GL_LINES, GL_TRIANGLES
  int count;
  bool indexed;
  unsigned program;
  unsigned vertexArray;
  unsigned polygonMode;  // GL_FILL or GL_LINE
  float model[16];       // value of the uniform "M"
  float color[4];        // value of the uniform "color"
};

struct ofHeadlessConfig {
  std::vector<ofHeadlessEvent> script;
  uint64_t maxFrames = 1000000;  // the window "closes" after this many frames
  uint32_t seed = 1;             // of the kit's random generator
  bool captureSound = false;     // keep the mixed output (16-bit stereo at 44100 Hz)
  // Info logs the recorder's compiler and linker report; empty = success.
  std::string vertexShaderLog, fragmentShaderLog, programLog;
  std::string missingUniform;  // glGetUniformLocation returns -1 for this name
  // Called after every frame's draw with the frame's number (0 first).
  std::function<void(uint64_t frame)> afterFrame;
};

// Resets the kit and the recorder and sets the configuration for the next ofSetupOpenGL and
// ofRunApp. Call before every run.
void ofHeadlessConfigure(const ofHeadlessConfig& config);

// The software picture, width x height pixels, each 0xAABBGGRR (R in the low byte).
const std::vector<uint32_t>& ofHeadlessPicture();
uint32_t ofHeadlessPixel(int x, int y);

// The GL draw calls of the frame being drawn or, after it, of the last frame.
const std::vector<ofHeadlessDraw>& ofHeadlessDraws();
// The program current now, as the recorder sees it.
unsigned ofHeadlessCurrentProgram();

// Mixed sound so far (when captureSound was set), interleaved stereo.
const std::vector<int16_t>& ofHeadlessSound();
double ofHeadlessNow();

// Input outside a script, delivered at once (to the running app's hooks, if any).
void ofHeadlessMoveMouse(int x, int y);
void ofHeadlessSetKey(int key, bool down);
