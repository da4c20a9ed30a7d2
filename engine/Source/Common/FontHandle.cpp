/*
 * Keeps a font's reference count in step with the handles that point to it. Constructors and
 * Assign gain a font through Take, while the destructor and Assign give it up through Release, so
 * the count changes only in those two methods. The drawing methods pass their arguments on to the
 * held font and do nothing when there is none.
 */
#include "FontHandle.h"

#include "Font.h"
#include "OldResourceManager.h"

// Overwrites the pointer without releasing it, so the handle must be empty here: constructors
// start from null and Assign calls Release first.
void FontHandle::Take(Font* newFont) {
  font = newFont;
  if (font) {
    if (OldResourceManager* manager = OldResourceManager::GetInstance()) {
      manager->AcquireFont(font);
    }
  }
}

void FontHandle::Release() {
  if (!font) {
    return;
  }
  Font* held = font;
  // Cleared before the manager is called, since ReleaseFont may delete the font. A second Release
  // then returns at once.
  font = nullptr;
  if (OldResourceManager* manager = OldResourceManager::GetInstance()) {
    manager->ReleaseFont(held);
  }
}

FontHandle::FontHandle(const char* fileName) : font(nullptr) {
  Filename name(fileName);
  // Without a manager the handle simply stays empty.
  if (OldResourceManager* manager = OldResourceManager::GetInstance()) {
    Take(manager->LoadFont(name.GetStringId()));
  }
}

FontHandle::FontHandle(const Filename& fileName) : font(nullptr) {
  Filename name(fileName);
  if (OldResourceManager* manager = OldResourceManager::GetInstance()) {
    Take(manager->LoadFont(name.GetStringId()));
  }
}

FontHandle::FontHandle(const FontHandle& other) : font(nullptr) {
  Take(other.font);
}

FontHandle::~FontHandle() {
  Release();
}

// Assigning an empty handle drops the held font and leaves this handle empty, since Take accepts
// null.
void FontHandle::Assign(const FontHandle& other) {
  Font* newFont = other.font;
  if (newFont == font) {
    // Releasing first could free the very font about to be taken.
    return;
  }
  Release();
  Take(newFont);
}

Font* FontHandle::GetFont() const {
  // One instance serves all empty handles, so loading into it would change what each of them
  // returns.
  static Font defaultFont;
  return font ? font : &defaultFont;
}

void FontHandle::Render(Bitmap* target, int x, int y, const char* text, int letterSpacing,
                        uint16_t color, uint8_t alpha) const {
  if (font) {
    font->Render(target, x, y, text, letterSpacing, color, alpha);
  }
}

void FontHandle::RenderWrapped(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                               int wrapWidth, int letterSpacing, int lineSpacing, uint16_t color,
                               uint8_t alpha) const {
  if (font) {
    font->RenderWrapped(target, x, y, text, maxCharacters, wrapWidth, letterSpacing, lineSpacing,
                        color, alpha);
  }
}

void FontHandle::RenderWrappedCentred(Bitmap* target, int x, int y, const char* text,
                                      int maxCharacters, int wrapWidth, int letterSpacing,
                                      int lineSpacing, uint16_t color, uint8_t alpha) const {
  if (font) {
    font->RenderWrappedCentred(target, x, y, text, maxCharacters, wrapWidth, letterSpacing,
                               lineSpacing, color, alpha);
  }
}
