// crt_frame.h - the bezel picture that the CRT technology lays over its curved image,
// decoded from the two run-length tables the program carries. Portable.
#ifndef LAUNCHER_APP_CRT_FRAME_H
#define LAUNCHER_APP_CRT_FRAME_H

#include <stddef.h>
#include <stdint.h>

enum { CRT_FRAME_SIZE = 1024 };

// Fills picture (CRT_FRAME_SIZE x CRT_FRAME_SIZE pixels, row by row) from a grey table and an
// alpha table of {count, value} byte pairs, each covering the picture row by row: grey g
// gives colour g x 0x010101, alpha a gives a << 24. The outermost pixels are always colour 0,
// alpha 255. The picture is cleared first, so what a short table does not reach stays 0;
// pairs beyond the last pixel are ignored.
void crt_decode_frame(uint32_t* picture, const uint8_t* grey, size_t grey_pairs,
                      const uint8_t* alpha, size_t alpha_pairs);

#endif  // LAUNCHER_APP_CRT_FRAME_H
