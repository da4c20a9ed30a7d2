#ifndef ZELMO_PLATFORM_HEADLESS_PNG_H
#define ZELMO_PLATFORM_HEADLESS_PNG_H

#include <cstdint>

// The PNG encoder of the headless screen, kept private to the library so that a program
// that carries its own copy of the encoder links as well.
typedef void (*Platform_Headless_PngWriter)(void* context, void* data, int size);

// width x height 8-bit RGB pixels, rows top to bottom; non-zero on success.
int Platform_Headless_EncodePng(Platform_Headless_PngWriter writer, void* context, int width,
                                int height, const uint8_t* rgb);

#endif
