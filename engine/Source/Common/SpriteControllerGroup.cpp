/*
 * Moves one sprite by the sum of what its controllers ask for each frame. Update takes the last
 * offset back out of the position, lets the started controllers add to the sums, writes the new
 * position, then releases waiting entries and finally finishes and deletes the ended ones. An
 * entry sits in either the active or the waiting list and moves over when an active entry with the
 * id it names has finished. The controller count is also raised and lowered by the manager, so it
 * can differ from the number of entries.
 */
#include "SpriteControllerGroup.h"

#include "Sprite.h"

SpriteControllerGroup::SpriteControllerGroup(Sprite* newSprite)
    : sprite(newSprite),
      controllerCount(0),
      active(64),
      waiting(64),
      velocityX(0),
      velocityY(0),
      offsetX(0),
      offsetY(0),
      lastOffsetX(0),
      lastOffsetY(0) {}

SpriteControllerGroup::~SpriteControllerGroup() {
  Clear();
}

void SpriteControllerGroup::DeleteEntry(SpriteControllerEntry* entry) {
  if (entry) {
    delete entry->controller;
    delete entry;
  }
}

void SpriteControllerGroup::Add(SpriteController* controller, float delay, int waitFor, int id,
                                int tag) {
  if (!controller) {
    return;
  }
  SpriteControllerEntry* entry = new SpriteControllerEntry();
  entry->controller = controller;
  entry->delay = delay;
  entry->waitFor = waitFor;
  entry->id = id;
  entry->tag = tag;
  entry->remaining = delay;
  controllerCount++;
  if (waitFor == 0) {
    active.Add(entry);
    if (delay == 0) {
      controller->Start(*this, sprite);
    }
  } else {
    waiting.Add(entry);
  }
}

void SpriteControllerGroup::Update(float deltaTime) {
  // The sums start from zero here, so anything added earlier, such as by a Start called from Add,
  // has no effect on the frame.
  velocityX = velocityY = 0;
  offsetX = offsetY = 0;
  float baseX = 0;
  float baseY = 0;
  if (sprite) {
    // The stored position still holds the last offset; without this step offsets would pile up. At
    // x 105 with a last offset of 5 the base is 100. A velocity of 60 over 0.5 seconds and a new
    // offset of 2 give 132, and the next base is 130.
    baseX = sprite->GetX() - lastOffsetX;
    baseY = sprite->GetY() - lastOffsetY;
    sprite->SetPosition(baseX, baseY);
  }

  for (int i = 0; i < active.GetCount(); i++) {
    SpriteControllerEntry* entry = active.Get(i);
    // The frame in which a delay runs out only starts the controller. With a delay of 0.25 and
    // steps of 0.125 it starts in the second frame and gets its first Update in the third.
    if (entry->remaining <= 0) {
      entry->controller->Update(*this, sprite, deltaTime);
    } else {
      entry->remaining -= deltaTime;
      if (entry->remaining <= 0) {
        entry->controller->Start(*this, sprite);
      }
    }
  }

  if (sprite) {
    // Computed from the base read before the loop, so a position that a controller sets directly
    // is overwritten.
    sprite->SetPosition(baseX + deltaTime * velocityX + offsetX,
                        baseY + deltaTime * velocityY + offsetY);
  }
  lastOffsetX = offsetX;
  lastOffsetY = offsetY;

  // Entries released here join the end of the list and are looked at in turn.
  for (int i = 0; i < active.GetCount(); i++) {
    SpriteControllerEntry* entry = active.Get(i);
    if (!entry->controller->IsFinished() || entry->id == 0) {
      continue;
    }
    // Backwards, so that removing a waiter does not shift those still to be checked.
    for (int w = waiting.GetCount() - 1; w >= 0; w--) {
      SpriteControllerEntry* waiter = waiting.Get(w);
      if (waiter->waitFor != entry->id) {
        continue;
      }
      waiter->controller->Start(*this, sprite);
      waiting.RemoveAt(w);
      active.Add(waiter);
    }
  }

  for (int i = active.GetCount() - 1; i >= 0; i--) {
    SpriteControllerEntry* entry = active.Get(i);
    if (!entry->controller->IsFinished()) {
      continue;
    }
    // Taken out of the list before Finish, so that a Finish which removes controllers from the
    // group cannot find and delete this entry as well.
    active.RemoveAt(i);
    entry->controller->Finish(*this, sprite);
    DeleteEntry(entry);
    DecrementCount();
  }
}

void SpriteControllerGroup::AddVelocity(float dx, float dy) {
  velocityX += dx;
  velocityY += dy;
}

void SpriteControllerGroup::AddOffset(float dx, float dy) {
  offsetX += dx;
  offsetY += dy;
}

namespace {

// Both tests share one signature so that RemoveWhere can take either; the argument a test does not
// need stays unnamed.
bool HasTag(SpriteControllerEntry* entry, int tag, SpriteController*) {
  return entry->tag == tag;
}

bool HasController(SpriteControllerEntry* entry, int, SpriteController* controller) {
  return entry->controller == controller;
}

}  // namespace

void SpriteControllerGroup::RemoveWhere(bool (*matches)(SpriteControllerEntry*, int,
                                                        SpriteController*),
                                        int tag, SpriteController* controller) {
  for (int i = active.GetCount() - 1; i >= 0; i--) {
    SpriteControllerEntry* entry = active.Get(i);
    if (!matches(entry, tag, controller)) {
      continue;
    }
    active.RemoveAt(i);
    DeleteEntry(entry);
    DecrementCount();
  }
}

void SpriteControllerGroup::RemoveByTag(int tag) {
  RemoveWhere(HasTag, tag, nullptr);
}

void SpriteControllerGroup::RemoveController(SpriteController* controller) {
  RemoveWhere(HasController, 0, controller);
}

void SpriteControllerGroup::Clear() {
  for (int i = 0; i < active.GetCount(); i++) {
    DeleteEntry(active.Get(i));
  }
  for (int i = 0; i < waiting.GetCount(); i++) {
    DeleteEntry(waiting.Get(i));
  }
  active = Array<SpriteControllerEntry*>(64);
  waiting = Array<SpriteControllerEntry*>(64);
}

void SpriteControllerGroup::DecrementCount() {
  if (controllerCount > 0) {
    controllerCount--;
  }
}
