// The screen manager over a real window: frames presented through GDI and DirectDraw and read
// back from the display, the fall-back chain, full screen and back, focus, and the frame
// counter. One OS object serves the program (the window class registers once per process);
// each test makes its own screen with its own command line.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DebugFont.h"
#include "Platform.h"
#include "Platform_Win32_OS.h"
#include "Platform_Win32_Screen.h"
#include "Platform_Win32_Screen_GDI.h"
#include "ScreenCapture.h"

namespace {

// The OS object, with a command line the test sets before each screen and every debug text
// kept.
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

class SteppedTime : public Platform_Time {
 public:
  double GetTime() override { return now; }
  DateTime GetDateTime(bool) override { return DateTime(); }
  double now = 0;
};

RecordingOS* g_os = nullptr;
SteppedTime* g_time = nullptr;

const int kFrameWidth = 320;
const int kFrameHeight = 200;
const uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;
const uint16_t kYellow = 0xFFE0;

// Quadrants red, green, blue and white, with one yellow pixel at the top-left corner and a
// yellow bottom-right corner pixel.
std::vector<uint16_t> TestFrame() {
  std::vector<uint16_t> frame(kFrameWidth * kFrameHeight);
  for (int y = 0; y < kFrameHeight; y++) {
    for (int x = 0; x < kFrameWidth; x++) {
      const bool right = x >= kFrameWidth / 2, bottom = y >= kFrameHeight / 2;
      frame[y * kFrameWidth + x] = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
    }
  }
  frame[0] = kYellow;
  frame.back() = kYellow;
  return frame;
}

class ScreenTest : public ::testing::Test {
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

  // Makes the screen with this command line.
  void Make(const char* commandLine) {
    g_os->commandLine = commandLine;
    screen = new Platform_Win32_Screen(g_os);
  }

  // Lets the window and the display settle, the way the frame loop pumps between frames.
  void Pump() {
    for (int i = 0; i < 5; i++) {
      g_os->PumpMessages();
      Sleep(20);
    }
  }

  bool Present(uint16_t modulate = 0xFFFF, uint16_t border = 0) {
    lastModulate = modulate;
    lastBorder = border;
    std::vector<uint16_t> copy = frame;
    bool shown = screen->Present(copy.data(), kFrameWidth, kFrameHeight, modulate, border);
    Pump();
    // Twice: the display is read after a frame that found everything settled.
    copy = frame;
    shown = screen->Present(copy.data(), kFrameWidth, kFrameHeight, modulate, border) && shown;
    Pump();
    return shown;
  }

  // The display once the client pixel (x, y) shows `colour`: the frame is presented again as
  // the last Present did, the way the frame loop goes on, until it does or the deadline passes.
  Capture Shown(int x, int y, uint16_t colour) {
    return CaptureShowing(window, x, y, colour, [this] {
      std::vector<uint16_t> copy = frame;
      screen->Present(copy.data(), kFrameWidth, kFrameHeight, lastModulate, lastBorder);
      g_os->PumpMessages();
    });
  }
  // The same until the frame pixel (fx, fy) shows, enlarged by scale at (x, y).
  Capture ShownFrame(int x, int y, int scale, int fx, int fy, uint16_t modulate = 0xFFFF) {
    return Shown(x + fx * scale + scale / 2, y + fy * scale + scale / 2,
                 Modulated(frame[fy * kFrameWidth + fx], modulate));
  }

  static uint16_t Modulated(uint16_t colour, uint16_t modulate) {
    if (modulate == 0xFFFF) return colour;
    const uint16_t r = ((colour >> 11) * (modulate >> 11)) >> 5;
    const uint16_t g = (((colour >> 5) & 63) * ((modulate >> 5) & 63)) >> 6;
    const uint16_t b = ((colour & 31) * (modulate & 31)) >> 5;
    return uint16_t((r << 11) | (g << 5) | b);
  }

  RECT ClientRect() {
    RECT client;
    GetClientRect(window, &client);
    return client;
  }

  // The frame pixel (fx, fy) enlarged by scale at (x, y) of the client area: checks the
  // middle of its block.
  void ExpectFramePixel(const Capture& shot, int x, int y, int scale, int fx, int fy,
                        uint16_t modulate = 0xFFFF) {
    const uint16_t colour = Modulated(frame[fy * kFrameWidth + fx], modulate);
    const int px = x + fx * scale + scale / 2, py = y + fy * scale + scale / 2;
    EXPECT_TRUE(Near(shot.At(px, py), Expected(colour)))
        << "frame " << fx << "," << fy << " at client " << px << "," << py << " shows "
        << shot.At(px, py) << ", expected " << Expected(colour);
  }

  // The four quadrants and both corner pixels of a frame shown at (x, y) enlarged by scale.
  void ExpectFrame(const Capture& shot, int x, int y, int scale, uint16_t modulate = 0xFFFF) {
    ExpectFramePixel(shot, x, y, scale, 0, 0, modulate);
    ExpectFramePixel(shot, x, y, scale, 1, 1, modulate);
    ExpectFramePixel(shot, x, y, scale, 240, 50, modulate);
    ExpectFramePixel(shot, x, y, scale, 80, 150, modulate);
    ExpectFramePixel(shot, x, y, scale, 240, 150, modulate);
    ExpectFramePixel(shot, x, y, scale, 319, 199, modulate);
  }

  void ExpectColour(const Capture& shot, int x, int y, uint16_t colour) {
    EXPECT_TRUE(Near(shot.At(x, y), Expected(colour)))
        << "at " << x << "," << y << " shows " << shot.At(x, y) << ", expected "
        << Expected(colour);
  }

  HWND window = nullptr;
  Platform_Win32_Screen* screen = nullptr;
  std::vector<uint16_t> frame;
  uint16_t lastModulate = 0xFFFF, lastBorder = 0;
};

TEST_F(ScreenTest, GdiShowsTheFrameEnlargedByWholeNumbersAndCentred) {
  ShowWindow(window, SW_HIDE);
  Make("-window -forcegdi");
  screen->SetSize(700, 420);
  EXPECT_FALSE(IsWindowVisible(window));  // nothing before the first present
  ASSERT_TRUE(Present());
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_GDI);
  EXPECT_TRUE(g_os->Heard("SetWindowSize\n"));
  RECT client = ClientRect();
  EXPECT_EQ(client.right, 700);
  EXPECT_EQ(client.bottom, 420);
  Capture shot = ShownFrame(30, 10, 2, 240, 150);
  ExpectFrame(shot, 30, 10, 2);
  ExpectColour(shot, 29, 10, 0);  // black around the picture
  ExpectColour(shot, 670, 409, 0);
  // The pointer maps back to frame pixels.
  float x = 30, y = 10;
  screen->TransformCursorCoordinates(&x, &y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  x = 350, y = 210;
  screen->TransformCursorCoordinates(&x, &y);
  EXPECT_FLOAT_EQ(x, 160);
  EXPECT_FLOAT_EQ(y, 100);
}

TEST_F(ScreenTest, GdiModulatesInSoftware) {
  Make("-window -forcegdi");
  screen->SetSize(320, 200);
  ASSERT_TRUE(Present(0x8410));
  ExpectFrame(ShownFrame(0, 0, 1, 240, 150, 0x8410), 0, 0, 1, 0x8410);
  ASSERT_TRUE(Present(0x0000));
  Capture black = Shown(10, 10, 0);
  ExpectColour(black, 10, 10, 0);
  ExpectColour(black, 300, 190, 0);
}

TEST_F(ScreenTest, GdiShowsTheTopLeftOfAFrameLargerThanTheWindow) {
  Make("-window -forcegdi");
  screen->SetSize(200, 120);
  ASSERT_TRUE(Present());
  Capture shot = ShownFrame(0, 0, 1, 100, 50);
  ASSERT_EQ(shot.width, 200);
  ExpectFramePixel(shot, 0, 0, 1, 0, 0);
  ExpectFramePixel(shot, 0, 0, 1, 199, 119);
  ExpectFramePixel(shot, 0, 0, 1, 100, 50);
  ExpectFramePixel(shot, 0, 0, 1, 170, 101);
}

TEST_F(ScreenTest, DirectDrawEnlargesByWholeNumbersWithTheBorderColourAround) {
  Make("-window -forceddraw");
  screen->SetInterpolationMode(false);
  screen->SetSize(700, 420);
  ASSERT_TRUE(Present(0xFFFF, kBlue));
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_DDraw) << "fell back";
  Capture shot = ShownFrame(30, 10, 2, 240, 150);
  ExpectFrame(shot, 30, 10, 2);
  ExpectColour(shot, 29, 200, kBlue);
  ExpectColour(shot, 350, 5, kBlue);
  ExpectColour(shot, 690, 415, kBlue);
  // A new border colour is filled in at once.
  ASSERT_TRUE(Present(0xFFFF, kGreen));
  ExpectColour(Shown(5, 5, kGreen), 5, 5, kGreen);
}

TEST_F(ScreenTest, DirectDrawStretchesSmoothlyWithTheBorderColourInTheStrips) {
  Make("-window -forceddraw");
  screen->SetSize(640, 480);  // 2.0 times: 640 x 400 at y = 40
  ASSERT_TRUE(Present(0xFFFF, kGreen));
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_DDraw) << "fell back";
  Capture shot = ShownFrame(0, 40, 2, 240, 150);
  ExpectFramePixel(shot, 0, 40, 2, 80, 50);
  ExpectFramePixel(shot, 0, 40, 2, 240, 50);
  ExpectFramePixel(shot, 0, 40, 2, 80, 150);
  ExpectFramePixel(shot, 0, 40, 2, 240, 150);
  ExpectColour(shot, 320, 20, kGreen);
  ExpectColour(shot, 320, 460, kGreen);
  float x = 0, y = 40;
  screen->TransformCursorCoordinates(&x, &y);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  // Modulated in software too.
  ASSERT_TRUE(Present(0x8410, kGreen));
  ExpectFramePixel(ShownFrame(0, 40, 2, 80, 50, 0x8410), 0, 40, 2, 80, 50, 0x8410);
}

TEST_F(ScreenTest, DirectDrawShowsTheTopLeftOfAFrameLargerThanTheWindow) {
  Make("-window -forceddraw");
  screen->SetInterpolationMode(false);
  screen->SetSize(200, 120);
  ASSERT_TRUE(Present());
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_DDraw) << "fell back";
  Capture shot = ShownFrame(0, 0, 1, 170, 101);
  ExpectFramePixel(shot, 0, 0, 1, 0, 0);
  ExpectFramePixel(shot, 0, 0, 1, 199, 119);
  ExpectFramePixel(shot, 0, 0, 1, 170, 101);
}

// Run with WINEDLLOVERRIDES="ddraw=d" and OSTRAVEL_EXPECT_NO_DDRAW=1.
TEST_F(ScreenTest, WithoutDirectDrawTheScreenFallsBackOnGdi) {
  if (!std::getenv("OSTRAVEL_EXPECT_NO_DDRAW")) {
    GTEST_SKIP() << "needs ddraw.dll disabled";
  }
  Make("-window -forceddraw");
  screen->SetSize(320, 200);
  ASSERT_TRUE(Present());
  EXPECT_TRUE(g_os->Heard("Couldn't find ddraw.dll\n"));
  EXPECT_TRUE(g_os->Heard("Method failed for technology 2, falling back on technology 3\n"));
  EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_GDI);
  ExpectFrame(ShownFrame(0, 0, 1, 240, 150), 0, 0, 1);
}

TEST_F(ScreenTest, TheChainFallsThroughEveryTechnologyThatFails) {
  Make("-window");
  screen->SetCRTMode(true);  // before the first present only the flag changes
  EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_None);
  screen->SetSize(320, 200);
  ASSERT_TRUE(Present());
  // Under a Wine that hides itself the chain starts at the CRT technology; each failure
  // names the next one tried, and the technology in use is the one after the last failure.
  int expectedNext = kScreenTechnology_D3D9_CRT;
  for (const std::string& text : g_os->texts) {
    int from = -1, to = -1;
    if (std::sscanf(text.c_str(), "Method failed for technology %d, falling back on technology %d",
                    &from, &to) == 2) {
      EXPECT_EQ(from, expectedNext) << text;
      EXPECT_EQ(to, from + 1) << text;
      expectedNext = to;
    }
  }
  EXPECT_EQ(screen->GetTechnologyNumber(), expectedNext);
  // Direct3D 9 draws each frame one present late (and the display shows a present once the
  // next is made); the CRT picture is curved and not read here.
  ASSERT_TRUE(Present());
  if (expectedNext != kScreenTechnology_D3D9_CRT) {
    ExpectFrame(ShownFrame(0, 0, 1, 240, 150), 0, 0, 1);
  }
}

TEST_F(ScreenTest, TurningCrtModeOffInDirectDrawGoesToDirect3D) {
  Make("-window -forceddraw");
  screen->SetCRTMode(true);
  screen->SetSize(320, 200);
  ASSERT_TRUE(Present());
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_DDraw);
  g_os->texts.clear();
  screen->SetCRTMode(false);
  EXPECT_FALSE(screen->GetCRTMode());
  const bool tried = screen->GetTechnologyNumber() == kScreenTechnology_D3D9 ||
                     g_os->Heard("Method failed for technology 1, falling back on technology 2\n");
  EXPECT_TRUE(tried);
  EXPECT_TRUE(Present());
}

TEST_F(ScreenTest, FullScreenCoversTheMonitorAndWindowedModeComesBack) {
  Make("-window -forcegdi");
  screen->SetSize(640, 400);
  ASSERT_TRUE(Present());
  const Platform_Win32_ScreenRect monitor = screen->GetMonitorRect();
  const int monitorWidth = monitor.right - monitor.left;
  const int monitorHeight = monitor.bottom - monitor.top;
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(monitorWidth, desktop.right - desktop.left);

  screen->SetFullscreen(true);
  EXPECT_TRUE(screen->GetFullscreen());
  EXPECT_EQ(screen->GetWidth(), monitorWidth);
  EXPECT_EQ(screen->GetHeight(), monitorHeight);
  ASSERT_TRUE(Present());
  EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_GDI);
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);
  EXPECT_EQ(outer.right, monitorWidth);
  EXPECT_EQ(outer.bottom, monitorHeight);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
  const Platform_Win32_WholeLayout layout = Platform_Win32_ScreenRules::LayoutWhole(
      monitorWidth, monitorHeight, kFrameWidth, kFrameHeight);
  ExpectFrame(ShownFrame(layout.x, layout.y, layout.scale, 240, 150), layout.x, layout.y,
              layout.scale);

  screen->SetFullscreen(false);
  ASSERT_TRUE(Present());
  EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
  RECT client = ClientRect();
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 400);
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, screen->GetX());
  EXPECT_EQ(outer.top, screen->GetY());
  ExpectFrame(ShownFrame(0, 0, 2, 240, 150), 0, 0, 2);
}

// Full screen DirectDraw asks for a 16-bit 60 Hz mode of the monitor's size; a display that
// has none (Xvfb here) makes it fall back on GDI, and the picture comes up either way.
TEST_F(ScreenTest, FullScreenDirectDrawTakesASixteenBitModeOrFallsBack) {
  Make("-window -forceddraw");
  screen->SetInterpolationMode(false);
  screen->SetSize(640, 400);
  ASSERT_TRUE(Present());
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_DDraw);
  g_os->texts.clear();
  screen->SetFullscreen(true);
  ASSERT_TRUE(Present());
  if (screen->GetTechnologyNumber() == kScreenTechnology_DDraw) {
    EXPECT_TRUE(g_os->Heard("16 bit color mode\n"));
  } else {
    EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_GDI);
    EXPECT_TRUE(g_os->Heard("Failed to set display mode\n"));
    EXPECT_TRUE(g_os->Heard("Method failed for technology 2, falling back on technology 3\n"));
  }
  const Platform_Win32_ScreenRect monitor = screen->GetMonitorRect();
  const Platform_Win32_WholeLayout layout = Platform_Win32_ScreenRules::LayoutWhole(
      monitor.right - monitor.left, monitor.bottom - monitor.top, kFrameWidth, kFrameHeight);
  ExpectFrame(ShownFrame(layout.x, layout.y, layout.scale, 240, 150), layout.x, layout.y,
              layout.scale);
  screen->SetFullscreen(false);
  ASSERT_TRUE(Present());
  EXPECT_EQ(ClientRect().right, 640);
  EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
  ExpectFrame(ShownFrame(0, 0, 2, 240, 150), 0, 0, 2);
}

TEST_F(ScreenTest, FullScreenGivesTheTechnologyBackWhileInactive) {
  Make("-forcegdi");
  ASSERT_TRUE(Present());
  ASSERT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_GDI);
  Platform::SendEvent("OnLoseFocus", nullptr);
  EXPECT_TRUE(g_os->Heard("OnLoseFocus\n"));
  EXPECT_EQ(screen->GetTechnology(), nullptr);
  std::vector<uint16_t> copy = frame;
  EXPECT_FALSE(screen->Present(copy.data(), kFrameWidth, kFrameHeight, 0xFFFF, 0));
  // A size message while inactive changes nothing.
  int size[2] = {100, 100};
  Platform::SendEvent("OnWmSize", size);
  EXPECT_EQ(screen->GetTechnology(), nullptr);
  Platform::SendEvent("OnGainFocus", nullptr);
  EXPECT_TRUE(g_os->Heard("OnGainFocus\n"));
  EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_GDI);
  EXPECT_TRUE(Present());
  screen->SetFullscreen(false);
}

TEST_F(ScreenTest, SizeMessagesRemakeTheTechnologyOnlyWhenTheCounterAllows) {
  Make("-window -forcegdi");
  screen->SetSize(320, 200);
  ASSERT_TRUE(Present());
  // Undo whatever focus events the pumps delivered: a counter of 0 is the inactive state.
  const int start = screen->GetBusyCount();
  while (screen->GetBusyCount() < 0) Platform::SendEvent("OnLoseFocus", nullptr);
  while (screen->GetBusyCount() > 0) Platform::SendEvent("OnGainFocus", nullptr);
  g_os->texts.clear();
  int size[2] = {400, 300};
  Platform::SendEvent("OnWmSize", size);
  EXPECT_TRUE(g_os->Heard("OnWmSize(400,300) fullscreen_=0\n"));
  EXPECT_EQ(screen->GetWidth(), 400);
  EXPECT_EQ(static_cast<Platform_Win32_Screen_GDI*>(screen->GetTechnology())->GetTargetWidth(),
            400);
  // In focused play the counter stands below 0: resizing by hand is only reported.
  Platform::SendEvent("OnGainFocus", nullptr);
  EXPECT_EQ(screen->GetBusyCount(), -1);
  size[0] = 500;
  Platform::SendEvent("OnWmSize", size);
  EXPECT_TRUE(g_os->Heard("OnWmSize(500,300) - DISABLED\n"));
  EXPECT_EQ(screen->GetWidth(), 400);
  // After a restore the first size message is skipped.
  Platform::SendEvent("OnLoseFocus", nullptr);
  Platform::SendEvent("OnRestore", nullptr);
  Platform::SendEvent("OnWmSize", size);
  EXPECT_EQ(screen->GetWidth(), 400);
  Platform::SendEvent("OnWmSize", size);
  EXPECT_EQ(screen->GetWidth(), 500);
  while (screen->GetBusyCount() > start) Platform::SendEvent("OnGainFocus", nullptr);
}

TEST_F(ScreenTest, TheFrameCounterIsDrawnIntoTheFrame) {
  Make("-window -forcegdi -showfps");
  screen->SetSize(320, 200);
  g_time->now = 0;
  std::vector<uint16_t> copy(kFrameWidth * kFrameHeight, kBlue);
  ASSERT_TRUE(screen->Present(copy.data(), kFrameWidth, kFrameHeight, 0xFFFF, 0));
  // "00" at (15, 25) in the GDI colour over its shadow at (16, 26).
  std::vector<uint16_t> expected(kFrameWidth * kFrameHeight, kBlue);
  DebugFont::DrawText16(16, expected.data(), kFrameWidth, kFrameHeight, 26, "00", 0);
  DebugFont::DrawText16(15, expected.data(), kFrameWidth, kFrameHeight, 25, "00", 0x07FF);
  EXPECT_EQ(copy, expected);
  // Ten frames in the first second; the frame at 1.0 s shows them.
  for (int i = 1; i <= 10; i++) {
    g_time->now = i * 0.1;
    copy.assign(copy.size(), kBlue);
    ASSERT_TRUE(screen->Present(copy.data(), kFrameWidth, kFrameHeight, 0xFFFF, 0));
  }
  expected.assign(expected.size(), kBlue);
  DebugFont::DrawText16(16, expected.data(), kFrameWidth, kFrameHeight, 26, "11", 0);
  DebugFont::DrawText16(15, expected.data(), kFrameWidth, kFrameHeight, 25, "11", 0x07FF);
  EXPECT_EQ(copy, expected);
  // The clock is the test's own: the display is only pumped, not presented again.
  ExpectColour(CaptureShowing(window, 40, 100, kBlue, [] { g_os->PumpMessages(); }), 40, 100,
               kBlue);
}

TEST_F(ScreenTest, SettingsBeforeTheFirstPresentOnlySetFlags) {
  ShowWindow(window, SW_HIDE);
  Make("-forcegdi -monitor1");
  EXPECT_TRUE(screen->GetFullscreen());
  screen->SetFullscreen(false);
  screen->SetSize(256, 160);
  screen->SetInterpolationMode(false);
  EXPECT_FALSE(screen->GetInterpolationMode());
  EXPECT_EQ(screen->GetWidth(), 256);
  EXPECT_EQ(screen->GetTechnologyNumber(), kScreenTechnology_None);
  EXPECT_FALSE(IsWindowVisible(window));
  float x = 12, y = 34;
  screen->TransformCursorCoordinates(&x, &y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  // One monitor here: "-monitor1" keeps the desktop's rectangle.
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(screen->GetMonitorRect().right, desktop.right);
  EXPECT_EQ(screen->GetMonitorRect().bottom, desktop.bottom);
  ASSERT_TRUE(Present());
  EXPECT_EQ(ClientRect().right, 256);
}

}  // namespace

int main(int argc, char** argv) {
  g_os = new RecordingOS();
  Platform::SetOS(g_os);
  g_time = new SteppedTime();
  Platform::SetTime(g_time);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

namespace {

// Run by screen_screenshot.sh: shows the DirectDraw picture (or the GDI one with
// OSTRAVEL_SCREEN_FORCE=-forcegdi), writes the client area's screen position to the flag file
// named by OSTRAVEL_SCREEN_FLAG and keeps presenting while the script takes its screenshots.
TEST_F(ScreenTest, HoldsAPictureForAScreenshot) {
  const char* flag = std::getenv("OSTRAVEL_SCREEN_FLAG");
  if (!flag) {
    GTEST_SKIP() << "run by screen_screenshot.sh";
  }
  const char* force = std::getenv("OSTRAVEL_SCREEN_FORCE");
  Make((std::string("-window ") + (force ? force : "-forceddraw")).c_str());
  screen->SetInterpolationMode(false);
  screen->SetSize(700, 420);
  ASSERT_TRUE(Present(0xFFFF, kBlue));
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
    std::vector<uint16_t> copy = frame;
    ASSERT_TRUE(screen->Present(copy.data(), kFrameWidth, kFrameHeight, 0xFFFF, kBlue));
    g_os->PumpMessages();
    Sleep(20);
  }
}

}  // namespace
