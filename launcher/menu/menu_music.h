#ifndef OSTRAVEL_LAUNCHER_MENU_MENU_MUSIC_H
#define OSTRAVEL_LAUNCHER_MENU_MENU_MUSIC_H
/*
===============================================================================

  Menu music decoding

  Whole-song Ogg Vorbis decoding from memory, kept in a unit of its own because
  it carries the decoder's implementation.

===============================================================================
*/
#include <stdint.h>

/*
  Decodes a whole Ogg Vorbis file. On success returns the number of sample frames (> 0) and
  sets *samples to a new malloc'd buffer of interleaved 16-bit samples (free with free()),
  *channels and *rate as decoded (left at the caller's values when the decoder gives none).
  Returns 0 and leaves *samples null when the bytes do not decode to any sound or the
  buffer's byte size would not fit in 32 bits.
*/
int32_t menu_music_decode(const uint8_t* data, int32_t size, int32_t* channels, int32_t* rate,
                          int16_t** samples);

#endif
