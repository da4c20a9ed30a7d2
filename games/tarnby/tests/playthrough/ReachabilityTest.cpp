// Everything the episode asks of the player lies on ground it can get to from the start: a
// graph search over the level's own tables (walls, upper floor heights, level-change points).
#include <gtest/gtest.h>

#include <functional>

#include "HeadlessTarnby.h"
#include "LevelReach.h"

namespace {

struct Goal {
  const char* name;
  int x;
  int floor;
  int reach;
};

// The four characters (talking distance), the three relays and the gun.
const Goal kGoals[] = {
    {"lantern", 404, 0, 80},    {"jester", 2652, 1, 80},       {"croc", 3500, -1, 80},
    {"brain", 7061, -1, 100},   {"yellow relay", 1612, 0, 30}, {"blue relay", 3512, 1, 30},
    {"red relay", 6465, 1, 30}, {"gun", 1416, 1, 30},
};

const int kStartX = 209;

class Reachability : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessTarnby game(1u, "-quickstart");
    game.Frame();
    ASSERT_NE(game.Level(), nullptr) << game.Describe();
    tables = LevelTables::FromGame(*game.Level());
  }

  static std::string Where(const LevelReach& reach) {
    return "upper: " + reach.Describe(1) + "\nground: " + reach.Describe(0) +
           "\nlower: " + reach.Describe(-1);
  }

  LevelTables tables;
};

}  // namespace

TEST_F(Reachability, EveryCharacterRelayAndTheGunCanBeReachedFromTheStart) {
  const LevelReach reach(tables, 0, kStartX);
  for (const Goal& goal : kGoals) {
    EXPECT_TRUE(reach.CanReach(goal.floor, goal.x, goal.reach))
        << goal.name << " at " << goal.x << " on floor " << goal.floor << "; reachable:\n"
        << Where(reach);
  }
  // The three music points as well: the ground at 2056 and 4120, the lower floor at 6807.
  EXPECT_TRUE(reach.CanReach(0, 2056, 10));
  EXPECT_TRUE(reach.CanReach(0, 4120, 10));
  EXPECT_TRUE(reach.CanReach(-1, 6807, 10));
}

// A typing slip in one table leaves something the episode needs out of reach.
TEST_F(Reachability, ABrokenTableCopyLeavesAGoalOutOfReach) {
  const struct {
    const char* slip;
    std::function<void(LevelTables*)> apply;
    const char* lost;  // a goal of kGoals
  } cases[] = {
      {"up point 856 typed 586", [](LevelTables* t) { t->upPoints[0] = 586; }, "gun"},
      {"down point 2057 typed 2157", [](LevelTables* t) { t->downPoints[3] = 2157; }, "jester"},
      {"gap 1191-1281 typed 1191-1381", [](LevelTables* t) { t->SetUpperHeight(1191, 1381, 392); },
       "gun"},
      {"stretch 1282-1585 at 252 instead of 225",
       [](LevelTables* t) { t->SetUpperHeight(1282, 1585, 252); }, "gun"},
      {"ground wall 3608-3912 typed 3608-4912", [](LevelTables* t) { t->AddWall(0, 3608, 4912); },
       "red relay"},
      {"lower wall 4383-6519 typed 4383-6919", [](LevelTables* t) { t->AddWall(-1, 4383, 6919); },
       "brain"},
      {"down point 6808 typed 6908", [](LevelTables* t) { t->downPoints[6] = 6908; }, "brain"},
      {"stretch 6346-6535 typed 6446-6535",
       [](LevelTables* t) { t->SetUpperHeight(6346, 6445, 392); }, "red relay"},
  };
  for (const auto& c : cases) {
    LevelTables broken = tables;
    c.apply(&broken);
    const LevelReach reach(broken, 0, kStartX);
    const Goal* lost = nullptr;
    for (const Goal& goal : kGoals) {
      if (std::string(goal.name) == c.lost) {
        lost = &goal;
      }
    }
    ASSERT_NE(lost, nullptr) << c.slip;
    EXPECT_FALSE(reach.CanReach(lost->floor, lost->x, lost->reach))
        << c.slip << ": the " << c.lost << " is still reachable:\n"
        << Where(reach);
  }
}
