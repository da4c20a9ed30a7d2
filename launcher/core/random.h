// The launcher's pseudo-random generators. They are never seeded from time or input: every
// launch produces the same sequences, continuing across menu runs within one launch.
#ifndef OSTRAVEL_RANDOM_H
#define OSTRAVEL_RANDOM_H

#include <stdint.h>

// PCG32 with the XSH RR output function; increment must be odd.
typedef struct pcg32_t {
  uint64_t state;
  uint64_t increment;
} pcg32_t;

// Add-rotate generator over two 32-bit words.
typedef struct addrot_t {
  uint32_t a;
  uint32_t b;
} addrot_t;

enum { ADDROT_START_A = 0x514E28B7, ADDROT_START_B = 0x182F46F5 };
#define PCG32_START_STATE 0x09CCBD8655572FB8ull
#define PCG32_START_INCREMENT 0x68AD79F869859659ull

// The two global instances; they hold their start values at program start.
extern pcg32_t g_pcg32;
extern addrot_t g_addrot;

// Puts the generator back to its start values.
void pcg32_reset(pcg32_t* rng);
uint32_t pcg32_next(pcg32_t* rng);
// u32_to_unit_float of the next output: [0, 1).
float pcg32_next_float(pcg32_t* rng);

void addrot_reset(addrot_t* rng);
uint32_t addrot_next(addrot_t* rng);
float addrot_next_float(addrot_t* rng);

// The top 23 bits of r as the mantissa of a float in [1, 2), minus 1: a value in [0, 1).
float u32_to_unit_float(uint32_t r);

#endif
