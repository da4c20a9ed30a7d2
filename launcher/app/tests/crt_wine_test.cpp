// The Direct3D 9 technologies under Wine: a window of our own, a record set up as app_run
// would, the screen manager over the Win32 table, and a test canvas. The pictures are read
// back from the screen and probed.
//
// With OSTRAVEL_CRT_HOLD_MS set, CrtScreen.CurvedPictureInsideTheBezel writes crt_ready.flag
// into the current folder after its checks and keeps presenting, so that a script can take a
// screenshot, until the script writes crt_done.flag or that long has passed.
#include <d3d9.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app.h"
#include "screen_win32.h"

namespace {

const int kClientWidth = 800;
const int kClientHeight = 600;

LRESULT CALLBACK TestWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcA(window, message, w, l);
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// How long a test waits for the display to show a picture: on a busy machine Wine's drawing
// thread can fall far behind the presents.
const DWORD kShowDeadlineMs = 30000;

// The test canvas: dark blue with a white grid every 20 pixels (the curve shows in it), a
// white border, and a block in the middle (red unless another colour is given, in canvas
// byte order: byte 0 red).
std::vector<uint32_t> TestCanvas(uint32_t block = 0x000000FF) {
  std::vector<uint32_t> canvas(APP_CANVAS_WIDTH * APP_CANVAS_HEIGHT);
  for (int y = 0; y < APP_CANVAS_HEIGHT; y++) {
    for (int x = 0; x < APP_CANVAS_WIDTH; x++) {
      uint32_t pixel = 0x00401808;  // byte 0 red 0x08, green 0x18, blue 0x40
      if (x % 20 == 0 || y % 20 == 0) pixel = 0x00C0C0C0;
      if (x < 2 || y < 2 || x >= APP_CANVAS_WIDTH - 2 || y >= APP_CANVAS_HEIGHT - 2) {
        pixel = 0x00FFFFFF;
      }
      if (x >= 138 && x < 218 && y >= 70 && y < 130) pixel = block;
      canvas[size_t(y) * APP_CANVAS_WIDTH + size_t(x)] = pixel;
    }
  }
  return canvas;
}

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class CrtScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA wc;
    memset(&wc, 0, sizeof(wc));
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "crt_test_wc";
    RegisterClassExA(&wc);
    RECT rect = {0, 0, kClientWidth, kClientHeight};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    window_ = CreateWindowExA(0, "crt_test_wc", "crt test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                              wc.hInstance, nullptr);
    ASSERT_NE(window_, nullptr);
    Pump();

    app_ = static_cast<app_t*>(calloc(1, sizeof(app_t)));
    app_->self = app_;
    app_->window = window_;
    app_->instance = wc.hInstance;
    app_->active = 1;
    app_->fps = -1;
    app_->fullscreen = 0;
    app_->fractional_scale = 1;
    app_->display_mode = 0;
    app_->desktop_width = GetSystemMetrics(SM_CXSCREEN);
    app_->desktop_height = GetSystemMetrics(SM_CYSCREEN);
    app_->time_last = app_counter();
    app_->screen_table = screen_win32_table;
    canvas_ = TestCanvas();
  }

  void TearDown() override {
    screen_stop(app_);
    d3d9_shutdown(app_);
    ddraw_shutdown(app_);
    free(app_);
    DestroyWindow(window_);
    UnregisterClassA("crt_test_wc", GetModuleHandleA(nullptr));
  }

  void Start(int32_t technology) {
    app_->screen_requested = technology;
    screen_start(app_);
  }

  // Presents `frames` frames of the canvas, falling back as app_present does.
  void Present(int frames) { Present(frames, canvas_); }
  void Present(int frames, const std::vector<uint32_t>& canvas) {
    for (int i = 0; i < frames; i++) {
      Pump();
      if (!screen_present(app_, canvas.data())) {
        screen_fail(app_);
        screen_present(app_, canvas.data());
      }
      fps_count(app_);
    }
  }

  // Reads the display back until it shows what `shown` looks for, presenting the canvas
  // again before each read when `present` is set (as the frame loop would) or only pumping
  // messages otherwise. False when the deadline passed; the last picture read stays in
  // front_ for the checks that follow.
  template <class Condition>
  bool WaitForPicture(bool present, Condition shown) {
    const DWORD start = GetTickCount();
    for (;;) {
      if (present) {
        Present(1);
      } else {
        Pump();
      }
      if (Capture() && shown()) return true;
      if (GetTickCount() - start > kShowDeadlineMs) return false;
      Sleep(20);
    }
  }

  // Reads the window's client area back from the screen (Wine's GetFrontBufferData gives
  // nothing in a window, the desktop's device context gives what is shown).
  bool Capture() {
    front_.assign(size_t(kClientWidth) * kClientHeight, 0);
    POINT origin = {0, 0};
    ClientToScreen(window_, &origin);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info;
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kClientWidth;
    info.bmiHeader.biHeight = -kClientHeight;  // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap && bits;
    if (ok) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      ok = BitBlt(memory, 0, 0, kClientWidth, kClientHeight, screen, origin.x, origin.y, SRCCOPY);
      GdiFlush();
      if (ok) memcpy(front_.data(), bits, front_.size() * sizeof(uint32_t));
      SelectObject(memory, old);
      DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
  }

  Rgb At(int x, int y) const {
    uint32_t p = front_[size_t(y) * kClientWidth + x];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
  }

  HWND window_ = nullptr;
  app_t* app_ = nullptr;
  std::vector<uint32_t> canvas_;
  std::vector<uint32_t> front_;
};

bool IsRed(const Rgb& c) {
  return c.r > 120 && c.r > c.g + 60 && c.r > c.b + 60;
}
bool IsGrey(const Rgb& c) {
  return abs(c.r - c.g) <= 6 && abs(c.g - c.b) <= 6 && c.r >= 10 && c.r <= 140;
}

TEST_F(CrtScreen, CurvedPictureInsideTheBezel) {
  Start(SCREEN_CRT);
  ASSERT_EQ(app_->screen_active, SCREEN_CRT) << (app_->last_message ? app_->last_message : "");
  EXPECT_NE(app_->accumulation_shader, nullptr);
  EXPECT_NE(app_->blend_shader, nullptr);
  EXPECT_NE(app_->blur_shader, nullptr);
  EXPECT_NE(app_->crt_shader, nullptr);
  EXPECT_NE(app_->swap_shader, nullptr);
  EXPECT_NE(app_->frame_picture, nullptr);
  EXPECT_EQ(app_->texture_width, 1024);
  EXPECT_EQ(app_->texture_height, 1024);

  // The picture builds up over frames (the glow accumulates): many frames, then frames until
  // the display shows the red middle.
  Present(40);
  ASSERT_EQ(app_->screen_active, SCREEN_CRT) << (app_->last_message ? app_->last_message : "");
  const int w = kClientWidth;
  const int h = kClientHeight;
  EXPECT_TRUE(WaitForPicture(true, [&] { return IsRed(At(w / 2, h / 2)); }))
      << "the middle never showed red, last " << At(w / 2, h / 2);
  const struct {
    const char* where;
    int x, y;
  } bezel[] = {{"top-left", 12, 12},        {"top-right", w - 13, 12},
               {"bottom-left", 12, h - 13}, {"bottom-right", w - 13, h - 13},
               {"left middle", 10, h / 2},  {"top middle", w / 2, 10}};
  for (const auto& p : bezel) {
    Rgb c = At(p.x, p.y);
    EXPECT_TRUE(IsGrey(c)) << p.where << ": " << c.r << " " << c.g << " " << c.b;
  }
  Rgb centre = At(w / 2, h / 2);
  EXPECT_TRUE(IsRed(centre)) << centre.r << " " << centre.g << " " << centre.b;
  // Off the red block, inside the opening: the dark blue ground or the grid.
  Rgb side = At(w / 4, h / 2 + 20);
  EXPECT_FALSE(IsRed(side)) << side.r << " " << side.g << " " << side.b;
  EXPECT_GT(side.b, side.r) << side.r << " " << side.g << " " << side.b;

  const char* hold = getenv("OSTRAVEL_CRT_HOLD_MS");
  if (hold) {
    // Tell the script (which waits in the same folder) that the picture is up.
    HANDLE ready = CreateFileA("crt_ready.flag", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    // Until the script has its screenshot (crt_done.flag) or the time given has passed.
    const DWORD start = GetTickCount();
    while (GetFileAttributesA("crt_done.flag") == INVALID_FILE_ATTRIBUTES &&
           GetTickCount() - start < DWORD(atoi(hold))) {
      Present(1);
    }
  }
}

TEST_F(CrtScreen, DisplayModeOneShowsThePlainCanvas) {
  app_->display_mode = 1;
  Start(SCREEN_CRT);
  ASSERT_EQ(app_->screen_active, SCREEN_CRT);
  Present(2);
  EXPECT_TRUE(WaitForPicture(true, [&] { return IsRed(At(kClientWidth / 2, kClientHeight / 2)); }))
      << "the middle never showed red, last " << At(kClientWidth / 2, kClientHeight / 2);
  // 800 x 600 scales the canvas by 800 / 356 = 2.247: 450 pixels high, 75 above and below.
  EXPECT_TRUE(IsRed(At(kClientWidth / 2, kClientHeight / 2)));
  Rgb above = At(kClientWidth / 2, 40);
  EXPECT_EQ(above.r + above.g + above.b, 0) << "margin is black";
  Rgb border = At(kClientWidth / 2, 76);  // the canvas's white top border
  EXPECT_GT(border.r, 200);
  EXPECT_GT(border.b, 200);
  Rgb ground = At(11, 300 + 7);  // byte 0 is red: the ground shows blue, not orange
  EXPECT_GT(ground.b, ground.r + 20) << ground.r << " " << ground.g << " " << ground.b;
}

TEST_F(CrtScreen, PlainTechnologyShowsTheCanvasFromTheThirdFrame) {
  Start(SCREEN_D3D9);
  ASSERT_EQ(app_->screen_active, SCREEN_D3D9) << (app_->last_message ? app_->last_message : "");
  EXPECT_NE(app_->swap_shader, nullptr);
  // Each frame draws the texture filled in the frame before, and nothing is drawn before two
  // are filled: with a red block in frame 1, green in frame 2 and blue in frame 3, the first
  // two presents show black and the third shows frame 2's green. The display is read until
  // it shows more than black, without further presents: whatever appears first must be the
  // green block (red would mean a frame drawn too early, blue one drawn without its frame of
  // latency).
  const std::vector<uint32_t> frames[] = {TestCanvas(0x000000FF), TestCanvas(0x0000FF00),
                                          TestCanvas(0x00FF0000)};
  for (int frame = 1; frame <= 2; frame++) {
    Present(1, frames[frame - 1]);
    ASSERT_TRUE(Capture());
    Rgb centre = At(kClientWidth / 2, kClientHeight / 2);
    EXPECT_EQ(centre.r + centre.g + centre.b, 0) << "frame " << frame << ": " << centre;
  }
  Present(1, frames[2]);
  auto centre = [&] { return At(kClientWidth / 2, kClientHeight / 2); };
  ASSERT_TRUE(WaitForPicture(false, [&] { return centre().r + centre().g + centre().b > 0; }))
      << "the display stayed black after the third present";
  EXPECT_TRUE(centre().g > 120 && centre().g > centre().r + 60 && centre().g > centre().b + 60)
      << "the third present shows " << centre() << ", not frame 2's green";
  EXPECT_EQ(app_->dynamic_textures, 1);
}

// Run with d3d9.dll disabled: technologies 1 and 3 fail with the library's message and
// DirectDraw takes over.
TEST_F(CrtScreen, WithoutTheLibraryTheChainMovesToDirectDraw) {
  if (!getenv("OSTRAVEL_EXPECT_NO_D3D9")) GTEST_SKIP() << "needs WINEDLLOVERRIDES=d3d9=d";
  Start(SCREEN_CRT);
  EXPECT_EQ(app_->screen_active, SCREEN_DDRAW);
  EXPECT_EQ(app_->screen_requested, SCREEN_DDRAW);
  ASSERT_NE(app_->last_message, nullptr);
  EXPECT_STREQ(app_->last_message, "Failed to load d3d9.dll.");
}

}  // namespace
