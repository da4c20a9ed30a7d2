#include "menu_music.h"

#include <stdint.h>
#include <stdlib.h>

#include "stb_vorbis.h"

int32_t menu_music_decode(const uint8_t* data, int32_t size, int32_t* channels, int32_t* rate,
                          int16_t** samples) {
  *samples = NULL;
  if (!data || size <= 0) return 0;
  int decoded_channels = *channels;
  int decoded_rate = *rate;
  short* output = NULL;
  const int frames =
      stb_vorbis_decode_memory(data, size, &decoded_channels, &decoded_rate, &output);
  if (frames <= 0 || !output || decoded_channels <= 0 || decoded_rate <= 0 ||
      (int64_t)frames * decoded_channels * 2 > INT32_MAX) {
    free(output);
    return 0;
  }
  *channels = decoded_channels;
  *rate = decoded_rate;
  *samples = output;
  return frames;
}
