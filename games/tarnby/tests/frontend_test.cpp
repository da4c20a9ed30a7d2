// The states around the level: the road from the loading screen to the end, the fades, the
// title's keys, the quick start and the full-screen toggle.
#include <algorithm>
#include <iterator>

#include "GameFixture.h"
#include "GameStateManager.h"
#include "MusicPlayer.h"
#include "NamedSoundManager.h"
#include "OldResourceManager.h"
#include "Random.h"
#include "TarnbySeed.h"

namespace {

using Log = std::vector<std::string>;

// An empty picture also counts as black, so a caller that needs a real one must check its size as
// well.
bool AllBlack(const std::vector<uint16_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [](uint16_t p) { return p == 0; });
}

}  // namespace

// Adds a wait for fades to the game fixture, for tests that want to press a key only once a state
// has fully faded in.
class FrontEnd : public TarnbyGame {
 protected:
  // Runs until no fade runs.
  void WaitFades() {
    // The 200 frames are about 3.3 s, longer than the longest fade here, 2 s. Running into the
    // limit is not a failure in itself; the checks after the call have to notice.
    for (int i = 0; i < 200 && GameStateManager::GetInstance()->IsFading(); i++) {
      Frames(1);
    }
  }
};

// Each change of state on a road through the front end: the fade-out before it and the
// fade-in after it, measured from the fade level, and the music once the new state has faded
// in (or at once, for a state without a fade-in).
class FrontEndRoads : public FrontEnd {
 protected:
  // The fade lengths are in seconds, with 0 for a fade that was not seen. The first change of a
  // road has an empty from.
  struct Transition {
    std::string from;
    std::string to;
    float fadeOut;
    float fadeIn;
    std::string music;
  };
  struct Road {
    const char* name;
    const char* commandLine;
    // 0 on a road that does not pass the title, as with quick start.
    int titleKey;
    // Escape, or 0 to end the level with the Brain's conversation.
    int levelKey;
    // 0 on a road that ends before the win page.
    int winKey;
  };

  // "" when nothing plays; else the track, and whether it is on its way out.
  static std::string Music() {
    MusicPlayer* music = MusicPlayer::GetInstance();
    // The state is asked before the name, so a stopped player gives "" whatever name it still
    // holds.
    if (music->GetState() == MusicPlayer::kStopped) {
      return "";
    }
    return std::string(music->GetCurrentName().GetString()) +
           (music->GetState() == MusicPlayer::kFadingOut ? " fading out" : "");
  }

  // One frame of play: lines closed as soon as they may be, then a talk with the Brain.
  void PlayTheLevel(const Road& road, int* talkStep) {
    // The branches below each run exactly one frame, which Drive needs to measure fades between
    // neighbouring frames. The caller makes sure that the level is the current state.
    GameState_Ingame* level = Level();
    const bool lines = level->GetDialogueTimer() > 0 || level->GetDialogueGap() > 0 ||
                       level->GetDialogueQueue().GetCount() > 0;
    // Pressed again on each call until the fade-out starts, after which Drive no longer comes
    // here.
    if (road.levelKey) {
      Press(road.levelKey);
    } else if (level->GetPlayer().GetAppearTimer() > 0) {
      Press(kKeyEnter);
    } else if (lines && level->GetDialogueTimer() > 0 && level->GetDialogueTimer() < 6.5f) {
      Press(kKeyEnter);
    } else if (!lines && *talkStep == 0) {
      // Placing the player runs no frame, so the frame below lets the level see the new place
      // before the talk key is pressed. Step 2 then keeps the talk from starting twice.
      PlacePlayer(-1, 7061);
      Frames(1);
      *talkStep = 1;
    } else if (!lines && *talkStep == 1) {
      Press(kKeyX);
      *talkStep = 2;
    } else {
      Frames(1);
    }
  }

  // Plays the road one frame at a time and notes every change of state.
  std::vector<Transition> Drive(const Road& road) {
    GameState_Ingame::SetStartWithoutRobots(true);
    Start(road.commandLine);
    std::vector<Transition> seen;
    std::string state;
    float fadeOut = 0;
    // Starts true because there is no change yet whose music could be noted.
    bool musicNoted = true;
    int talkStep = 0;
    // The fade level of the frame before, for the length of a fade: one step's share of it.
    int lastFrame = -1;
    int lastDirection = 0;
    float lastLevel = 0;
    // The guard ends a road that hangs after 20000 frames, about 333 s of game time; the check for
    // a finished game after the loop then fails.
    for (int guard = 0; guard < 20000 && !game->IsFinished(); guard++) {
      GameStateManager* manager = GameStateManager::GetInstance();
      const std::string now = CurrentState().IsNull() ? "" : CurrentState().GetString();
      if (!now.empty() && now != "STATE_NOT_SET" && now != state) {
        // The fade-out was measured while the old state was current, so it is stored with the
        // change that ends it and then cleared for the next one. The fade-in and the music are
        // filled in on later frames.
        seen.push_back({state, now, fadeOut, 0, ""});
        state = now;
        fadeOut = 0;
        musicNoted = false;
      }
      const int direction = manager->IsFadingOut() ? -1 : manager->IsFadingIn() ? 1 : 0;
      const float level = manager->GetFadeLevel();
      // Needs two neighbouring frames of the same fade. The level rises towards 1 in both
      // directions, and a step that reaches 1 may be cut short and give a wrong length, so it is
      // left out.
      if (direction != 0 && direction == lastDirection && frame == lastFrame + 1 &&
          level < 1 && level > lastLevel) {
        // A 0.2-s fade rises by 1/12 in a step of 1/60 s, and (1/60) / (1/12) gives back 0.2.
        const float length = game->GetTimeStep() / (level - lastLevel);
        float& slot = direction < 0 ? fadeOut : seen.back().fadeIn;
        // Only the first measurement of a fade is kept.
        slot = slot > 0 ? slot : length;
      }
      lastFrame = frame;
      lastDirection = direction;
      lastLevel = level;
      // Waits for the end of the fade-in; a state without one is noted on the frame it appears.
      if (!musicNoted && !manager->IsFadingIn()) {
        seen.back().music = Music();
        musicNoted = true;
      }
      // Every step below is one frame.
      if (direction == 0 && now == "GameState_Title") {
        Press(road.titleKey);
      } else if (direction == 0 && now == "GameState_Ingame") {
        PlayTheLevel(road, &talkStep);
      } else if (direction == 0 && now == "GameState_Win") {
        Press(road.winKey);
      } else {
        Frames(1);
      }
    }
    // The game can finish while the last state is still fading in, and the loop then ends before
    // its music is noted.
    if (!musicNoted) {
      seen.back().music = Music();
    }
    EXPECT_TRUE(game->IsFinished()) << road.name;
    return seen;
  }
};

TEST_F(FrontEndRoads, FadesAndMusicOfEveryChange) {
  // The roads and the lists in expected go together by index, so a new road needs its list at the
  // same place.
  const Road roads[] = {
      {"Space on the title, the Brain, Space", nullptr, kKeySpace, 0, kKeySpace},
      {"Escape on the title", nullptr, kKeyEscape, 0, 0},
      {"Escape in the level", nullptr, kKeySpace, kKeyEscape, 0},
      {"quick start, the Brain, Escape", "-quickstart", 0, 0, kKeyEscape},
  };
  const std::string loop = "data/sound/loop.ogg";
  const std::string endloop = "data/sound/endloop.ogg";
  // Per road, every change in order: from, to, fade-out, fade-in (seconds), music after. The
  // end state asks for the exit's 0.1-s fade-in while it is being made, before the manager
  // reads the fade-in of the change to it, so it fades in over the same time.
  const std::vector<Transition> expected[] = {
      {{"", "GameState_Loading", 0, 0.2f, ""},
       {"GameState_Loading", "GameState_Title", 0.2f, 0.1f, loop},
       {"GameState_Title", "GameState_StartGame", 0.2f, 0, ""},
       {"GameState_StartGame", "GameState_Ingame", 0, 0, ""},
       {"GameState_Ingame", "GameState_LongFade", 1.0f, 0, ""},
       {"GameState_LongFade", "GameState_Win", 0, 2.0f, endloop},
       {"GameState_Win", "GameState_EndGame", 0.2f, 0.1f, ""},
       {"GameState_EndGame", "GameState_Exit", 0, 0.1f, ""}},
      {{"", "GameState_Loading", 0, 0.2f, ""},
       {"GameState_Loading", "GameState_Title", 0.2f, 0.1f, loop},
       {"GameState_Title", "GameState_Exit", 0.2f, 0, ""}},
      {{"", "GameState_Loading", 0, 0.2f, ""},
       {"GameState_Loading", "GameState_Title", 0.2f, 0.1f, loop},
       {"GameState_Title", "GameState_StartGame", 0.2f, 0, ""},
       {"GameState_StartGame", "GameState_Ingame", 0, 0, ""},
       {"GameState_Ingame", "GameState_EndGame", 0.2f, 0.1f, ""},
       {"GameState_EndGame", "GameState_Exit", 0, 0.1f, ""}},
      {{"", "GameState_Ingame", 0, 0, ""},
       {"GameState_Ingame", "GameState_LongFade", 1.0f, 0, ""},
       {"GameState_LongFade", "GameState_Win", 0, 2.0f, endloop},
       {"GameState_Win", "GameState_EndGame", 0.2f, 0.1f, ""},
       {"GameState_EndGame", "GameState_Exit", 0, 0.1f, ""}},
  };
  for (size_t r = 0; r < std::size(roads); r++) {
    const std::vector<Transition> seen = Drive(roads[r]);
    // Has to be an ASSERT: the loop below indexes both lists with the same i.
    ASSERT_EQ(seen.size(), expected[r].size()) << roads[r].name;
    for (size_t i = 0; i < seen.size(); i++) {
      const Transition& want = expected[r][i];
      const Transition& got = seen[i];
      const std::string where = std::string(roads[r].name) + ": " + want.from + " -> " + want.to;
      EXPECT_EQ(got.from, want.from) << where;
      EXPECT_EQ(got.to, want.to) << where;
      // The length comes from the difference of two float levels, hence the tolerance of a
      // millisecond.
      EXPECT_NEAR(got.fadeOut, want.fadeOut, 0.001f) << where;
      EXPECT_NEAR(got.fadeIn, want.fadeIn, 0.001f) << where;
      EXPECT_EQ(got.music, want.music) << where;
    }
    game.reset();
    platform.reset();
  }
}

// Walks one game through its states and checks on the way what each step sets up or takes down:
// window, fade colour, music, named sounds and the first lines.
TEST_F(FrontEnd, RoadFromLoadingToTheEnd) {
  Start();
  EXPECT_EQ(platform->os->GetWindowTitle(), "Tarnby");
  EXPECT_TRUE(platform->screen->GetCRTMode());
  EXPECT_FALSE(platform->screen->GetInterpolationMode());
  // Start alone has already presented one picture at full brightness, before the first frame of
  // the loop.
  EXPECT_EQ(platform->screen->GetPresentCount(), 1);
  EXPECT_EQ(LastFrame().modulation, 0xFFFF);

  // The first frame makes the loading state and shows it black: the fade-in starts there.
  Frames(1);
  EXPECT_EQ(CurrentState(), StringId("GameState_Loading"));
  EXPECT_EQ(LastFrame().modulation, 0);
  EXPECT_TRUE(AllBlack(LastFrame().pixels));
  EXPECT_EQ(LastFrame().width, 320);
  EXPECT_EQ(LastFrame().height, 200);

  ASSERT_TRUE(RunUntilState("GameState_Title"));
  WaitFades();
  EXPECT_EQ(game->GetFadeColour(), 0xFFFF);
  EXPECT_EQ(MusicPlayer::GetInstance()->GetCurrentName(), Filename("data/sound/loop.ogg"));

  Tap(kKeySpace);
  EXPECT_TRUE(GameStateManager::GetInstance()->IsFadingOut());
  // 40 frames cover the 0.2-s fade-out, about 12 frames, and the short stay in
  // GameState_StartGame.
  ASSERT_TRUE(RunUntilState("GameState_Ingame", 40));
  EXPECT_NE(NamedSoundManager::GetInstanceIfCreated(), nullptr);
  Frames(1);
  EXPECT_EQ(game->GetFadeColour(), 0xFFFF);

  // Enter ends the arrival: both lines are queued and the first shows at once.
  GameState_Ingame* level = Level();
  ASSERT_NE(level, nullptr);
  EXPECT_GT(level->GetPlayer().GetAppearTimer(), 0);
  Press(kKeyEnter);
  EXPECT_EQ(level->GetPlayer().GetAppearTimer(), 0);
  // Two lines were queued, and the one now showing has already left the queue.
  EXPECT_EQ(level->GetDialogueQueue().GetCount(), 1);
  EXPECT_FLOAT_EQ(level->GetDialogueTimer(), 7.0f);
  EXPECT_TRUE(level->GetPlayerText().GetVisible());
  EXPECT_STREQ(level->GetPlayerText().GetText(),
               "\nWow, that was an interesting ride! Well, at least I arrived here in one piece.");

  // A third of a second, past the quarter second in which a key does not close the line.
  Frames(20);
  Tap(kKeySpace);
  EXPECT_LE(level->GetDialogueTimer(), 0);
  EXPECT_FALSE(level->GetPlayerText().GetVisible());

  Tap(kKeyEscape);
  ASSERT_TRUE(RunUntilState("GameState_EndGame", 40));
  Frames(1);
  // The end state takes down the named sounds that were there when the level began.
  EXPECT_EQ(NamedSoundManager::GetInstanceIfCreated(), nullptr);
  for (int i = 0; i < 60 && !game->IsFinished(); i++) {
    Frames(1);
  }
  EXPECT_TRUE(game->IsFinished());
  EXPECT_EQ(stateLog, (Log{"GameState_Loading", "GameState_Title", "GameState_StartGame",
                           "GameState_Ingame", "GameState_EndGame", "GameState_Exit"}));
  EXPECT_TRUE(platform->os->GetFatalErrors().empty());
}

TEST_F(FrontEnd, FadeColoursFollowTheFadeLevel) {
  struct Case {
    float t;
    uint16_t colour;
  };
  // In 5-6-5 colour 0x8410 is 16, 32 and 16: half of 31, 63 and 31, each rounded up. Values
  // outside 0 to 1 give the colour of the nearer end.
  const Case cases[] = {{0, 0}, {1, 0xFFFF}, {0.5f, 0x8410}, {-1, 0}, {2, 0xFFFF}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameMainLoop::FadeColour(c.t), c.colour) << c.t;
  }
  // Half way through a 0.2-s fade-out, and a fade-in that has just begun.
  HeadlessPlatform headless;
  // A manager of its own with two empty states, so that the fade can be stepped by hand without
  // the game.
  GameStateManager manager;
  manager.RegisterGameState(StringId("A"), [] { return new GameState(); });
  manager.RegisterGameState(StringId("B"), [] { return new GameState(); });
  EXPECT_EQ(GameMainLoop::FadeColourOf(manager), 0xFFFF);
  manager.SetGameState(StringId("A"));
  GameStateManager::SwitchGameState(StringId("B"), 0.2f, 0.1f);
  // 0.1 s of a 0.2-s fade-out is a level of 0.5, the grey of the table above.
  manager.Update(0.1f);
  EXPECT_EQ(GameMainLoop::FadeColourOf(manager), 0x8410);
  // This step completes the 0.2 s. After one more, B is current and its fade-in stands at its
  // start, which is black.
  manager.Update(0.1f);
  manager.Update(0.1f);
  EXPECT_EQ(manager.GetCurrentStateId(), StringId("B"));
  EXPECT_EQ(GameMainLoop::FadeColourOf(manager), 0);
}

TEST_F(FrontEnd, EscapeOnTheTitleExits) {
  Start();
  ASSERT_TRUE(RunUntilState("GameState_Title"));
  WaitFades();
  Tap(kKeyEscape);
  // The music starts to fade together with the picture, not when the state changes.
  EXPECT_EQ(MusicPlayer::GetInstance()->GetState(), MusicPlayer::kFadingOut);
  for (int i = 0; i < 60 && !game->IsFinished(); i++) {
    Frames(1);
  }
  EXPECT_TRUE(game->IsFinished());
  EXPECT_EQ(stateLog, (Log{"GameState_Loading", "GameState_Title", "GameState_Exit"}));
}

TEST_F(FrontEnd, EscapeAndSpaceInOneFrameExit) {
  Start();
  ASSERT_TRUE(RunUntilState("GameState_Title"));
  WaitFades();
  // Both keys go down before the same frame, so the log shows which one the title obeys: with
  // Space first, GameState_StartGame would be in it.
  Hold(kKeyEscape);
  Hold(kKeySpace);
  Frames(1);
  Release(kKeyEscape);
  Release(kKeySpace);
  for (int i = 0; i < 60 && !game->IsFinished(); i++) {
    Frames(1);
  }
  EXPECT_EQ(stateLog, (Log{"GameState_Loading", "GameState_Title", "GameState_Exit"}));
}

TEST_F(FrontEnd, SpaceHeldFromBeforeTheTitleDoesNothingUntilPressedAgain) {
  Start();
  Hold(kKeySpace);
  ASSERT_TRUE(RunUntilState("GameState_Title"));
  // A full second, far more than the 0.1-s fade-in, so the held key has had many frames in which
  // it could have acted.
  Frames(60);
  EXPECT_EQ(CurrentState(), StringId("GameState_Title"));
  EXPECT_FALSE(GameStateManager::GetInstance()->IsFading());
  Release(kKeySpace);
  // The game must see one frame with the key up before the next press can count as new.
  Frames(1);
  EXPECT_EQ(CurrentState(), StringId("GameState_Title"));
  Tap(kKeySpace);
  EXPECT_TRUE(RunUntilState("GameState_StartGame", 40));
}

TEST_F(FrontEnd, QuickStartOpensTheLevelWithoutFade) {
  Start("-quickstart");
  // Checked before any call to Frames: Start by itself brings the game into the level with its
  // sounds and assets loaded.
  EXPECT_EQ(CurrentState(), StringId("GameState_Ingame"));
  EXPECT_NE(NamedSoundManager::GetInstanceIfCreated(), nullptr);
  OldResourceManager* resources = OldResourceManager::GetInstance();
  // One font, 88 pictures and 14 files make 103, the length of the asset list in the preload test.
  EXPECT_EQ(resources->GetFontCount(), 1);
  EXPECT_EQ(resources->GetBitmapStripCount(), 88);
  EXPECT_EQ(resources->GetFileCount(), 14);
  Frames(1);
  EXPECT_EQ(game->GetFadeColour(), 0xFFFF);
  EXPECT_FALSE(GameStateManager::GetInstance()->IsFading());
  EXPECT_EQ(stateLog, (Log{"GameState_Ingame"}));
}

TEST_F(FrontEnd, QuickStartFlagIgnoresLetterCase) {
  Start("-QuickStart");
  EXPECT_EQ(CurrentState(), StringId("GameState_Ingame"));
}

TEST_F(FrontEnd, LongFadeSwitchesOnTheFirstFrameAtTwoSeconds) {
  Start("-quickstart");
  Frames(1);
  GameStateManager::SwitchGameState(StringId("GameState_LongFade"), 0, 0);
  Frames(1);
  ASSERT_EQ(CurrentState(), StringId("GameState_LongFade"));
  // The state's own clock, step by step as the frame loop hands it the steps.
  float timer = game->GetTimeStep();
  // Adding the steps up as floats matches the rounding of the state's clock; a fixed count of 120
  // frames could miss the switch by one.
  int frames = 0;
  while (timer < 2.0f) {
    Frames(1);
    timer += game->GetTimeStep();
    frames++;
    ASSERT_EQ(CurrentState(), StringId("GameState_LongFade")) << frames;
  }
  EXPECT_FALSE(GameStateManager::GetInstance()->IsFading());
  // The clock has now reached 2 s, and the switch must show on exactly this frame.
  Frames(1);
  EXPECT_EQ(CurrentState(), StringId("GameState_Win"));
  EXPECT_TRUE(GameStateManager::GetInstance()->IsFadingIn());
  EXPECT_EQ(MusicPlayer::GetInstance()->GetCurrentName(), Filename("data/sound/endloop.ogg"));
}

TEST_F(FrontEnd, WinPageLeadsToTheEndOnSpaceOrEscape) {
  for (int key : {kKeySpace, kKeyEscape}) {
    Start("-quickstart");
    Frames(1);
    // Jumps straight to the page without fades, so the key can be tapped after a single frame.
    GameStateManager::SwitchGameState(StringId("GameState_Win"), 0, 0);
    Frames(1);
    Tap(key);
    EXPECT_TRUE(RunUntilState("GameState_EndGame", 40)) << key;
    for (int i = 0; i < 60 && !game->IsFinished(); i++) {
      Frames(1);
    }
    EXPECT_TRUE(game->IsFinished()) << key;
    game.reset();
    platform.reset();
  }
}

TEST_F(FrontEnd, EndGameWithoutNamedSoundsIsAFatalError) {
  Start();
  ASSERT_TRUE(RunUntilState("GameState_Title"));
  WaitFades();
  // Goes from the title directly to the end, past the start of a game, so there are no named
  // sounds for the end state to destroy.
  GameStateManager::SwitchGameState(StringId("GameState_EndGame"), 0, 0);
  Frames(1);
  ASSERT_EQ(CurrentState(), StringId("GameState_EndGame"));
  // Taken because the test wants this report; left in the list, it would fail the test in
  // TearDown. The error returns here, which is why the state above could still become current.
  const std::vector<Platform_Headless_OS::Report> reports = TakeReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message,
            "Attempt to destroy singleton instance when it has not been created.");
  EXPECT_EQ(reports[0].line, 57);
}

TEST_F(FrontEnd, AltEnterTogglesFullScreenOncePerEnterPress) {
  Start();
  Frames(2);
  // Alt is down a frame before Enter, because the toggle belongs to the press of Enter while Alt
  // is held.
  Hold(kKeyAlt);
  Frames(1);
  Hold(kKeyEnter);
  Frames(1);
  EXPECT_TRUE(platform->screen->GetFullscreen());
  // Holding both keys on must not toggle again.
  Frames(5);
  EXPECT_TRUE(platform->screen->GetFullscreen());
  Release(kKeyEnter);
  // Without this frame the game would not see Enter go up, and the next Hold would not be a new
  // press.
  Frames(1);
  Hold(kKeyEnter);
  Frames(1);
  EXPECT_FALSE(platform->screen->GetFullscreen());
  Release(kKeyEnter);
  Release(kKeyAlt);
  Frames(1);
  // Enter first, then Alt: no toggle.
  Hold(kKeyEnter);
  Frames(1);
  Hold(kKeyAlt);
  Frames(3);
  EXPECT_FALSE(platform->screen->GetFullscreen());
}

TEST_F(FrontEnd, ClosingTheWindowDuringAFadeEndsAfterTheFade) {
  Start();
  Frames(1);
  ASSERT_TRUE(GameStateManager::GetInstance()->IsFadingIn());
  // The request comes on the second frame, early in the 0.2-s fade-in, and must wait until that
  // fade is over.
  platform->os->RequestExit();
  Frames(1);
  EXPECT_FALSE(game->IsFinished());
  for (int i = 0; i < 30 && !game->IsFinished(); i++) {
    Frames(1);
  }
  EXPECT_TRUE(game->IsFinished());
  // 0.2 s are 12 frames of 1/60 s; fewer would mean that the fade was cut short.
  EXPECT_GE(frame, 12);
}

TEST(TarnbySeed, ClockValueOneGivesTheDefaultSeed) {
  const struct {
    long clock;
    // Only the clock value 1 is replaced; 0 and the default seed itself pass through unchanged.
    uint32_t seed;
  } cases[] = {{1, 1591974964u}, {0, 0}, {2, 2}, {1591974964, 1591974964u}, {12345, 12345}};
  for (const auto& c : cases) {
    EXPECT_EQ(TarnbySeedFromClock(c.clock), c.seed) << c.clock;
  }
  Random seeded;
  seeded.Seed(TarnbySeedFromClock(1));
  // Left unseeded, so equal numbers from both show that the constant is the generator's own
  // default seed.
  Random fresh;
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(seeded.RandomInteger(), fresh.RandomInteger());
  }
}
