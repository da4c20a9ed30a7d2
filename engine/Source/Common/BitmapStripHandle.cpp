/*
 * Counts references to strips through the resource manager and forwards size queries and drawing
 * to the strip's cels. The constructors that load or create get a strip from the manager and pass
 * it to Take, which records one reference; Release gives that reference back and is also what the
 * destructor and assignment use. Reading goes through GetStrip, which swaps a null pointer for the
 * shared empty strip, so the accessors need no null checks of their own.
 */
#include "BitmapStripHandle.h"

#include "Bitmap.h"
#include "BitmapStrip.h"
#include "OldResourceManager.h"

namespace {

// Fetched anew for each use and possibly null, so callers test it before loading, acquiring or
// releasing.
OldResourceManager* Manager() {
  return OldResourceManager::GetInstance();
}

}  // namespace

// Overwrites the pointer without releasing the old one, so the handle must be empty when this is
// called. A null strip leaves it empty and counts nothing.
void BitmapStripHandle::Take(BitmapStrip* newStrip) {
  strip = newStrip;
  if (strip) {
    if (OldResourceManager* manager = Manager()) {
      manager->AcquireBitmapStrip(strip);
    }
  }
}

// Filename turns the name into the form the manager is asked for, so the constructors taking a
// name look up strips by the same kind of key. Without a manager the handle stays empty.
BitmapStripHandle::BitmapStripHandle(StringId name, int celCount) : strip(nullptr) {
  Filename fileName(name);
  OldResourceManager* manager = Manager();
  if (manager) {
    Take(manager->LoadBitmapStrip(fileName.GetStringId(), celCount));
  }
}

BitmapStripHandle::BitmapStripHandle(const char* fileName, int celCount) : strip(nullptr) {
  Filename name(fileName);
  OldResourceManager* manager = Manager();
  if (manager) {
    Take(manager->LoadBitmapStrip(name.GetStringId(), celCount));
  }
}

BitmapStripHandle::BitmapStripHandle(Filename& fileName, int celCount) : strip(nullptr) {
  OldResourceManager* manager = Manager();
  if (manager) {
    Take(manager->LoadBitmapStrip(fileName.GetStringId(), celCount));
  }
}

// The cel is given away in either case, so the caller must not delete it afterwards.
BitmapStripHandle::BitmapStripHandle(Bitmap* cel) : strip(nullptr) {
  OldResourceManager* manager = Manager();
  if (manager) {
    Take(manager->CreateBitmapStripFromBitmap(cel));
  } else {
    // Nobody could own the cel; it must not leak.
    delete cel;
  }
}

BitmapStripHandle::BitmapStripHandle(const Image& image) : strip(nullptr) {
  if (OldResourceManager* manager = Manager()) {
    Take(manager->CreateBitmapStripFromImage(image));
  }
}

BitmapStripHandle::BitmapStripHandle(const BitmapStripHandle& other) : strip(nullptr) {
  Take(other.strip);
}

BitmapStripHandle& BitmapStripHandle::operator=(const BitmapStripHandle& other) {
  // Covers self-assignment as well as two handles on one strip. Without it, assigning the last
  // handle to itself would release the strip and then take it again after its deletion.
  if (strip == other.strip) {
    return *this;
  }
  // Read before Release, which may delete the old strip.
  BitmapStrip* newStrip = other.strip;
  Release();
  Take(newStrip);
  return *this;
}

BitmapStripHandle::~BitmapStripHandle() {
  Release();
}

void BitmapStripHandle::Release() {
  if (!strip) {
    return;
  }
  BitmapStrip* held = strip;
  // Cleared before the manager is called, so a second Release, such as the destructor's after an
  // explicit one, gives nothing back twice.
  strip = nullptr;
  if (OldResourceManager* manager = Manager()) {
    manager->ReleaseBitmapStrip(held);
  }
}

BitmapStrip* BitmapStripHandle::GetStrip() const {
  return strip ? strip : BitmapStrip::GetEmptyStrip();
}

Bitmap* BitmapStripHandle::GetBitmap() const {
  return GetStrip()->GetFirstCel();
}

Bitmap* BitmapStripHandle::GetCel(int index) const {
  return GetStrip()->GetCel(index);
}

int BitmapStripHandle::GetCelCount() const {
  return GetStrip()->GetCelCount();
}

int BitmapStripHandle::GetCelWidth(int cel) const {
  if (GetCelCount() < 1) {
    return 0;
  }
  // The cel number wraps here as in BitmapStrip::GetCel: with 3 cels, 4 measures cel 1.
  return GetCel(cel)->GetWidth(Transformation::None);
}

int BitmapStripHandle::GetCelHeight(int cel) const {
  if (GetCelCount() < 1) {
    return 0;
  }
  return GetCel(cel)->GetHeight(Transformation::None);
}

void BitmapStripHandle::Copy(int cel, int x1, int y1, int x2, int y2, Bitmap* target, int x, int y,
                             uint16_t color, Transformation t) const {
  // The count is tested first so that the shared empty bitmap is never asked to draw.
  if (GetCelCount() > 0) {
    GetCel(cel)->Copy(x1, y1, x2, y2, target, x, y, color, t);
  }
}

void BitmapStripHandle::Copy(int cel, Bitmap* target, int x, int y, uint16_t color,
                             Transformation t) const {
  if (GetCelCount() > 0) {
    GetCel(cel)->Copy(target, x, y, color, t);
  }
}

void BitmapStripHandle::Blit(int cel, int x1, int y1, int x2, int y2, Bitmap* target, int x, int y,
                             uint16_t color, uint8_t alpha, Transformation t) const {
  if (GetCelCount() > 0) {
    GetCel(cel)->Blit(x1, y1, x2, y2, target, x, y, color, alpha, t, false);
  }
}

void BitmapStripHandle::Blit(int cel, Bitmap* target, int x, int y, uint16_t color, uint8_t alpha,
                             Transformation t) const {
  if (GetCelCount() > 0) {
    GetCel(cel)->Blit(target, x, y, color, alpha, t, false);
  }
}

void BitmapStripHandle::Copy(int x1, int y1, int x2, int y2, Bitmap* target, int x, int y,
                             uint16_t color, Transformation t) const {
  // The overloads differ in their number of arguments, so the leading 0 selects the form with a
  // cel number instead of calling this one again.
  Copy(0, x1, y1, x2, y2, target, x, y, color, t);
}

void BitmapStripHandle::Copy(Bitmap* target, int x, int y, uint16_t color, Transformation t) const {
  Copy(0, target, x, y, color, t);
}

void BitmapStripHandle::Blit(int x1, int y1, int x2, int y2, Bitmap* target, int x, int y,
                             uint16_t color, uint8_t alpha, Transformation t) const {
  Blit(0, x1, y1, x2, y2, target, x, y, color, alpha, t);
}

void BitmapStripHandle::Blit(Bitmap* target, int x, int y, uint16_t color, uint8_t alpha,
                             Transformation t) const {
  Blit(0, target, x, y, color, alpha, t);
}
