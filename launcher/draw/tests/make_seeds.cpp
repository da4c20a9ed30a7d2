// Writes the fuzz seed corpora: small fonts from the test font builder and tiny pictures
// from the stb writer. Run by hand when the seeds change: make_seeds <corpus folder>.
#include <stb_image_write.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "test_fonts.h"

// Builds each seed in memory and writes it as one file below the folder named on the command line.
// Font seeds are a text joined to font bytes, and picture seeds are collected by append_bytes from
// the stb writer callbacks. The font and preview subfolders must exist beforehand, since fopen
// creates no folders. main folds every result into one flag, so a failed write does not stop the
// later ones but turns the exit code into 1.
static bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

// The layout is one length byte, the text, then the font, so "x" gives 1, 'x' and the font bytes.
// Texts must stay under 256 bytes because the cast keeps only the low eight bits of the length.
static std::vector<uint8_t> font_seed(const char* text, const std::vector<uint8_t>& font) {
  std::vector<uint8_t> out;
  std::string t = text;
  out.push_back((uint8_t)t.size());
  out.insert(out.end(), t.begin(), t.end());
  out.insert(out.end(), font.begin(), font.end());
  return out;
}

static void append_bytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), (uint8_t*)data, (uint8_t*)data + size);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_seeds <corpus folder>\n");
    return 2;
  }
  std::string root = argv[1];
  bool ok = true;
  ok &= write_file(root + "/font/sample", font_seed("AB12\nC 2A", sample_font()));
  ok &= write_file(
      root + "/font/bars",
      font_seed("|\n\n|", build_font(30, 2, {{'|', 1, 1, std::string(30, '#'), 2, {{'|', 1}}}})));
  std::vector<uint8_t> tiny = build_font(1, 0, {});
  ok &= write_file(root + "/font/header-only", font_seed("x", tiny));

  const uint8_t rgb[4 * 3 * 3] = {255, 0, 0,   0, 255, 0, 0,  0,  255, 9,   9,   9,
                                  1,   2, 3,   4, 5,   6, 7,  8,  9,   10,  11,  12,
                                  200, 0, 200, 0, 0,   0, 30, 60, 90,  255, 255, 255};
  std::vector<uint8_t> png;
  ok &= stbi_write_png_to_func(append_bytes, &png, 4, 3, 3, rgb, 4 * 3) != 0;
  ok &= write_file(root + "/preview/rgb-4x3.png", png);
  png.clear();
  const uint8_t grey_alpha[2 * 2 * 2] = {0, 0, 80, 128, 160, 255, 255, 64};
  ok &= stbi_write_png_to_func(append_bytes, &png, 2, 2, 2, grey_alpha, 2 * 2) != 0;
  ok &= write_file(root + "/preview/grey-alpha-2x2.png", png);
  // append_bytes only adds to the end, so without this the BMP file would begin with the PNG.
  png.clear();
  ok &= stbi_write_bmp_to_func(append_bytes, &png, 4, 3, 3, rgb) != 0;
  ok &= write_file(root + "/preview/rgb-4x3.bmp", png);
  return ok ? 0 : 1;
}
