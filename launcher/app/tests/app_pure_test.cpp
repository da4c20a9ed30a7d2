// Key table, option parsing, window and module-path arithmetic, first technologies.
#include "app_pure.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

namespace {

// Codes are dense while virtual keys have gaps, so the two drift apart: 0x06 is 6, but 0x08 is 7
// because 0x07 has no code.
TEST(AppKeyCode, CodesTheLayerReliesOn) {
  struct {
    int32_t vk, code;
  } cases[] = {
      {0x00, 0},  {0x01, 1},  {0x02, 2},  {0x04, 4},  {0x05, 5},   {0x06, 6},
      {0x08, 7},  {0x09, 8},  {0x0D, 10}, {0x10, 11}, {0x11, 12},  {0x12, 13},
      {0x1B, 20}, {0x20, 25}, {0x25, 30}, {0x26, 31}, {0x27, 32},  {0x28, 33},
      {0x30, 41}, {0x41, 51}, {0x5A, 76}, {0x70, 97}, {0x7B, 108},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app_key_code(c.vk), c.code) << "virtual key " << std::hex << c.vk;
  }
}

TEST(AppKeyCode, UnmappedCodesAndRange) {
  // The last three values lie outside the 0 to 255 range and must give -1 like the gaps inside it.
  const int32_t unmapped[] = {0x07, 0x0A, 0x0B, 0x0E, 0x0F, 0x16, 0x1A, 0x3A,  0x40, 0x5E,
                              0x88, 0x8F, 0x92, 0x9F, 0xB8, 0xB9, 0xC1, 0xDA,  0xE0, 0xE1,
                              0xE3, 0xE4, 0xE6, 0xF5, 0xFF, -1,   256,  100000};
  for (int32_t vk : unmapped) {
    EXPECT_EQ(app_key_code(vk), -1) << "virtual key " << std::hex << vk;
  }
  // Mapped codes are consecutive in ascending virtual-key order and end at 169.
  int32_t expected = 0;
  // expected advances only on mapped keys, so a skipped, repeated or out-of-order code fails here,
  // and its final value is the number of mapped keys.
  for (int32_t vk = 0; vk < 256; vk++) {
    int32_t code = app_key_code(vk);
    if (code >= 0) {
      EXPECT_EQ(code, expected++) << "virtual key " << std::hex << vk;
    }
  }
  EXPECT_EQ(expected, APP_KEY_COUNT);
}

// The tables fill this by position, so the field order must match both their rows and the return
// in parse.
struct options_t {
  int fullscreen, showfps, forcedx9, forceddraw, forcegdi, forcewmm, nosound;
};

options_t parse(const char* line) {
  app_t app = {};
  // Full screen is the starting state, so a result of 0 shows that -window was recognised; the
  // other options start at 0.
  app.fullscreen = 1;
  app_parse_options(&app, line);
  return {app.fullscreen, app.showfps,  app.forcedx9, app.forceddraw,
          app.forcegdi,   app.forcewmm, app.nosound};
}

bool same(const options_t& a, const options_t& b) {
  // A bytewise compare works because the members are all int, which leaves no padding between
  // them.
  return memcmp(&a, &b, sizeof a) == 0;
}

// Covers letter case, a quoted program path, repeated and trailing blanks, several options at once
// and a null line.
TEST(AppParseOptions, Table) {
  struct {
    const char* line;
    options_t expected;
  } cases[] = {
      {"", {1, 0, 0, 0, 0, 0, 0}},
      {"Ostravel.exe", {1, 0, 0, 0, 0, 0, 0}},
      {"Ostravel.exe -window", {0, 0, 0, 0, 0, 0, 0}},
      {"Ostravel.exe -WiNdOw", {0, 0, 0, 0, 0, 0, 0}},
      {"\"C:\\x y\\Ostravel.exe\"  -SHOWFPS   -forcegdi ", {1, 1, 0, 0, 1, 0, 0}},
      {"a -forcedx9 -forceddraw -forcewmm -nosound", {1, 0, 1, 1, 0, 1, 1}},
      // Whole words only; prefixes and suffixes do not count.
      {"a -windowed --window -win window -nosounds", {1, 0, 0, 0, 0, 0, 0}},
      // Blanks separate; tabs are part of a word.
      {"a\t-window", {1, 0, 0, 0, 0, 0, 0}},
      {nullptr, {1, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(same(parse(c.line), c.expected)) << (c.line ? c.line : "(null)");
  }
}

TEST(AppParseOptions, CutAfter255Characters) {
  // 247 characters of padding plus the 8 of " -window" make exactly 255.
  std::string padding(255 - 8, 'x');
  // "-window" ends at character 255: kept.
  EXPECT_EQ(parse((padding + " -window").c_str()).fullscreen, 0);
  // One more character pushes its last letter past the cut: "-windo" does not match.
  EXPECT_EQ(parse((padding + "x -window").c_str()).fullscreen, 1);
  // A very long line is read without overrunning anything.
  std::string huge(100000, 'y');
  EXPECT_EQ(parse((huge + " -window").c_str()).fullscreen, 1);
}

// The expected sizes equal the desktop less a sixth, rounded down: 1280 - 213 = 1067 and 1024 -
// 170 = 854. The offsets are half of what is left, 213 / 2 = 106 and 170 / 2 = 85. A desktop of 5
// loses nothing, since 5 / 6 is 0.
TEST(AppWindowedRect, FiveSixthsCentred) {
  struct {
    int32_t w, h;
    app_rect_t r;
  } cases[] = {
      {1280, 1024, {106, 85, 1067, 854}},
      {1920, 1080, {160, 90, 1600, 900}},
      {5, 5, {0, 0, 5, 5}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    app_rect_t r = app_windowed_rect_for_desktop(c.w, c.h);
    EXPECT_EQ(r.x, c.r.x) << c.w;
    EXPECT_EQ(r.y, c.r.y) << c.h;
    EXPECT_EQ(r.width, c.r.width) << c.w;
    EXPECT_EQ(r.height, c.r.height) << c.h;
  }
}

// Either slash separates, the last one splits, and the folder comes back with forward slashes and
// without the final one. A path without a folder gives an empty string, as does a path without a
// file name.
TEST(AppSplitModulePath, Table) {
  struct {
    const char *path, *folder, *file;
  } cases[] = {
      {"C:\\games\\Ostravel.exe", "C:/games", "Ostravel.exe"},
      {"C:\\games/sub\\Ostravel.exe", "C:/games/sub", "Ostravel.exe"},
      {"Ostravel.exe", "", "Ostravel.exe"},
      {"/Ostravel.exe", "", "Ostravel.exe"},
      {"C:\\games\\", "C:/games", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    char folder[260], file[260];
    app_split_module_path(c.path, folder, file);
    EXPECT_STREQ(folder, c.folder) << c.path;
    EXPECT_STREQ(file, c.file) << c.path;
  }
  // A path longer than the buffers is cut, not overrun.
  std::string longer = "C:\\" + std::string(400, 'a');
  // The path has 403 characters, of which 259 fit beside the terminator. The three of the drive
  // and its slash are not part of the name, so 256 letters remain.
  char folder[260], file[260];
  app_split_module_path(longer.c_str(), folder, file);
  EXPECT_STREQ(folder, "C:");
  EXPECT_EQ(strlen(file), 259u - 3u);
}

// Windows counts days from Sunday = 0, so Sunday has to wrap round to 6 while the others move down
// by one.
TEST(AppWeekday, MondayIsZero) {
  const int32_t expected[7] = {6, 0, 1, 2, 3, 4, 5};  // Sunday .. Saturday
  for (int32_t d = 0; d < 7; d++) {
    EXPECT_EQ(app_weekday_from_windows(d), expected[d]);
  }
}

// The rows fix the precedence: Wine or forceddraw gives DirectDraw whatever else is set, then
// forcegdi beats forcedx9, and with no option the CRT technology comes first.
TEST(FirstTechnology, ScreenFromOptionsAndWine) {
  struct {
    int forceddraw, forcegdi, forcedx9, wine;
    int32_t expected;
  } cases[] = {
      {0, 0, 0, 0, SCREEN_CRT},   {0, 0, 1, 0, SCREEN_D3D9},  {0, 1, 0, 0, SCREEN_GDI},
      {0, 1, 1, 0, SCREEN_GDI},   {1, 1, 1, 0, SCREEN_DDRAW}, {1, 0, 0, 0, SCREEN_DDRAW},
      {0, 0, 0, 1, SCREEN_DDRAW}, {0, 1, 0, 1, SCREEN_DDRAW}, {0, 0, 1, 1, SCREEN_DDRAW},
  };
  for (const auto& c : cases) {
    app_t app = {};
    app.forceddraw = c.forceddraw;
    app.forcegdi = c.forcegdi;
    app.forcedx9 = c.forcedx9;
    EXPECT_EQ(screen_first_technology(&app, c.wine), c.expected)
        << c.forceddraw << c.forcegdi << c.forcedx9 << c.wine;
  }
}

// nosound wins over forcewmm when both are set.
TEST(FirstTechnology, SoundFromOptions) {
  struct {
    int nosound, forcewmm;
    int32_t expected;
  } cases[] = {{0, 0, SOUND_DSOUND}, {0, 1, SOUND_WAVEOUT}, {1, 0, SOUND_NONE}, {1, 1, SOUND_NONE}};
  for (const auto& c : cases) {
    app_t app = {};
    app.nosound = c.nosound;
    app.forcewmm = c.forcewmm;
    EXPECT_EQ(sound_first_technology(&app), c.expected);
  }
}

}  // namespace
