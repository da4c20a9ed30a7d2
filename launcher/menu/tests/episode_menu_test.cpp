#include "episode_menu.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "dir_ops.h"
#include "fake_app.h"
#include "menu_music.h"
#include "ogg_fixture.h"
#include "vfs.h"

namespace {

const float kStep = 1.0f / 60.0f;

// A menu over the fake layer, driven frame by frame with a fixed time step, the way
// episode_menu drives it with the frame timer.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { menu_ = (episode_menu_t*)calloc(1, sizeof(episode_menu_t)); }
  void TearDown() override {
    if (opened_) episode_menu_close(menu_);
    free(menu_);
  }

  void Open(int32_t selection, int32_t music_position = 0) {
    state_.selection = selection;
    state_.music_position = music_position;
    episode_menu_open(menu_, &fake_.app, &state_);
    opened_ = true;
  }

  // Runs one frame with the given events; returns 0 when the menu ended in it.
  int Frame(std::vector<app_event_t> events = {}, float dt = kStep) {
    fake_.Frame(events);
    app_yield(&fake_.app);
    episode_menu_write_music(menu_);
    if (!episode_menu_input(menu_)) return 0;
    episode_menu_draw(menu_, dt);
    episode_menu_present(menu_);
    return 1;
  }
  // A key goes down in one frame and up in the next. Returns 0 when the menu ended in the
  // down frame.
  int Press(int key, float dt = kStep) {
    if (!Frame({FakeApp::Down(key)}, dt)) return 0;
    return Frame({FakeApp::Up(key)}, dt);
  }
  // Still frames until the carousel has stopped with no move held.
  void Settle() {
    for (int i = 0; i < 200 && (menu_->moving || menu_->deferred); ++i) Frame();
    ASSERT_EQ(0, menu_->moving);
    ASSERT_EQ(0, menu_->deferred);
  }

  FakeApp fake_;
  launch_state_t state_ = {-1, 0};
  episode_menu_t* menu_ = nullptr;
  bool opened_ = false;
};

TEST_F(MenuTest, SetUpLeavesFullScreenAndCarouselSlidesUpOnTitlePage) {
  Open(-1);
  EXPECT_EQ(1, fake_.windowed_calls);
  EXPECT_EQ(0, fake_.app.fullscreen);
  EXPECT_EQ(1, fake_.app.display_mode);
  EXPECT_EQ("Ostravel", fake_.title);
  EXPECT_EQ(1, fake_.yields);  // one yield creates the technologies
  EXPECT_EQ(-2, state_.selection);
  EXPECT_EQ(-1, menu_->current);
  EXPECT_EQ(-2, menu_->previous);
  EXPECT_EQ(1, menu_->moving);
  for (int k = 0; k < EPISODE_COUNT; ++k) {
    EXPECT_EQ(0.0f, menu_->items[k].t);
    EXPECT_EQ(178.0f, menu_->items[k].from_x);
    EXPECT_EQ(140.0f * k + 360.0f, menu_->items[k].from_y);
    EXPECT_EQ(140.0f * k + 220.0f, menu_->items[k].to_y);
  }
  Settle();
  EXPECT_EQ(220.0f, menu_->items[0].from_y);
  EXPECT_GT(fake_.presents, 0);
}

TEST_F(MenuTest, ReturnFromEpisodePlacesCarouselAtOnceWithTextShown) {
  Open(7);
  EXPECT_EQ(-2, state_.selection);
  EXPECT_EQ(7, menu_->current);
  EXPECT_EQ(6, menu_->previous);
  for (int k = 0; k < EPISODE_COUNT; ++k) {
    const menu_item_t& item = menu_->items[k];
    EXPECT_EQ(1.0f, item.t);
    EXPECT_EQ(k == 7 ? 258.0f : 178.0f, item.to_x);
    EXPECT_EQ(140.0f * (k - 7) + 80.0f, item.to_y);
    EXPECT_EQ(item.to_x, item.from_x);
    EXPECT_EQ(item.to_y, item.from_y);
  }
  ASSERT_EQ(1, Frame());
  EXPECT_EQ(0, menu_->moving);
  EXPECT_EQ(1.0f, menu_->fade_in);
  EXPECT_EQ(1.0f, menu_->fade_out);  // the old text is black: not drawn
  // A key in the first frame already acts.
  ASSERT_EQ(1, Press(APP_KEY_DOWN));
  EXPECT_EQ(8, menu_->current);
}

struct KeyCase {
  const char* name;
  int32_t start;  // selection handed to the menu
  int key;
  int32_t current_after;
  int result;  // 0 = the menu ends
  int32_t selection_after;
};

class MenuKeyTest : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, ActsOnOneKey) {
  const KeyCase& c = GetParam();
  Open(c.start);
  Settle();
  EXPECT_EQ(c.result, Press(c.key)) << c.name;
  EXPECT_EQ(c.current_after, menu_->current) << c.name;
  EXPECT_EQ(c.selection_after, state_.selection) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeyTest,
    ::testing::Values(KeyCase{"down from title", -1, APP_KEY_DOWN, 0, 1, -2},
                      KeyCase{"up on title does nothing", -1, APP_KEY_UP, -1, 1, -2},
                      KeyCase{"return on title is ignored", -1, APP_KEY_RETURN, -1, 1, -2},
                      KeyCase{"escape on title quits", -1, APP_KEY_ESCAPE, -1, 0, -2},
                      KeyCase{"up from first entry to title", 0, APP_KEY_UP, -1, 1, -2},
                      KeyCase{"down on last does nothing", 25, APP_KEY_DOWN, 25, 1, -2},
                      KeyCase{"up from last", 25, APP_KEY_UP, 24, 1, -2},
                      KeyCase{"return starts the entry", 20, APP_KEY_RETURN, 20, 0, 20},
                      KeyCase{"escape on an entry quits", 3, APP_KEY_ESCAPE, 3, 0, -2},
                      KeyCase{"other keys do nothing", 3, APP_KEY_SPACE, 3, 1, -2}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum((unsigned char)ch)) ch = '_';
      return name;
    });

TEST_F(MenuTest, KeysWaitForTheCarouselOfTheFirstFrames) {
  Open(-1);
  ASSERT_EQ(1, Press(APP_KEY_DOWN));  // the carousel still slides up: held
  EXPECT_EQ(-1, menu_->current);
  EXPECT_EQ(APP_KEY_DOWN, menu_->deferred);
  Settle();
  EXPECT_EQ(0, menu_->current);
  // A held move does not start the text fade.
  EXPECT_EQ(1.0f, menu_->fade_in);
}

TEST_F(MenuTest, ThreeQuickDownsMoveTwoEntries) {
  Open(-1);
  Settle();
  ASSERT_EQ(1, Press(APP_KEY_DOWN));
  EXPECT_EQ(0, menu_->current);
  EXPECT_LT(menu_->fade_out, 0.1f);  // the text fade started
  ASSERT_EQ(1, Press(APP_KEY_DOWN));
  ASSERT_EQ(1, Press(APP_KEY_DOWN));
  EXPECT_EQ(0, menu_->current);
  EXPECT_EQ(APP_KEY_DOWN, menu_->deferred);
  Settle();
  EXPECT_EQ(1, menu_->current);
  Settle();
  EXPECT_EQ(1, menu_->current);  // the third press is lost
  EXPECT_EQ(0, menu_->deferred);
  EXPECT_EQ(80.0f, menu_->items[1].to_y);
  EXPECT_EQ(258.0f, menu_->items[1].to_x);
}

TEST_F(MenuTest, LastHeldKeyWins) {
  Open(5);
  ASSERT_EQ(1, Frame());
  ASSERT_EQ(1, Press(APP_KEY_DOWN));
  ASSERT_EQ(1, Press(APP_KEY_DOWN));
  ASSERT_EQ(1, Press(APP_KEY_UP));
  EXPECT_EQ(APP_KEY_UP, menu_->deferred);
  Settle();
  EXPECT_EQ(5, menu_->current);
}

TEST_F(MenuTest, DownAndUpInOneStillFrameCancelOut) {
  Open(5);
  ASSERT_EQ(1, Frame());
  ASSERT_EQ(1, Frame({FakeApp::Down(APP_KEY_DOWN), FakeApp::Down(APP_KEY_UP)}));
  EXPECT_EQ(5, menu_->current);
  EXPECT_EQ(0, menu_->deferred);
  EXPECT_EQ(258.0f, menu_->items[5].to_x);
  EXPECT_EQ(80.0f, menu_->items[5].to_y);
}

// A tap whose down and up arrive in one frame (a quick tap, or any tap during a long frame)
// is pressed in that frame and released in the next.
TEST_F(MenuTest, TapWithinOneFrameIsAPress) {
  struct Case {
    const char* name;
    std::vector<app_event_t> events;
    int32_t current_after;
    int32_t deferred_after;
    int result;
  };
  const Case cases[] = {
      {"down tap", {FakeApp::Down(APP_KEY_DOWN), FakeApp::Up(APP_KEY_DOWN)}, 6, 0, 1},
      {"up tap",
       {FakeApp::Up(APP_KEY_UP), FakeApp::Down(APP_KEY_UP), FakeApp::Up(APP_KEY_UP)},
       4,
       0,
       1},
      {"return tap", {FakeApp::Down(APP_KEY_RETURN), FakeApp::Up(APP_KEY_RETURN)}, 5, 0, 0},
      {"escape tap", {FakeApp::Down(APP_KEY_ESCAPE), FakeApp::Up(APP_KEY_ESCAPE)}, 5, 0, 0},
      {"a release alone is no press", {FakeApp::Up(APP_KEY_DOWN)}, 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (opened_) episode_menu_close(menu_);
    memset(menu_, 0, sizeof *menu_);
    Open(5);
    Settle();
    EXPECT_EQ(c.result, Frame(c.events));
    EXPECT_EQ(c.current_after, menu_->current);
    if (!c.result) continue;
    // Released in the next frame: no second press, and the next tap counts again.
    ASSERT_EQ(1, Frame());
    EXPECT_EQ(0, menu_->keys_current[APP_KEY_DOWN]);
    EXPECT_EQ(c.deferred_after, menu_->deferred);
    Settle();
    EXPECT_EQ(c.current_after, menu_->current);
  }
  // Two taps in two frames while the carousel moves: the second is held, as a press would be.
  ASSERT_EQ(1, Frame({FakeApp::Down(APP_KEY_DOWN), FakeApp::Up(APP_KEY_DOWN)}));
  ASSERT_EQ(1, Frame({FakeApp::Down(APP_KEY_DOWN), FakeApp::Up(APP_KEY_DOWN)}));
  EXPECT_EQ(APP_KEY_DOWN, menu_->deferred);
  Settle();
  EXPECT_EQ(7, menu_->current);
}

TEST_F(MenuTest, AutoRepeatMovesOneEntryPerCarouselMove) {
  Open(0);
  // Down events with no up between them, one every frame, for one second.
  for (int i = 0; i < 60; ++i) ASSERT_EQ(1, Frame({FakeApp::Down(APP_KEY_DOWN)}));
  // Each move takes 1/3 s plus the frame that starts the next one.
  EXPECT_GE(menu_->current, 2);
  EXPECT_LE(menu_->current, 3);
}

TEST_F(MenuTest, KeyCodesOutsideTheTableAreIgnored) {
  Open(5);
  ASSERT_EQ(1, Frame());
  ASSERT_EQ(1, Frame({FakeApp::Down(APP_KEY_DOWN + 256), FakeApp::Down(-1),
                      FakeApp::Down(0x7fffffff), FakeApp::Down(APP_KEY_ESCAPE - 256)}));
  EXPECT_EQ(5, menu_->current);
  // Characters and pointer events are not keys either.
  app_event_t character = FakeApp::Event(APP_EVENT_CHARACTER, APP_KEY_ESCAPE);
  app_event_t pointer = FakeApp::Event(APP_EVENT_POINTER, APP_KEY_DOWN);
  ASSERT_EQ(1, Frame({character, pointer}));
  EXPECT_EQ(5, menu_->current);
}

TEST_F(MenuTest, TextFadeTiming) {
  Open(-1);
  Settle();
  ASSERT_EQ(1, Press(APP_KEY_DOWN, 0.0f));
  // The key frame itself was drawn with dt 0.
  EXPECT_EQ(0.0f, menu_->fade_out);
  EXPECT_EQ(-0.5f, menu_->fade_in);
  ASSERT_EQ(1, Frame({}, 0.2f));
  EXPECT_FLOAT_EQ(0.3f, menu_->fade_out);
  EXPECT_FLOAT_EQ(-0.2f, menu_->fade_in);
  ASSERT_EQ(1, Frame({}, 0.4f));
  EXPECT_FLOAT_EQ(0.9f, menu_->fade_out);
  EXPECT_FLOAT_EQ(0.4f, menu_->fade_in);
  ASSERT_EQ(1, Frame({}, 0.4f));
  EXPECT_EQ(1.0f, menu_->fade_out);  // clamped
  EXPECT_FLOAT_EQ(1.0f, menu_->fade_in);
  EXPECT_EQ(-1, menu_->previous);
}

TEST_F(MenuTest, CarouselMoveTakesAThirdOfASecond) {
  Open(3);
  ASSERT_EQ(1, Frame());
  ASSERT_EQ(1, Frame({FakeApp::Down(APP_KEY_DOWN)}, 0.1f));  // starts and advances by 0.3
  EXPECT_EQ(1, menu_->moving);
  EXPECT_NEAR(0.3f, menu_->items[0].t, 1e-6);
  ASSERT_EQ(1, Frame({FakeApp::Up(APP_KEY_DOWN)}, 0.2f));
  EXPECT_EQ(1, menu_->moving);
  ASSERT_EQ(1, Frame({}, 0.05f));
  EXPECT_EQ(0, menu_->moving);
  EXPECT_EQ(1.0f, menu_->items[4].t);
  EXPECT_EQ(258.0f, menu_->items[4].from_x);
  EXPECT_EQ(80.0f, menu_->items[4].from_y);
  EXPECT_EQ(178.0f, menu_->items[3].from_x);
  EXPECT_EQ(-60.0f, menu_->items[3].from_y);
}

struct PlaceCase {
  float t;
  int32_t x, y;
};

TEST(MenuItemPlace, EasesOutWithOvershootAcrossAndCubicAlong) {
  // From (178, 220) to (258, 80), a 100 x 60 preview.
  const PlaceCase cases[] = {
      {0.0f, 178 - 50, 220 - 30},
      // u = -0.5: across 1 + 0.25 * (1.70158 - 1.35079) = 1.0877 -> 178 + 87.0 = 265
      //           along 1 - 0.125 = 0.875 -> 220 - 122.5 = 97.5 -> 97
      {0.5f, 265 - 50, 97 - 30},
      // u = -0.1: across 1 + 0.01 * 1.43142 = 1.01431 -> 259.1; along 0.999 -> 80.14
      {0.9f, 259 - 50, 80 - 30},
      {1.0f, 258 - 50, 80 - 30},
  };
  for (const PlaceCase& c : cases) {
    menu_item_t item = {c.t, 178.0f, 220.0f, 258.0f, 80.0f};
    int32_t x = 0, y = 0;
    episode_menu_item_place(&item, 100, 60, &x, &y);
    EXPECT_EQ(c.x, x) << c.t;
    EXPECT_EQ(c.y, y) << c.t;
  }
  // Half the size truncates toward zero, also for odd sizes.
  menu_item_t item = {1.0f, 178.0f, 80.0f, 178.0f, 80.0f};
  int32_t x = 0, y = 0;
  episode_menu_item_place(&item, 101, 61, &x, &y);
  EXPECT_EQ(178 - 50, x);
  EXPECT_EQ(80 - 30, y);
}

/*
  Music: a small song in a temporary folder (relative: the file system takes no absolute
  paths) mounted at "/data".
*/
class MenuMusicTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    char pattern[] = "menu-music-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    folder_ = pattern;
    vfs_create(dir_ops_table());
  }
  void TearDown() override {
    MenuTest::TearDown();
    vfs_dismount(folder_.c_str(), "/data");
    vfs_destroy();
    unlink((folder_ + "/music.ogg").c_str());
    rmdir(folder_.c_str());
  }
  void MountSong(int channels, int rate, int frames) {
    ASSERT_TRUE(WriteOggTone(folder_ + "/music.ogg", channels, rate, frames));
    ASSERT_EQ(0, vfs_mount(folder_.c_str(), "/data"));
  }
  const FakeSoundCall* Call(const std::string& name) const {
    for (const FakeSoundCall& call : fake_.sound_calls)
      if (call.name == name) return &call;
    return nullptr;
  }
  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const FakeSoundCall& call : fake_.sound_calls) names.push_back(call.name);
    return names;
  }
  std::string folder_;
};

using Names = std::vector<std::string>;

TEST_F(MenuMusicTest, SongIsWrittenPlayedAndPositioned) {
  MountSong(2, 22050, 8000);
  Open(-1, 1000);
  EXPECT_EQ((Names{"restart", "write", "play", "set_position"}), CallNames());
  const FakeSoundCall* restart = Call("restart");
  ASSERT_NE(nullptr, restart);
  EXPECT_EQ(2, restart->a);
  EXPECT_EQ(22050, restart->b);
  EXPECT_EQ(16, restart->c);
  const int32_t frames = restart->d;
  EXPECT_GE(frames, 8000);  // the decoder may give a little more than was encoded
  EXPECT_LT(frames, 8000 + 4096);
  EXPECT_EQ(frames, Call("write")->a);
  EXPECT_TRUE(Call("write")->samples);
  EXPECT_EQ(1000, Call("set_position")->a);
  Settle();
  EXPECT_EQ(1, fake_.Count("write"));  // written once
}

TEST_F(MenuMusicTest, SavedPositionIsKeptInsideTheBufferOnAWholeFrame) {
  MountSong(2, 22050, 8000);
  Open(-1, 0);
  const int32_t bytes = Call("restart")->d * 4;
  episode_menu_close(menu_);
  opened_ = false;
  const struct {
    int32_t saved;
    int32_t expected;
  } cases[] = {
      {0, 0}, {4, 4}, {7, 4}, {bytes, 0}, {bytes + 9, 8}, {-4, bytes - 4}, {-1, bytes - 4},
  };
  for (const auto& c : cases) {
    fake_.sound_calls.clear();
    memset(menu_, 0, sizeof *menu_);
    Open(-1, c.saved);
    ASSERT_NE(nullptr, Call("set_position"));
    EXPECT_EQ(c.expected, Call("set_position")->a) << c.saved;
    episode_menu_close(menu_);
    opened_ = false;
  }
}

TEST_F(MenuMusicTest, MonoSongAlignsToTwoBytes) {
  MountSong(1, 11025, 3000);
  Open(-1, 7);
  EXPECT_EQ(1, Call("restart")->a);
  EXPECT_EQ(6, Call("set_position")->a);
}

TEST_F(MenuMusicTest, ReturnSavesThePlayPosition) {
  MountSong(2, 22050, 8000);
  Open(4, 0);
  fake_.play_cursor = 4444;
  ASSERT_EQ(0, Press(APP_KEY_RETURN));
  EXPECT_EQ(4, state_.selection);
  EXPECT_EQ(4444, state_.music_position);
}

TEST_F(MenuMusicTest, WithoutSoundTheReturnSavesZero) {
  MountSong(2, 22050, 8000);
  fake_.sound_available = 0;
  Open(4, 0);
  fake_.play_cursor = 4444;
  ASSERT_EQ(0, Press(APP_KEY_RETURN));
  EXPECT_EQ(0, state_.music_position);
  EXPECT_EQ(0, fake_.Count("write"));  // no buffer to write into
}

TEST_F(MenuMusicTest, MissingSongMeansNoRestartAndNothingToWrite) {
  Open(-1, 500);  // nothing mounted
  EXPECT_EQ(0, fake_.Count("restart"));
  EXPECT_EQ(0, fake_.Count("write"));
  EXPECT_EQ(0, fake_.Count("play"));
  Settle();
  EXPECT_EQ(0, fake_.Count("write"));
}

TEST_F(MenuMusicTest, BytesThatAreNoSongCountAsMissing) {
  FILE* f = fopen((folder_ + "/music.ogg").c_str(), "wb");
  ASSERT_NE(nullptr, f);
  fputs("OggS but not really a song", f);
  fclose(f);
  ASSERT_EQ(0, vfs_mount(folder_.c_str(), "/data"));
  Open(-1, 0);
  EXPECT_EQ(0, fake_.Count("restart"));
}

// Songs whose comment header is damaged: counts that ask for absurd amounts of memory, or
// an allocation that fails halfway through the comments (the decoder then used to free
// pointers it never set). Each is rejected, and the menu runs silent.
TEST_F(MenuMusicTest, DamagedCommentHeadersAreRejected) {
  MountSong(2, 22050, 8000);
  std::string song;
  {
    FILE* f = fopen((folder_ + "/music.ogg").c_str(), "rb");
    ASSERT_NE(nullptr, f);
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, f)) > 0) song.append(chunk, got);
    fclose(f);
  }
  const size_t comment = song.find("\x03vorbis");
  ASSERT_NE(std::string::npos, comment);
  const size_t vendor_length = comment + 7;
  uint32_t vendor = 0;
  memcpy(&vendor, &song[vendor_length], 4);
  const size_t comment_count = vendor_length + 4 + vendor;
  auto patched = [&](size_t at, uint32_t value) {
    std::string bytes = song;
    memcpy(&bytes[at], &value, 4);
    return bytes;
  };
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"huge vendor", patched(vendor_length, 0x7ffffff0u)},
      {"negative vendor", patched(vendor_length, 0xffffffffu)},
      {"comments past the packet's end", patched(comment_count, 3)},
      {"huge comment count", patched(comment_count, 0x7ffffff0u)},
      // Counts whose list takes 2^32 bytes or more: the request wraps round to nothing or to
      // a few bytes.
      {"comment count 2^29", patched(comment_count, 1u << 29)},
      {"comment count 2^30", patched(comment_count, 1u << 30)},
      {"comment count 3 x 2^29", patched(comment_count, 3u << 29)},
      {"comment count 2^29 + 1", patched(comment_count, (1u << 29) + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t channels = 0, rate = 0;
    int16_t* samples = (int16_t*)1;
    EXPECT_EQ(0, menu_music_decode((const uint8_t*)c.bytes.data(), (int32_t)c.bytes.size(),
                                   &channels, &rate, &samples));
    EXPECT_EQ(nullptr, samples);
  }
  // The undamaged song still decodes.
  int32_t channels = 0, rate = 0;
  int16_t* samples = nullptr;
  EXPECT_GE(menu_music_decode((const uint8_t*)song.data(), (int32_t)song.size(), &channels, &rate,
                              &samples),
            8000);
  EXPECT_EQ(2, channels);
  EXPECT_EQ(22050, rate);
  free(samples);
  // Through the menu: no song, and the menu runs.
  FILE* f = fopen((folder_ + "/music.ogg").c_str(), "wb");
  ASSERT_NE(nullptr, f);
  fwrite(cases[2].bytes.data(), 1, cases[2].bytes.size(), f);
  fclose(f);
  Open(-1, 0);
  EXPECT_EQ(0, fake_.Count("restart"));
  Settle();
  EXPECT_EQ(1, Press(APP_KEY_DOWN));
}

TEST_F(MenuMusicTest, SongWaitsForTheForegroundBeforeItIsWritten) {
  MountSong(2, 22050, 8000);
  fake_.minimized = 1;
  Open(-1, 0);
  EXPECT_EQ((Names{"restart", "play", "set_position"}), CallNames());
  ASSERT_EQ(1, Frame());
  EXPECT_EQ(0, fake_.Count("write"));
  EXPECT_EQ(0, fake_.presents);  // nothing is shown while minimised
  fake_.minimized = 0;
  fake_.app.active = 0;
  ASSERT_EQ(1, Frame());
  EXPECT_EQ(0, fake_.Count("write"));
  fake_.app.active = 1;
  ASSERT_EQ(1, Frame());
  EXPECT_EQ(1, fake_.Count("write"));
  Settle();
  EXPECT_EQ(1, fake_.Count("write"));
}

TEST_F(MenuMusicTest, FailedWriteFallsBackAndTheMenuRunsSilent) {
  MountSong(2, 22050, 8000);
  fake_.write_failures = 1;
  Open(-1, 0);
  EXPECT_EQ(SOUND_NONE, fake_.app.sound_active);
  EXPECT_EQ(1, fake_.Count("write"));  // DirectSound did not come back: no second write
  Settle();
  EXPECT_EQ(1, fake_.Count("write"));
}

TEST(EpisodeMenu, EscapeQuitsWithMinusTwo) {
  FakeApp fake;
  fake.StillFrames(30);
  fake.Frame({FakeApp::Down(APP_KEY_ESCAPE)});
  fake.StillFrames(5);
  launch_state_t state = {-1, 0};
  EXPECT_EQ(0, episode_menu(&fake.app, &state));
  EXPECT_EQ(-2, state.selection);
  EXPECT_EQ(1 + 31, fake.yields);  // stopped in the Escape frame
}

TEST(EpisodeMenu, ClosingTheWindowQuits) {
  FakeApp fake;
  fake.StillFrames(3);  // then the fake closes the window
  launch_state_t state = {9, 123};
  EXPECT_EQ(0, episode_menu(&fake.app, &state));
  EXPECT_EQ(-2, state.selection);
}

TEST(EpisodeMenu, ReturnOnAnEntryChoosesIt) {
  FakeApp fake;
  fake.StillFrames(2);
  fake.Frame({FakeApp::Down(APP_KEY_RETURN)});
  launch_state_t state = {12, 0};
  EXPECT_EQ(0, episode_menu(&fake.app, &state));
  EXPECT_EQ(12, state.selection);
  EXPECT_EQ(0, state.music_position);
}

}  // namespace
