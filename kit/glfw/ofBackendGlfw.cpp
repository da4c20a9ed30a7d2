// The kit's windowed back end: a GLFW window with an OpenGL 3.2 core context (entry points
// through GLEW), input callbacks, frame pacing, and the kit's own rectangles and text drawn
// with a small shader of its own (a core context has no fixed-function drawing).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../src/ofBackend.h"
#include "ofMain.h"

// GLEW's header must come before GLFW's, and windows.h before mmsystem.h.
// clang-format off
#include "ofGL.h"
#include <GLFW/glfw3.h>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#else
#include <time.h>
#include <unistd.h>
#endif
// clang-format on

namespace {

// Keeps the one window and the GL names of the kit's renderer, shared by the functions below.
// ofBackendOpen fills it, the input callbacks pass GLFW events on to the kit's ofNotify functions,
// and ofBackendClose takes it down. A null window means there is no GL context, which
// ofBackendApplySettings, ofBackendClear and ofBackendFillRects test before they touch GL.
// ofBackendOpen must succeed before a frame begins, because ofBackendBeginFrame and
// ofBackendEndFrame use the window without a test.
struct GlfwState {
  GLFWwindow* window = nullptr;
  bool timerPeriodRaised = false;
  GLuint program = 0;
  GLuint vertexArray = 0;
  GLuint buffer = 0;
  GLint viewportLocation = -1;
  GLint colourLocation = -1;
  // Scratch space for ofBackendFillRects; it stays here between calls so that its capacity is
  // reused.
  std::vector<float> vertices;
};

GlfwState g_glfw;

// Maps kit pixels (origin top-left, y down) to clip space (y up). With a viewport of 800 x 600, x
// = 400 gives 0, y = 0 gives 1 (the top edge) and y = 600 gives -1.
const char* const kKitVertexShader = R"(#version 150
in vec2 position;
uniform vec2 viewport;
void main() {
  gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0, 0.0, 1.0);
}
)";

const char* const kKitFragmentShader = R"(#version 150
uniform vec4 colour;
out vec4 fragColour;
void main() { fragColour = colour; }
)";

// Derives the window title from the executable's path: "/opt/demo/app.bin" becomes "app". When the
// path cannot be read the title is empty.
std::string ProgramTitle() {
  char path[1024] = {};
#ifdef _WIN32
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path - 1);
  path[n < sizeof path ? n : sizeof path - 1] = 0;
#else
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink adds no terminator and returns -1 on failure, so the end is set by hand.
  path[n > 0 ? n : 0] = 0;
#endif
  std::string name = path;
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.rfind('.');
  // A dot in first place is part of the name, not the start of an extension: ".tool" stays
  // ".tool".
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

// Turns a GLFW key into the kit's code, or -1 for a key the kit has no code for. GLFW reports
// letters as capitals, so without Shift 32 is added: 65 ('A') becomes 97 ('a'). Letters must be
// tested before the general 32 to 96 range, which contains them and would return capitals.
int TranslateKey(int key, int mods) {
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return (mods & GLFW_MOD_SHIFT) ? key : key + 32;
  if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return '0' + (key - GLFW_KEY_KP_0);
  if (key >= 32 && key <= 96) return key;  // digits and punctuation are their ASCII codes
  switch (key) {
    case GLFW_KEY_UP:
      return OF_KEY_UP;
    case GLFW_KEY_DOWN:
      return OF_KEY_DOWN;
    case GLFW_KEY_LEFT:
      return OF_KEY_LEFT;
    case GLFW_KEY_RIGHT:
      return OF_KEY_RIGHT;
    case GLFW_KEY_ESCAPE:
      return OF_KEY_ESC;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
      return OF_KEY_RETURN;
    case GLFW_KEY_BACKSPACE:
      return 8;
    case GLFW_KEY_TAB:
      return 9;
    default:
      return -1;
  }
}

void OnKey(GLFWwindow*, int key, int, int action, int mods) {
  // Auto-repeat is dropped, so holding a key gives one press and one release.
  if (action == GLFW_REPEAT) return;
  int code = TranslateKey(key, mods);
  if (code >= 0) ofNotifyKey(code, action == GLFW_PRESS);
}

void OnCursor(GLFWwindow*, double x, double y) {
  ofNotifyMouseMoved(int(std::floor(x)), int(std::floor(y)));
}

// The position is sent before the button, so the kit handles the click with the pointer where it
// is now and not where the last move event left it.
void OnButton(GLFWwindow* window, int button, int action, int) {
  double x, y;
  glfwGetCursorPos(window, &x, &y);
  ofNotifyMouseMoved(int(std::floor(x)), int(std::floor(y)));
  // The kit numbers the right button 2 and the middle one 1.
  int code =
      button == GLFW_MOUSE_BUTTON_RIGHT ? 2 : (button == GLFW_MOUSE_BUTTON_MIDDLE ? 1 : button);
  ofNotifyMouseButton(code, action == GLFW_PRESS);
}

GLuint CompileKitShader(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  char log[1024] = {};
  GLsizei length = 0;
  glGetShaderInfoLog(shader, sizeof log, &length, log);
  log[sizeof log - 1] = 0;
  // Any log text is reported, including a mere driver remark, so this warning alone does not mean
  // that compilation failed.
  if (log[0]) ofLog(OF_LOG_WARNING, std::string("kit shader: ") + log);
  return shader;
}

// Needs a current context with its entry points loaded, so ofBackendOpen calls it after glewInit.
void MakeKitRenderer() {
  GLuint vs = CompileKitShader(GL_VERTEX_SHADER, kKitVertexShader);
  GLuint fs = CompileKitShader(GL_FRAGMENT_SHADER, kKitFragmentShader);
  g_glfw.program = glCreateProgram();
  glAttachShader(g_glfw.program, vs);
  glAttachShader(g_glfw.program, fs);
  // Takes effect only at link time, so it has to precede glLinkProgram. It ties "position" to
  // attribute 0, the index set up below.
  glBindAttribLocation(g_glfw.program, 0, "position");
  glLinkProgram(g_glfw.program);
  // A shader attached to a program is only marked for deletion here; GL frees it when the program
  // goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  g_glfw.viewportLocation = glGetUniformLocation(g_glfw.program, "viewport");
  g_glfw.colourLocation = glGetUniformLocation(g_glfw.program, "colour");
  glGenVertexArrays(1, &g_glfw.vertexArray);
  glBindVertexArray(g_glfw.vertexArray);
  glGenBuffers(1, &g_glfw.buffer);
  glBindBuffer(GL_ARRAY_BUFFER, g_glfw.buffer);
  // The vertex array remembers the buffer bound at this moment, so the buffer must be bound first.
  // Later glBufferData calls refill the same buffer name and leave this layout valid: two floats
  // per vertex, tightly packed.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  glBindVertexArray(0);
}

}  // namespace

bool ofBackendOpen(int width, int height, bool fullscreen) {
  if (!glfwInit()) return false;
#ifdef _WIN32
  g_glfw.timerPeriodRaised = timeBeginPeriod(1) == TIMERR_NOERROR;
#endif
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  glfwWindowHint(GLFW_SAMPLES, 4);
  std::string title = ProgramTitle();
  // A null monitor asks GLFW for an ordinary window.
  GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
  g_glfw.window = glfwCreateWindow(width, height, title.c_str(), monitor, nullptr);
  if (!g_glfw.window) {
    // Some drivers offer no multisampled formats: a plain one still runs the program.
    glfwWindowHint(GLFW_SAMPLES, 0);
    g_glfw.window = glfwCreateWindow(width, height, title.c_str(), monitor, nullptr);
  }
  if (!g_glfw.window) {
    glfwTerminate();
    return false;
  }
  glfwMakeContextCurrent(g_glfw.window);
  // Makes GLEW fetch entry points even when the context does not advertise their extensions in the
  // old way, as core contexts do not.
  glewExperimental = GL_TRUE;
  if (glewInit() != GLEW_OK) {
    glfwDestroyWindow(g_glfw.window);
    g_glfw.window = nullptr;
    glfwTerminate();
    return false;
  }
  while (glGetError() != GL_NO_ERROR) {
  }  // GLEW's probing of a core context leaves an error behind
  glfwSetKeyCallback(g_glfw.window, OnKey);
  glfwSetCursorPosCallback(g_glfw.window, OnCursor);
  glfwSetMouseButtonCallback(g_glfw.window, OnButton);
  MakeKitRenderer();
  // Settings chosen before the window existed could not reach GL, so they are applied now.
  ofBackendApplySettings();
  return true;
}

void ofBackendClose() {
  if (g_glfw.window) {
    // GL objects are deleted while their context still exists; destroying the window destroys the
    // context too.
    glDeleteProgram(g_glfw.program);
    glDeleteBuffers(1, &g_glfw.buffer);
    glDeleteVertexArrays(1, &g_glfw.vertexArray);
    glfwDestroyWindow(g_glfw.window);
    g_glfw.window = nullptr;
    glfwTerminate();
  }
#ifdef _WIN32
  // Stands outside the window test because ofBackendOpen can raise the timer period and then fail
  // to make a window. Each successful timeBeginPeriod needs one matching timeEndPeriod, hence the
  // flag is cleared.
  if (g_glfw.timerPeriodRaised) timeEndPeriod(1);
  g_glfw.timerPeriodRaised = false;
#endif
}

double ofBackendNow() {
  return glfwGetTime();
}

// Waits on the same clock that ofBackendNow reads, and returns at once when t has passed. With 10
// ms left it asks for a sleep of about 8.5 ms, then looks at the clock again, since a sleep may
// overrun.
void ofBackendWaitUntil(double t) {
  for (;;) {
    double remaining = t - glfwGetTime();
    if (remaining <= 0.0) return;
    if (remaining > 0.002) {
      // Sleep most of the way; the last millisecond or so is yielded in small steps.
#ifdef _WIN32
      Sleep(DWORD((remaining - 0.0015) * 1000.0));
#else
      struct timespec ts = {0, long((remaining - 0.0015) * 1e9)};
      nanosleep(&ts, nullptr);
#endif
    } else {
#ifdef _WIN32
      Sleep(0);
#else
      struct timespec ts = {0, 100000};
      nanosleep(&ts, nullptr);
#endif
    }
  }
}

bool ofBackendShouldClose() {
  // No window counts as closed.
  return !g_glfw.window || glfwWindowShouldClose(g_glfw.window);
}

void ofBackendPollEvents() {
  glfwPollEvents();
}

void ofBackendBeginFrame(ofRgba background) {
  int w = 0, h = 0;
  // The framebuffer can have more pixels than the window has units on high-density displays, so
  // the viewport uses its size, while rectangles stay in kit units.
  glfwGetFramebufferSize(g_glfw.window, &w, &h);
  glViewport(0, 0, w, h);
  ofBackendClear(background);
}

void ofBackendEndFrame() {
  glfwSwapBuffers(g_glfw.window);
}

void ofBackendApplySettings() {
  if (!g_glfw.window) return;
  const ofKitSettings& s = ofKitGetSettings();
  glfwSwapInterval(s.verticalSync ? 1 : 0);
  if (s.alphaBlending) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  if (s.antiAliasing) {
    glEnable(GL_MULTISAMPLE);
  } else {
    glDisable(GL_MULTISAMPLE);
  }
  glfwSetInputMode(g_glfw.window, GLFW_CURSOR,
                   s.cursorShown ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

void ofBackendClear(ofRgba c) {
  if (!g_glfw.window) return;
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofBackendFillRects(const float* rects, int n, ofRgba c) {
  if (!g_glfw.window || n <= 0) return;
  std::vector<float>& v = g_glfw.vertices;
  v.clear();
  for (int i = 0; i < n; ++i) {
    float x0 = rects[4 * i], y0 = rects[4 * i + 1];
    float x1 = x0 + rects[4 * i + 2], y1 = y0 + rects[4 * i + 3];
    // Two triangles per rectangle. The input {10, 20, 30, 40} (x, y, width, height) has corners
    // (10, 20) and (40, 60) and adds 6 vertices, or 12 floats.
    const float quad[12] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
    v.insert(v.end(), quad, quad + 12);
  }
  // The program's own GL state is left as it was.
  GLint previousProgram = 0, previousArray = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
  glUseProgram(g_glfw.program);
  glUniform2f(g_glfw.viewportLocation, float(ofKitGetSettings().width),
              float(ofKitGetSettings().height));
  glUniform4f(g_glfw.colourLocation, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  glBindVertexArray(g_glfw.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, g_glfw.buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  // Two floats make a vertex, so the count is half the vector's size; one draw covers the whole
  // batch.
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size() / 2));
  glBindVertexArray(GLuint(previousArray));
  glUseProgram(GLuint(previousProgram));
}
