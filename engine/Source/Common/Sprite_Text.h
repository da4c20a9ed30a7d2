#ifndef ZELMO_SPRITETEXT_H
#define ZELMO_SPRITETEXT_H

#include "FontHandle.h"
#include "Sprite.h"

// A sprite that draws a text over its picture: with its font on one line, wrapped within a
// width (optionally centred) and limited to a number of characters; without a loaded font in
// the built-in debug font, on one line, opaque, in the sprite's colour.
class Sprite_Text : public Sprite {
 public:
  Sprite_Text();
  explicit Sprite_Text(SpriteLayer* layer);
  ~Sprite_Text() override;

  void Render(Bitmap* target) override;

  virtual FontHandle& GetFont();
  // Holds the handle's font, letting go of the one held so far.
  virtual void SetFont(const FontHandle& newFont);
  // The stored copy, null when none.
  virtual const char* GetText();
  // Keeps a copy of the text; null keeps none.
  virtual void SetText(const char* newText);
  virtual int GetLetterSpacing();
  virtual void SetLetterSpacing(int spacing);
  // 0 = one line, no wrapping.
  virtual int GetWrapWidth();
  virtual int GetLineSpacing();
  virtual void SetWrap(int newWrapWidth, int newLineSpacing);
  virtual void SetCentred(bool on);
  virtual bool GetCentred();
  // The wrapped height of the text in the current font (0 without one).
  virtual int GetTextHeight();
  // Characters drawn by the wrapped forms; -1 = all.
  virtual int GetMaxCharacters();
  virtual void SetMaxCharacters(int count);

 protected:
  FontHandle font;
  char* text;
  int32_t letterSpacing;
  int32_t wrapWidth;
  int32_t lineSpacing;
  bool centred;
  int32_t maxCharacters;

 private:
  Sprite_Text(const Sprite_Text&) = delete;
  Sprite_Text& operator=(const Sprite_Text&) = delete;
};

#endif
