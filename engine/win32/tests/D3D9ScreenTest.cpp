// The Direct3D 9 screen technologies through the screen manager over a real window: the plain
// quad (whole-number and smooth scaling, the frame of latency, 32-bit frames, the textures),
// the CRT picture as the default choice, and the fall-back without d3d9.dll. The display is
// read back through GDI from the desktop (Direct3D's own front-buffer read gives an empty
// picture in a window).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform.h"
#include "Platform_Win32_OS.h"
#include "Platform_Win32_Screen.h"
#include "Platform_Win32_Screen_D3D9.h"
#include "Platform_Win32_Screen_D3D9_CRT.h"
#include "ScreenCapture.h"

namespace {

class RecordingOS : public Platform_Win32_OS {
 public:
  RecordingOS() : Platform_Win32_OS("", GetModuleHandleA(nullptr)) {}
  const char* GetCommandLine() override { return commandLine.c_str(); }
  void OutputDebugText(const char* format, ...) override {
    char text[4096];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    texts.push_back(text);
    Platform_Win32_OS::OutputDebugText("%s", text);
  }
  bool Heard(const std::string& text) const {
    for (const std::string& t : texts) {
      if (t == text) return true;
    }
    return false;
  }
  std::string commandLine;
  std::vector<std::string> texts;
};

RecordingOS* g_os = nullptr;

const int kFrameWidth = 320;
const int kFrameHeight = 200;
const uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;
const uint16_t kYellow = 0xFFE0;

// Quadrants red, green, blue and white, the top-left pixel yellow.
std::vector<uint16_t> TestFrame() {
  std::vector<uint16_t> frame(kFrameWidth * kFrameHeight);
  for (int y = 0; y < kFrameHeight; y++) {
    for (int x = 0; x < kFrameWidth; x++) {
      const bool right = x >= kFrameWidth / 2, bottom = y >= kFrameHeight / 2;
      frame[y * kFrameWidth + x] = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
    }
  }
  frame[0] = kYellow;
  return frame;
}

// The same picture as X8R8G8B8.
std::vector<uint32_t> TestFrame32() {
  std::vector<uint16_t> frame = TestFrame();
  std::vector<uint32_t> wide(frame.size());
  for (size_t i = 0; i < frame.size(); i++) {
    const uint32_t c = frame[i];
    wide[i] = 0xFF000000u | (((c >> 11) * 255 / 31) << 16) | ((((c >> 5) & 63) * 255 / 63) << 8) |
              ((c & 31) * 255 / 31);
  }
  return wide;
}

class D3D9ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = g_os->GetWindowHandle();
    g_os->texts.clear();
    frame = TestFrame();
  }
  void TearDown() override {
    delete screen;
    screen = nullptr;
    Pump();
  }
  void Make(const char* commandLine) {
    g_os->commandLine = commandLine;
    screen = new Platform_Win32_Screen(g_os);
  }
  void Pump() {
    for (int i = 0; i < 3; i++) {
      g_os->PumpMessages();
      Sleep(15);
    }
  }
  bool PresentOnce(uint16_t modulate = 0xFFFF, uint16_t border = 0) {
    return PresentFrame(frame, modulate, border);
  }
  bool PresentFrame(const std::vector<uint16_t>& picture, uint16_t modulate, uint16_t border) {
    lastModulate = modulate;
    lastBorder = border;
    std::vector<uint16_t> copy = picture;
    const bool shown = screen->Present(copy.data(), kFrameWidth, kFrameHeight, modulate, border);
    Pump();
    return shown;
  }
  // Presents that hand the frame over: the technology draws the frame one present late.
  bool Present(uint16_t modulate = 0xFFFF, uint16_t border = 0) {
    bool shown = true;
    for (int i = 0; i < 4; i++) shown = PresentOnce(modulate, border) && shown;
    return shown;
  }
  // The display once `shown` holds for it, presenting the frame again as the last present
  // did while it does not (the display may lag well behind the presents).
  template <class Condition>
  Capture ShownWhen(Condition shown) {
    return CaptureWhen(window, shown, [this] { PresentOnce(lastModulate, lastBorder); });
  }
  // The same until the client pixel (x, y) shows `colour`.
  Capture Shown(int x, int y, uint16_t colour) {
    return CaptureShowing(window, x, y, colour, [this] { PresentOnce(lastModulate, lastBorder); });
  }
  // The display, without presenting again, once the client pixel (x, y) shows `colour`.
  Capture Settled(int x, int y, uint16_t colour) {
    return CaptureShowing(window, x, y, colour, [this] { g_os->PumpMessages(); });
  }
  void ExpectColour(const Capture& shot, int x, int y, uint16_t colour) {
    EXPECT_TRUE(Near(shot.At(x, y), Expected(colour)))
        << "at " << x << "," << y << " shows " << shot.At(x, y) << ", expected "
        << Expected(colour);
  }
  // The frame pixel (fx, fy) enlarged by scale at (x, y): the middle of its block.
  void ExpectFramePixel(const Capture& shot, float x, float y, float scale, int fx, int fy,
                        uint16_t modulate = 0xFFFF) {
    uint16_t colour = frame[fy * kFrameWidth + fx];
    if (modulate != 0xFFFF) {
      const uint32_t r = ((colour >> 11) * (modulate >> 11)) / 31;
      const uint32_t g = (((colour >> 5) & 63) * ((modulate >> 5) & 63)) / 63;
      const uint32_t b = ((colour & 31) * (modulate & 31)) / 31;
      colour = uint16_t((r << 11) | (g << 5) | b);
    }
    ExpectColour(shot, int(x + (fx + 0.5f) * scale), int(y + (fy + 0.5f) * scale), colour);
  }
  void ExpectQuadrants(const Capture& shot, float x, float y, float scale,
                       uint16_t modulate = 0xFFFF) {
    ExpectFramePixel(shot, x, y, scale, 80, 50, modulate);
    ExpectFramePixel(shot, x, y, scale, 240, 50, modulate);
    ExpectFramePixel(shot, x, y, scale, 80, 150, modulate);
    ExpectFramePixel(shot, x, y, scale, 240, 150, modulate);
  }

  HWND window = nullptr;
  Platform_Win32_Screen* screen = nullptr;
  std::vector<uint16_t> frame;
  uint16_t lastModulate = 0xFFFF, lastBorder = 0;
};

TEST_F(D3D9ScreenTest, WholeNumberScalingShowsTheFrameOnePresentLate) {
  Make("-window -forcedx9");
  screen->SetInterpolationMode(false);
  screen->SetSize(700, 420);
  // Each present fills the border colour and draws the frame handed over by the present
  // before; the first two draw no frame. The border colour of each present tells which
  // present the display shows: the display is read until it shows that present's border,
  // without presenting again, and the frame area must then show what that present drew.
  // Presents 1 and 2 hand over white frames, present 3 the test frame, present 4 white
  // again: the test frame shows with present 4's border, never with present 3's.
  const std::vector<uint16_t> white(frame.size(), kWhite);
  ASSERT_TRUE(PresentFrame(white, 0xFFFF, kBlue));
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_D3D9) << "fell back";
  EXPECT_TRUE(
      g_os->Heard("Creating Platform_Win32_Screen_D3D9...\n\tfullscreen:0\n\tscreenWidth:700\n"
                  "\tscreenHeight:420\n\tinterpolationMode:0\n"));
  EXPECT_TRUE(g_os->Heard("...Platform_Win32_Screen_D3D9 created\n"));
  {
    SCOPED_TRACE("present 1");
    Capture shot = Settled(5, 5, kBlue);
    ExpectColour(shot, 5, 5, kBlue);
    ExpectColour(shot, 200, 100, kBlue);
    ExpectColour(shot, 500, 300, kBlue);
  }
  ASSERT_TRUE(PresentFrame(white, 0xFFFF, kGreen));
  {
    SCOPED_TRACE("present 2");
    Capture shot = Settled(5, 5, kGreen);
    ExpectColour(shot, 5, 5, kGreen);
    ExpectColour(shot, 200, 100, kGreen);
    ExpectColour(shot, 500, 300, kGreen);
  }
  ASSERT_TRUE(PresentFrame(frame, 0xFFFF, kBlue));
  {
    SCOPED_TRACE("present 3");
    Capture shot = Settled(5, 5, kBlue);
    ExpectColour(shot, 5, 5, kBlue);
    ExpectColour(shot, 200, 100, kWhite);  // present 2's frame
    ExpectColour(shot, 500, 300, kWhite);
  }
  ASSERT_TRUE(PresentFrame(white, 0xFFFF, kGreen));
  Capture shot = Settled(5, 5, kGreen);
  ExpectColour(shot, 5, 5, kGreen);
  ExpectFramePixel(shot, 30, 10, 2, 0, 0);  // the yellow corner, hard-edged
  ExpectFramePixel(shot, 30, 10, 2, 1, 1);
  ExpectQuadrants(shot, 30, 10, 2);
  ExpectColour(shot, 29, 200, kGreen);
  ExpectColour(shot, 350, 415, kGreen);
  auto* technology = static_cast<Platform_Win32_Screen_D3D9*>(screen->GetTechnology());
  EXPECT_EQ(technology->GetTextureWidth(), 512);
  EXPECT_EQ(technology->GetTextureHeight(), 256);
  float x = 30, y = 10;
  screen->TransformCursorCoordinates(&x, &y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
}

TEST_F(D3D9ScreenTest, SmoothScalingFillsTheWindowAndModulatesOnTheCard) {
  Make("-window -forcedx9");
  screen->SetSize(640, 480);  // 2.0 times: 640 x 400 at y = 40
  ASSERT_TRUE(Present(0xFFFF, kGreen));
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_D3D9) << "fell back";
  Capture shot = Shown(481, 341, kWhite);  // the white quadrant
  ExpectQuadrants(shot, 0, 40, 2);
  ExpectColour(shot, 320, 20, kGreen);
  ExpectColour(shot, 320, 460, kGreen);
  float x = 0, y = 40;
  screen->TransformCursorCoordinates(&x, &y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  ASSERT_TRUE(Present(0x8410, kGreen));
  ExpectQuadrants(Shown(481, 341, 0x8410), 0, 40, 2, 0x8410);  // white modulated
  // Turned off and on again: the filters follow.
  screen->SetInterpolationMode(false);
  ASSERT_TRUE(Present(0xFFFF, kGreen));
  ExpectQuadrants(Shown(481, 341, kWhite), 0, 40, 2);
}

TEST_F(D3D9ScreenTest, ThirtyTwoBitFramesAreDrawnToo) {
  Make("-window -forcedx9");
  screen->SetInterpolationMode(false);
  screen->SetSize(320, 200);
  std::vector<uint32_t> wide = TestFrame32();
  auto present = [&] {
    std::vector<uint32_t> copy = wide;
    EXPECT_TRUE(screen->Present(copy.data(), kFrameWidth, kFrameHeight, 0xFFFFFFFFu, 0xFF0000FFu));
    Pump();
  };
  for (int i = 0; i < 4; i++) present();
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_D3D9);
  Capture shot = CaptureShowing(window, 240, 150, kWhite, present);
  ExpectQuadrants(shot, 0, 0, 1);
  ExpectFramePixel(shot, 0, 0, 1, 0, 0);
}

TEST_F(D3D9ScreenTest, ALargerFrameMakesLargerTextures) {
  Make("-window -forcedx9");
  screen->SetInterpolationMode(false);
  screen->SetSize(320, 200);
  ASSERT_TRUE(Present());
  auto* technology = static_cast<Platform_Win32_Screen_D3D9*>(screen->GetTechnology());
  ASSERT_NE(technology, nullptr);
  std::vector<uint16_t> big(600 * 300, kRed);
  ASSERT_TRUE(screen->Present(big.data(), 600, 300, 0xFFFF, 0));
  EXPECT_EQ(technology->GetTextureWidth(), 1024);
  EXPECT_EQ(technology->GetTextureHeight(), 512);
  // Larger than the window: its top-left part at whole scale 1.
  ASSERT_TRUE(screen->Present(big.data(), 600, 300, 0xFFFF, 0));
  ASSERT_TRUE(screen->Present(big.data(), 600, 300, 0xFFFF, 0));
  Pump();
  ExpectColour(CaptureShowing(window, 160, 100, kRed,
                              [&] {
                                std::vector<uint16_t> copy = big;
                                screen->Present(copy.data(), 600, 300, 0xFFFF, 0);
                                Pump();
                              }),
               160, 100, kRed);
}

TEST_F(D3D9ScreenTest, TextureSizesArePowersOfTwoFromEight) {
  const struct {
    int size, texture;
  } cases[] = {{0, 8}, {1, 8}, {8, 8}, {9, 16}, {200, 256}, {320, 512}, {512, 512}, {513, 1024}};
  for (const auto& c : cases) {
    EXPECT_EQ(Platform_Win32_Screen_D3D9::TextureSize(c.size), c.texture) << c.size;
  }
}

// Run with WINEDLLOVERRIDES="d3d9=d" and OSTRAVEL_EXPECT_NO_D3D9=1.
TEST_F(D3D9ScreenTest, WithoutDirect3DTheScreenFallsBackOnDirectDraw) {
  if (!std::getenv("OSTRAVEL_EXPECT_NO_D3D9")) {
    GTEST_SKIP() << "needs d3d9.dll disabled";
  }
  Make("-window");
  screen->SetCRTMode(true);
  screen->SetSize(320, 200);
  ASSERT_TRUE(Present());
  EXPECT_TRUE(g_os->Heard("Couldn't find d3d9.dll\n"));
  EXPECT_TRUE(g_os->Heard("Method failed for technology 0, falling back on technology 1\n"));
  EXPECT_TRUE(g_os->Heard("Method failed for technology 1, falling back on technology 2\n"));
  EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_DDraw);
}

TEST_F(D3D9ScreenTest, CrtModeIsTheDefaultChoiceAndShowsACurvedGlowingPicture) {
  g_crtCursorOff = 1;
  Make("-window");
  screen->SetCRTMode(true);
  screen->SetSize(800, 600);
  ASSERT_TRUE(Present());
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_D3D9_CRT) << "fell back";
  EXPECT_TRUE(
      g_os->Heard("Creating Platform_Win32_Screen_D3D9_CRT...\n\tfullscreen:0\n\tscreenWidth:800\n"
                  "\tscreenHeight:600\n\tinterpolationMode:1\n"));
  EXPECT_TRUE(g_os->Heard("...Platform_Win32_Screen_D3D9_CRT created\n"));
  auto* crt = static_cast<Platform_Win32_Screen_D3D9_CRT*>(screen->GetTechnology());
  EXPECT_TRUE(crt->HasBezel());
  EXPECT_NEAR(crt->GetPhase(), 4 * 0.025f, 1e-5f);
  // Presents until the display shows the red quadrant glowing.
  Capture shot = ShownWhen([](const Capture& s) {
    const Rgb c = s.At(233, 229);
    return c.r > 100 && c.r > c.g + 40 && c.r > c.b + 40;
  });
  // The region (384 x 288, the frame at (32, 44)) fills 800 x 600 at 2.083 times; the middle
  // of each quadrant shows its colour, glowing.
  const struct {
    int x, y;
    int r, g, b;  // 1 where the channel leads, 0 where it is dim
  } quadrants[] = {{233, 229, 1, 0, 0}, {567, 229, 0, 1, 0}, {233, 437, 0, 0, 1}};
  for (const auto& q : quadrants) {
    const Rgb c = shot.At(q.x, q.y);
    const int lead = q.r ? c.r : (q.g ? c.g : c.b);
    const int other =
        q.r ? (c.g > c.b ? c.g : c.b) : (q.g ? (c.r > c.b ? c.r : c.b) : (c.r > c.g ? c.r : c.g));
    EXPECT_GT(lead, 100) << q.x << "," << q.y << " shows " << c;
    EXPECT_GT(lead, other + 40) << q.x << "," << q.y << " shows " << c;
  }
  const Rgb white = shot.At(567, 437);
  EXPECT_GT(white.r + white.g + white.b, 450) << white;
  // Black around the picture and under the bezel's corners.
  const Rgb corner = shot.At(4, 4);
  EXPECT_LT(corner.r + corner.g + corner.b, 120) << corner;
  // Curved: along the top edge of the frame the picture reaches higher in the middle than
  // near the sides. First lit row from the top in a column:
  auto firstLit = [&](int column) {
    for (int row = 0; row < shot.height; row++) {
      const Rgb c = shot.At(column, row);
      if (c.r > 60) return row;
    }
    return shot.height;
  };
  EXPECT_LT(firstLit(250), firstLit(100));
  g_crtCursorOff = 0;
}

TEST_F(D3D9ScreenTest, CrtRefusesThirtyTwoBitFramesSoPlainDirect3DTakesOver) {
  Make("-window");
  screen->SetCRTMode(true);
  screen->SetSize(320, 200);
  ASSERT_TRUE(PresentOnce());
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_D3D9_CRT);
  std::vector<uint32_t> wide = TestFrame32();
  EXPECT_TRUE(screen->Present(wide.data(), kFrameWidth, kFrameHeight, 0xFFFFFFFFu, 0));
  EXPECT_TRUE(g_os->Heard("Method failed for technology 0, falling back on technology 1\n"));
  EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_D3D9);
  EXPECT_TRUE(g_os->Heard("Destroying Platform_Win32_Screen_D3D9_CRT...\n"));
  EXPECT_TRUE(g_os->Heard("... Platform_Win32_Screen_D3D9_CRT destroyed\n"));
}

// A present of no frame, or of one without pixels, draws nothing and succeeds: the screen
// keeps its technology.
TEST_F(D3D9ScreenTest, EmptyFramesDrawNothingAndKeepTheTechnology) {
  struct Case {
    const char* options;
    bool crt;
    int technology;
  } cases[] = {{"-window -forcedx9", false, kScreenTechnology_D3D9},
               {"-window", true, kScreenTechnology_D3D9_CRT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    delete screen;
    screen = nullptr;
    g_os->texts.clear();
    Make(c.options);
    screen->SetCRTMode(c.crt);
    screen->SetSize(320, 200);
    ASSERT_TRUE(PresentOnce());
    ASSERT_EQ(screen->GetTechnologyNumber(), c.technology);
    std::vector<uint16_t> copy = frame;
    EXPECT_TRUE(screen->Present(static_cast<uint16_t*>(nullptr), kFrameWidth, kFrameHeight,
                                uint16_t(0xFFFF), uint16_t(0)));
    EXPECT_TRUE(screen->Present(copy.data(), 0, kFrameHeight, uint16_t(0xFFFF), uint16_t(0)));
    EXPECT_TRUE(screen->Present(copy.data(), kFrameWidth, -1, uint16_t(0xFFFF), uint16_t(0)));
    if (!c.crt) {
      EXPECT_TRUE(screen->Present(static_cast<uint32_t*>(nullptr), kFrameWidth, kFrameHeight,
                                  0xFFFFFFFFu, 0u));
    }
    EXPECT_EQ(screen->GetTechnologyNumber(), c.technology);
    for (const std::string& text : g_os->texts) {
      EXPECT_NE(text.rfind("Method failed", 0), 0u) << text;
    }
    ASSERT_TRUE(PresentOnce());
  }
}

TEST(D3D9CrtArithmetic, TheRegionHasRoomAroundA320By200Frame) {
  const struct {
    int w, h;
    Platform_Win32_CRTRegion region;
  } cases[] = {{320, 200, {384, 288, 32, 44}},
               {320, 240, {384, 240, 32, 0}},
               {640, 200, {640, 288, 0, 44}},
               {256, 160, {256, 160, 0, 0}}};
  for (const auto& c : cases) {
    const Platform_Win32_CRTRegion r = Platform_Win32_Screen_D3D9_CRT::Region(c.w, c.h);
    EXPECT_EQ(r.width, c.region.width) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.region.height) << c.w << "x" << c.h;
    EXPECT_EQ(r.x, c.region.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.region.y) << c.w << "x" << c.h;
  }
}

TEST(D3D9CrtArithmetic, ThePointerMapsIntoTheRegionAndBack) {
  float x = 400, y = 300;
  Platform_Win32_Screen_D3D9_CRT::Transform(800, 600, 320, 200, &x, &y);
  EXPECT_NEAR(x, 196.7875f, 1e-3f);
  EXPECT_NEAR(y, 132.52f, 1e-3f);
  const float points[][2] = {{0, 0}, {400, 300}, {799, 599}, {123, 456}};
  for (const auto& p : points) {
    float px = p[0], py = p[1];
    Platform_Win32_Screen_D3D9_CRT::Transform(1024, 600, 320, 200, &px, &py);
    Platform_Win32_Screen_D3D9_CRT::InverseTransform(1024, 600, 320, 200, &px, &py);
    EXPECT_NEAR(px, p[0], 0.01f);
    EXPECT_NEAR(py, p[1], 0.01f);
  }
  // Before the first present nothing is known: unchanged.
  x = 12, y = 34;
  Platform_Win32_Screen_D3D9_CRT::Transform(800, 600, 0, 0, &x, &y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
}

TEST(D3D9CrtArithmetic, TheBezelDecodesRunsRowByRowWithAnOpaqueBlackEdge) {
  const int size = Platform_Win32_Screen_D3D9_CRT::kBezelSize;
  std::vector<uint32_t> picture(size_t(size) * size, 0xDEADBEEF);
  // Grey: 255 pixels of 0x10 then 255 of 0x80 (the edge of row 0 stays 0); alpha: a run
  // crossing into row 1, then a run far too long for a short table.
  const uint8_t grey[] = {255, 0x10, 255, 0x80};
  const uint8_t alpha[] = {255, 0x40, 255, 0x40, 255, 0x40, 255, 0x40, 10, 0x40};
  Platform_Win32_Screen_D3D9_CRT::DecodeBezel(picture.data(), grey, 2, alpha, 5);
  EXPECT_EQ(picture[0], 0xFF000000u);         // the corner: grey 0, alpha 0xFF
  EXPECT_EQ(picture[1], 0xFF000000u);         // row 0 is edge
  EXPECT_EQ(picture[size + 1], 0x40000000u);  // row 1, inside: alpha only, grey not reached
  EXPECT_EQ(picture[size + 6], 0x00000000u);  // past the alpha runs (1030 pixels)
  EXPECT_EQ(picture[size], 0xFF000000u);      // left column is edge
  EXPECT_EQ(picture[2 * size - 1], 0xFF000000u);
  EXPECT_EQ(picture[size_t(size) * size - 1], 0xFF000000u);
  EXPECT_EQ(picture[size_t(size) * 500 + 500], 0u);
  // A table longer than the picture stops at its last pixel.
  std::vector<uint8_t> many(2 * 5000, 255);
  Platform_Win32_Screen_D3D9_CRT::DecodeBezel(picture.data(), many.data(), 5000, many.data(), 5000);
  EXPECT_EQ(picture[size_t(size) * 3 + 3], 0xFFFFFFFFu);
}

// Run by crt_screenshot.sh: shows the CRT picture (the default choice with CRT mode on) in an
// 800 x 600 client area, writes the client area's screen position to the flag file named by
// OSTRAVEL_SCREEN_FLAG and keeps presenting while the script takes its screenshot.
TEST_F(D3D9ScreenTest, HoldsACrtPictureForAScreenshot) {
  const char* flag = std::getenv("OSTRAVEL_SCREEN_FLAG");
  if (!flag) {
    GTEST_SKIP() << "run by crt_screenshot.sh";
  }
  Make("-window");
  screen->SetCRTMode(true);
  screen->SetSize(800, 600);
  ASSERT_TRUE(Present());
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  FILE* file = std::fopen(flag, "w");
  ASSERT_NE(file, nullptr);
  std::fprintf(file, "%ld %ld %d\n", origin.x, origin.y, screen->GetTechnologyNumber());
  std::fclose(file);
  // Until the script has its picture (it writes the flag's name with ".done"), or at most
  // two minutes.
  const std::string done = std::string(flag) + ".done";
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetTickCount() - start < 120000) {
    ASSERT_TRUE(PresentOnce());
  }
}

}  // namespace

int main(int argc, char** argv) {
  g_os = new RecordingOS();
  Platform::SetOS(g_os);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
