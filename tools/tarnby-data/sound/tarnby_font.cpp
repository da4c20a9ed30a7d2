// tarnby_font <ttf file> <em pixels> <threshold> <output.fnt>: renders Tarnby's text font.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TarnbyFont.h"
#include "tool_files.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: tarnby_font <ttf file> <em pixels> <threshold> <output.fnt>\n");
    return 1;
  }
  std::vector<uint8_t> ttf;
  if (!tool_read_file(argv[1], ttf)) {
    std::fprintf(stderr, "tarnby_font: cannot read %s\n", argv[1]);
    return 1;
  }
  long em = 0, threshold = 0;
  // Both numbers are range-checked before the narrowing to int below.
  if (!tool_parse_int(argv[2], 4, 64, em) || !tool_parse_int(argv[3], 1, 255, threshold)) {
    std::fprintf(stderr, "tarnby_font: em pixels must be 4..64 and the threshold 1..255\n");
    return 1;
  }
  // The font's name is fixed here and does not follow the output path; the font test expects this
  // name in the file.
  const TarnbyFontSettings settings{"sci_stroke", (int)em, (int)threshold};
  std::vector<uint8_t> file;
  std::string error;
  if (!BuildTarnbyFont(ttf, settings, file, error)) {
    std::fprintf(stderr, "tarnby_font: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::error_code ignored;
  // The error is dropped on purpose: a bare file name has no parent folder to create, and if a
  // needed folder could not be made, the write below fails and reports it.
  std::filesystem::create_directories(std::filesystem::path(argv[4]).parent_path(), ignored);
  if (!tool_write_file(argv[4], file)) {
    std::fprintf(stderr, "tarnby_font: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
