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

/*
  The comment header is checked before the decoder reads it. The decoder sizes its list of
  comments as the count times a pointer, in an int: a count of 2^29 (2^30 with 4-byte
  pointers) asks for no bytes at all, which the decoder answers itself with no list, and it
  then walks the list it never got when it gives up; a count a little above that gets a list
  of a few bytes and writes far past it. A length near 2^31 overflows its sums. Each comment
  takes at least its 4-byte length, so a count larger than the rest of the packet can hold,
  or a length longer than the rest of the packet, marks a damaged header: the song is refused.
  The pages that carry the header must be whole and well formed (as a sound file's are), so
  the decoder reads the very bytes checked here.
*/
typedef struct menu_music_packet_t {
  const uint8_t* data;
  int32_t size;
  const uint8_t* table;  // the current page's segment sizes
  int segments;
  int segment;   // the next segment
  int32_t at;    // offset of the next byte
  int32_t left;  // bytes left in the current segment
  int last;      // the current segment ends the packet
  int damaged;
} menu_music_packet_t;

// Opens the page at offset at (its first segment next); 0 when it is no page or cut short.
static int menu_music_page(menu_music_packet_t* p, int32_t at, int* flags) {
  if (at < 0 || p->size - at < 27) return 0;
  const uint8_t* page = p->data + at;
  if (memcmp(page, "OggS", 4) != 0 || page[4] != 0) return 0;
  const int segments = page[26];
  if (segments == 0 || p->size - at - 27 < segments) return 0;
  *flags = page[5];
  p->table = page + 27;
  p->segments = segments;
  p->segment = 0;
  p->at = at + 27 + segments;
  return 1;
}

// The packet's next byte, or -1 at its end (or where its pages are damaged).
static int menu_music_packet_byte(menu_music_packet_t* p) {
  while (p->left == 0) {
    if (p->last || p->damaged) return -1;
    int flags = 0;
    // The packet goes on in the next page, which must say so.
    if (p->segment == p->segments && (!menu_music_page(p, p->at, &flags) || !(flags & 1))) {
      p->damaged = 1;
      return -1;
    }
    p->left = p->table[p->segment++];
    p->last = p->left < 255;
    if (p->size - p->at < p->left) {
      p->damaged = 1;
      return -1;
    }
  }
  p->left--;
  return p->data[p->at++];
}

// The packet's next little-endian 32-bit field, or -1 when the packet ends first.
static int64_t menu_music_packet_u32(menu_music_packet_t* p) {
  uint32_t value = 0;
  for (int i = 0; i < 4; i++) {
    const int byte = menu_music_packet_byte(p);
    if (byte < 0) return -1;
    value |= (uint32_t)byte << (8 * i);
  }
  return value;
}

// Reads a field and skips that many bytes after it; 0 unless they fit in the left bytes of
// the packet (which shrink by what was read).
static int menu_music_packet_string(menu_music_packet_t* p, int64_t* left) {
  const int64_t length = menu_music_packet_u32(p);
  if (length < 0 || length > *left - 4) return 0;
  *left -= 4 + length;
  for (int64_t i = 0; i < length; i++) menu_music_packet_byte(p);
  return 1;
}

// 1 when the comment header (the second packet) is whole and holds what it says.
static int menu_music_comments_fit(const uint8_t* data, int32_t size) {
  menu_music_packet_t p;
  memset(&p, 0, sizeof p);
  p.data = data;
  p.size = size;
  int flags = 0;
  // The identification header fills the first page alone (the decoder takes nothing else).
  if (!menu_music_page(&p, 0, &flags) || p.segments != 1 || p.table[0] != 30 ||
      !menu_music_page(&p, p.at + 30, &flags))
    return 0;
  const menu_music_packet_t start = p;
  int64_t left = 0;
  while (menu_music_packet_byte(&p) >= 0) left++;
  if (p.damaged) return 0;
  p = start;
  static const char kind[] = "\3vorbis";
  for (int i = 0; i < 7; i++)
    if (menu_music_packet_byte(&p) != (uint8_t)kind[i]) return 0;
  left -= 7;
  if (!menu_music_packet_string(&p, &left)) return 0;  // the vendor
  const int64_t count = menu_music_packet_u32(&p);
  left -= 4;
  if (count < 0 || count > left / 4) return 0;
  for (int64_t i = 0; i < count; i++)
    if (!menu_music_packet_string(&p, &left)) return 0;
  return 1;
}

// The decoded song, kept outside the decoding's stack frames.
typedef struct menu_music_song_t {
  short* output;
  int64_t frames;
  int channels;
  int64_t rate;
} menu_music_song_t;

static menu_music_song_t menu_music_song;

/*
  A decoded sample in 16 bits, rounded to nearest (halves to even, as the decoder's own
  conversion does) and saturated. A damaged song decodes to any float at all (huge,
  infinite or not a number), on which that conversion overflows; not a number gives 0.
*/
static short menu_music_sample(float x) {
  const float scaled = nearbyintf(x * 32768.0f);
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  if (scaled != scaled) return 0;
  return (short)scaled;
}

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
    float** frame = NULL;
    const int n = stb_vorbis_get_frame_float(vorbis, NULL, &frame);
    if (n <= 0) break;
    const int64_t needed = used + (int64_t)n * song->channels;
    if (needed > capacity) {
      int64_t grown = capacity ? capacity * 2 : chunk;
      while (grown < needed) grown *= 2;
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
    for (int i = 0; i < n; i++)
      for (int c = 0; c < song->channels; c++) song->output[used++] = menu_music_sample(frame[c][i]);
    song->frames += n;
  }
  stb_vorbis_close(vorbis);
  return !failed && song->frames > 0;
}

int32_t menu_music_decode(const uint8_t* data, int32_t size, int32_t* channels, int32_t* rate,
                          int16_t** samples) {
  *samples = NULL;
  if (!data || size <= 0 || !menu_music_comments_fit(data, size)) return 0;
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
