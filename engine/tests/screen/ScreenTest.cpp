/*
 * Drives a Screen against a fake platform screen and checks what arrives there: frame size,
 * pixels, modulation colour, border and window settings. The fixture installs the fake before a
 * test body runs; the body then talks to the Screen and reads the fake's getters to see what was
 * passed on. One test does without the fixture and pins down the results when there is no platform
 * screen.
 */
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "FakePlatform.h"
#include "FakeScreen.h"
#include "Platform.h"
#include "Screen.h"

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, platform first, so the fake exists when it is
  // handed to Platform. The fixture keeps only a plain pointer for the tests to look through and
  // does not delete it.
  ScreenTest() : fake(new FakeScreen()) { Platform::SetScreen(fake); }
  FakePlatform platform;
  FakeScreen* fake;
};

TEST_F(ScreenTest, ANewScreenPresentsABlackBackBuffer) {
  Screen screen(320, 200);
  screen.Present(0xFFFF);
  ASSERT_EQ(fake->GetPresentCount(), 1);
  EXPECT_EQ(fake->GetFrameWidth(), 320);
  EXPECT_EQ(fake->GetFrameHeight(), 200);
  EXPECT_EQ(fake->GetModulation(), 0xFFFF);
  EXPECT_EQ(fake->GetBorder(), 0);
  ASSERT_EQ(fake->GetFrame().size(), 320u * 200u);
  for (uint16_t pixel : fake->GetFrame()) {
    ASSERT_EQ(pixel, 0);
  }
}

TEST_F(ScreenTest, PresentHandsOverTheBackBufferWithItsColours) {
  Screen screen(4, 3);
  Bitmap* back = screen.GetBackBuffer();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetWidth(Transformation::None), 4);
  EXPECT_EQ(back->GetHeight(Transformation::None), 3);
  EXPECT_EQ(back->GetAlphaData(), nullptr);
  back->SetPixelColor(0, 0, 0xF800, Transformation::None);
  back->SetPixelColor(3, 2, 0x001F, Transformation::None);
  screen.SetBorderColour(0x07E0);
  EXPECT_EQ(screen.GetBorderColour(), 0x07E0);
  screen.Present(0x8410);
  EXPECT_EQ(fake->GetModulation(), 0x8410);
  EXPECT_EQ(fake->GetBorder(), 0x07E0);
  ASSERT_EQ(fake->GetFrame().size(), 12u);
  EXPECT_EQ(fake->GetFrame()[0], 0xF800);
  // Pixels lie row by row, four to a row, so (3, 2) is at 2 * 4 + 3 = 11. Index 5 is (1, 1), which
  // nothing has drawn.
  EXPECT_EQ(fake->GetFrame()[11], 0x001F);
  EXPECT_EQ(fake->GetFrame()[5], 0);
}

TEST_F(ScreenTest, WindowSettingsGoToThePlatformScreen) {
  Screen screen(320, 200);
  screen.SetWindowSize(800, 500);
  EXPECT_EQ(screen.GetWindowWidth(), 800);
  EXPECT_EQ(screen.GetWindowHeight(), 500);
  screen.FitWindowToBackBuffer();
  EXPECT_EQ(fake->GetWidth(), 320);
  EXPECT_EQ(fake->GetHeight(), 200);
  screen.SetFullscreen(true);
  EXPECT_TRUE(fake->GetFullscreen());
  EXPECT_TRUE(screen.GetFullscreen());
  screen.SetInterpolationMode(false);
  EXPECT_FALSE(fake->GetInterpolationMode());
  EXPECT_FALSE(screen.GetInterpolationMode());
  screen.SetInterpolationMode(true);
  EXPECT_TRUE(screen.GetInterpolationMode());
}

TEST(ScreenWithoutPlatform, EveryOperationIsHarmlessAndQueriesGiveNothing) {
  // Window calls made without a platform screen leave no trace: the getters answer 0 and false
  // even after a size and fullscreen were set.
  Platform::DestroyAll();
  Screen screen(320, 200);
  screen.Present(0xFFFF);
  screen.SetWindowSize(10, 10);
  screen.FitWindowToBackBuffer();
  screen.SetFullscreen(true);
  screen.SetInterpolationMode(true);
  EXPECT_EQ(screen.GetWindowWidth(), 0);
  EXPECT_EQ(screen.GetWindowHeight(), 0);
  EXPECT_FALSE(screen.GetFullscreen());
  EXPECT_FALSE(screen.GetInterpolationMode());
  EXPECT_NE(screen.GetBackBuffer(), nullptr);
}

TEST_F(ScreenTest, ANegativeSizeGivesAnEmptyBackBufferThatPresentsNothing) {
  Screen screen(-5, 10);
  EXPECT_EQ(screen.GetBackBuffer()->GetWidth(Transformation::None), 0);
  screen.Present(0xFFFF);
  EXPECT_EQ(fake->GetFrameWidth(), 0);
  EXPECT_TRUE(fake->GetFrame().empty());
}

}  // namespace
