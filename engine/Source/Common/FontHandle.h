#ifndef ZELMO_FONTHANDLE_H
#define ZELMO_FONTHANDLE_H

#include <cstdint>

#include "Filename.h"

class Bitmap;
class Font;

// The game's hold on a font: a counted reference in the OldResourceManager's entry of the
// font, which loads each font once per name and deletes it when its last reference goes. A
// handle that holds a font needs the resource manager alive until it is destroyed.
class FontHandle {
 public:
  FontHandle() : font(nullptr) {}
  // The font of that file name (normalised and interned), loaded on first use.
  explicit FontHandle(const char* fileName);
  explicit FontHandle(const Filename& fileName);
  FontHandle(const FontHandle& other);
  ~FontHandle();

  // The held font, or the shared default font (an empty one) for an empty handle; never null.
  Font* GetFont() const;
  bool IsEmpty() const { return font == nullptr; }

  // Lets go of the font held (if any) and holds other's, one reference more.
  void Assign(const FontHandle& other);

  // The Font operations on the held font; an empty handle draws nothing.
  void Render(Bitmap* target, int x, int y, const char* text, int letterSpacing, uint16_t color,
              uint8_t alpha) const;
  void RenderWrapped(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                     int wrapWidth, int letterSpacing, int lineSpacing, uint16_t color,
                     uint8_t alpha) const;
  void RenderWrappedCentred(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                            int wrapWidth, int letterSpacing, int lineSpacing, uint16_t color,
                            uint8_t alpha) const;

 private:
  FontHandle& operator=(const FontHandle&) = delete;

  void Take(Font* newFont);
  void Release();

  Font* font;
};

#endif
