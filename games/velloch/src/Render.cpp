/*
 * Turns the state block into the game picture with raw OpenGL. setupGraphics fills the vertex
 * arrays, the handle table and the program once, and needs a current GL context and both meshes
 * already loaded. drawGame then only reads the state: it places grid, handles, movers, balloons
 * and bullets through one grid matrix and leaves g_view and g_projection for pickHandle. Shader
 * messages and missing uniforms clear g_shaderOk, which ofApp::draw shows as a red window.
 */
#include "Render.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Matrix.h"
#include "Rules.h"

namespace velloch {

// The wobble shifts each vertex in world space by its own phase, scaled by control, so at control
// 0 the shapes keep their form. eyePos is the negated eye position, and the fog is measured on
// that flipped y.
const char* const kVertexShaderSource = R"(#version 150
in vec3 pos;
uniform mat4 M;
uniform mat4 V;
uniform mat4 P;
uniform float t;
uniform float control;
out vec3 eyePos;
void main() {
  float i = float(gl_VertexID);
  vec3 wobble = vec3(sin(i + 4.0 * t), cos(i + 3.0 * t), sin(i + 2.0 * t)) * control;
  vec4 world = M * vec4(pos, 1.0);
  world.xyz += wobble;
  vec4 eye = V * world;
  gl_Position = P * eye;
  eyePos = -eye.xyz;
  gl_PointSize = 18.0;
}
)";

// f is the share of fog: 1 at eyePos.y = -50 or less, 0 at fogEnd or more. With control 0 fogEnd
// is 250, so eyePos.y = 100 gives (250 - 100) / 300 = 0.5, an even mix. The 1/2.2 power comes
// after the mixing, so both colours are passed in as linear values.
const char* const kFragmentShaderSource = R"(#version 150
in vec3 eyePos;
uniform vec4 color;
uniform vec4 fogColor;
uniform float control;
out vec4 fragColor;
void main() {
  float fogEnd = 250.0 + 250.0 * control;
  float fogBegin = -50.0;
  float f = clamp((fogEnd - eyePos.y) / (fogEnd - fogBegin), 0.0, 1.0);
  vec4 mixed = f * fogColor + (1.0 - f) * color;
  fragColor = vec4(clamp(pow(mixed.rgb, vec3(1.0 / 2.2)), 0.0, 1.0), color.a);
}
)";

namespace {

// A vertex array over one tightly packed float buffer at attribute 0.
GLuint MakeArray(const float* data, size_t floats, int components) {
  // The array is returned still bound, because MakeMeshArray attaches its index buffer to it;
  // callers unbind it themselves.
  GLuint array = 0, buffer = 0;
  glGenVertexArrays(1, &array);
  glBindVertexArray(array);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floats * sizeof(float)), data, GL_STATIC_DRAW);
  glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  return array;
}

// The first shape's positions and 32-bit indices; no buffers for an empty mesh.
GLuint MakeMeshArray(const Mesh& mesh, GLsizei& indexCount) {
  // Zero comes first so that each early return leaves a count that makes drawGame skip the mesh.
  indexCount = 0;
  if (mesh.shapes.empty() || mesh.attrib.vertices.empty()) return 0;
  const size_t vertexCount = mesh.attrib.vertices.size() / 3;
  std::vector<uint32_t> indices;
  for (const tinyobj::index_t& index : mesh.shapes[0].mesh.indices) {
    // A face naming a vertex the file does not have would read past the buffer.
    if (index.vertex_index < 0 || size_t(index.vertex_index) >= vertexCount) return 0;
    indices.push_back(uint32_t(index.vertex_index));
  }
  if (indices.empty()) return 0;
  GLuint array = MakeArray(mesh.attrib.vertices.data(), vertexCount * 3, 3);
  GLuint elements = 0;
  glGenBuffers(1, &elements);
  // The index buffer binding is stored in the bound vertex array, so the array may be unbound only
  // after this.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCount = GLsizei(indices.size());
  return array;
}

// A non-empty log clears the flag, even if it holds just a warning. The first byte is zeroed
// beforehand so that a call that writes nothing does not show the previous message again.
void ReportShaderLog(GLuint shader, const char* prefix) {
  GLsizei length = 0;
  g_infoLog[0] = 0;
  glGetShaderInfoLog(shader, kInfoLogSize, &length, g_infoLog);
  g_infoLog[kInfoLogSize - 1] = 0;
  if (g_infoLog[0]) {
    std::printf("%s: %s\n", prefix, g_infoLog);
    g_shaderOk = false;
  }
}

GLuint CompileShader(GLenum type, const char* source, const char* prefix) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  ReportShaderLog(shader, prefix);
  return shader;
}

void SetColor(float r, float g, float b, float a) {
  glUniform4f(g_uniforms[kUniformColor], r, g, b, a);
}

void SetModel(const float* m) {
  glUniformMatrix4fv(g_uniforms[kUniformM], 1, GL_FALSE, m);
}

}  // namespace

// Nothing of an earlier load survives the first line. The loader splits faces into triangles by
// default, which the GL_TRIANGLES draws rely on. Warnings come before errors in the returned text.
std::string loadMesh(Mesh& mesh, const char* fileName) {
  mesh = Mesh();
  std::string warn, err;
  tinyobj::LoadObj(&mesh.attrib, &mesh.shapes, &mesh.materials, &warn, &err, fileName, nullptr);
  if (mesh.shapes.empty()) mesh = Mesh();
  return warn + err;
}

void setupGraphics() {
  ofLogNotice() << "opengl version " << reinterpret_cast<const char*>(glGetString(GL_VERSION));

  ofLogNotice() << "setting up grid";
  float grid[36 * 2];
  int n = 0;
  for (int k = 0; k <= 8; ++k) {
    float a = 0.125f * float(k);
    const float segment[8] = {a, 0.0f, a, 1.0f, 0.0f, a, 1.0f, a};
    for (float v : segment) grid[n++] = v;
  }
  g_gridArray = MakeArray(grid, 72, 2);
  glBindVertexArray(0);

  ofLogNotice() << "setting up handles";
  // Handles sit at the middle of each border cell's outer edge, in the order y = 1, y = 0, x = 0,
  // x = 1. Handle 5 is k = 1, e = 1: (0.1875, 0). spawnMover compares the edge coordinate with
  // exactly 0 or 1, so those values must stay exact.
  for (int k = 0; k < 8; ++k) {
    float c = 0.0625f + 0.125f * float(k);
    const float points[4][2] = {{c, 1.0f}, {c, 0.0f}, {0.0f, c}, {1.0f, c}};
    for (int e = 0; e < 4; ++e) {
      g_handles[4 * k + e][0] = points[e][0];
      g_handles[4 * k + e][1] = points[e][1];
    }
  }
  g_handlesArray = MakeArray(&g_handles[0][0], kHandleCount * 2, 2);
  glBindVertexArray(0);

  ofLogNotice() << "setting up snake mesh attributes";
  // The tip points to +y, which is why drawGame turns kTowardPlusY by 0.
  const float snake[6] = {0.5f, -0.5f, 0.0f, 0.5f, -0.5f, -0.5f};
  g_snakeArray = MakeArray(snake, 6, 2);
  glBindVertexArray(0);

  ofLogNotice() << "setting up bullet mesh attributes";
  g_bulletArray = MakeMeshArray(g_bulletMesh, g_bulletIndexCount);
  ofLogNotice() << "setting up balloon mesh attributes";
  g_balloonArray = MakeMeshArray(g_balloonMesh, g_balloonIndexCount);

  ofLogNotice() << "setting up shaders and program";
  GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShaderSource, "vs");
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kFragmentShaderSource, "fs");
  g_program = glCreateProgram();
  glAttachShader(g_program, vs);
  glAttachShader(g_program, fs);
  // The binding takes effect at linking, so it must precede glLinkProgram; MakeArray feeds
  // attribute 0.
  glBindAttribLocation(g_program, 0, "pos");
  glLinkProgram(g_program);
  GLsizei length = 0;
  g_infoLog[0] = 0;
  glGetProgramInfoLog(g_program, kInfoLogSize, &length, g_infoLog);
  g_infoLog[kInfoLogSize - 1] = 0;
  if (g_infoLog[0]) {
    std::printf("p: %s\n", g_infoLog);
    g_shaderOk = false;
  }

  // The order must match UniformIndex, since u indexes both this table and g_uniforms.
  static const char* const kNames[kUniformCount] = {"M", "V",        "P",      "color",
                                                    "t", "fogColor", "control"};
  for (int u = 0; u < kUniformCount; ++u) {
    g_uniforms[u] = glGetUniformLocation(g_program, kNames[u]);
    if (g_uniforms[u] == -1) {
      std::printf("u: u_%s\n", kNames[u]);
      g_shaderOk = false;
    }
  }
}

void drawGame() {
  GLint previousProgram = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
  const float t = g_state->t;

  const float inv = 1.0f / 2.2f;
  float r = std::pow(ofNoise(0.2f * t), inv) * g_flash;
  float g = std::pow(ofNoise(0.1f * t), inv) * g_flash;
  float b = std::pow(ofNoise(0.3f * t), inv) * g_flash;
  ofBackground(int(255.0f * r), int(255.0f * g), int(255.0f * b), 255);
  // Undoes the gamma, so that the shader's 1/2.2 power gives the same colour again and full fog
  // blends into the background. At noise 0.5 and g_flash 1, r is about 0.73, the background byte
  // 186 and rl 0.5.
  float rl = std::pow(r, 2.2f), gl = std::pow(g, 2.2f), bl = std::pow(b, 2.2f);

  glBindVertexArray(g_gridArray);
  glUseProgram(g_program);
  SetColor(0.5f - rl, 0.5f - gl, 0.5f - bl, 1.0f);
  glUniform4f(g_uniforms[kUniformFogColor], rl, gl, bl, 1.0f);
  glUniform1f(g_uniforms[kUniformT], t);
  glUniform1f(g_uniforms[kUniformControl], g_control);

  float grid[16];
  gridModel(grid);
  SetModel(grid);
  matIdentity(g_view);
  matTranslate(g_view, g_view, -g_camera[0], -g_camera[1], -g_camera[2]);
  // Zoom narrows the field of view: 0 gives about 36 degrees, 0.08 about 33. Aspect 1 fits the 600
  // x 600 window.
  matPerspective(g_projection, (1.0f - g_zoom) * 0.2f * 3.14159f, 1.0f, 0.01f, 2000.0f);
  glUniformMatrix4fv(g_uniforms[kUniformV], 1, GL_FALSE, g_view);
  glUniformMatrix4fv(g_uniforms[kUniformP], 1, GL_FALSE, g_projection);
  glDrawArrays(GL_LINES, 0, 36);

  // The handles, as points of the size the vertex stage writes.
  glBindVertexArray(g_handlesArray);
  SetColor(1.0f, 1.0f, 0.0f, 1.0f);
  SetModel(grid);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glDrawArrays(GL_POINTS, 0, kHandleCount);
  glDisable(GL_PROGRAM_POINT_SIZE);

  glBindVertexArray(g_snakeArray);
  bool fullSet = true;
  // With all eight movers out, each spins about its own pointing axis at a rate of k, so mover 0
  // does not turn.
  for (const Mover& m : g_state->movers) fullSet = fullSet && m.active;
  for (int k = 0; k < kMoverCount; ++k) {
    const Mover& m = g_state->movers[k];
    if (!m.active) continue;
    SetColor(0.5f - rl, 0.5f - gl, 0.5f - bl, 1.0f);
    float model[16];
    // Each matrix call multiplies on the right, so the last one acts first on a vertex: size,
    // spin, heading, then place in grid units.
    matTranslate(model, grid, m.x, m.y, 0.0f);
    switch (m.direction) {
      case kTowardPlusY:
        matRotateZ(model, model, 0.0f);
        break;
      case kTowardMinusY:
        matRotateZ(model, model, 3.14159f);
        break;
      case kTowardMinusX:
        matRotateZ(model, model, 1.570795f);
        break;
      case kTowardPlusX:
        matRotateZ(model, model, -1.570795f);
        break;
      default:
        break;
    }
    if (fullSet) matRotateY(model, model, -(float(k) * t));
    matScale(model, model, 0.01f, 0.01f, 0.01f);
    matScale(model, model, 12.5f, 12.5f, 12.5f);
    SetModel(model);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  if (g_balloonIndexCount > 0) {
    glBindVertexArray(g_balloonArray);
    // The polygon mode is global GL state; it goes back to fill after the loop so that later
    // drawing is not wireframe.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const Balloon& bl2 : g_state->balloons) {
      if (!bl2.active) continue;
      SetColor(1.0f, 0.0f, 1.0f, 1.0f);
      float model[16];
      matTranslate(model, grid, bl2.x, bl2.y, bl2.z);
      matScale(model, model, 0.01f, 0.01f, 0.01f);
      matRotateZ(model, model, t);
      matScale(model, model, bl2.size, bl2.size, bl2.size);
      SetModel(model);
      glDrawElements(GL_TRIANGLES, g_balloonIndexCount, GL_UNSIGNED_INT, nullptr);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }

  if (g_bulletIndexCount > 0) {
    glBindVertexArray(g_bulletArray);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const Bullet& bu : g_state->bullets) {
      if (!bu.active) continue;
      SetColor(0.0f, 1.0f, 1.0f, 1.0f);
      float model[16];
      matTranslate(model, grid, bu.x, bu.y, bu.z);
      matScale(model, model, 0.01f, 0.01f, 0.01f);
      // A quarter turn takes the mesh's y axis to +z, the way bullets travel; the next call spins
      // it about that axis.
      matRotateX(model, model, 1.570795f);
      matRotateY(model, model, -t);
      matScale(model, model, 2.0f, 4.0f, 2.0f);
      SetModel(model);
      glDrawElements(GL_TRIANGLES, g_bulletIndexCount, GL_UNSIGNED_INT, nullptr);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }

  glUseProgram(GLuint(previousProgram));
}

}  // namespace velloch
