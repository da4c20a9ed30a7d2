// The kit's headless back end: virtual clock, scripted input, software picture, GL recorder.
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "../src/ofBackend.h"
#include "ofGL.h"
#include "ofHeadless.h"
#include "ofMain.h"

namespace {

// Holds everything a headless run changes, so that ofHeadlessConfigure can start afresh by
// replacing one object. The back-end functions move the virtual clock, deliver the script and
// paint the picture. The GL functions update the current program, vertex array, polygon mode and
// uniforms, and RecordDraw copies those into draws.
struct HeadlessState {
  ofHeadlessConfig config;
  double now = 0.0;
  int width = 0, height = 0;
  std::vector<uint32_t> picture;
  std::vector<int16_t> sound;
  // Index of the first script event not yet delivered.
  size_t nextEvent = 0;

  // GL recorder.
  GLuint nextName = 1;
  // 0 means none bound; it never collides with a generated name, as those start at 1.
  GLuint program = 0;
  GLuint vertexArray = 0;
  GLenum polygonMode = GL_FILL;
  std::map<GLuint, GLenum> shaderTypes;
  // The two uniform maps are inverses of each other and must be filled together: one finds the
  // location for a name, the other lets the glUniform calls recognise the name again.
  std::map<GLint, std::string> uniformNames;
  std::map<std::string, GLint> uniformLocations;
  float model[16] = {};
  float color[4] = {};
  std::vector<ofHeadlessDraw> draws;
};

HeadlessState g_headless;

// Each component is widened before its shift, so alpha can reach the top bit without overflowing a
// signed int. Red 1, green 2, blue 3, alpha 255 gives 0xFF030201.
uint32_t Pack(ofRgba c) {
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

// Source-over mixing in integers; adding 127 rounds to the nearest value. Source 200 over 100 at
// alpha 128 gives (25600 + 12700 + 127) / 255 = 150. The result is opaque whatever alpha dst had.
uint32_t Blend(uint32_t dst, ofRgba src) {
  unsigned a = src.a;
  auto mix = [a](unsigned s, unsigned d) { return (s * a + d * (255 - a) + 127) / 255; };
  unsigned r = mix(src.r, dst & 0xFF);
  unsigned g = mix(src.g, (dst >> 8) & 0xFF);
  unsigned b = mix(src.b, (dst >> 16) & 0xFF);
  return r | g << 8 | b << 16 | 0xFF000000u;
}

void CopyLog(const std::string& text, GLsizei bufSize, GLsizei* length, GLchar* log) {
  // As GL does: at most bufSize - 1 characters and a terminator; length excludes it.
  GLsizei n = 0;
  if (bufSize > 0 && log) {
    // With bufSize 5, "error" is cut to "erro" and length becomes 4.
    n = GLsizei(text.size()) < bufSize - 1 ? GLsizei(text.size()) : bufSize - 1;
    std::memcpy(log, text.data(), size_t(n));
    log[n] = 0;
  }
  if (length) *length = n;
}

// The matrix and colour are copied by value, so uniforms set later leave earlier records
// unchanged.
void RecordDraw(GLenum mode, GLsizei count, bool indexed) {
  ofHeadlessDraw d;
  d.mode = mode;
  d.count = count;
  d.indexed = indexed;
  d.program = g_headless.program;
  d.vertexArray = g_headless.vertexArray;
  d.polygonMode = g_headless.polygonMode;
  std::memcpy(d.model, g_headless.model, sizeof d.model);
  std::memcpy(d.color, g_headless.color, sizeof d.color);
  g_headless.draws.push_back(d);
}

}  // namespace

//==========================================================================================
// Test control
//==========================================================================================

void ofHeadlessConfigure(const ofHeadlessConfig& config) {
  ofKitResetCore();
  g_headless = HeadlessState();
  // Must follow the reset above, which would wipe the configuration.
  g_headless.config = config;
  ofSeedRandom(config.seed);
}

// The reference stays bound to the same vector across runs, but its contents change with each
// frame; copy it to compare frames.
const std::vector<uint32_t>& ofHeadlessPicture() {
  return g_headless.picture;
}

uint32_t ofHeadlessPixel(int x, int y) {
  // Pixels in the picture always have alpha 255, so 0 can only mean outside the picture, or no
  // picture yet.
  if (x < 0 || y < 0 || x >= g_headless.width || y >= g_headless.height) return 0;
  return g_headless.picture[size_t(y) * size_t(g_headless.width) + size_t(x)];
}

const std::vector<ofHeadlessDraw>& ofHeadlessDraws() {
  return g_headless.draws;
}
unsigned ofHeadlessCurrentProgram() {
  return g_headless.program;
}
const std::vector<int16_t>& ofHeadlessSound() {
  return g_headless.sound;
}
double ofHeadlessNow() {
  return g_headless.now;
}
void ofHeadlessMoveMouse(int x, int y) {
  ofNotifyMouseMoved(x, y);
}
void ofHeadlessSetKey(int key, bool down) {
  ofNotifyKey(key, down);
}

//==========================================================================================
// Back-end interface
//==========================================================================================

bool ofBackendOpen(int width, int height, bool fullscreen) {
  // The size limit bounds the picture at 8192 x 8192 x 4 bytes, or 256 MiB.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
  g_headless.width = width;
  g_headless.height = height;
  g_headless.picture.assign(size_t(width) * size_t(height), 0xFF000000u);
  return true;
}

void ofBackendClose() {}
double ofBackendNow() {
  return g_headless.now;
}

void ofBackendWaitUntil(double t) {
  // Nothing sleeps: the clock jumps to t, and a t in the past leaves it alone, so time never runs
  // backwards.
  if (t > g_headless.now) g_headless.now = t;
}

bool ofBackendShouldClose() {
  return ofGetFrameNum() >= g_headless.config.maxFrames;
}

void ofBackendPollEvents() {
  const auto& script = g_headless.config.script;
  uint64_t frame = ofGetFrameNum();
  // Unpaced programs still see time pass between frames.
  if (ofKitGetSettings().frameRate <= 0) g_headless.now += 1.0 / 60.0;
  // Delivers the events that are due, in script order, and stops at the first that is not. The
  // script must therefore be sorted by frame: after an event for frame 5, one for frame 2 also
  // waits until frame 5. Frames must not be negative, since the cast would turn them into huge
  // numbers.
  while (g_headless.nextEvent < script.size() &&
         uint64_t(script[g_headless.nextEvent].frame) <= frame) {
    const ofHeadlessEvent& e = script[g_headless.nextEvent++];
    switch (e.kind) {
      case ofHeadlessEvent::MouseMove:
        ofNotifyMouseMoved(e.x, e.y);
        break;
      case ofHeadlessEvent::MousePress:
        ofNotifyMouseButton(e.code, true);
        break;
      case ofHeadlessEvent::MouseRelease:
        ofNotifyMouseButton(e.code, false);
        break;
      case ofHeadlessEvent::KeyPress:
        ofNotifyKey(e.code, true);
        break;
      case ofHeadlessEvent::KeyRelease:
        ofNotifyKey(e.code, false);
        break;
    }
  }
}

void ofBackendBeginFrame(ofRgba background) {
  // Cleared at the start of a frame rather than the end, so that afterFrame and the test can still
  // read the last frame's draws.
  g_headless.draws.clear();
  ofBackendClear(background);
}

void ofBackendEndFrame() {
  // Calling an empty std::function throws, so the hook is tested first.
  if (g_headless.config.afterFrame) g_headless.config.afterFrame(ofGetFrameNum());
}

void ofBackendApplySettings() {}

void ofBackendClear(ofRgba colour) {
  ofRgba opaque = colour;
  // Keeps the picture opaque: a clear replaces pixels and never blends.
  opaque.a = 255;
  std::fill(g_headless.picture.begin(), g_headless.picture.end(), Pack(opaque));
}

// Each edge goes to the first pixel whose centre is at or past it, the right and bottom ones being
// exclusive. With x = 0.6 and width 0.8 both edges give 1, so no column is painted; rectangles
// sharing an edge never paint a pixel twice.
void ofBackendFillRects(const float* rects, int n, ofRgba colour) {
  bool blend = ofKitGetSettings().alphaBlending;
  for (int i = 0; i < n; ++i) {
    const float* r = rects + 4 * i;
    // Pixel centres inside the rectangle are covered, as a rasteriser does.
    int x0 = int(std::ceil(r[0] - 0.5f)), x1 = int(std::ceil(r[0] + r[2] - 0.5f));
    int y0 = int(std::ceil(r[1] - 0.5f)), y1 = int(std::ceil(r[1] + r[3] - 0.5f));
    // Clipping keeps the row index and column writes inside the picture. It can leave x0 beyond x1
    // for a rectangle that lies wholly outside.
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > g_headless.width) x1 = g_headless.width;
    if (y1 > g_headless.height) y1 = g_headless.height;
    ofRgba c = colour;
    // With blending off the source alpha is ignored, which also selects the direct fill below.
    if (!blend) c.a = 255;
    for (int y = y0; y < y1; ++y) {
      uint32_t* row = &g_headless.picture[size_t(y) * size_t(g_headless.width)];
      if (c.a == 255) {
        // The larger of x1 and x0 serves as the end, so an empty span does not become a reversed
        // range.
        std::fill(row + x0, row + (x1 > x0 ? x1 : x0), Pack(c));
        continue;
      }
      for (int x = x0; x < x1; ++x) row[x] = Blend(row[x], c);
    }
  }
}

void ofBackendSoundOpen() {}

void ofBackendSoundQueue(const int16_t* stereo, int frames) {
  // A frame is a left and a right sample, so 512 frames append 1024 values.
  if (g_headless.config.captureSound)
    g_headless.sound.insert(g_headless.sound.end(), stereo, stereo + 2 * frames);
}

void ofBackendSoundClose() {}

//==========================================================================================
// GL recorder
//==========================================================================================

extern "C" {

const GLubyte* glGetString(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "3.2 headless recorder" : "");
}

void glGetIntegerv(GLenum name, GLint* data) {
  if (!data) return;
  if (name == GL_CURRENT_PROGRAM)
    *data = GLint(g_headless.program);
  else if (name == GL_VERTEX_ARRAY_BINDING)
    *data = GLint(g_headless.vertexArray);
  else
    *data = 0;
}

void glEnable(GLenum) {}
void glDisable(GLenum) {}

void glPolygonMode(GLenum face, GLenum mode) {
  // One mode serves both faces; a core context accepts only GL_FRONT_AND_BACK anyway.
  g_headless.polygonMode = mode;
}

void glGenVertexArrays(GLsizei n, GLuint* arrays) {
  // Arrays, buffers, shaders and programs draw from one counter, so no two objects of a run share
  // a name, even across kinds.
  for (GLsizei i = 0; i < n; ++i) arrays[i] = g_headless.nextName++;
}

void glBindVertexArray(GLuint array) {
  g_headless.vertexArray = array;
}

void glGenBuffers(GLsizei n, GLuint* buffers) {
  for (GLsizei i = 0; i < n; ++i) buffers[i] = g_headless.nextName++;
}

void glBindBuffer(GLenum, GLuint) {}
void glBufferData(GLenum, GLsizeiptr, const void*, GLenum) {}
void glVertexAttribPointer(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) {}
void glEnableVertexAttribArray(GLuint) {}

GLuint glCreateShader(GLenum type) {
  GLuint name = g_headless.nextName++;
  // Remembered so that glGetShaderInfoLog can choose between the two configured logs.
  g_headless.shaderTypes[name] = type;
  return name;
}

void glShaderSource(GLuint, GLsizei, const GLchar* const*, const GLint*) {}
void glCompileShader(GLuint) {}

void glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* log) {
  // A name that glCreateShader never returned is entered with type 0 and gets the fragment log.
  bool vertex = g_headless.shaderTypes[shader] == GL_VERTEX_SHADER;
  CopyLog(vertex ? g_headless.config.vertexShaderLog : g_headless.config.fragmentShaderLog, bufSize,
          length, log);
}

GLuint glCreateProgram(void) {
  return g_headless.nextName++;
}
void glAttachShader(GLuint, GLuint) {}
void glBindAttribLocation(GLuint, GLuint, const GLchar*) {}
void glLinkProgram(GLuint) {}

void glGetProgramInfoLog(GLuint, GLsizei bufSize, GLsizei* length, GLchar* log) {
  CopyLog(g_headless.config.programLog, bufSize, length, log);
}

// Locations count up from 0 in order of first request and ignore the program. Asking for "M",
// "color" and "M" again gives 0, 1 and 0. The configured missing name gives -1 and is not entered.
GLint glGetUniformLocation(GLuint, const GLchar* name) {
  if (!name || g_headless.config.missingUniform == name) return -1;
  auto it = g_headless.uniformLocations.find(name);
  if (it != g_headless.uniformLocations.end()) return it->second;
  GLint location = GLint(g_headless.uniformLocations.size());
  g_headless.uniformLocations[name] = location;
  g_headless.uniformNames[location] = name;
  return location;
}

void glUseProgram(GLuint program) {
  g_headless.program = program;
}

void glUniformMatrix4fv(GLint location, GLsizei count, GLboolean, const GLfloat* value) {
  // A location that was never handed out, such as -1, matches no recorded uniform, so the call has
  // no effect, as GL ignores -1. Only the first matrix is kept, and value must point to 16 floats.
  if (count >= 1 && value && g_headless.uniformNames[location] == "M") {
    std::memcpy(g_headless.model, value, sizeof g_headless.model);
  }
}

// The value belongs to the recorder, not to a program, so it survives glUseProgram.
void glUniform4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3) {
  if (g_headless.uniformNames[location] == "color") {
    g_headless.color[0] = v0;
    g_headless.color[1] = v1;
    g_headless.color[2] = v2;
    g_headless.color[3] = v3;
  }
}

void glUniform1f(GLint, GLfloat) {}

void glDrawArrays(GLenum mode, GLint, GLsizei count) {
  RecordDraw(mode, count, false);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum, const void*) {
  // For indexed draws count is the number of indices; their type and offset are not recorded.
  RecordDraw(mode, count, true);
}

}  // extern "C"
