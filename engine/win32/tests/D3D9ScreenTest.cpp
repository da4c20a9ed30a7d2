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

struct Rgb {
  int r, g, b;
};

Rgb Expected(uint16_t c) {
  return {((c >> 11) & 31) * 255 / 31, ((c >> 5) & 63) * 255 / 63, (c & 31) * 255 / 31};
}

bool Near(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// What the display shows of the window's client area, read from the desktop.
class Capture {
 public:
  explicit Capture(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    pixels.assign(size_t(width) * height, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
      GdiFlush();
      std::memcpy(pixels.data(), bits, pixels.size() * 4);
      SelectObject(memory, old);
      DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    const uint32_t p = pixels[size_t(y) * width + x];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
  }
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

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
    std::vector<uint16_t> copy = frame;
    const bool shown = screen->Present(copy.data(), kFrameWidth, kFrameHeight, modulate, border);
    Pump();
    return shown;
  }
  // Enough presents for the frame handed over to be on the display: the technology draws
  // the frame one present late, and the display here shows a present once the next one has
  // been made.
  bool Present(uint16_t modulate = 0xFFFF, uint16_t border = 0) {
    bool shown = true;
    for (int i = 0; i < 4; i++) shown = PresentOnce(modulate, border) && shown;
    return shown;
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
};

TEST_F(D3D9ScreenTest, WholeNumberScalingShowsTheFrameOnePresentLate) {
  Make("-window -forcedx9");
  screen->SetInterpolationMode(false);
  screen->SetSize(700, 420);
  // The first two presents show only the border colour (the display shows the second once
  // the third is made).
  ASSERT_TRUE(PresentOnce(0xFFFF, kBlue));
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_D3D9) << "fell back";
  EXPECT_TRUE(
      g_os->Heard("Creating Platform_Win32_Screen_D3D9...\n\tfullscreen:0\n\tscreenWidth:700\n"
                  "\tscreenHeight:420\n\tinterpolationMode:0\n"));
  EXPECT_TRUE(g_os->Heard("...Platform_Win32_Screen_D3D9 created\n"));
  ASSERT_TRUE(PresentOnce(0xFFFF, kBlue));
  ASSERT_TRUE(PresentOnce(0xFFFF, kBlue));
  {
    Capture shot(window);
    ASSERT_EQ(shot.width, 700);
    ExpectColour(shot, 200, 100, kBlue);
    ExpectColour(shot, 500, 300, kBlue);
  }
  ASSERT_TRUE(PresentOnce(0xFFFF, kBlue));
  Capture shot(window);
  ExpectFramePixel(shot, 30, 10, 2, 0, 0);  // the yellow corner, hard-edged
  ExpectFramePixel(shot, 30, 10, 2, 1, 1);
  ExpectQuadrants(shot, 30, 10, 2);
  ExpectColour(shot, 29, 200, kBlue);
  ExpectColour(shot, 350, 415, kBlue);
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
  Capture shot(window);
  ExpectQuadrants(shot, 0, 40, 2);
  ExpectColour(shot, 320, 20, kGreen);
  ExpectColour(shot, 320, 460, kGreen);
  float x = 0, y = 40;
  screen->TransformCursorCoordinates(&x, &y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  ASSERT_TRUE(Present(0x8410, kGreen));
  ExpectQuadrants(Capture(window), 0, 40, 2, 0x8410);
  // Turned off and on again: the filters follow.
  screen->SetInterpolationMode(false);
  ASSERT_TRUE(Present(0xFFFF, kGreen));
  ExpectQuadrants(Capture(window), 0, 40, 2);
}

TEST_F(D3D9ScreenTest, ThirtyTwoBitFramesAreDrawnToo) {
  Make("-window -forcedx9");
  screen->SetInterpolationMode(false);
  screen->SetSize(320, 200);
  std::vector<uint32_t> wide = TestFrame32();
  for (int i = 0; i < 4; i++) {
    std::vector<uint32_t> copy = wide;
    ASSERT_TRUE(screen->Present(copy.data(), kFrameWidth, kFrameHeight, 0xFFFFFFFFu, 0xFF0000FFu));
    Pump();
  }
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_D3D9);
  Capture shot(window);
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
  ExpectColour(Capture(window), 160, 100, kRed);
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

}  // namespace

int main(int argc, char** argv) {
  g_os = new RecordingOS();
  Platform::SetOS(g_os);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
