/*
 * Connects openFrameworks' callbacks to the game. setup builds the state, meshes, graphics and
 * sounds in that order; afterwards update changes the state and draw picks the screen by its mode.
 * With a null state the later hooks do nothing.
 */
#include "ofApp.h"

#include <cmath>

#include "Render.h"
#include "Rules.h"
#include "VellochState.h"

using namespace velloch;

namespace {

struct SoundSetting {
  const char* file;
  float volume;
  bool loop;
  bool startNow;
};

// In SoundIndex order.
const SoundSetting kSoundSettings[kSoundCount] = {
    {"plastic_constant.wav", 3.0f, false, true}, {"music_chord.wav", 0.0f, true, true},
    {"respawn.wav", 0.1f, false, false},         {"mouseclick.wav", 0.1f, false, false},
    {"top_wall.wav", 0.1f, false, false},        {"bottom_wall.wav", 0.1f, false, false},
    {"left_wall.wav", 0.1f, false, false},       {"right_wall.wav", 0.1f, false, false},
};

void DrawTitle() {
  ofBackground(0, 0, 0, 255);
  // While t runs from 0 to 6.28318 the sine's argument runs from 0 to pi, so the text fades in and
  // out once; t = 3.14159 gives full alpha.
  ofSetColor(255, 255, 255, int(std::sin(g_state->t * 0.5f) * 255.0f));
  ofDrawBitmapString("Velloch", 20, 20);
}

void DrawEnd() {
  ofBackground(0, 0, 0, 255);
  ofSetColor(255, 255, 255, 255);
  ofDrawBitmapString("end of Velloch", 20, 20);
}

}  // namespace

void ofApp::setup() {
  setMemPtr();
  ofLogNotice() << "default::SETUP()";
  // Both meshes must be loaded before setupGraphics, which copies them into GL buffers.
  ofLogNotice() << "LoadObj returned: " << loadMesh(g_balloonMesh, "data/sphere.obj");
  ofLogNotice() << "LoadObj returned: " << loadMesh(g_bulletMesh, "data/cone.obj");
  ofSetFrameRate(60);
  ofSetVerticalSync(true);
  ofEnableAlphaBlending();
  ofEnableAntiAliasing();
  ofShowCursor();
  setupGraphics();
  for (int i = 0; i < kSoundCount; ++i) {
    const SoundSetting& s = kSoundSettings[i];
    g_sounds[i].load(s.file, false);
    g_sounds[i].setVolume(s.volume);
    g_sounds[i].setLoop(s.loop);
    // The track starts here, so the title screen uses up part of its playing time; the looping
    // chord starts silent and updateGame only changes its volume.
    if (s.startNow) g_sounds[i].play();
  }
}

void ofApp::update() {
  if (g_state) updateGame();
}

void ofApp::draw() {
  if (!g_state) return;
  switch (g_state->mode) {
    case kModeTitle:
      DrawTitle();
      break;
    case kModeGame:
      drawGame();
      ofSetColor(186);
      break;
    case kModeEnd:
      DrawEnd();
      break;
    default:
      break;
  }
  // This comes after the mode's own drawing, so the red covers any screen.
  if (!g_shaderOk) {
    ofSetColor(255, 0, 0, 255);
    ofDrawRectangle(0, 0, 600, 600);
  }
}

void ofApp::keyPressed(int key) {
  if (g_state) keyPressedGame(key);
}

void ofApp::mousePressed(int x, int y, int button) {
  if (g_state) mousePressedGame(x, y, button);
}
