// ofGL.h (headless back end): the OpenGL 3.2 calls a kit program may make, declared for a
// build without any GL library. The headless back end implements them as a recorder with no
// drawing (see ofHeadless.h), so code written against GL runs unchanged in native tests.
#pragma once

#include <cstddef>

// Declares the GL types, constants and functions that let GL code compile with no GL library. The
// constants carry the standard GL values, and the functions are defined in ofBackendHeadless.cpp.
// Most of the state calls there do nothing, while bindings, uniforms and draws feed the recorder.
typedef unsigned int GLenum;
typedef unsigned int GLuint;
typedef unsigned int GLbitfield;
typedef int GLint;
typedef int GLsizei;
typedef float GLfloat;
typedef unsigned char GLboolean;
typedef unsigned char GLubyte;
typedef char GLchar;
// Pointer-sized and signed, as in GL, so buffer sizes are not cut to 32 bits.
typedef std::ptrdiff_t GLsizeiptr;

#define GL_FALSE 0
#define GL_TRUE 1
#define GL_POINTS 0x0000
#define GL_LINES 0x0001
#define GL_TRIANGLES 0x0004
#define GL_FRONT_AND_BACK 0x0408
#define GL_UNSIGNED_INT 0x1405
#define GL_FLOAT 0x1406
#define GL_VERSION 0x1F02
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
// This and GL_CURRENT_PROGRAM are the two names glGetIntegerv answers with recorded state; others
// give 0.
#define GL_VERTEX_ARRAY_BINDING 0x85B5
#define GL_PROGRAM_POINT_SIZE 0x8642
#define GL_ARRAY_BUFFER 0x8892
#define GL_ELEMENT_ARRAY_BUFFER 0x8893
#define GL_STATIC_DRAW 0x88E4
#define GL_FRAGMENT_SHADER 0x8B30
#define GL_VERTEX_SHADER 0x8B31
#define GL_CURRENT_PROGRAM 0x8B8D

extern "C" {
// These functions have C linkage, which allows one function per name: a definition with other
// parameter types is a compile error, not an overload.
const GLubyte* glGetString(GLenum name);
void glGetIntegerv(GLenum name, GLint* data);
void glEnable(GLenum cap);
void glDisable(GLenum cap);
void glPolygonMode(GLenum face, GLenum mode);
void glGenVertexArrays(GLsizei n, GLuint* arrays);
void glBindVertexArray(GLuint array);
void glGenBuffers(GLsizei n, GLuint* buffers);
void glBindBuffer(GLenum target, GLuint buffer);
void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
void glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                           GLsizei stride, const void* pointer);
void glEnableVertexAttribArray(GLuint index);
GLuint glCreateShader(GLenum type);
void glShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings,
                    const GLint* lengths);
void glCompileShader(GLuint shader);
// The text comes from the test's ofHeadlessConfig, not from compiling the source.
void glGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* log);
GLuint glCreateProgram(void);
void glAttachShader(GLuint program, GLuint shader);
void glBindAttribLocation(GLuint program, GLuint index, const GLchar* name);
void glLinkProgram(GLuint program);
void glGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* log);
GLint glGetUniformLocation(GLuint program, const GLchar* name);
void glUseProgram(GLuint program);
// Kept by the recorder only for the uniform named "M", just as glUniform4f is only for "color".
void glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
void glUniform4f(GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3);
void glUniform1f(GLint location, GLfloat v0);
// This and glDrawElements are the calls that add an ofHeadlessDraw.
void glDrawArrays(GLenum mode, GLint first, GLsizei count);
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
}
