// Fuzz entry point of the XML font definitions: the input is the definition "fonts/f.xml",
// whose layers may name the picture "layer.tst" (16 x 8, in the tests' picture format) or
// anything else (an unreadable picture). The glyphs are cut from the layers and the font is
// measured and drawn into a small target.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../image/TestImageFormat.h"
#include "Bitmap_16bit.h"
#include "FakePlatform.h"
#include "Filename.h"
#include "Font.h"

namespace {

FakePlatform& Setup() {
  static FakePlatform* platform = [] {
    FakePlatform* made = new FakePlatform();
    testimage::Register();
    testimage::Picture layer;
    layer.width = 16;
    layer.height = 8;
    layer.cels = 1;
    layer.delays = {0};
    for (int i = 0; i < 16 * 8; i++) {
      layer.pixels.push_back(i % 3 == 0 ? 0 : 0xFF000000u | (0x010203u * static_cast<uint32_t>(i)));
    }
    made->fileSystem->AddFile("fonts/layer.tst", testimage::Encode(layer));
    return made;
  }();
  return *platform;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FakePlatform& platform = Setup();
  platform.fileSystem->AddFile("fonts/f.xml",
                               std::string(reinterpret_cast<const char*>(data), size));
  Font font(Filename("fonts/f.xml"));
  const char* texts[] = {"AV WA\nTo be", " \n \n", ""};
  Bitmap_16bit target(24, 16);
  for (const char* text : texts) {
    int w = 0, h = 0;
    font.GetTextSize(text, 1, &w, &h);
    font.Render(&target, -3, 2, text, 0, 0xFFFF, 255);
    font.RenderWrapped(&target, 1, -2, text, -1, 18, 1, 0, 0x07E0, 128);
  }
  return 0;
}
