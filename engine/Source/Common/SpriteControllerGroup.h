#ifndef ZELMO_SPRITECONTROLLERGROUP_H
#define ZELMO_SPRITECONTROLLERGROUP_H

#include "Array.h"
#include "SpriteController.h"

class Sprite;

// The controllers of one sprite. Each Update sums what the controllers ask for: velocities
// (pixels per second) move the sprite for good, offsets only for that frame. Controllers and
// entries are owned and deleted by the group.
class SpriteControllerGroup {
 public:
  explicit SpriteControllerGroup(Sprite* sprite);
  ~SpriteControllerGroup();

  // Nothing for a null controller (owned from now on). With waitFor 0 it runs after delay
  // seconds (started at once when delay is 0); otherwise it waits for the end of the entry
  // whose id is waitFor.
  void Add(SpriteController* controller, float delay, int waitFor, int id, int tag);
  void Update(float deltaTime);
  // For controllers, during their update.
  void AddVelocity(float dx, float dy);
  void AddOffset(float dx, float dy);
  // Deletes the running entries of that tag or controller without finishing them; waiting
  // entries are not searched.
  void RemoveByTag(int tag);
  void RemoveController(SpriteController* controller);
  // Deletes every controller and entry.
  void Clear();

  Sprite* GetSprite() const { return sprite; }
  int GetControllerCount() const { return controllerCount; }
  // Running plus waiting entries.
  int GetEntryCount() const { return active.GetCount() + waiting.GetCount(); }
  void IncrementCount() { controllerCount++; }
  // Not below 0.
  void DecrementCount();

 private:
  SpriteControllerGroup(const SpriteControllerGroup&) = delete;
  SpriteControllerGroup& operator=(const SpriteControllerGroup&) = delete;

  static void DeleteEntry(SpriteControllerEntry* entry);
  void RemoveWhere(bool (*matches)(SpriteControllerEntry*, int, SpriteController*), int tag,
                   SpriteController* controller);

  Sprite* sprite;
  int32_t controllerCount;
  Array<SpriteControllerEntry*> active;
  Array<SpriteControllerEntry*> waiting;
  float velocityX;
  float velocityY;
  float offsetX;
  float offsetY;
  float lastOffsetX;
  float lastOffsetY;
};

#endif
