// Render.h: the game screen's own OpenGL drawing: five vertex arrays, one program, matrices.
#pragma once

#include <string>

#include "VellochState.h"

namespace velloch {

// Reads an OBJ file into mesh and returns the loader's message (empty on success). A file
// that gives no shape leaves the mesh empty.
std::string loadMesh(Mesh& mesh, const char* fileName);

// Builds the vertex arrays, the handle positions, the program and the uniform locations.
// Failures print their message and clear g_shaderOk; they never stop the program.
void setupGraphics();
// Draws one game frame and keeps its view and projection for picking.
void drawGame();

extern const char* const kVertexShaderSource;
extern const char* const kFragmentShaderSource;

}  // namespace velloch
