/*
 * Steps sprite controllers through their manager with fixed time slices and checks when they
 * start, update, finish and get deleted. Test controllers write each of these calls into the
 * fixture's log, so the order of calls can be compared as a list of strings. A test acquires the
 * sprite's group, adds controllers to it and then updates the manager. The group keeps one count
 * for acquisitions and controllers together, and it lives on while either kind holds it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sprite.h"
#include "SpriteControllerGroup.h"
#include "SpriteControllerManager.h"
#include "SpriteTestSupport.h"

using namespace sprites;

namespace {

// A controller that adds a velocity and an offset in every update, finishes after a number
// of updates, and writes what happened to it into a shared log.
class Mover : public SpriteController {
 public:
  Mover(std::vector<std::string>* log, const char* name, float vx, float oy, int updates)
      : log(log), name(name), vx(vx), oy(oy), updatesLeft(updates) {}
  ~Mover() override { log->push_back(name + " deleted"); }
  void Update(SpriteControllerGroup& group, Sprite*, float) override {
    log->push_back(name + " update");
    group.AddVelocity(vx, 0);
    group.AddOffset(0, oy);
    // The counter drops before it is tested, so updates = 1 finishes in the first update. That
    // update's velocity and offset still count, as they were added above.
    if (--updatesLeft <= 0) finished = true;
  }
  void Start(SpriteControllerGroup&, Sprite*) override { log->push_back(name + " start"); }
  void Finish(SpriteControllerGroup&, Sprite*) override { log->push_back(name + " finish"); }

 private:
  std::vector<std::string>* log;
  std::string name;
  float vx, oy;
  int updatesLeft;
};

class SpriteControllerTest : public EngineTest {
 protected:
  // Controllers write here even from their destructors, so the log has to outlive them: a sprite
  // local to a test body dies first and takes its group's controllers along.
  std::vector<std::string> log;
};

TEST_F(SpriteControllerTest, ADelayedControllerStartsWhenItsTimeHasPassedAndRunsFromTheNext) {
  Sprite sprite(nullptr);
  SpriteControllerGroup* group = controllers->AcquireGroup(&sprite);
  // After the controller come the delay in seconds, the id to wait for, the entry's own id and its
  // tag; 0 stands for none.
  group->Add(new Mover(&log, "m", 0, 0, 100), 0.5f, 0, 0, 0);
  EXPECT_TRUE(log.empty());
  controllers->Update(0.25f);
  EXPECT_TRUE(log.empty());
  // 0.25 is exact in binary, so two steps use up the 0.5 s delay precisely. Starting takes this
  // whole update; the controller's own Update is first called in the next one.
  controllers->Update(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"m start"}));
  controllers->Update(0.25f);
  EXPECT_EQ(log.back(), "m update");
  EXPECT_EQ(controllers->GetEntryCount(&sprite), 1);
}

TEST_F(SpriteControllerTest, VelocitiesMoveForGoodOffsetsForOneFrame) {
  Sprite sprite(nullptr);
  sprite.SetPosition(100, 50);
  SpriteControllerGroup* group = controllers->AcquireGroup(&sprite);
  group->Add(new Mover(&log, "walk", 10, 0, 60), 0, 0, 0, 0);
  group->Add(new Mover(&log, "bump", 0, 5, 1), 0, 0, 0, 0);
  controllers->Update(1 / 60.0f);
  EXPECT_NEAR(sprite.GetX(), 100 + 10 / 60.0f, 1e-4);
  EXPECT_FLOAT_EQ(sprite.GetY(), 55);  // shown 5 lower in this frame
  // One update has run already, so the loop brings the total to 60: walk moves 60 * 10 / 60 = 10
  // in all and finishes in the last one.
  for (int i = 1; i < 60; i++) controllers->Update(1 / 60.0f);
  EXPECT_NEAR(sprite.GetX(), 110, 1e-3);
  EXPECT_FLOAT_EQ(sprite.GetY(), 50);  // the offset went with its frame
  // Both finished; the group stays while the acquisition holds it.
  EXPECT_EQ(controllers->GetEntryCount(&sprite), 0);
  EXPECT_EQ(group->GetControllerCount(), 1);
  controllers->ReleaseGroup(group);
  EXPECT_EQ(controllers->GetGroupCount(), 0);
}

TEST_F(SpriteControllerTest, AWaitingEntryStartsInTheUpdateItsPredecessorFinishes) {
  Sprite sprite(nullptr);
  SpriteControllerGroup* group = controllers->AcquireGroup(&sprite);
  group->Add(new Mover(&log, "A", 0, 0, 1), 0, 0, 7, 0);
  group->Add(new Mover(&log, "B", 0, 0, 1), 0, 7, 0, 0);
  group->Add(new Mover(&log, "C", 0, 0, 1), 0, 3, 0, 0);  // waits for nobody that exists
  EXPECT_EQ(group->GetControllerCount(), 4);              // three controllers and the acquisition
  EXPECT_EQ(group->GetEntryCount(), 3);
  controllers->Update(0.1f);
  // B waits for id 7, which is A's. It starts before A's Finish runs and gets no update in this
  // pass. C waits for id 3, which no entry has, so it is the one still there at the end.
  EXPECT_EQ(log,
            (std::vector<std::string>{"A start", "A update", "B start", "A finish", "A deleted"}));
  log.clear();
  controllers->Update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"B update", "B finish", "B deleted"}));
  EXPECT_EQ(controllers->GetEntryCount(&sprite), 1);
}

TEST_F(SpriteControllerTest, RemovalsDeleteWithoutFinishing) {
  auto* sprite = new Sprite(nullptr);
  SpriteControllerGroup* group = controllers->AcquireGroup(sprite);
  auto* kept = new Mover(&log, "kept", 0, 0, 100);
  group->Add(kept, 0, 0, 0, 1);
  group->Add(new Mover(&log, "tagged", 0, 0, 100), 0, 0, 0, 2);
  group->Add(new Mover(&log, "waiting", 0, 0, 100), 0, 9, 0, 2);
  group->RemoveByTag(2);  // the waiting one is not searched
  EXPECT_EQ(group->GetEntryCount(), 2);
  group->RemoveController(kept);
  EXPECT_EQ(group->GetEntryCount(), 1);
  group->Add(nullptr, 0, 0, 0, 0);
  EXPECT_EQ(group->GetEntryCount(), 1);
  // From here the log shows only what deleting the sprite causes: no finish for the waiting
  // controller, and no second deletion of the two removed before.
  log.clear();
  delete sprite;  // its group and the waiting controller go with it
  EXPECT_EQ(log, (std::vector<std::string>{"waiting deleted"}));
  EXPECT_EQ(controllers->GetGroupCount(), 0);
}

TEST_F(SpriteControllerTest, GroupsAreSharedAndCountedPerSprite) {
  Sprite sprite(nullptr);
  SpriteControllerGroup* first = controllers->AcquireGroup(&sprite);
  EXPECT_EQ(controllers->AcquireGroup(&sprite), first);
  EXPECT_EQ(first->GetControllerCount(), 2);
  controllers->ReleaseGroup(first);
  EXPECT_EQ(controllers->GetGroupCount(), 1);
  controllers->ReleaseGroup(first);
  EXPECT_EQ(controllers->GetGroupCount(), 0);
  controllers->RemoveSprite(&sprite);  // nothing left to remove
  first = controllers->AcquireGroup(&sprite);
  // One acquisition but two decrements: the count stops at 0. DecrementCount leaves the group in
  // place, so the pointer can still be read until the next update.
  first->DecrementCount();
  first->DecrementCount();
  EXPECT_EQ(first->GetControllerCount(), 0);
  controllers->Update(0.1f);  // a group without controllers goes
  EXPECT_EQ(controllers->GetGroupCount(), 0);
}

}  // namespace
