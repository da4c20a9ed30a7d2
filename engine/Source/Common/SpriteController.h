#ifndef ZELMO_SPRITECONTROLLER_H
#define ZELMO_SPRITECONTROLLER_H

class Sprite;
class SpriteControllerGroup;

// A small behaviour attached to a sprite through its SpriteControllerGroup: started once
// (after its delay, or when the entry it waits for ends), updated every frame from the frame
// after its start, and finished and deleted by the group once it sets finished. During
// Update it moves its sprite through the group's AddVelocity and AddOffset.
class SpriteController {
 public:
  SpriteController() : finished(false) {}
  virtual ~SpriteController() {}
  virtual void Update(SpriteControllerGroup& group, Sprite* sprite, float deltaTime) = 0;
  virtual void Start(SpriteControllerGroup& group, Sprite* sprite) = 0;
  virtual void Finish(SpriteControllerGroup& group, Sprite* sprite) = 0;

  bool IsFinished() const { return finished; }

 protected:
  bool finished;
};

// One attached controller (owned) with its start conditions.
struct SpriteControllerEntry {
  SpriteController* controller;
  float delay;
  int waitFor;  // id of the entry whose end starts this one; 0 = starts on its own
  int id;       // 0 = releases nothing
  int tag;
  float remaining;
  SpriteControllerEntry()
      : controller(nullptr), delay(0), waitFor(0), id(0), tag(0), remaining(0) {}
};

#endif
