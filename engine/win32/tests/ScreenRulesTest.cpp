// The screen manager's arithmetic: options, the first technology, the window placement,
// scaling and cursor mapping, the software enlargement and the frame counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform_Win32_ScreenRules.h"

namespace {

// Each row parses one command line and compares all six settings, so a word that wrongly touches
// another setting shows up too. A null line and an empty one must both give the defaults: full
// screen, nothing forced, monitor 0.
TEST(ScreenOptions, WordsAreMatchedWithoutRegardToCase) {
  struct Case {
    const char* commandLine;
    Platform_Win32_ScreenOptions expected;
  };
  // The last column is the monitor number. A sign straight after the word is read, so "-monitor-2"
  // gives -2, and a number too large for an int stops at 2147483647 instead of wrapping round.
  const Case cases[] = {
      {nullptr, {true, false, false, false, false, 0}},
      {"", {true, false, false, false, false, 0}},
      {"-window", {false, false, false, false, false, 0}},
      {"  -WINDOW   -ShowFps ", {false, true, false, false, false, 0}},
      {"-forcedx9 -forceddraw -forcegdi", {true, false, true, true, true, 0}},
      {"-monitor1", {true, false, false, false, false, 1}},
      {"-MONITOR12 -window", {false, false, false, false, false, 12}},
      // The number must be in the same word.
      {"-monitor 1", {true, false, false, false, false, 0}},
      {"-monitor", {true, false, false, false, false, 0}},
      {"-monitorx", {true, false, false, false, false, 0}},
      {"-monitor-2", {true, false, false, false, false, -2}},
      {"-monitor99999999999999999999", {true, false, false, false, false, 2147483647}},
      // Near misses and other programs' options are ignored.
      {"window -windows -forcegdi2 quickstart -nosound -forcewmm",
       {true, false, false, false, false, 0}},
  };
  for (const Case& c : cases) {
    const Platform_Win32_ScreenOptions o = Platform_Win32_ScreenRules::ParseOptions(c.commandLine);
    const char* name = c.commandLine ? c.commandLine : "(null)";
    EXPECT_EQ(o.fullscreen, c.expected.fullscreen) << name;
    EXPECT_EQ(o.showFps, c.expected.showFps) << name;
    EXPECT_EQ(o.forceDx9, c.expected.forceDx9) << name;
    EXPECT_EQ(o.forceDDraw, c.expected.forceDDraw) << name;
    EXPECT_EQ(o.forceGdi, c.expected.forceGdi) << name;
    EXPECT_EQ(o.monitor, c.expected.monitor) << name;
  }
}

// The rows fix which setting wins when several apply, so a change in the order of the checks
// inside ChooseFirstTechnology makes some row fail.
TEST(ScreenOptions, TheFirstTechnologyFollowsOptionsCrtModeAndWine) {
  struct Case {
    const char* commandLine;
    bool crtMode;
    bool isWine;
    int expected;
  };
  // Wine outranks both CRT mode and "-forcegdi", giving DirectDraw in each case. Without Wine,
  // "-forceddraw" beats "-forcegdi", "-forcegdi" beats "-forcedx9", and "-forcedx9" beats CRT
  // mode.
  const Case cases[] = {
      {"", false, false, kScreenTechnology_D3D9},
      {"", true, false, kScreenTechnology_D3D9_CRT},
      {"-forcedx9", true, false, kScreenTechnology_D3D9},
      {"", true, true, kScreenTechnology_DDraw},
      {"-forcegdi", false, true, kScreenTechnology_DDraw},
      {"-forceddraw -forcegdi", false, false, kScreenTechnology_DDraw},
      {"-forcegdi", true, false, kScreenTechnology_GDI},
      {"-forcegdi -forcedx9", true, false, kScreenTechnology_GDI},
      {"-forceddraw", true, false, kScreenTechnology_DDraw},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Platform_Win32_ScreenRules::ChooseFirstTechnology(
                  Platform_Win32_ScreenRules::ParseOptions(c.commandLine), c.crtMode, c.isWine),
              c.expected)
        << c.commandLine << " crt " << c.crtMode << " wine " << c.isWine;
  }
}

TEST(ScreenPlacement, TheWindowCoversTheMiddleFiveSixthsOfTheMonitor) {
  struct Case {
    Platform_Win32_ScreenRect monitor;
    Platform_Win32_WindowPlacement expected;
  };
  // The numbers fit a sixth rounded down and taken off, with half of that sixth as the margin. For
  // 800 the sixth is 133, so the width is 667 (800 * 5 / 6 would round to 666) and the margin 66.
  // The margin is added to the monitor's own left and top, which may be negative. At 5 by 5 the
  // sixth is 0 and the window fills the monitor.
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {160, 90, 1600, 900}},
      {{0, 0, 800, 600}, {66, 50, 667, 500}},
      {{1920, 0, 3200, 1024}, {1920 + 106, 85, 1067, 854}},
      {{-1280, -200, 0, 824}, {-1280 + 106, -200 + 85, 1067, 854}},
      {{0, 0, 5, 5}, {0, 0, 5, 5}},
  };
  for (const Case& c : cases) {
    const Platform_Win32_WindowPlacement p = Platform_Win32_ScreenRules::PlaceWindow(c.monitor);
    EXPECT_EQ(p.x, c.expected.x) << c.monitor.left << "," << c.monitor.right;
    EXPECT_EQ(p.y, c.expected.y) << c.monitor.left << "," << c.monitor.right;
    EXPECT_EQ(p.width, c.expected.width) << c.monitor.left << "," << c.monitor.right;
    EXPECT_EQ(p.height, c.expected.height) << c.monitor.left << "," << c.monitor.right;
  }
}

TEST(ScreenLayout, WholeNumberEnlargementIsCentredAndNeverLargerThanTheTarget) {
  struct Case {
    int W, H, w, h;
    Platform_Win32_WholeLayout expected;
  };
  // The scale is the smaller whole quotient of the two directions: 1600 / 320 is 5 and 900 / 200
  // is 4, so 4 is used, which draws 1280 by 800 and leaves margins of 160 and 50. An odd spare
  // pixel, as in 641 by 401, goes to the right and bottom. A frame cut in one direction is not
  // centred in the other: 400 by 100 keeps x at 0 although 80 columns are spare. Empty sizes still
  // give scale 1, not 0.
  const Case cases[] = {
      {1600, 900, 320, 200, {4, 160, 50, 320, 200, 1280, 800}},
      {500, 300, 320, 200, {1, 90, 50, 320, 200, 320, 200}},
      {320, 200, 320, 200, {1, 0, 0, 320, 200, 320, 200}},
      {1280, 1024, 320, 200, {4, 0, 112, 320, 200, 1280, 800}},
      {641, 401, 320, 200, {2, 0, 0, 320, 200, 640, 400}},
      // Larger than the target in one direction or both: the top-left part at (0, 0).
      {200, 120, 320, 200, {1, 0, 0, 200, 120, 200, 120}},
      {400, 100, 320, 200, {1, 0, 0, 320, 100, 320, 100}},
      {100, 400, 320, 200, {1, 0, 0, 100, 200, 100, 200}},
      {0, 0, 320, 200, {1, 0, 0, 0, 0, 0, 0}},
      {640, 400, 0, 200, {1, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Platform_Win32_WholeLayout l =
        Platform_Win32_ScreenRules::LayoutWhole(c.W, c.H, c.w, c.h);
    const std::string name = std::to_string(c.W) + "x" + std::to_string(c.H) + " " +
                             std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(l.scale, c.expected.scale) << name;
    EXPECT_EQ(l.x, c.expected.x) << name;
    EXPECT_EQ(l.y, c.expected.y) << name;
    EXPECT_EQ(l.sourceWidth, c.expected.sourceWidth) << name;
    EXPECT_EQ(l.sourceHeight, c.expected.sourceHeight) << name;
    EXPECT_EQ(l.drawWidth, c.expected.drawWidth) << name;
    EXPECT_EQ(l.drawHeight, c.expected.drawHeight) << name;
  }
}

TEST(ScreenLayout, CursorPositionsMapBackToFramePixels) {
  struct Case {
    bool smooth;
    int W, H, w, h;
    float x, y, expectedX, expectedY;
  };
  // The whole-number rows undo the layout's offset, then its scale: (164 - 160) / 4 is 1. The
  // smooth rows do the same with a fractional scale: 1024 by 768 gives 3.2, a picture 640 high and
  // a strip of 64 above it, so y 384 maps to (384 - 64) / 3.2 = 100.
  const Case cases[] = {
      {false, 1600, 900, 320, 200, 160, 50, 0, 0},
      {false, 1600, 900, 320, 200, 164, 54, 1, 1},
      {false, 500, 300, 320, 200, 90, 50, 0, 0},
      {false, 200, 120, 320, 200, 50, 60, 50, 60},  // cut frame: no offset, no scale
      {true, 1920, 1080, 320, 200, 96, 0, 0, 0},
      {true, 1024, 768, 320, 200, 0, 64, 0, 0},
      {true, 1024, 768, 320, 200, 512, 384, 160, 100},
      // A frame of no size leaves the position as it was.
      {false, 640, 400, 0, 0, 7, 8, 7, 8},
      {true, 640, 400, 0, 0, 7, 8, 7, 8},
  };
  for (const Case& c : cases) {
    // The transforms write their result through the pointers, so they get copies of the table's
    // values.
    float x = c.x, y = c.y;
    if (c.smooth) {
      Platform_Win32_ScreenRules::TransformSmooth(c.W, c.H, c.w, c.h, &x, &y);
    } else {
      Platform_Win32_ScreenRules::TransformWhole(c.W, c.H, c.w, c.h, &x, &y);
    }
    EXPECT_NEAR(x, c.expectedX, 1e-4) << c.smooth << " " << c.W << "x" << c.H << " " << c.x;
    EXPECT_NEAR(y, c.expectedY, 1e-4) << c.smooth << " " << c.W << "x" << c.H << " " << c.y;
  }
  // The smooth scale is the smaller of the two ratios: 1024 / 320 is 3.2 against 768 / 200 = 3.84,
  // while 1080 / 200 = 5.4 wins over 1920 / 320 = 6.
  EXPECT_FLOAT_EQ(Platform_Win32_ScreenRules::SmoothScale(1024, 768, 320, 200), 3.2f);
  EXPECT_FLOAT_EQ(Platform_Win32_ScreenRules::SmoothScale(1920, 1080, 320, 200), 5.4f);
}

TEST(ScreenPixels, EnlargingRepeatsEachPixelAndModulates) {
  // 2 x 2 frame in a source of row stride 3 (the third column must not show).
  const uint16_t source[] = {0xF800, 0x07E0, 0x1111, 0x001F, 0xFFFF, 0x2222};
  struct Case {
    uint16_t modulate;
    uint16_t expected[4];
  };
  // Full white has to leave colours untouched. Put through the formula it would darken them, since
  // (31 * 31) >> 5 is 30. For half grey, white becomes 15, 31 and 15 in its three channels, which
  // packs to 0x7BEF.
  const Case cases[] = {
      {0xFFFF, {0xF800, 0x07E0, 0x001F, 0xFFFF}},
      {0x0000, {0, 0, 0, 0}},
      // Half grey: each channel halved as (c * m) >> bits.
      {0x8410, {0x7800, 0x03E0, 0x000F, 0x7BEF}},
  };
  for (const Case& c : cases) {
    // The filler value marks the seventh column, which lies outside the picture and must keep it
    // in every row.
    std::vector<uint16_t> target(7 * 6, 0xABCD);  // stride 7, 3x enlargement is 6 wide
    Platform_Win32_ScreenRules::Enlarge16(source, 3, 2, 2, 3, c.modulate, target.data(), 7);
    for (int y = 0; y < 6; y++) {
      for (int x = 0; x < 7; x++) {
        // Dividing by 3 finds the source pixel: x 4, y 5 gives 1 * 2 + 1, the fourth colour.
        const uint16_t expected = x < 6 ? c.expected[(y / 3) * 2 + x / 3] : 0xABCD;
        EXPECT_EQ(target[y * 7 + x], expected) << c.modulate << " at " << x << "," << y;
      }
    }
    // At scale 1 the target matches the frame pixel for pixel, so this checks modulation and
    // widening without enlargement.
    std::vector<uint32_t> wide(2 * 2, 0);
    Platform_Win32_ScreenRules::Enlarge32(source, 3, 2, 2, 1, c.modulate, wide.data(), 2);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(wide[i], Platform_Win32_ScreenRules::WidenColour(c.expected[i])) << i;
    }
  }
  // Channels are shifted up with zeros below, so a full one ends at 0xF8 or 0xFC, not 0xFF.
  EXPECT_EQ(Platform_Win32_ScreenRules::WidenColour(0xFFFF), 0x00F8FCF8u);
  EXPECT_EQ(Platform_Win32_ScreenRules::WidenColour(0xF800), 0x00F80000u);
  EXPECT_EQ(Platform_Win32_ScreenRules::WidenColour(0x07E0), 0x0000FC00u);
  EXPECT_EQ(Platform_Win32_ScreenRules::WidenColour(0x001F), 0x000000F8u);
}

TEST(ScreenFrameCounter, ShowsZeroInTheFirstSecondThenEachWholeSecondsCount) {
  // 64 frames a second, at times exact in binary.
  Platform_Win32_FrameCounter counter;
  for (int frame = 0; frame < 200; frame++) {
    // The frame that completes a second is counted in it before the number is shown. Frame 64, at
    // 1.0 s, therefore shows 65 (frames 0 to 64), and frame 128 shows 64 (frames 65 to 128).
    const int shown = counter.Count(frame / 64.0);
    // The first second also counts the frame at time 0.
    const int expected = frame < 64 ? 0 : frame < 128 ? 65 : 64;
    ASSERT_EQ(shown, expected) << frame;
  }
  // A long pause: the next frame shows the frames of the last completed second only.
  Platform_Win32_FrameCounter slow;
  slow.Count(0);
  EXPECT_EQ(slow.Count(2.5), 2);
  // Showing 1 already at 2.75 means the counter moves its mark on by one second per call and does
  // not jump to the time of the late frame. With a jump to 2.5 this frame would still show 2.
  EXPECT_EQ(slow.Count(2.75), 1);
}

}  // namespace
