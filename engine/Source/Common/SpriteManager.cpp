/*
 * Owns the layers in one list sorted by priority and finds them by pointer. AddLayer and a layer's
 * SetPriority both place a layer through SortLayer, which keeps the order that updating and
 * rendering rely on. The default layer is a second pointer to a held layer; RemoveLayer clears it
 * and GetDefaultLayer fills it again on demand. Events are passed on only for held layers.
 */
#include "SpriteManager.h"

#include "SpriteEventListener.h"
#include "SpriteLayer.h"

SpriteManager::SpriteManager() : layers(64), defaultLayer(nullptr), listeners(64) {
  // Through AddLayer, which also makes this layer the default because none is set yet.
  AddLayer(new SpriteLayer());
}

SpriteManager::~SpriteManager() {
  for (int i = 0; i < layers.GetCount(); i++) {
    delete layers.Get(i);
  }
  layers = Array<SpriteLayer*>(64);
  listeners = Array<SpriteEventListener*>(64);
  defaultLayer = nullptr;
}

int SpriteManager::IndexOf(SpriteLayer* layer) {
  for (int i = 0; i < layers.GetCount(); i++) {
    if (layers.Get(i) == layer) {
      return i;
    }
  }
  return -1;
}

void SpriteManager::AddLayer(SpriteLayer* layer) {
  if (!layer) {
    return;
  }
  // A second entry for the same layer would make the destructor delete it twice.
  if (IndexOf(layer) < 0) {
    layers.Add(layer);
  }
  SortLayer(layer);
  if (!defaultLayer) {
    defaultLayer = layer;
  }
}

void SpriteManager::SortLayer(SpriteLayer* layer) {
  const int index = IndexOf(layer);
  if (index < 0) {
    return;
  }
  // Taken out first, so that the layer is not compared with itself. In a list of 1, 5, 9 whose
  // first layer changes to 5, it ends up between the old 5 and the 9.
  layers.RemoveAt(index);
  const float own = layer->GetPriority();
  for (int i = 0; i < layers.GetCount(); i++) {
    if (layers.Get(i)->GetPriority() > own) {
      layers.InsertAt(layer, i);
      return;
    }
  }
  layers.Add(layer);
}

void SpriteManager::RemoveLayer(SpriteLayer* layer) {
  const int index = IndexOf(layer);
  if (index < 0) {
    return;
  }
  layers.RemoveAt(index);
  if (defaultLayer == layer) {
    defaultLayer = nullptr;
  }
}

SpriteLayer* SpriteManager::GetDefaultLayer() {
  if (!defaultLayer) {
    if (layers.GetCount() > 0) {
      // The last layer has the greatest priority and is drawn first, beneath the others.
      defaultLayer = layers.Get(layers.GetCount() - 1);
    } else {
      AddLayer(new SpriteLayer());
    }
  }
  return defaultLayer;
}

void SpriteManager::SetDefaultLayer(SpriteLayer* layer) {
  if (!layer) {
    return;
  }
  // Set before AddLayer, which chooses a default only when there is none and so leaves this one.
  defaultLayer = layer;
  if (IndexOf(layer) < 0) {
    AddLayer(layer);
  }
}

SpriteLayer* SpriteManager::GetLayer(int index) {
  if (index < 0 || index >= layers.GetCount()) {
    return nullptr;
  }
  return layers.Get(index);
}

int SpriteManager::GetLayerCount() {
  return layers.GetCount();
}

bool SpriteManager::HasLayer(SpriteLayer* layer) {
  return layer && IndexOf(layer) >= 0;
}

void SpriteManager::UpdateLayers(float deltaTime) {
  // Backwards, so that a layer removing itself in its Update does not make the loop skip another.
  for (int i = layers.GetCount() - 1; i >= 0; i--) {
    if (SpriteLayer* layer = layers.Get(i)) {
      layer->Update(deltaTime);
    }
  }
}

void SpriteManager::RenderLayers(Bitmap* target) {
  for (int i = layers.GetCount() - 1; i >= 0; i--) {
    if (SpriteLayer* layer = layers.Get(i)) {
      layer->Render(target);
    }
  }
}

void SpriteManager::AddListener(SpriteEventListener* listener) {
  listeners.Add(listener);
}

void SpriteManager::RemoveListener(SpriteEventListener* listener) {
  for (int i = 0; i < listeners.GetCount(); i++) {
    if (listeners.Get(i) == listener) {
      listeners.RemoveAt(i);
      return;
    }
  }
}

void SpriteManager::SendEvent(SpriteLayer* layer, int eventId, int eventData) {
  if (!HasLayer(layer)) {
    return;
  }
  for (int i = 0; i < listeners.GetCount(); i++) {
    if (SpriteEventListener* listener = listeners.Get(i)) {
      listener->OnSpriteEvent(eventId, eventData);
    }
  }
}
