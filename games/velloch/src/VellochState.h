// VellochState.h: the game's one state block of fixed layout and its file-level values.
//
// All changing game state lives in one heap block (StateBlock, 4256 bytes) made by setMemPtr;
// the few values that live beside it are the file-level globals below. Positions are in grid
// units: the unit square 0..1 in x and y, drawn on a 100 x 100 world grid.
#pragma once

#include <tiny_obj_loader.h>

#include <cstddef>
#include <cstdint>

#include "ofGL.h"
#include "ofMain.h"

namespace velloch {

#pragma pack(push, 1)

// Direction codes shared by movers and balloons.
enum Direction : int32_t {
  kTowardPlusY = 0,
  kTowardMinusY = 1,
  kTowardMinusX = 2,
  kTowardPlusX = 3
};

struct Mover {
  uint8_t active;
  uint8_t pad0[3];
  float x;
  float y;
  int32_t direction;
  uint8_t reserved;
  uint8_t met[8];  // met[j]: a bullet was already launched for this mover and mover j
  uint8_t unused[3];
};

struct Bullet {
  uint8_t active;
  uint8_t pad0[3];
  float x;
  float y;
  float z;
};

struct Balloon {
  uint8_t active;
  uint8_t pad0[3];
  float x;
  float y;
  float z;
  int32_t direction;
  float size;
};

constexpr int kMoverCount = 8;
constexpr int kBulletCount = 100;
constexpr int kBalloonCount = 100;

enum Mode : int32_t { kModeTitle = 0, kModeGame = 1, kModeEnd = 2 };

struct StateBlock {
  uint8_t started;  // set at start, not read
  uint8_t pad0[3];
  int32_t mode;
  float t;  // game time in seconds
  float reserved0;
  float reserved1;
  float reserved2;
  uint8_t upArrow;  // the Up arrow key is held
  uint8_t pad1[3];
  int32_t popped;
  Mover movers[kMoverCount];
  Bullet bullets[kBulletCount];
  Balloon balloons[kBalloonCount];
};

#pragma pack(pop)

static_assert(sizeof(Mover) == 28, "Mover layout");
static_assert(offsetof(Mover, x) == 4 && offsetof(Mover, y) == 8, "Mover layout");
static_assert(offsetof(Mover, direction) == 12 && offsetof(Mover, reserved) == 16, "Mover layout");
static_assert(offsetof(Mover, met) == 17 && offsetof(Mover, unused) == 25, "Mover layout");
static_assert(sizeof(Bullet) == 16, "Bullet layout");
static_assert(offsetof(Bullet, x) == 4 && offsetof(Bullet, z) == 12, "Bullet layout");
static_assert(sizeof(Balloon) == 24, "Balloon layout");
static_assert(offsetof(Balloon, direction) == 16 && offsetof(Balloon, size) == 20,
              "Balloon layout");
static_assert(offsetof(StateBlock, mode) == 0x004, "StateBlock layout");
static_assert(offsetof(StateBlock, t) == 0x008, "StateBlock layout");
static_assert(offsetof(StateBlock, reserved0) == 0x00C, "StateBlock layout");
static_assert(offsetof(StateBlock, reserved1) == 0x010, "StateBlock layout");
static_assert(offsetof(StateBlock, reserved2) == 0x014, "StateBlock layout");
static_assert(offsetof(StateBlock, upArrow) == 0x018, "StateBlock layout");
static_assert(offsetof(StateBlock, popped) == 0x01C, "StateBlock layout");
static_assert(offsetof(StateBlock, movers) == 0x020, "StateBlock layout");
static_assert(offsetof(StateBlock, bullets) == 0x100, "StateBlock layout");
static_assert(offsetof(StateBlock, balloons) == 0x740, "StateBlock layout");
static_assert(sizeof(StateBlock) == 4256, "StateBlock layout");

// The eight sound players, in this order.
enum SoundIndex {
  kSoundTrack,       // "plastic_constant.wav": the game lasts while it plays
  kSoundChord,       // "music_chord.wav": looping drone, volume follows control
  kSoundRespawn,     // a bullet is launched
  kSoundMouseClick,  // a mover is launched by a click
  kSoundTopWall,
  kSoundBottomWall,
  kSoundLeftWall,
  kSoundRightWall,
  kSoundCount
};

// A mesh as read from its OBJ file; empty when the file gave no shape.
struct Mesh {
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
  std::vector<tinyobj::material_t> materials;
};

// The uniforms of the program, in the order they are looked up.
enum UniformIndex {
  kUniformM,
  kUniformV,
  kUniformP,
  kUniformColor,
  kUniformT,
  kUniformFogColor,
  kUniformControl,
  kUniformCount
};

constexpr float kInitialTimeStep = 0.0166f;
constexpr int kHandleCount = 32;
constexpr int kInfoLogSize = 1024;

//==========================================================================================
// File-level values (one set per program)
//==========================================================================================

extern StateBlock* g_state;
extern int32_t g_nextMoverSlot;
extern int32_t g_hoveredHandle;
extern float g_timeStep;
extern float g_flash;
extern float g_control;
extern float g_zoom;
extern float g_tilt;
extern float g_camera[3];
extern bool g_shaderOk;
extern float g_handles[kHandleCount][2];
extern float g_view[16];
extern float g_projection[16];

// GL objects.
extern GLuint g_gridArray, g_handlesArray, g_snakeArray, g_bulletArray, g_balloonArray;
extern GLuint g_program;
extern GLint g_uniforms[kUniformCount];
extern GLsizei g_bulletIndexCount, g_balloonIndexCount;

extern Mesh g_balloonMesh;  // "data/sphere.obj"
extern Mesh g_bulletMesh;   // "data/cone.obj"
extern ofSoundPlayer g_sounds[kSoundCount];
extern char g_infoLog[kInfoLogSize];

// Logs "setMemPtr()", then allocates the state block (once; it lives until the program ends)
// and fills it with its initial values.
void setMemPtr();

// Puts every file-level value except the sound players back to its value at program start
// (the state block pointer becomes null; the block itself is kept for reuse). For running
// several games in one test process.
void resetFileLevelValues();

}  // namespace velloch
