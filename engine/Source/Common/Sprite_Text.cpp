#include "Sprite_Text.h"

#include "Bitmap.h"
#include "DebugFont.h"
#include "Font.h"
#include "StandardLibrary.h"

Sprite_Text::Sprite_Text()
    : Sprite(),
      text(nullptr),
      letterSpacing(0),
      wrapWidth(0),
      lineSpacing(0),
      centred(false),
      maxCharacters(-1) {}

Sprite_Text::Sprite_Text(SpriteLayer* layer)
    : Sprite(layer),
      text(nullptr),
      letterSpacing(0),
      wrapWidth(0),
      lineSpacing(0),
      centred(false),
      maxCharacters(-1) {}

Sprite_Text::~Sprite_Text() {
  StandardLibrary::Free(text);
  text = nullptr;
}

void Sprite_Text::Render(Bitmap* target) {
  Sprite::Render(target);
  if (!GetVisible() || GetAlpha() == 0 || !GetText() || !target) {
    return;
  }
  const int drawX = StandardLibrary::TruncateToInt32(GetX() - GetOriginX());
  const int drawY = StandardLibrary::TruncateToInt32(GetY() - GetOriginY());
  const Font* shown = GetFont().GetFont();
  if (shown->GetSize() == 0) {
    DebugFont::DrawTextOnBitmap(target, drawX, drawY, GetText(), GetColor());
    return;
  }
  if (GetWrapWidth() == 0) {
    GetFont().Render(target, drawX, drawY, GetText(), GetLetterSpacing(), GetColor(), GetAlpha());
  } else if (GetCentred()) {
    GetFont().RenderWrappedCentred(target, drawX, drawY, GetText(), GetMaxCharacters(),
                                   GetWrapWidth(), GetLetterSpacing(), GetLineSpacing(), GetColor(),
                                   GetAlpha());
  } else {
    GetFont().RenderWrapped(target, drawX, drawY, GetText(), GetMaxCharacters(), GetWrapWidth(),
                            GetLetterSpacing(), GetLineSpacing(), GetColor(), GetAlpha());
  }
}

FontHandle& Sprite_Text::GetFont() {
  return font;
}
void Sprite_Text::SetFont(const FontHandle& newFont) {
  font.Assign(newFont);
}
const char* Sprite_Text::GetText() {
  return text;
}

void Sprite_Text::SetText(const char* newText) {
  // The new text may be the stored copy itself.
  char* copy = newText ? StandardLibrary::StrDup(newText) : nullptr;
  StandardLibrary::Free(text);
  text = copy;
}

int Sprite_Text::GetLetterSpacing() {
  return letterSpacing;
}
void Sprite_Text::SetLetterSpacing(int spacing) {
  letterSpacing = spacing;
}
int Sprite_Text::GetWrapWidth() {
  return wrapWidth;
}
int Sprite_Text::GetLineSpacing() {
  return lineSpacing;
}

void Sprite_Text::SetWrap(int newWrapWidth, int newLineSpacing) {
  wrapWidth = newWrapWidth;
  lineSpacing = newLineSpacing;
}

void Sprite_Text::SetCentred(bool on) {
  centred = on;
}
bool Sprite_Text::GetCentred() {
  return centred;
}

int Sprite_Text::GetTextHeight() {
  int width = 0;
  int height = 0;
  GetFont().GetFont()->GetWrappedTextSize(GetText(), GetWrapWidth(), GetLetterSpacing(),
                                          GetLineSpacing(), &width, &height);
  return height;
}

int Sprite_Text::GetMaxCharacters() {
  return maxCharacters;
}
void Sprite_Text::SetMaxCharacters(int count) {
  maxCharacters = count;
}
