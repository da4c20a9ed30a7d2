/*
 * Keeps the state of a drawable together with its membership in a layer. A sprite joins its layer
 * once its fields are set, and its layer or priority changes only while it is out of the layer's
 * list; the destructor takes it out for good. Render and Pick find the current cel the same way,
 * through the virtual getters, and then blit it or test one pixel of it. Controllers are attached
 * from outside, so assignment and destruction have to tell their manager to drop them.
 */
#include "Sprite.h"

#include <cmath>

#include "Bitmap.h"
#include "BitmapStrip.h"
#include "ContainerDefault.h"
#include "SpriteControllerManager.h"
#include "SpriteLayer.h"
#include "SpriteManager.h"
#include "StandardLibrary.h"

namespace {

// The whole-pixel offset of a drawn picture: the nearest integer, halves to even. Both
// conversions saturate (NaN gives 0), so any position is a defined one.
int Rounded(float value) {
  return StandardLibrary::ToNearestInt(value);
}

int Truncated(float value) {
  return StandardLibrary::TruncateToInt32(value);
}

}  // namespace

Sprite::Sprite()
    : layer(nullptr),
      x(0),
      y(0),
      originX(0),
      originY(0),
      visible(true),
      color(0xFFFF),
      alpha(255),
      priority(0),
      cel(0),
      focusOrder(-1),
      pickAlpha(64) {
  SpriteManager* manager = SpriteManager::GetInstanceIfCreated();
  if (manager && !ContainerDefault::IsBeingMade()) {
    layer = manager->GetDefaultLayer();
    // During construction a virtual call on this sprite reaches Sprite's own version, because a
    // subclass is not built yet; the layer cannot see overrides at this point.
    if (layer) {
      layer->AddSprite(this);
    }
  }
}

Sprite::Sprite(SpriteLayer* newLayer)
    : layer(newLayer),
      x(0),
      y(0),
      originX(0),
      originY(0),
      visible(true),
      color(0xFFFF),
      alpha(255),
      priority(0),
      cel(0),
      focusOrder(-1),
      pickAlpha(64) {
  if (layer) {
    layer->AddSprite(this);
  }
}

Sprite::Sprite(const Sprite& other)
    : layer(other.layer),
      x(other.x),
      y(other.y),
      originX(other.originX),
      originY(other.originY),
      visible(other.visible),
      color(other.color),
      alpha(other.alpha),
      priority(other.priority),
      cel(other.cel),
      focusOrder(-1),
      pickAlpha(64),
      bitmapStrip(other.bitmapStrip) {
  // Joining comes after the initialisers, so the layer meets a sprite that already has its copied
  // priority.
  if (layer) {
    layer->AddSprite(this);
  }
}

// Overwrites the layer pointer without telling either layer: the caller must have left the old
// layer before and must join the new one afterwards.
void Sprite::CopyFields(const Sprite& other) {
  layer = other.layer;
  x = other.x;
  y = other.y;
  originX = other.originX;
  originY = other.originY;
  visible = other.visible;
  color = other.color;
  alpha = other.alpha;
  priority = other.priority;
  cel = other.cel;
  bitmapStrip = other.bitmapStrip;
}

// Assigning a sprite to itself is not a special case: it leaves and rejoins its layer and loses
// its controllers.
Sprite& Sprite::operator=(const Sprite& other) {
  if (layer) {
    layer->RemoveSprite(this);
  }
  if (SpriteControllerManager* controllers = SpriteControllerManager::GetInstanceIfCreated()) {
    controllers->RemoveSprite(this);
  }
  CopyFields(other);
  if (layer) {
    layer->AddSprite(this);
  }
  return *this;
}

Sprite::~Sprite() {
  if (layer) {
    layer->RemoveSprite(this);
    layer = nullptr;
  }
  // The controller manager may already be gone when a sprite dies, so it is fetched without the
  // fatal report of GetInstance.
  if (SpriteControllerManager* controllers = SpriteControllerManager::GetInstanceIfCreated()) {
    controllers->RemoveSprite(this);
  }
  bitmapStrip.Release();
}

SpriteLayer* Sprite::GetLayer() {
  return layer;
}

void Sprite::SetLayer(SpriteLayer* newLayer) {
  // Returning early keeps the sprite's place in the layer's list, which leaving and rejoining
  // could change.
  if (newLayer == layer) {
    return;
  }
  if (layer) {
    layer->RemoveSprite(this);
  }
  layer = newLayer;
  if (layer) {
    layer->AddSprite(this);
  }
}

float Sprite::GetX() {
  return x;
}
float Sprite::GetY() {
  return y;
}

void Sprite::SetPosition(float newX, float newY) {
  x = newX;
  y = newY;
}

void Sprite::SetX(float newX) {
  x = newX;
}
void Sprite::SetY(float newY) {
  y = newY;
}
float Sprite::GetOriginX() {
  return originX;
}
float Sprite::GetOriginY() {
  return originY;
}

void Sprite::SetOrigin(float newX, float newY) {
  originX = newX;
  originY = newY;
}

void Sprite::SetOriginX(float newX) {
  originX = newX;
}
void Sprite::SetOriginY(float newY) {
  originY = newY;
}
bool Sprite::GetVisible() {
  return visible;
}
void Sprite::SetVisible(bool on) {
  visible = on;
}
uint16_t Sprite::GetColor() {
  return color;
}
void Sprite::SetColor(uint16_t newColor) {
  color = newColor;
}
uint8_t Sprite::GetAlpha() {
  return alpha;
}
void Sprite::SetAlpha(uint8_t newAlpha) {
  alpha = newAlpha;
}
float Sprite::GetPriority() {
  return priority;
}

void Sprite::SetPriority(float newPriority) {
  // An unchanged priority must not move the sprite among others of equal priority, so setting the
  // same value each frame does not alter the drawing order.
  if (newPriority == priority) {
    return;
  }
  // The sprite is taken out under its old priority and added under the new one, so the layer never
  // lists a sprite whose priority changed in place.
  if (layer) {
    layer->RemoveSprite(this);
  }
  priority = newPriority;
  if (layer) {
    layer->AddSprite(this);
  }
}

float Sprite::GetCel() {
  return cel;
}
void Sprite::SetCel(float newCel) {
  cel = newCel;
}
BitmapStripHandle& Sprite::GetBitmapStrip() {
  return bitmapStrip;
}
void Sprite::SetBitmapStrip(const BitmapStripHandle& strip) {
  bitmapStrip = strip;
}
void Sprite::SetFocusOrder(int order) {
  focusOrder = order;
}
int Sprite::GetFocusOrder() {
  return focusOrder;
}
void Sprite::SetPickAlpha(int threshold) {
  pickAlpha = threshold;
}
int Sprite::GetPickAlpha() {
  return pickAlpha;
}

void Sprite::Render(Bitmap* target) {
  if (!GetVisible()) {
    return;
  }
  // The origin is subtracted before rounding, not rounded on its own: position 12 with origin 1.5
  // gives 10.5, which is drawn at 10.
  const int drawX = Rounded(GetX() - GetOriginX());
  const int drawY = Rounded(GetY() - GetOriginY());
  BitmapStrip* strip = GetBitmapStrip().GetStrip();
  // An empty strip has no cel for the number to wrap to, so this test has to precede GetCel.
  if (strip->GetCelCount() < 1) {
    return;
  }
  // An animated cel value of 2.9 still shows cel 2, and -0.5 shows cel 0.
  Bitmap* picture = strip->GetCel(Truncated(GetCel()));
  picture->Blit(target, drawX, drawY, GetColor(), GetAlpha(), Transformation::None, false);
}

// Visibility is not looked at here, unlike in Render, so a hidden sprite can still report a hit
// when asked.
bool Sprite::Pick(int pointX, int pointY) {
  BitmapStrip* strip = GetBitmapStrip().GetStrip();
  if (strip->GetCelCount() < 1) {
    return false;
  }
  Bitmap* picture = strip->GetCel(Truncated(GetCel()));
  // Subtracting in double keeps extreme coordinates from overflowing an int; the result saturates
  // on conversion. Point 25 with position 20 and origin 4 gives 25 - 16 = 9, a column inside the
  // cel.
  const int localX = StandardLibrary::TruncateToInt32(static_cast<double>(pointX) -
                                                      Truncated(GetX() - GetOriginX()));
  const int localY = StandardLibrary::TruncateToInt32(static_cast<double>(pointY) -
                                                      Truncated(GetY() - GetOriginY()));
  // The comparison is strict: with the default threshold of 64, an alpha of 64 misses and 65 hits.
  return picture->GetPixelAlpha(localX, localY, Transformation::None) > GetPickAlpha();
}

bool Sprite::HandleInput(int pointX, int pointY, bool buttonDown, int* eventId, int* eventData,
                         bool focused) {
  (void)pointX;
  (void)pointY;
  (void)buttonDown;
  (void)eventId;
  (void)eventData;
  (void)focused;
  // The event outputs are left untouched, so the caller keeps whatever values it put there.
  return false;
}
