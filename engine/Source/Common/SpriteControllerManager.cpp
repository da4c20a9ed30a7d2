/*
 * Finds, makes and deletes controller groups by searching a flat list for the sprite pointer.
 * AcquireGroup raises a group's count so that it survives Update while it is held, and
 * ReleaseGroup lowers it again. The controllers in the group use the same count, and the group is
 * deleted when it is found at 0 on release or after the frame's updates.
 */
#include "SpriteControllerManager.h"

#include "SpriteControllerGroup.h"

SpriteControllerManager::SpriteControllerManager() : groups(64) {}

SpriteControllerManager::~SpriteControllerManager() {
  for (int i = 0; i < groups.GetCount(); i++) {
    delete groups.Get(i);
  }
  groups = Array<SpriteControllerGroup*>(64);
}

int SpriteControllerManager::IndexOf(Sprite* sprite) {
  for (int i = 0; i < groups.GetCount(); i++) {
    if (groups.Get(i)->GetSprite() == sprite) {
      return i;
    }
  }
  return -1;
}

void SpriteControllerManager::DeleteAt(int index) {
  SpriteControllerGroup* group = groups.Get(index);
  // Off the list before the delete, so that a controller's destructor asking for this sprite does
  // not find the dying group.
  groups.RemoveAt(index);
  delete group;
}

void SpriteControllerManager::RemoveSprite(Sprite* sprite) {
  const int index = IndexOf(sprite);
  if (index >= 0) {
    DeleteAt(index);
  }
}

int SpriteControllerManager::GetEntryCount(Sprite* sprite) {
  const int index = IndexOf(sprite);
  return index >= 0 ? groups.Get(index)->GetEntryCount() : 0;
}

SpriteControllerGroup* SpriteControllerManager::AcquireGroup(Sprite* sprite) {
  const int index = IndexOf(sprite);
  SpriteControllerGroup* group = nullptr;
  if (index >= 0) {
    group = groups.Get(index);
  } else {
    group = new SpriteControllerGroup(sprite);
    groups.Add(group);
  }
  // A new group has a count of 0 and would be deleted at the end of the next Update without this.
  group->IncrementCount();
  return group;
}

void SpriteControllerManager::ReleaseGroup(SpriteControllerGroup* group) {
  if (!group) {
    return;
  }
  group->DecrementCount();
  if (group->GetControllerCount() > 0) {
    return;
  }
  for (int i = 0; i < groups.GetCount(); i++) {
    if (groups.Get(i) == group) {
      DeleteAt(i);
      return;
    }
  }
}

void SpriteControllerManager::Update(float deltaTime) {
  for (int i = 0; i < groups.GetCount(); i++) {
    groups.Get(i)->Update(deltaTime);
  }
  // A separate backward pass, so that deleting a group neither makes the update loop skip one nor
  // shifts the indexes still to come.
  for (int i = groups.GetCount() - 1; i >= 0; i--) {
    if (groups.Get(i)->GetControllerCount() == 0) {
      DeleteAt(i);
    }
  }
}
