#ifndef TARNBY_DATA_TARNBY_ART_H
#define TARNBY_DATA_TARNBY_ART_H

// The pictures of Tarnby as the data tool draws them, before they are written as .zlm files.
// Each drawing function adds its pictures to a PictureSet under their asset names
// ("data/player/idle_left.zlm"); the writer turns every entry into the bitmap kind it names
// and packs the lot. Pixels are the engine's Image form: 32-bit ARGB, cels stacked one
// after the other, all cels of a picture the same size. Alpha 0 is clear, 255 opaque.

#include <string>
#include <vector>

#include "Image.h"

enum class PictureKind {
  AlphaCrop,  // framed sprites: 16-bit colour, alpha plane, cropped to what is drawn
  Plain16,    // opaque pages: 16-bit colour, no alpha
  RunLength,  // large pictures with long runs (the level): run-length 16-bit with alpha
};

struct Picture {
  std::string name;
  PictureKind kind;
  Image image;
};

class PictureSet {
 public:
  void Add(const std::string& name, PictureKind kind, const Image& image) {
    pictures.push_back(Picture{name, kind, image});
  }
  const std::vector<Picture>& All() const { return pictures; }

 private:
  std::vector<Picture> pictures;
};

// The characters of the world: the player's strips, the four characters and their portraits,
// the three robot kinds with shields and missiles, the gun and the relays.
void DrawSpriteArt(PictureSet& set);

// The world itself: the level picture and the sky, the rain, the title and ending pages, the
// hint icons and the text box.
void DrawWorldArt(PictureSet& set);

#endif
