#ifndef ZELMO_SPRITEEVENTLISTENER_H
#define ZELMO_SPRITEEVENTLISTENER_H

// Hears the events that sprites raise through their layer's input handling.
class SpriteEventListener {
 public:
  virtual ~SpriteEventListener() {}
  virtual void OnSpriteEvent(int eventId, int eventData) = 0;
};

#endif
