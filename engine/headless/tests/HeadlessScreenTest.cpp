/*
 * Checks what the headless screen records when the engine presents a picture, and how window,
 * display and frame sizes relate. Some tests run the whole engine loop, where a frame passes from
 * the back buffer through the engine's screen to the platform's, which keeps it with its time,
 * border and modulation colour. Others call the platform's Present directly with tiny pictures, to
 * reach limits and refusals the loop would not produce. The loop presents before its OS update, so
 * the first frame kept has the number 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "HeadlessLoop.h"
#include "HeadlessTestSupport.h"
#include "PixelColor.h"
#include "stb_image.h"

namespace {

// A back buffer with something on every row: colour bars over a gradient.
void DrawTestPicture(Bitmap* bitmap) {
  const int width = bitmap->GetDataWidth();
  const int height = bitmap->GetDataHeight();
  uint16_t* pixels = bitmap->GetColorData();
  const uint16_t bars[] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0x07FF, 0xF81F, 0x0000};
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      // Multiplying before dividing spreads the eight bars evenly: at 320 wide each takes 40
      // pixels, so x = 50 gives 400 / 320 = 1, the second bar.
      uint16_t colour = bars[x * 8 / width];
      if (y >= height / 2) {
        // The level runs from 0 to 31, as red and blue have 5 bits; green has 6, so it gets twice
        // the level. At x = 319 of 320 the level is 31 and green 62.
        const uint16_t level = static_cast<uint16_t>(x * 32 / width);
        colour = static_cast<uint16_t>(level << 11 | (level * 2) << 5 | level);
      }
      pixels[y * width + x] = colour;
    }
  }
}

TEST(HeadlessScreenTest, EachPresentKeepsTheBackBufferWithItsColoursAndWhen) {
  HeadlessLoop loop;
  DrawTestPicture(loop.screen.GetBackBuffer());
  loop.screen.SetBorderColour(0x1234);
  loop.Frame(0xFFFF);
  loop.Frame(0x8410);  // the middle of a fade
  Platform_Headless_Screen* screen = loop.platform.screen;
  ASSERT_EQ(screen->GetPresentCount(), 2);
  const Platform_Headless_Frame* frame = screen->GetLastFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->presentIndex, 1);
  EXPECT_EQ(frame->frame, 1);  // one OS update before it
  // The first frame is shown at 0.016 s, and the one update between the two presents adds 1/60 s,
  // about 0.0327 s together.
  EXPECT_NEAR(frame->time, 0.016 + 1 / 60.0, 1e-9);
  EXPECT_EQ(frame->width, 320);
  EXPECT_EQ(frame->height, 200);
  EXPECT_EQ(frame->modulation, 0x8410);
  EXPECT_EQ(frame->border, 0x1234);
  const uint16_t* backBuffer = loop.screen.GetBackBuffer()->GetColorData();
  // The kept pixels are the unmodulated ones; the modulation is stored beside them and applied
  // only when shown pixels are asked for.
  EXPECT_EQ(frame->pixels, std::vector<uint16_t>(backBuffer, backBuffer + 320 * 200));
  // Shown as a real screen shows it: multiplied by the modulation colour.
  EXPECT_EQ(frame->GetShownPixel(0, 0), ModulateColor(0xFFFF, 0x8410));
  // Column 50 lies in the second bar, so a modulated colour other than white is checked too.
  EXPECT_EQ(frame->GetShownPixel(50, 0), ModulateColor(0xF800, 0x8410));
  // Columns run from 0 to 319, so this one is just outside and reads as black instead of the next
  // row's first pixel.
  EXPECT_EQ(frame->GetShownPixel(320, 0), 0);
  const Platform_Headless_Frame* first = screen->FindFrame(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetShownPixels(), first->pixels);  // 0xFFFF leaves it unchanged
}

TEST(HeadlessScreenTest, OnlyTheLatestFramesStayKeptButTheHookSeesEvery) {
  std::vector<uint16_t> picture(4 * 3);
  struct Case {
    int limit;
    std::vector<int> kept;
  };
  // Ten presents are made in each case. A limit of 3 leaves the last three, 0 leaves none although
  // the hook still gets each frame, and 20 is never reached, so all ten stay.
  const Case cases[] = {{3, {7, 8, 9}}, {1, {9}}, {0, {}}, {20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.limit);
    HeadlessPlatform fresh;
    fresh.screen->SetKeptFrameLimit(test.limit);
    std::vector<uint16_t> seenFirstPixels;
    fresh.screen->SetPresentHook(
        [&](const Platform_Headless_Frame& frame) { seenFirstPixels.push_back(frame.pixels[0]); });
    for (int i = 0; i < 10; i++) {
      // The first pixel carries the number of the present. As the same array is reused for each
      // one, the kept frames can only show different numbers if each holds its own copy.
      picture[0] = static_cast<uint16_t>(i);
      EXPECT_TRUE(fresh.screen->Present(picture.data(), 4, 3, 0xFFFF, 0));
    }
    std::vector<int> kept;
    for (const Platform_Headless_Frame& frame : fresh.screen->GetKeptFrames()) {
      kept.push_back(frame.presentIndex);
      EXPECT_EQ(frame.pixels[0], frame.presentIndex);
    }
    EXPECT_EQ(kept, test.kept);
    EXPECT_EQ(seenFirstPixels, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
}

TEST(HeadlessScreenTest, PresentsItCannotShowAreRefused) {
  HeadlessPlatform platform;
  Platform_Headless_Screen* screen = platform.screen;
  uint16_t pixels16[4] = {};
  uint32_t pixels32[4] = {};
  // The cast picks the 16-bit overload, since a bare null pointer would fit both.
  EXPECT_FALSE(screen->Present(static_cast<uint16_t*>(nullptr), 2, 2, 0xFFFF, 0));
  EXPECT_FALSE(screen->Present(pixels16, 0, 2, 0xFFFF, 0));
  EXPECT_FALSE(screen->Present(pixels16, 2, -1, 0xFFFF, 0));
  // The array has only four pixels, so the width has to be refused before anything is read from
  // it.
  EXPECT_FALSE(screen->Present(pixels16, 20000, 1, 0xFFFF, 0));
  // The sizes and the pointer are good here; the 32-bit format alone is the reason for the
  // refusal.
  EXPECT_FALSE(screen->Present(pixels32, 2, 2, 0xFFFFFFFF, 0));
  // A refused present leaves no trace: it is not counted and no frame is kept.
  EXPECT_EQ(screen->GetPresentCount(), 0);
  EXPECT_EQ(screen->GetLastFrame(), nullptr);
}

TEST(HeadlessScreenTest, PngHoldsTheFrameAsShownOrRaw) {
  ScratchFolder folder;
  HeadlessLoop loop;
  DrawTestPicture(loop.screen.GetBackBuffer());
  loop.Frame(0x8410);
  const Platform_Headless_Frame* frame = loop.platform.screen->GetLastFrame();
  ASSERT_TRUE(frame);
  for (bool modulated : {true, false}) {
    SCOPED_TRACE(modulated);
    const std::string path = folder.PathOf(modulated ? "shown.png" : "raw.png");
    ASSERT_TRUE(Platform_Headless_Screen::WritePng(*frame, path.c_str(), modulated));
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, so the offsets below can
    // count on 3 bytes a pixel.
    unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(rgb);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);
    int mismatches = 0;
    for (int y = 0; y < height; y++) {
      for (int x = 0; x < width; x++) {
        const uint16_t colour =
            modulated ? frame->GetShownPixel(x, y) : frame->pixels[y * width + x];
        const unsigned char* got = rgb + (y * width + x) * 3;
        // The 5 and 6-bit channels are shifted up to 8 bits with zeros below, not stretched to the
        // full range: 31 becomes 248 and 63 becomes 252, so white in the raw file is 248, 252,
        // 248.
        if (got[0] != ((colour >> 11) & 31) << 3 || got[1] != ((colour >> 5) & 63) << 2 ||
            got[2] != (colour & 31) << 3) {
          // Mismatches are counted and checked once, as a wrong conversion would otherwise report
          // up to 64000 failures.
          mismatches++;
        }
      }
    }
    stbi_image_free(rgb);
    EXPECT_EQ(mismatches, 0);
  }
  // White at half modulation: each channel halved, rounded down.
  EXPECT_EQ(frame->GetShownPixel(0, 0), 0x7BEF);
  // Missing parent folders are not made; the write just reports failure.
  EXPECT_FALSE(Platform_Headless_Screen::WritePng(
      *frame, folder.PathOf("no/such/folder.png").c_str(), true));
}

TEST(HeadlessScreenTest, FullScreenChangesAreRecordedAndTheSizesFollow) {
  HeadlessLoop loop;
  Platform_Headless_Screen* screen = loop.platform.screen;
  EXPECT_FALSE(loop.screen.GetFullscreen());
  EXPECT_EQ(loop.screen.GetWindowWidth(), 320);
  // The window size is set before going full screen, so that its return afterwards can be told
  // from the default of 320.
  loop.screen.SetWindowSize(960, 600);
  loop.Frame();
  loop.screen.SetFullscreen(true);
  loop.screen.SetFullscreen(true);  // no change
  // In full screen the sizes are those of the display, 640 x 480, whatever the window had.
  EXPECT_EQ(loop.screen.GetWindowWidth(), 640);
  EXPECT_EQ(loop.screen.GetWindowHeight(), 480);
  loop.Frame();
  loop.screen.SetFullscreen(false);
  EXPECT_EQ(loop.screen.GetWindowWidth(), 960);
  // Three calls give two records, since the repeated one changed nothing.
  ASSERT_EQ(screen->GetModeChanges().size(), 2u);
  // Each change carries the number of OS updates done before it: one frame ran before the first
  // change and two before the second.
  EXPECT_EQ(screen->GetModeChanges()[0].frame, 1);
  EXPECT_TRUE(screen->GetModeChanges()[0].fullscreen);
  EXPECT_EQ(screen->GetModeChanges()[1].frame, 2);
  EXPECT_FALSE(screen->GetModeChanges()[1].fullscreen);
}

TEST(HeadlessScreenTest, CursorPositionsAreMappedBackIntoTheFrame) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight;
    bool fullscreen, smooth;
    float x, y;            // window client position
    float frameX, frameY;  // in the 320 x 200 frame
  };
  // Without smoothing the frame is enlarged by the largest whole factor that fits and centred. In
  // a 700 x 420 window that is 2, a picture of 640 x 400 with margins of 30 and 10, so window
  // position (70, 60) maps to (70 - 30) / 2 = 20 and (60 - 10) / 2 = 25. Smoothing allows
  // fractions: 480 x 400 gives 1.5, a height of 300 and 50 rows above.
  const Case cases[] = {
      {"same size", 320, 200, false, false, 10, 20, 10, 20},
      {"whole scale 3", 960, 600, false, false, 30, 60, 10, 20},
      {"whole scale 2, centred", 700, 420, false, false, 30 + 40, 10 + 50, 20, 25},
      {"display 640 x 480: scale 2, 40 rows above", 320, 200, true, false, 0, 40, 0, 0},
      {"smooth 1.5", 480, 300, false, true, 15, 30, 10, 20},
      {"smooth, letterboxed", 480, 400, false, true, 0, 50, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HeadlessLoop loop;
    loop.screen.SetWindowSize(test.windowWidth, test.windowHeight);
    loop.screen.SetFullscreen(test.fullscreen);
    loop.screen.SetInterpolationMode(test.smooth);
    loop.platform.GetMouse()->MoveTo(test.x, test.y);
    loop.Frame();  // presents, so the screen knows the frame's size
    loop.Frame();  // Input maps the mouse through the screen
    EXPECT_FLOAT_EQ(loop.input.GetMouseX(), test.frameX);
    EXPECT_FLOAT_EQ(loop.input.GetMouseY(), test.frameY);
  }
}

}  // namespace
