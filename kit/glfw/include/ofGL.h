// ofGL.h (windowed back end): the OpenGL 3.2 entry points, loaded through GLEW by the kit
// when it makes the window's context.
#pragma once

#include <GL/glew.h>
