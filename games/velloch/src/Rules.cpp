/*
 * Advances the game by one step per call and answers input, all on the shared state block.
 * updateGame first settles the time step, zoom and control, then moves movers, balloons and
 * bullets, and last turns close movers into bullets and bullet contacts into pops. Movers that
 * cross a wall release balloons on the way. pickHandle runs at the end with the matrices of the
 * last drawn frame, and its result serves the next update and mousePressedGame.
 */
#include "Rules.h"

#include <cmath>
#include <cstdio>

#include "Matrix.h"
#include "VellochState.h"

namespace velloch {

namespace {

constexpr double kTitleLength = 6.28318;  // the title and end screens last this long
// The walls lie half a cell (0.125 / 2) outside the unit square. The wall tests are strict, so a
// mover just set to one limit does not trip the opposite test.
constexpr float kWallHigh = 1.0625f;
constexpr float kWallLow = -0.0625f;
constexpr float kMeetDistance = 0.0625f;

void MoveAlong(float& x, float& y, int32_t direction, float distance) {
  switch (direction) {
    case kTowardPlusY:
      y += distance;
      break;
    case kTowardMinusY:
      y -= distance;
      break;
    case kTowardMinusX:
      x -= distance;
      break;
    case kTowardPlusX:
      x += distance;
      break;
    default:
      break;
  }
}

bool AllMoversActive() {
  for (const Mover& m : g_state->movers) {
    if (!m.active) return false;
  }
  return true;
}

// Only this mover's met flags are cleared. UpdateMeetings needs both sides clear, so a pair that
// has fired can fire again only after both movers have crossed a wall.
void CrossWall(Mover& m, float& coordinate, float wrapTo, SoundIndex sound, int balloonType) {
  coordinate = wrapTo;
  g_sounds[sound].play();
  spawnBalloon(balloonType);
  g_zoom = 0.08f;
  for (uint8_t& flag : m.met) flag = 0;
}

void UpdateMovers() {
  for (Mover& m : g_state->movers) {
    if (!m.active) continue;
    // Copies are passed because the struct is packed and references to its fields are not
    // portable. At full pace a mover goes 0.0166 x 0.5 = 0.0083 grid units per update.
    float x = m.x, y = m.y;
    MoveAlong(x, y, m.direction, g_timeStep * 0.5f);
    m.x = x;
    m.y = y;
    // Each test sees the values the tests before it left.
    if (m.y > kWallHigh) {
      float v = m.y;
      CrossWall(m, v, kWallLow, kSoundTopWall, 0);
      m.y = v;
    }
    if (m.y < kWallLow) {
      float v = m.y;
      CrossWall(m, v, kWallHigh, kSoundBottomWall, 1);
      m.y = v;
    }
    if (m.x > kWallHigh) {
      float v = m.x;
      CrossWall(m, v, kWallLow, kSoundLeftWall, 2);
      m.x = v;
    }
    if (m.x < kWallLow) {
      float v = m.x;
      CrossWall(m, v, kWallHigh, kSoundRightWall, 3);
      m.x = v;
    }
  }
}

void UpdateBalloons() {
  float t = g_state->t;
  for (int k = 0; k < kBalloonCount; ++k) {
    Balloon& b = g_state->balloons[k];
    if (!b.active) continue;
    b.size += ofSignedNoise(float(k) + t) * 0.1f;
    b.z = std::sin(t) * 0.45f + 0.45f;
    float x = b.x, y = b.y;
    MoveAlong(x, y, b.direction, g_timeStep * 0.5f);
    b.x = x;
    b.y = y;
    bool gone = (b.direction == kTowardPlusY && b.y > 3.0f) ||
                (b.direction == kTowardMinusY && b.y < -2.0f) ||
                (b.direction == kTowardMinusX && b.x < -2.0f) ||
                (b.direction == kTowardPlusX && b.x > 3.0f);
    if (gone) b.active = 0;
  }
}

void UpdateBullets() {
  for (Bullet& b : g_state->bullets) {
    if (!b.active) continue;
    b.z += g_timeStep * 0.5f;
    if (b.z > 2.0f) b.active = 0;
  }
}

void UpdateMeetings() {
  for (int i = 0; i < kMoverCount; ++i) {
    for (int j = 0; j < kMoverCount; ++j) {
      Mover& a = g_state->movers[i];
      Mover& b = g_state->movers[j];
      if (i == j || !a.active || !b.active) continue;
      // Each pair is visited both ways round; the flags set on the first visit stop the second.
      // Movers heading the same way do not fire.
      if (ofDist(a.x, a.y, b.x, b.y) < kMeetDistance && !a.met[j] && !b.met[i] &&
          a.direction != b.direction) {
        spawnBullet(a.x, a.y);
        a.met[j] = 1;
        b.met[i] = 1;
      }
    }
  }
}

void UpdateHits() {
  for (Bullet& bullet : g_state->bullets) {
    for (Balloon& balloon : g_state->balloons) {
      if (!bullet.active || !balloon.active) continue;
      float dx = bullet.x - balloon.x, dy = bullet.y - balloon.y, dz = bullet.z - balloon.z;
      float d = std::sqrt(dx * dx + dy * dy + dz * dz);
      // A size of 15 gives a reach of 0.075 grid units. Clearing both flags lets one bullet pop
      // one balloon, and g_flash = 1 stops time at the next update.
      if (balloon.size * 0.005f > d) {
        g_flash = 1.0f;
        bullet.active = 0;
        balloon.active = 0;
        g_state->popped += 1;
      }
    }
  }
}

}  // namespace

// A point is centred first, then scaled by 100, then tilted: (1, 1, 0) becomes (50, 50, 0) before
// the tilt. drawGame and pickHandle both use this, so drawing and picking agree.
void gridModel(float* out) {
  matIdentity(out);
  matRotateX(out, out, g_tilt);
  matScale(out, out, 100.0f, 100.0f, 100.0f);
  matTranslate(out, out, -0.5f, -0.5f, 0.0f);
}

int pickHandle(int x, int y) {
  float inverseP[16], inverseV[16];
  // Before the first game frame both matrices are zero: nothing can be under the mouse.
  if (!matInverse(inverseP, g_projection) || !matInverse(inverseV, g_view)) return -1;
  const float width = 600.0f, height = 600.0f;
  float ndc[4] = {float(x) * 2.0f / width - 1.0f, 1.0f - float(y) * 2.0f / height, -1.0f, 1.0f};
  float eye[4];
  matTransform(eye, inverseP, ndc);
  // With w = 0 this is a direction, so the inverse view's translation does not shift it.
  float eyeDir[4] = {eye[0], eye[1], -1.0f, 0.0f};
  float dir[4];
  matTransform(dir, inverseV, eyeDir);
  float length = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
  if (!(length > 0.0f) || !std::isfinite(length)) return -1;
  for (int i = 0; i < 3; ++i) dir[i] /= length;
  float model[16];
  gridModel(model);
  int hovered = -1;
  for (int l = 0; l < kHandleCount; ++l) {
    float local[4] = {g_handles[l][0], g_handles[l][1], 0.0f, 1.0f};
    float c[4];
    matTransform(c, model, local);
    float w[3] = {g_camera[0] - c[0], g_camera[1] - c[1], g_camera[2] - c[2]};
    float b = dir[0] * w[0] + dir[1] * w[1] + dir[2] * w[2];
    float ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    // Ray against sphere: the value is positive when the ray's line passes within 6.25 world units
    // of the centre (6.25 squared is 39.0625), half a grid cell.
    if (b * b - (ww - 39.0625f) > 0.0f) hovered = l;
  }
  return hovered;
}

void spawnMover(int handle) {
  // The slot is taken even if its mover is still out, so a ninth launch replaces the first.
  g_nextMoverSlot = (g_nextMoverSlot + 1) % kMoverCount;
  Mover& m = g_state->movers[g_nextMoverSlot];
  // The double remainder brings negative handles into range: -1 becomes 31.
  int h = ((handle % kHandleCount) + kHandleCount) % kHandleCount;
  m.x = g_handles[h][0];
  m.y = g_handles[h][1];
  m.active = 1;
  if (m.x == 0.0f) {
    m.direction = kTowardPlusX;
  } else if (m.x == 1.0f) {
    m.direction = kTowardMinusX;
  } else if (m.y == 0.0f) {
    m.direction = kTowardPlusY;
  } else if (m.y == 1.0f) {
    m.direction = kTowardMinusY;
  }
}

void spawnBullet(float x, float y) {
  std::printf("attempting to spawn bullet...\n");
  for (Bullet& b : g_state->bullets) {
    if (b.active) continue;
    std::printf("spawning bullet\n");
    g_sounds[kSoundRespawn].play();
    b.active = 1;
    b.x = x;
    b.y = y;
    b.z = 0.0f;
    return;
  }
}

// The first free slot is used, and with none free no balloon appears. z is left alone because
// UpdateBalloons, run after the movers, sets it in the same update.
void spawnBalloon(int type) {
  if (!AllMoversActive()) return;
  for (int k = 0; k < kBalloonCount; ++k) {
    Balloon& b = g_state->balloons[k];
    if (b.active) continue;
    std::printf("spawning balloon at index %d\n", k);
    b.active = 1;
    // The size stays what the slot last had: a reused slot keeps its grown or shrunk size.
    switch (type) {
      case 0:
        b.x = ofRandom(0.0f, 1.0f);
        b.y = -1.0f;
        b.direction = kTowardPlusY;
        break;
      case 1:
        b.x = ofRandom(0.0f, 1.0f);
        b.y = 2.0f;
        b.direction = kTowardMinusY;
        break;
      case 2:
        b.x = 2.0f;
        b.y = ofRandom(0.0f, 1.0f);
        b.direction = kTowardMinusX;
        break;
      case 3:
        b.x = -1.0f;
        b.y = ofRandom(0.0f, 1.0f);
        b.direction = kTowardPlusX;
        break;
      default:
        break;
    }
    return;
  }
}

// A toggled slot keeps its old position, direction and size, as nothing here sets them.
void keyPressedGame(int key) {
  if (key >= '0' && key <= '9') {
    Balloon& b = g_state->balloons[key - '0'];
    b.active = b.active ? 0 : 1;
  }
}

void mousePressedGame(int x, int y, int button) {
  if (button == 0) {
    if (g_hoveredHandle != -1) {
      spawnMover(g_hoveredHandle);
      g_sounds[kSoundMouseClick].play();
    }
  } else if (button == 2) {
    for (Mover& m : g_state->movers) m.active = 0;
  }
}

void updateGame() {
  StateBlock* s = g_state;
  s->t += g_timeStep;
  s->upArrow = ofGetKeyPressed(OF_KEY_UP) ? 1 : 0;
  if (s->upArrow) std::printf("isUpPressed\n");

  if (s->mode == kModeTitle) {
    if (double(s->t) > kTitleLength) s->mode = kModeGame;
    return;
  }
  if (s->mode == kModeEnd) {
    if (double(s->t) > kTitleLength) ofExit(0);
    return;
  }
  if (s->mode != kModeGame) return;

  bool enteredEnd = false;
  // g_flash 1 gives a step of 0; as it falls by 0.03 per update, full pace is back after about 34
  // updates.
  g_timeStep = (1.0f - g_flash) * 0.0166f;
  for (ofSoundPlayer& player : g_sounds) player.setSpeed(1.0f - g_flash);
  if (g_flash > 0.0f) {
    g_flash -= 0.03f;
    if (g_flash < 0.0f) g_flash = 0.0f;
  }
  // The end screen counts its own time from 0. This update still runs to its last line, hence
  // enteredEnd.
  if (!g_sounds[kSoundTrack].isPlaying()) {
    s->t = 0.0f;
    g_sounds[kSoundChord].stop();
    s->mode = kModeEnd;
    enteredEnd = true;
  }
  if (g_zoom > 0.0f) {
    g_zoom -= 0.003f;
    if (g_zoom < 0.0f) g_zoom = 0.0f;
  }
  // A full swing takes about 20 updates; g_control drives the wobble, the fog and the chord
  // volume.
  if (g_hoveredHandle == -1) {
    g_control -= 0.05f;
    if (g_control < 0.0f) g_control = 0.0f;
  } else {
    g_control += 0.05f;
    if (g_control > 1.0f) g_control = 1.0f;
  }
  g_sounds[kSoundChord].setVolume(g_control * 0.2f);

  // Moving comes before testing, so meetings and hits see this update's positions; a bullet
  // launched by a meeting can already hit.
  UpdateMovers();
  UpdateBalloons();
  UpdateBullets();
  UpdateMeetings();
  UpdateHits();
  g_hoveredHandle = pickHandle(ofGetMouseX(), ofGetMouseY());
  // The end screen runs at the ordinary pace: a pop in the game's last updates must not leave
  // it with a frozen time step (it would never close).
  if (enteredEnd) g_timeStep = kInitialTimeStep;
}

}  // namespace velloch
