// Fuzz entry point for bitmap-font files: checks the bytes as a loaded font and draws texts
// with it. Input: one byte n, then n bytes of text, then the font file.
#include <stdint.h>
#include <string.h>

#include <vector>

#include "font_text.h"
#include "menu_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t n = data[0];
  if (n > size - 1) n = size - 1;
  std::vector<char> text(data + 1, data + 1 + n);
  text.push_back('\0');
  // The font lies in its own allocation so a read past its end is caught.
  std::vector<uint8_t> bytes(data + 1 + n, data + size);
  font_t font;
  if (font_validate(bytes.empty() ? nullptr : bytes.data(), bytes.size(), &font) != FONT_OK) {
    return 0;
  }
  static uint8_t canvas[CANVAS_BYTES];
  uint32_t ramp[RAMP_SIZE];
  ramp_fade_in(ramp, 0.7f);
  text_draw(&font, text.data(), 10, 40, ramp, canvas, 0);
  // Every character code once, from a pen placed near each edge.
  char every[256];
  for (int c = 1; c < 256; ++c) every[c - 1] = (char)c;
  every[255] = '\0';
  text_draw(&font, every, -5, 3, ramp, canvas, 20);
  text_draw(&font, every, 300, 190, ramp, canvas, -20);
  return 0;
}
