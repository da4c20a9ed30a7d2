/*
 * Drives a GameStateManager through state changes, fades and quitting, using small states that
 * write their construction, updates and deletion into one shared log. The fixture registers three
 * factories under the ids A, B and C, and the tests compare the log, the fade level and the fade
 * flags after chosen updates. A change comes either from SetGameState, which acts at once, or from
 * the static SwitchGameState, which leaves the work to a later Update. Reading the log through
 * TakeLog also empties it, so a check covers just the calls since the previous reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"
#include "GameStateManager.h"

namespace {

// Kept outside the states because an entry must outlive the object that wrote it: "delete A" comes
// from a state that is going away.
std::vector<std::string> g_log;

// The letter is a template argument, so each state type knows its name without a constructor
// argument, which a factory without parameters could not supply.
template <char Name>
class LoggingState : public GameState {
 public:
  LoggingState() { g_log.push_back(std::string("new ") + Name); }
  ~LoggingState() override { g_log.push_back(std::string("delete ") + Name); }
  void Update(float) override { g_log.push_back(std::string("update ") + Name); }
};

// Each instantiation is its own plain function, usable as a factory. The new state belongs to the
// manager, which deletes it on a change, on quitting or in its destructor.
template <char Name>
GameState* Make() {
  return new LoggingState<Name>();
}

// The platform member exists before SetUp creates the manager and is destroyed after TearDown has
// deleted it, so it is there for the manager's whole life.
class GameStateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    manager = new GameStateManager();
    manager->RegisterGameState(StringId("A"), Make<'A'>);
    manager->RegisterGameState(StringId("B"), Make<'B'>);
    manager->RegisterGameState(StringId("C"), Make<'C'>);
  }
  // Deleting a null pointer does nothing, so a test may delete the manager itself if it then sets
  // the pointer to nullptr.
  void TearDown() override { delete manager; }

  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken = g_log;
    g_log.clear();
    return taken;
  }

  FakePlatform platform;
  GameStateManager* manager = nullptr;
};

TEST_F(GameStateManagerTest, StartsWithNoStateAndRegistrationKeepsTheFirstFactory) {
  EXPECT_STREQ(manager->GetCurrentStateId().GetString(), "STATE_NOT_SET");
  EXPECT_EQ(manager->GetCurrentState(), nullptr);
  EXPECT_FLOAT_EQ(manager->GetFadeLevel(), 0.0f);
  manager->RegisterGameState(StringId("a"), Make<'C'>);  // same id, other case: ignored
  manager->SetGameState(StringId("A"));
  EXPECT_EQ(TakeLog(), std::vector<std::string>({"new A"}));
  // An id without a factory still ends the current state: A is deleted, nothing replaces it and
  // the current id becomes null.
  manager->SetGameState(StringId("Unknown"));
  EXPECT_EQ(TakeLog(), std::vector<std::string>({"delete A"}));
  EXPECT_TRUE(manager->GetCurrentStateId().IsNull());
  manager->RegisterGameState(StringId("Null"), nullptr);
  manager->SetGameState(StringId("Null"));
  EXPECT_EQ(manager->GetCurrentState(), nullptr);
  manager->Update(0.1f);  // nothing to update, nothing reported
  EXPECT_TRUE(platform.os->GetFatalErrors().empty());
}

// Fade-out 0.5 s in frames of 0.125 s: the timer reads 0.125 .. 0.5, the flag clears one
// update later, and then the change happens with its fade-in.
TEST_F(GameStateManagerTest, FadeTimelineStepByStep) {
  manager->SetGameState(StringId("A"));
  TakeLog();
  GameStateManager::SwitchGameState(StringId("B"), 0.5f, 0.25f);
  EXPECT_TRUE(manager->IsFadingOut());
  struct Frame {
    float level;
    bool fadingOut;
    bool fadingIn;
    std::vector<std::string> log;
  } frames[] = {
      {0.25f, true, false, {"update A"}},
      {0.5f, true, false, {"update A"}},
      {0.75f, true, false, {"update A"}},
      {1.0f, true, false, {"update A"}},
      {0.0f, false, true, {"delete A", "new B", "update B"}},  // fade-in timer 0
      {0.5f, false, true, {"update B"}},
      {1.0f, false, true, {"update B"}},
      {0.0f, false, false, {"update B"}},
  };
  for (size_t i = 0; i < sizeof(frames) / sizeof(frames[0]); i++) {
    // One frame adds 0.125 / 0.5 = 0.25 to the fade-out level and 0.125 / 0.25 = 0.5 to the
    // fade-in level. These times are exact in binary, so rounding cannot push a step into a
    // neighbouring frame.
    manager->Update(0.125f);
    EXPECT_FLOAT_EQ(manager->GetFadeLevel(), frames[i].level) << "frame " << i;
    EXPECT_EQ(manager->IsFadingOut(), frames[i].fadingOut) << "frame " << i;
    EXPECT_EQ(manager->IsFadingIn(), frames[i].fadingIn) << "frame " << i;
    EXPECT_EQ(TakeLog(), frames[i].log) << "frame " << i;
  }
  EXPECT_EQ(manager->GetCurrentStateId(), StringId("B"));
}

TEST_F(GameStateManagerTest, ARunningFadeOutIsNotRestartedAndTheLastRequestWins) {
  manager->SetGameState(StringId("A"));
  GameStateManager::SwitchGameState(StringId("C"), 0.2f, 0.0f);
  // Replaces the target and the fade-in time but not the length of the running fade-out. If 0.5 s
  // had taken over, the level after two updates would be 0.2 / 0.5 = 0.4 instead of 1.
  GameStateManager::SwitchGameState(StringId("B"), 0.5f, 0.1f);
  manager->Update(0.1f);
  manager->Update(0.1f);  // 0.2 s: full level
  EXPECT_FLOAT_EQ(manager->GetFadeLevel(), 1.0f);
  TakeLog();
  manager->Update(0.1f);
  EXPECT_EQ(TakeLog(), std::vector<std::string>({"delete A", "new B", "update B"}));
  EXPECT_TRUE(manager->IsFadingIn());
  manager->Update(0.1f);
  EXPECT_FLOAT_EQ(manager->GetFadeLevel(), 1.0f);
  manager->Update(0.1f);
  EXPECT_FALSE(manager->IsFading());
}

// With a fade-out time of 0 no fade flag is set, and a negative fade-in time counts as none. The
// old state gets no further update before it is deleted.
TEST_F(GameStateManagerTest, WithoutAFadeOutTheChangeComesInTheNextUpdate) {
  manager->SetGameState(StringId("A"));
  TakeLog();
  GameStateManager::SwitchGameState(StringId("B"), 0.0f, -1.0f);  // no fade-in either
  EXPECT_FALSE(manager->IsFading());
  manager->Update(0.016f);
  EXPECT_EQ(TakeLog(), std::vector<std::string>({"delete A", "new B", "update B"}));
  EXPECT_FALSE(manager->IsFading());
}

// A fade-out cutting a fade-in short starts at the brightness the fade-in reached.
TEST_F(GameStateManagerTest, ACutFadeInHandsItsBrightnessToTheFadeOut) {
  struct Case {
    float fadeIn;
    float fadeOut;
    float elapsed;  // of the fade-in when cut
  } cases[] = {
      {0.4f, 0.4f, 0.1f},  // equal times: fade-out timer = fade-in time - fade-in timer
      {0.4f, 1.0f, 0.1f},
      {1.0f, 0.2f, 0.75f},
      {0.2f, 2.0f, 0.2f},  // fully bright: the fade-out starts from 0
  };
  for (const Case& c : cases) {
    manager->SetGameState(StringId("A"));
    GameStateManager::SwitchGameState(StringId("B"), 0.0f, c.fadeIn);
    manager->Update(0.0f);  // change to B, fade-in starts
    manager->Update(c.elapsed);
    ASSERT_TRUE(manager->IsFadingIn());
    // During a fade-in the level is the brightness, during a fade-out it is the darkness, hence
    // the 1 - level below. In the second case the brightness is 0.1 / 0.4 = 0.25, so the fade-out
    // of 1 s has to begin at level 0.75.
    const float brightnessBefore = manager->GetFadeLevel();
    GameStateManager::SwitchGameState(StringId("C"), c.fadeOut, 0.0f);
    ASSERT_TRUE(manager->IsFadingOut());
    const float brightnessAfter = 1.0f - manager->GetFadeLevel();
    EXPECT_NEAR(brightnessAfter, brightnessBefore, 1e-6f) << c.fadeIn << " " << c.fadeOut;
    // 400 steps of 0.01 s make 4 s, twice the longest fade-out, so the limit matters only if a
    // fade fails to end.
    for (int k = 0; k < 400 && manager->IsFading(); k++) {
      manager->Update(0.01f);
      ASSERT_GE(manager->GetFadeLevel(), 0.0f);
      ASSERT_LE(manager->GetFadeLevel(), 1.0f);
    }
    manager->Update(0.01f);
    EXPECT_EQ(manager->GetCurrentStateId(), StringId("C"));
  }
}

TEST_F(GameStateManagerTest, QuitWaitsForTheFadeOutAndWinsOverThePendingChange) {
  manager->SetGameState(StringId("A"));
  GameStateManager::SwitchGameState(StringId("B"), 0.2f, 0.2f);
  manager->RequestQuit();
  manager->Update(0.1f);
  manager->Update(0.1f);
  EXPECT_FALSE(manager->IsFinished());
  TakeLog();
  // The fade-out is full after 0.2 s, yet the quit is carried out one update later, just as a
  // change would be. A is deleted and B is never created.
  manager->Update(0.1f);
  EXPECT_TRUE(manager->IsFinished());
  EXPECT_EQ(TakeLog(), std::vector<std::string>({"delete A"}));
  manager->Update(0.1f);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(manager->GetCurrentState(), nullptr);
}

TEST_F(GameStateManagerTest, TheDestructorDeletesTheCurrentState) {
  manager->SetGameState(StringId("C"));
  delete manager;
  manager = nullptr;
  EXPECT_EQ(TakeLog(), std::vector<std::string>({"new C", "delete C"}));
  EXPECT_EQ(GameStateManager::GetInstanceIfCreated(), nullptr);
}

// Uses no fixture, because SetUp would create the very manager that has to be absent. The fake OS
// object records a fatal error and returns, so the test can go on to the case of two managers.
TEST(GameStateManagerSingleton, SwitchingWithoutAManagerIsFatal) {
  FakePlatform platform;
  GameStateManager::SwitchGameState(StringId("A"), 0.1f, 0.1f);
  ASSERT_EQ(platform.os->GetFatalErrors().size(), 1u);
  // 72 and 16 are also the lines SingletonTest.cpp expects for early access and for a second
  // instance.
  EXPECT_EQ(platform.os->GetFatalErrors()[0].line, 72);
  GameStateManager first;
  GameStateManager second;
  ASSERT_EQ(platform.os->GetFatalErrors().size(), 2u);
  EXPECT_EQ(platform.os->GetFatalErrors()[1].line, 16);
}

}  // namespace
