#ifndef ZELMO_SPRITEMANAGER_H
#define ZELMO_SPRITEMANAGER_H

#include "Array.h"
#include "Singleton.h"

class Bitmap;
class SpriteEventListener;
class SpriteLayer;

// The engine service that owns the sprite layers, keeps them sorted by ascending priority
// (equal priorities in the order they came) and names the default layer, where every sprite
// made without a layer goes. Layers are updated and rendered from the last to the first, so
// the layer of the smallest priority is drawn last, over the others. Events of the manager's
// layers go to the manager's listeners.
//
// Sprites must be destroyed before the manager, which deletes its layers.
class SpriteManager : public Singleton<SpriteManager> {
 public:
  // Starts with one layer, the default.
  SpriteManager();
  // Deletes every layer it holds.
  ~SpriteManager() override;

  // A layer already held is only sorted again; a new one is owned from now on and becomes the
  // default when there is none.
  void AddLayer(SpriteLayer* layer);
  // Moves a held layer after the layers of its priority; others are left alone.
  void SortLayer(SpriteLayer* layer);
  // Gives up a held layer (not deleted: the caller owns it again).
  void RemoveLayer(SpriteLayer* layer);
  // The default layer; without one the last layer becomes it, and without layers a new one.
  SpriteLayer* GetDefaultLayer();
  // Adds the layer when it is not held yet.
  void SetDefaultLayer(SpriteLayer* layer);
  // Null outside 0 to count - 1.
  SpriteLayer* GetLayer(int index);
  int GetLayerCount();
  bool HasLayer(SpriteLayer* layer);

  void UpdateLayers(float deltaTime);
  void RenderLayers(Bitmap* target);

  void AddListener(SpriteEventListener* listener);
  void RemoveListener(SpriteEventListener* listener);
  // To every listener, when the manager holds the layer.
  void SendEvent(SpriteLayer* layer, int eventId, int eventData);

 private:
  int IndexOf(SpriteLayer* layer);

  Array<SpriteLayer*> layers;
  SpriteLayer* defaultLayer;
  Array<SpriteEventListener*> listeners;
};

#endif
