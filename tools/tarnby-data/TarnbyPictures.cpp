// tarnby_pictures <data folder> <build folder>: draws every picture of Tarnby, writes each as a
// .zlm file under the data folder, and leaves contact sheets of them and a map of the level in
// the build folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ContactSheet.h"
#include "PictureWriter.h"
#include "TarnbyArt.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tarnby_pictures <data folder> <build folder>\n");
    return 2;
  }
  std::error_code code;
  std::filesystem::create_directories(argv[1], code);
  std::filesystem::create_directories(argv[2], code);
  PictureSet set;
  DrawWorldArt(set);
  DrawSpriteArt(set);
  std::string error;
  if (!picturefile::WriteAll(set, argv[1], &error) ||
      !contactsheet::WriteContactSheets(set, argv[1], argv[2], &error) ||
      !contactsheet::WriteLevelMap(argv[1], argv[2], &error) ||
      !contactsheet::WriteViews(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "tarnby_pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
