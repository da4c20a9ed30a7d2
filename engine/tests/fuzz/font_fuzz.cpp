// Fuzz entry point of the packed font readers ("FNTRLE8B" and "ZELMO_FN" + "T"): the input is
// the whole file. The font is then measured and drawn, on one line and wrapped, with texts
// that reach every glyph, into a small target.
#include <cstddef>
#include <cstdint>

#include "Asset.h"
#include "Bitmap_16bit.h"
#include "Font.h"
#include "StaticBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StaticBuffer input(data, static_cast<int32_t>(size));
  Asset asset(&input);
  Font font;
  font.LoadFromAsset(asset);

  char every[256];
  for (int i = 0; i < 255; i++) every[i] = static_cast<char>(i + 1);
  every[255] = 0;
  const char* texts[] = {"AV WA\nTo be, or not", every, " \n \n", ""};
  Bitmap_16bit target(24, 16);
  for (const char* text : texts) {
    int w = 0, h = 0;
    font.GetTextSize(text, 1, &w, &h);
    font.GetWrappedTextSize(text, 20, 0, 1, &w, &h);
    font.Render(&target, -3, 2, text, 0, 0xFFFF, 255);
    font.RenderWrapped(&target, 1, -2, text, -1, 18, 1, 0, 0x07E0, 128);
    font.RenderWrappedCentred(&target, 0, 0, text, 7, 22, 0, -1, 0xFFFF, 255);
  }
  for (int code = -1; code <= 256; code++) {
    font.GetKerning(code, 'A');
    font.GetGlyph(code);
  }
  return 0;
}
