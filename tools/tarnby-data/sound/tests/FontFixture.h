#ifndef TARNBY_SOUND_TESTS_FONT_FIXTURE_H
#define TARNBY_SOUND_TESTS_FONT_FIXTURE_H

// The engine services a game has while sprites live, with the generated font at the path
// the game loads it from, and a back buffer the size of the game's screen.

#include <string>

#include "Bitmap_16bit.h"
#include "Font.h"
#include "FontHandle.h"
#include "SpriteTestSupport.h"
#include "TestFiles.h"

const char kFontPath[] = "data/fonts/sci_stroke.fnt";
const uint16_t kBackground = 0x4208;  // mid grey, neither ink nor outline

class GameFont : public sprites::EngineTest {
 protected:
  GameFont() { AddFile(kFontPath, ReadDataFile("fonts/sci_stroke.fnt")); }

  static void Clear(Bitmap_16bit& screen) {
    for (int y = 0; y < screen.GetHeight(Transformation::None); y++) {
      for (int x = 0; x < screen.GetWidth(Transformation::None); x++) {
        screen.SetPixelColor(x, y, kBackground, Transformation::None);
      }
    }
  }
};

// Writes the picture as a PNG for a person to look at.
void SavePicture(Bitmap_16bit& screen, const std::string& path);

#endif
