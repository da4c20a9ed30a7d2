// Launcher pseudo-random generators: PCG32 (XSH RR) and add-rotate.
#include "random.h"

#include <string.h>

pcg32_t g_pcg32 = {PCG32_START_STATE, PCG32_START_INCREMENT};
addrot_t g_addrot = {ADDROT_START_A, ADDROT_START_B};

static uint32_t rotate_right(uint32_t x, uint32_t r) {
  return (x >> (r & 31u)) | (x << ((32u - r) & 31u));
}

static uint32_t rotate_left(uint32_t x, uint32_t r) {
  return (x << (r & 31u)) | (x >> ((32u - r) & 31u));
}

void pcg32_reset(pcg32_t* rng) {
  rng->state = PCG32_START_STATE;
  rng->increment = PCG32_START_INCREMENT;
}

uint32_t pcg32_next(pcg32_t* rng) {
  uint64_t old = rng->state;
  rng->state = old * 6364136223846793005ull + rng->increment;
  uint32_t x = (uint32_t)(((old >> 18) ^ old) >> 27);
  uint32_t rot = (uint32_t)(old >> 59);
  return rotate_right(x, rot);
}

float pcg32_next_float(pcg32_t* rng) {
  return u32_to_unit_float(pcg32_next(rng));
}

void addrot_reset(addrot_t* rng) {
  rng->a = ADDROT_START_A;
  rng->b = ADDROT_START_B;
}

uint32_t addrot_next(addrot_t* rng) {
  uint32_t r = rotate_left(rng->a, 16) + rng->b;
  rng->a = r;
  rng->b = rng->b + r;
  return r;
}

float addrot_next_float(addrot_t* rng) {
  return u32_to_unit_float(addrot_next(rng));
}

float u32_to_unit_float(uint32_t r) {
  uint32_t bits = (r >> 9) | 0x3F800000u;
  float f;
  memcpy(&f, &bits, sizeof f);
  return f - 1.0f;
}
