#include "menu_music.h"

#include <assert.h>
#include <limits.h>
#include <math.h>
#include <setjmp.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#if defined(__MINGW32__)
#include <malloc.h>
#endif

/*
  Every allocation of the decoder comes from one block of fixed size, given back whole once
  the song is decoded. A request the block cannot meet ends the decoding at once: control
  jumps back to menu_music_decode, past the decoder's own clean-up, which after such a
  failure inside a damaged comment header frees pointers it never set or reads a list it
  never allocated. So a damaged header that asks for absurd amounts fails quickly, in
  bounded memory, and leaves nothing behind. A song's set-up takes a few hundred kilobytes.

  The decoder's own buffer interface is not used: it hands out the zero and negative sizes
  that a damaged comment header asks for, and the decoder then writes in front of the buffer.
*/
static const size_t menu_music_arena_bytes = 4u << 20;

typedef struct menu_music_arena_t {
  char* base;
  size_t used;
  jmp_buf exhausted;
} menu_music_arena_t;

static menu_music_arena_t menu_music_arena;

static void* menu_music_arena_alloc(size_t bytes) {
  if (bytes == 0) return NULL;
  if (!menu_music_arena.base || bytes > menu_music_arena_bytes - menu_music_arena.used)
    longjmp(menu_music_arena.exhausted, 1);
  const size_t rounded = (bytes + 15) & ~(size_t)15;
  void* block = menu_music_arena.base + menu_music_arena.used;
  menu_music_arena.used += rounded <= menu_music_arena_bytes - menu_music_arena.used
                               ? rounded
                               : menu_music_arena_bytes - menu_music_arena.used;
  return block;
}

static void menu_music_arena_free(void* block) {
  (void)block;
}

// The decoder's whole-file helpers, which grow a buffer, are not used.
static void* menu_music_arena_realloc(void* block, size_t bytes) {
  (void)block;
  (void)bytes;
  return NULL;
}

#define malloc(bytes) menu_music_arena_alloc(bytes)
#define free(block) menu_music_arena_free(block)
#define realloc(block, bytes) menu_music_arena_realloc(block, bytes)
#include "stb_vorbis.h"
#undef malloc
#undef free
#undef realloc

// The decoded song, kept outside the decoding's stack frames.
typedef struct menu_music_song_t {
  short* output;
  int64_t frames;
  int channels;
  int64_t rate;
} menu_music_song_t;

static menu_music_song_t menu_music_song;

// Decodes into menu_music_song; 1 on success. May jump out through the arena instead.
static int menu_music_decode_song(const uint8_t* data, int32_t size) {
  menu_music_song_t* song = &menu_music_song;
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(data, size, &error, NULL);
  if (!vorbis) return 0;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  song->channels = info.channels;
  song->rate = info.sample_rate;
  int64_t capacity = 0;  // shorts
  int64_t used = 0;      // shorts
  int failed = song->channels <= 0 || song->rate <= 0 || song->rate > INT32_MAX;
  const int64_t chunk = (int64_t)song->channels * 4096;
  while (!failed) {
    if (used + chunk > capacity) {
      const int64_t grown = capacity ? capacity * 2 : chunk;
      // The song's bytes must fit in 32 bits.
      if (grown * 2 > INT32_MAX) {
        failed = 1;
        break;
      }
      short* larger = (short*)realloc(song->output, (size_t)grown * sizeof(short));
      if (!larger) {
        failed = 1;
        break;
      }
      song->output = larger;
      capacity = grown;
    }
    const int n = stb_vorbis_get_frame_short_interleaved(
        vorbis, song->channels, song->output + used, (int)(capacity - used));
    if (n <= 0) break;
    song->frames += n;
    used += (int64_t)n * song->channels;
  }
  stb_vorbis_close(vorbis);
  return !failed && song->frames > 0;
}

int32_t menu_music_decode(const uint8_t* data, int32_t size, int32_t* channels, int32_t* rate,
                          int16_t** samples) {
  *samples = NULL;
  if (!data || size <= 0) return 0;
  memset(&menu_music_song, 0, sizeof menu_music_song);
  menu_music_arena.base = (char*)malloc(menu_music_arena_bytes);
  menu_music_arena.used = 0;
  if (!menu_music_arena.base) return 0;
  volatile int decoded = 0;
  if (setjmp(menu_music_arena.exhausted) == 0) decoded = menu_music_decode_song(data, size);
  free(menu_music_arena.base);
  menu_music_arena.base = NULL;
  if (!decoded) {
    free(menu_music_song.output);
    return 0;
  }
  *channels = menu_music_song.channels;
  *rate = (int32_t)menu_music_song.rate;
  *samples = menu_music_song.output;
  return (int32_t)menu_music_song.frames;
}
