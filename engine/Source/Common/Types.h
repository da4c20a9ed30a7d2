#ifndef ZELMO_TYPES_H
#define ZELMO_TYPES_H

// Fixed-width types of the engine.
//
// The engine ships as a 32-bit program, where long is 4 bytes. Everything that reaches a
// file or a buffer uses a type of fixed width, so that the native 64-bit build reads and
// writes exactly the bytes of the shipped program. The typed reads and writes of buffers,
// assets and platform files come in eleven flavours (bool, double, float, unsigned long,
// unsigned int, unsigned short, unsigned char, long, int, short, char); their "long" pair is
// Long32 / ULong32 below: the target's own long, and on other hosts a distinct 4-byte type
// that converts to and from int32_t, so the eleven overloads stay apart everywhere.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
typedef long Long32;
typedef unsigned long ULong32;
static_assert(sizeof(long) == 4, "the engine needs a 4-byte long on its target");
#else
struct Long32 {
  int32_t value;
  Long32() = default;
  Long32(int32_t v) : value(v) {}
  operator int32_t() const { return value; }
};
struct ULong32 {
  uint32_t value;
  ULong32() = default;
  ULong32(uint32_t v) : value(v) {}
  operator uint32_t() const { return value; }
};
#endif

static_assert(sizeof(bool) == 1, "element size of bool");
static_assert(sizeof(double) == 8, "element size of double");
static_assert(sizeof(float) == 4, "element size of float");
static_assert(sizeof(ULong32) == 4, "element size of unsigned long");
static_assert(sizeof(unsigned int) == 4, "element size of unsigned int");
static_assert(sizeof(unsigned short) == 2, "element size of unsigned short");
static_assert(sizeof(unsigned char) == 1, "element size of unsigned char");
static_assert(sizeof(Long32) == 4, "element size of long");
static_assert(sizeof(int) == 4, "element size of int");
static_assert(sizeof(short) == 2, "element size of short");
static_assert(sizeof(char) == 1, "element size of char");

#endif
