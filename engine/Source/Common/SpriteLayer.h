#ifndef ZELMO_SPRITELAYER_H
#define ZELMO_SPRITELAYER_H

#include "Array.h"

class Bitmap;
class Sprite;
class SpriteEventListener;

// A list of sprites sorted by ascending priority (equal priorities in the order they came),
// drawn from the first to the last with the layer's offset, so later sprites cover earlier
// ones. Update turns the pointer and the keyboard focus into sprite events for listeners.
// Sprites and listeners are not owned; sprites must leave (or be destroyed) before the layer.
class SpriteLayer {
 public:
  SpriteLayer();
  // Layers are deleted through this class by the SpriteManager, so the destructor is virtual.
  virtual ~SpriteLayer();

  // Before the first sprite of greater priority. The sprite's own layer is not changed:
  // sprites call this themselves.
  virtual void AddSprite(Sprite* sprite);
  // The first occurrence; the focus goes when it was the focused sprite.
  virtual void RemoveSprite(Sprite* sprite);
  // Pointer and focus input (the time step is not used).
  virtual void Update(float deltaTime);
  // Every sprite, moved by the offset while it draws.
  virtual void Render(Bitmap* target);
  virtual void AddListener(SpriteEventListener* listener);
  virtual void RemoveListener(SpriteEventListener* listener);
  virtual float GetPriority();
  // A new value moves the layer in the SpriteManager's list.
  virtual void SetPriority(float newPriority);
  virtual float GetOffsetX();
  virtual float GetOffsetY();
  virtual void SetOffset(float x, float y);
  virtual void SetOffsetX(float x);
  virtual void SetOffsetY(float y);
  // Focus to the sprite of the next greater (previous smaller) focus order, wrapping around;
  // sprites of negative order are not focusable.
  virtual void FocusNext();
  virtual void FocusPrevious();
  // The focused sprite (or null); the next Update activates it.
  virtual Sprite* ActivateFocused();
  // The focused sprite's order, -1 without focus.
  virtual int GetFocusedOrder();

  // Each listener's OnSpriteEvent, in the order they were added.
  void SendEvent(int eventId, int eventData);

  int GetSpriteCount() const { return sprites.GetCount(); }
  Sprite* GetSprite(int index) const { return sprites.Get(index); }
  Sprite* GetFocused() const { return focused; }

 private:
  // The focusable sprites (focus order 0 or more) with the lowest and the highest order;
  // both stay null when there is none.
  void FindFocusRange(Sprite** lowest, Sprite** highest);
  SpriteLayer(const SpriteLayer&) = delete;
  SpriteLayer& operator=(const SpriteLayer&) = delete;

  void Dispatch(int eventId, int eventData);

  Array<Sprite*> sprites;
  Array<SpriteEventListener*> listeners;
  float offsetX;
  float offsetY;
  float priority;
  Sprite* focused;
  bool activatePending;
};

#endif
