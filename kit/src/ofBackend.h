// ofBackend.h: what the kit's portable core needs of a back end (the GLFW window or the
// headless test back end). Exactly one back end is linked into a program.
#pragma once

#include <cstdint>

struct ofRgba {
  uint8_t r, g, b, a;
};

// Window and clock.
bool ofBackendOpen(int width, int height, bool fullscreen);
void ofBackendClose();
double ofBackendNow();            // seconds, monotonic
void ofBackendWaitUntil(double);  // sleeps until the clock reaches the time (pacing)
bool ofBackendShouldClose();      // the window was asked to close
void ofBackendPollEvents();       // delivers input through the ofNotify* functions below
void ofBackendBeginFrame(ofRgba background);
void ofBackendEndFrame();
void ofBackendApplySettings();  // vertical sync, blending, multisampling, cursor changed

// Drawing in window pixels, origin top-left.
void ofBackendClear(ofRgba colour);
// Fills n axis-aligned rectangles given as x, y, w, h quadruples.
void ofBackendFillRects(const float* rects, int n, ofRgba colour);

// Sound output of interleaved 16-bit stereo frames at ofBackendSoundRate. Frames queued to a
// missing or stalled device are dropped; the kit's clock never waits for the device.
constexpr int ofBackendSoundRate = 44100;
void ofBackendSoundOpen();
void ofBackendSoundQueue(const int16_t* stereo, int frames);
void ofBackendSoundClose();

// Called by the back end while polling.
void ofNotifyKey(int key, bool pressed);
void ofNotifyMouseMoved(int x, int y);
void ofNotifyMouseButton(int button, bool pressed);

// Kit state the back ends read.
struct ofKitSettings {
  int width = 600;
  int height = 600;
  int frameRate = 60;
  bool verticalSync = false;
  bool alphaBlending = false;
  bool antiAliasing = false;
  bool cursorShown = true;
};
const ofKitSettings& ofKitGetSettings();

// Resets the core's state to a fresh start (the headless back end, between runs).
void ofKitResetCore();
// Advances the sound players by the seconds passed and sends the mix to the back end.
void ofSoundAdvance(double seconds);
void ofSoundResetMixer();
