#ifndef ZELMO_SPRITE_H
#define ZELMO_SPRITE_H

#include <cstdint>

#include "BitmapStripHandle.h"

class Bitmap;
class SpriteLayer;

// A positioned, prioritised drawable that lives in one SpriteLayer and draws a cel of its
// bitmap strip into a target, normally the back buffer. Drawing and picking read every value
// through the virtual getters, so a subclass that overrides a getter changes what is drawn.
//
// A sprite is listed by at most one layer, the one GetLayer names; it must be destroyed before
// that layer (and so before the SpriteManager). A sprite that holds a strip needs the
// OldResourceManager alive when it is destroyed.
class Sprite {
 public:
  // Into the SpriteManager's default layer when the manager exists, else into no layer (as
  // also while a container's default element is made, which outlives every layer).
  Sprite();
  // Into that layer (none for null); the manager is not asked.
  explicit Sprite(SpriteLayer* layer);
  // Position, origin, visibility, colour, alpha, priority, cel, strip and layer; the copy
  // joins the same layer after its source. Focus order and pick threshold take their defaults.
  Sprite(const Sprite& other);
  // Leaves its layer and drops its controllers, takes what the copy constructor copies and
  // joins the source's layer; its own focus order and pick threshold stay.
  Sprite& operator=(const Sprite& other);
  // Leaves its layer, drops its controllers (without finishing them) and its strip.
  virtual ~Sprite();

  virtual SpriteLayer* GetLayer();
  // Leaves the old layer and joins the new one (nothing when it is the same).
  virtual void SetLayer(SpriteLayer* newLayer);
  virtual float GetX();
  virtual float GetY();
  virtual void SetPosition(float newX, float newY);
  virtual void SetX(float newX);
  virtual void SetY(float newY);
  // The point of the picture that sits on the position.
  virtual float GetOriginX();
  virtual float GetOriginY();
  virtual void SetOrigin(float newX, float newY);
  virtual void SetOriginX(float newX);
  virtual void SetOriginY(float newY);
  virtual bool GetVisible();
  virtual void SetVisible(bool on);
  // Modulation colour (0xFFFF = none) and global alpha of the blit.
  virtual uint16_t GetColor();
  virtual void SetColor(uint16_t newColor);
  virtual uint8_t GetAlpha();
  virtual void SetAlpha(uint8_t newAlpha);
  // Greater priority draws later, on top. A new value moves the sprite in its layer after the
  // sprites of that priority.
  virtual float GetPriority();
  virtual void SetPriority(float newPriority);
  // The cel number, truncated toward zero when used; the strip wraps it.
  virtual float GetCel();
  virtual void SetCel(float newCel);
  virtual BitmapStripHandle& GetBitmapStrip();
  virtual void SetBitmapStrip(const BitmapStripHandle& strip);
  // Whether the point (in the layer's coordinates) lies on a pixel of the current cel whose
  // alpha is above the pick threshold.
  virtual bool Pick(int pointX, int pointY);
  // Keyboard focus order inside the layer; negative = not focusable.
  virtual void SetFocusOrder(int order);
  virtual int GetFocusOrder();
  virtual void SetPickAlpha(int threshold);
  virtual int GetPickAlpha();
  virtual void Render(Bitmap* target);
  // The layer's input hook: a sprite that wants the pointer returns true, and may name an
  // event (eventId not 0) for the layer's listeners. The base wants nothing.
  virtual bool HandleInput(int pointX, int pointY, bool buttonDown, int* eventId, int* eventData,
                           bool focused);

 protected:
  SpriteLayer* layer;
  float x;
  float y;
  float originX;
  float originY;
  bool visible;
  uint16_t color;
  uint8_t alpha;
  float priority;
  float cel;
  int32_t focusOrder;
  int32_t pickAlpha;
  BitmapStripHandle bitmapStrip;

 private:
  void CopyFields(const Sprite& other);
};

#endif
