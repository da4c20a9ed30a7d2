/*
 * Defines the game's shared values and makes the state block. setMemPtr must run before the game
 * reads g_state; until then, and after resetFileLevelValues, the pointer is null and ofApp's
 * update, draw and input hooks do nothing. Both functions may be called again: the block is
 * allocated once and then refilled.
 */
#include "VellochState.h"

#include <cstring>
#include <new>

namespace velloch {

StateBlock* g_state = nullptr;
int32_t g_nextMoverSlot = 0;
int32_t g_hoveredHandle = -1;
float g_timeStep = kInitialTimeStep;
float g_flash = 0.0f;
float g_control = 0.0f;
float g_zoom = 0.0f;
float g_tilt = -0.1570795f;
float g_camera[3] = {0.0f, 25.0f, 340.0f};
bool g_shaderOk = true;
float g_handles[kHandleCount][2] = {};
float g_view[16] = {};
float g_projection[16] = {};

GLuint g_gridArray = 0, g_handlesArray = 0, g_snakeArray = 0, g_bulletArray = 0, g_balloonArray = 0;
GLuint g_program = 0;
GLint g_uniforms[kUniformCount] = {};
GLsizei g_bulletIndexCount = 0, g_balloonIndexCount = 0;

Mesh g_balloonMesh;
Mesh g_bulletMesh;
ofSoundPlayer g_sounds[kSoundCount];
char g_infoLog[kInfoLogSize] = {};

namespace {
StateBlock* g_block = nullptr;  // the one allocation, kept for the program's life
}

void setMemPtr() {
  ofLogNotice() << "setMemPtr()";
  if (!g_block) g_block = new (std::nothrow) StateBlock;
  if (!g_block) {
    ofLog(OF_LOG_ERROR, "out of memory for the state block");
    ofExit(1);
    return;
  }
  StateBlock* s = g_block;
  // Zeroing works because the block is plain data; it leaves every slot inactive and every met
  // flag clear.
  std::memset(s, 0, sizeof *s);
  s->started = 1;
  s->mode = kModeTitle;
  s->t = 0.0f;
  s->reserved0 = 300.0f;
  s->reserved1 = 300.0f;
  s->reserved2 = 20.0f;
  for (Mover& m : s->movers) {
    m.x = 0.5f;
    m.y = 0.0f;
  }
  // spawnBalloon does not set a size, so the starting one must be given here.
  for (Balloon& b : s->balloons) b.size = 15.0f;
  g_state = s;
}

// These values must match the initialisers above. GL names are only zeroed, with no GL call made.
void resetFileLevelValues() {
  g_state = nullptr;
  g_nextMoverSlot = 0;
  g_hoveredHandle = -1;
  g_timeStep = kInitialTimeStep;
  g_flash = 0.0f;
  g_control = 0.0f;
  g_zoom = 0.0f;
  g_tilt = -0.1570795f;
  g_camera[0] = 0.0f;
  g_camera[1] = 25.0f;
  g_camera[2] = 340.0f;
  g_shaderOk = true;
  std::memset(g_handles, 0, sizeof g_handles);
  std::memset(g_view, 0, sizeof g_view);
  std::memset(g_projection, 0, sizeof g_projection);
  g_gridArray = g_handlesArray = g_snakeArray = g_bulletArray = g_balloonArray = 0;
  g_program = 0;
  std::memset(g_uniforms, 0, sizeof g_uniforms);
  g_bulletIndexCount = g_balloonIndexCount = 0;
  // Assignment rather than memset, because Mesh owns vectors.
  g_balloonMesh = Mesh();
  g_bulletMesh = Mesh();
  std::memset(g_infoLog, 0, sizeof g_infoLog);
}

}  // namespace velloch
