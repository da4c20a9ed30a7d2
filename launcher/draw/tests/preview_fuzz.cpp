// Fuzz entry point for preview picture files: decodes them as the menu's loader does and
// draws the result with its frame, clipped at the top-left and the bottom-right corners.
#include <stdint.h>

#include <vector>

#include "menu_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  preview_t preview = preview_decode(bytes.empty() ? nullptr : bytes.data(), bytes.size());
  static uint8_t canvas[CANVAS_BYTES];
  static uint32_t table[PREVIEW_ROW_COUNT];
  preview_rows_init(table);
  const int at[][2] = {{-7, -9}, {300, 150}, {20, 20}};
  for (const auto& p : at) {
    preview_draw(&preview, p[0], p[1], canvas, table);
    frame_draw(p[0] - 5, p[1] - 5, preview.width + 10, preview.height + 10, canvas, table);
  }
  preview_free(&preview);
  return 0;
}
