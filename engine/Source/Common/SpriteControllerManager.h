#ifndef ZELMO_SPRITECONTROLLERMANAGER_H
#define ZELMO_SPRITECONTROLLERMANAGER_H

#include "Array.h"
#include "Singleton.h"

class Sprite;
class SpriteControllerGroup;

// The engine service that keeps one SpriteControllerGroup per sprite and updates them once a
// frame. A group goes with its sprite, when its last controller has ended, or with the
// manager.
class SpriteControllerManager : public Singleton<SpriteControllerManager> {
 public:
  SpriteControllerManager();
  ~SpriteControllerManager() override;

  // Deletes the sprite's group (its controllers are not finished); nothing without one.
  void RemoveSprite(Sprite* sprite);
  // The sprite's running plus waiting entries; 0 without a group.
  int GetEntryCount(Sprite* sprite);
  // The sprite's group (made when it has none) with one more count.
  SpriteControllerGroup* AcquireGroup(Sprite* sprite);
  // One count less; at 0 the group is deleted.
  void ReleaseGroup(SpriteControllerGroup* group);
  // Every group's Update in order, then the groups left without controllers are deleted.
  void Update(float deltaTime);
  int GetGroupCount() const { return groups.GetCount(); }

 private:
  int IndexOf(Sprite* sprite);
  void DeleteAt(int index);

  Array<SpriteControllerGroup*> groups;
};

#endif
