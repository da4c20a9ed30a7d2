#ifndef ZELMO_SPRITEBOX_H
#define ZELMO_SPRITEBOX_H

#include "Sprite.h"

// A sprite that fills a rectangle of its colour and alpha (10 x 10 at first), with its
// top-left corner at the position minus the origin. It ignores its strip and cel. An opaque
// black box that covers the target exactly clears it instead.
class Sprite_Box : public Sprite {
 public:
  Sprite_Box();
  explicit Sprite_Box(SpriteLayer* layer);

  void Render(Bitmap* target) override;

  virtual void SetSize(float newWidth, float newHeight);
  virtual void SetWidth(float newWidth);
  virtual void SetHeight(float newHeight);
  virtual float GetWidth();
  virtual float GetHeight();

 protected:
  float width;
  float height;
};

#endif
