// tarnby_pictures <data folder> <build folder>: draws every picture of Tarnby and writes each
// as a .zlm file under the data folder.
#include <cstdio>
#include <filesystem>

#include "TarnbyArt.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tarnby_pictures <data folder> <build folder>\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  PictureSet set;
  DrawWorldArt(set);
  DrawSpriteArt(set);
  return 0;
}
