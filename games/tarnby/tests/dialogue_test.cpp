// The conversation queue: how long a line shows, when a key closes it, the gap between lines,
// where the lines of the lower floor show, and the end of the Brain's conversation.
#include "GameFixture.h"
#include "GameStateManager.h"

class Dialogue : public TarnbyGame {
 protected:
  // Starts the level and talks to the character near x on that floor; the first line shows.
  void TalkAt(int floor, int x) {
    StartLevel();
    PlacePlayer(floor, x);
    Frames(1);
    Press(kKeyX);
    Frames(1);
  }
  bool AnyLineShows() {
    GameState_Ingame* level = Level();
    return level->GetTextBox().GetVisible() || level->GetPlayerText().GetVisible() ||
           level->GetNpcText().GetVisible() || level->GetPlayerPortrait().GetVisible() ||
           level->GetNpcPortrait().GetVisible();
  }
  // Frames until the line showing now has closed.
  int FramesUntilClosed(int limit = 1000) {
    int frames = 0;
    while (Level()->GetDialogueTimer() > 0 && frames < limit) {
      Frames(1);
      frames++;
    }
    return frames;
  }
};

TEST_F(Dialogue, ALineShowsSevenSecondsThenAGapBeforeTheNext) {
  TalkAt(0, 404);
  ASSERT_TRUE(Level()->GetPlayerText().GetVisible());
  EXPECT_TRUE(Level()->GetTextBox().GetVisible());
  EXPECT_TRUE(Level()->GetPlayerPortrait().GetVisible());
  EXPECT_FALSE(Level()->GetNpcText().GetVisible());
  const int shown = FramesUntilClosed();
  EXPECT_NEAR(shown, 420, 1);
  EXPECT_FALSE(AnyLineShows());
  EXPECT_GT(Level()->GetDialogueGap(), 0);
  EXPECT_TRUE(Level()->GetPlayer().IsLocked());
  int gap = 0;
  while (!AnyLineShows() && gap < 100) {
    Frames(1);
    gap++;
  }
  // 0.35 s of gap: the next line shows on the 21st or 22nd frame.
  EXPECT_GE(gap, 21);
  EXPECT_LE(gap, 22);
  EXPECT_TRUE(Level()->GetNpcText().GetVisible());
  EXPECT_TRUE(Level()->GetNpcPortrait().GetVisible());
  EXPECT_FALSE(Level()->GetPlayerText().GetVisible());
  EXPECT_EQ(Level()->GetNpcPortrait().GetBitmapStrip().GetStrip(),
            BitmapStripHandle("data/portraits/lantern.zlm", 1).GetStrip());
}

TEST_F(Dialogue, AKeyClosesALineOnlyAfterAQuarterSecond) {
  const struct {
    int key;
    int pressAfter;  // frames after the line appeared
    bool closes;
  } cases[] = {{kKeySpace, 5, false},
               {kKeyEnter, 14, false},
               {kKeySpace, 16, true},
               {kKeyEnter, 16, true},
               {kKeyEnter, 200, true}};
  for (const auto& c : cases) {
    TalkAt(0, 404);
    Frames(c.pressAfter - 1);
    Press(c.key);
    EXPECT_EQ(Level()->GetDialogueTimer() <= 0, c.closes) << c.pressAfter;
    if (!c.closes) {
      // The early press is lost: the line stays for its whole time.
      const int rest = FramesUntilClosed();
      EXPECT_NEAR(c.pressAfter + rest, 420, 1) << c.pressAfter;
    }
    game.reset();
    platform.reset();
  }
}

TEST_F(Dialogue, NoGapAfterTheLastLine) {
  GameState_Ingame::SetStartWithoutRobots(true);
  Start("-quickstart");
  Frames(1);
  Press(kKeyEnter);
  ASSERT_EQ(Level()->GetDialogueQueue().GetCount(), 1);
  Frames(20);
  Press(kKeySpace);
  // Between the lines the player stays held.
  EXPECT_GT(Level()->GetDialogueGap(), 0);
  EXPECT_TRUE(Level()->GetPlayer().IsLocked());
  while (!AnyLineShows()) {
    Frames(1);
  }
  EXPECT_STREQ(Level()->GetPlayerText().GetText(), "\n\nWherever 'here' is.");
  Frames(20);
  Press(kKeySpace);
  EXPECT_FALSE(AnyLineShows());
  EXPECT_LE(Level()->GetDialogueGap(), 0);
  EXPECT_FALSE(Level()->GetPlayer().IsLocked());
  // Free at once: the next frame's arrow walks.
  Hold(kKeyRight);
  Frames(1);
  EXPECT_EQ(Level()->GetPlayer().GetState(), Player::kWalk);
}

TEST_F(Dialogue, LinesOfTheLowerFloorShowInTheLowerHalf) {
  const struct {
    int floor;
    int x;
    float playerOffset;
    float npcOffset;
    const char* portrait;
  } cases[] = {
      {0, 404, 0, 0, "data/portraits/lantern.zlm"},
      {1, 2652, 0, 0, "data/portraits/jester.zlm"},
      {-1, 3500, 100, 100, "data/portraits/croc.zlm"},
      {-1, 7061, 100, 100, "data/portraits/brain.zlm"},
  };
  for (const auto& c : cases) {
    TalkAt(c.floor, c.x);
    GameState_Ingame* level = Level();
    ASSERT_TRUE(level->GetPlayerText().GetVisible()) << c.x;
    EXPECT_EQ(level->GetPlayerPortrait().GetY(), c.playerOffset) << c.x;
    EXPECT_EQ(level->GetTextBox().GetY(), c.playerOffset + 30) << c.x;
    EXPECT_EQ(level->GetPlayerText().GetY(), c.playerOffset + 37) << c.x;
    EXPECT_EQ(level->GetPlayerPortrait().GetX(), 40);
    EXPECT_EQ(level->GetPlayerText().GetX(), 88);
    Frames(20);
    Press(kKeyEnter);
    while (!AnyLineShows()) {
      Frames(1);
    }
    ASSERT_TRUE(level->GetNpcText().GetVisible()) << c.x;
    EXPECT_EQ(level->GetNpcPortrait().GetY(), c.npcOffset) << c.x;
    EXPECT_EQ(level->GetTextBox().GetY(), c.npcOffset + 30) << c.x;
    EXPECT_EQ(level->GetNpcText().GetY(), c.npcOffset + 37) << c.x;
    EXPECT_EQ(level->GetNpcPortrait().GetX(), 264);
    EXPECT_EQ(level->GetNpcText().GetX(), 48);
    EXPECT_EQ(level->GetNpcPortrait().GetBitmapStrip().GetStrip(),
              BitmapStripHandle(c.portrait, 1).GetStrip())
        << c.x;
    game.reset();
    platform.reset();
  }
}

TEST_F(Dialogue, TheBrainsConversationPausesAndEndsTheEpisode) {
  TalkAt(-1, 7061);
  // The 14 spoken lines, each closed as soon as it may be.
  int spoken = 0;
  while (Level()->GetDialogueQueue().GetCount() > 2 || AnyLineShows()) {
    if (AnyLineShows() && Level()->GetDialogueTimer() < 6.7f) {
      Press(kKeyEnter);
      spoken++;
    } else {
      Frames(1);
    }
    ASSERT_LT(frame, 20000);
  }
  EXPECT_EQ(spoken, 14);
  // The gap after the last spoken line, then a second of pause with nothing shown.
  int gap = 0;
  while (Level()->GetDialogueTimer() <= 0) {
    Frames(1);
    gap++;
  }
  EXPECT_NEAR(gap, 21, 1);
  EXPECT_FLOAT_EQ(Level()->GetDialogueTimer(), 1.0f);
  EXPECT_EQ(Level()->GetDialogueQueue().GetCount(), 1);
  int pause = 0;
  while (Level()->GetDialogueTimer() > 0) {
    EXPECT_FALSE(AnyLineShows());
    EXPECT_TRUE(Level()->GetPlayer().IsLocked());
    Frames(1);
    pause++;
  }
  EXPECT_NEAR(pause, 60, 1);
  // Another gap, then "EndGame" fades out for a second into the long fade.
  while (!GameStateManager::GetInstance()->IsFadingOut()) {
    ASSERT_EQ(CurrentState(), StringId("GameState_Ingame"));
    Frames(1);
  }
  EXPECT_EQ(Level()->GetDialogueQueue().GetCount(), 0);
  EXPECT_TRUE(Level()->GetPlayer().IsLocked());
  // Closing the "EndGame" entry frees the player during the fade; talking to the Brain again
  // queues a second conversation, but the first "EndGame" has ended the episode.
  Frames(16);
  Hold(kKeyEnter);
  Hold(kKeyX);
  Frames(1);
  Release(kKeyEnter);
  Release(kKeyX);
  EXPECT_EQ(Level()->GetDialogueQueue().GetCount(), 16);
  EXPECT_EQ(SoundCount("data/sound/hello.ogg"), 2);
  EXPECT_TRUE(RunUntilState("GameState_LongFade", 70));
  EXPECT_TRUE(RunUntilState("GameState_Win", 130));
}
