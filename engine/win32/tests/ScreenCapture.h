#ifndef ZELMO_TESTS_SCREEN_CAPTURE_H
#define ZELMO_TESTS_SCREEN_CAPTURE_H

// Reading back what the display shows of a window, for the screen technologies' tests.
// Wine shows no Direct3D front buffer to GetFrontBufferData in a window, so the desktop is
// read through GDI instead.

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

struct Rgb {
  int r, g, b;
};

// 8-bit channels of an RGB565 colour as the display widens it (within a few steps).
inline Rgb Expected(uint16_t c) {
  return {((c >> 11) & 31) * 255 / 31, ((c >> 5) & 63) * 255 / 63, (c & 31) * 255 / 31};
}

inline bool Near(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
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

// How long a test waits for the display to show a picture: on a busy machine Wine's drawing
// can fall far behind the presents.
const DWORD kShowDeadlineMs = 30000;

// Reads the display again and again, calling `next` before each read (a present of the same
// frame, or a pump of messages), until the picture satisfies `shown` or the deadline has
// passed. Gives the last picture read, for the checks that follow (which then say what was
// seen).
template <class Condition, class Next>
Capture CaptureWhen(HWND window, Condition shown, Next next) {
  const DWORD start = GetTickCount();
  for (;;) {
    next();
    Capture shot(window);
    if (shown(shot) || GetTickCount() - start > kShowDeadlineMs) return shot;
    Sleep(10);
  }
}

// The same, until the client pixel (x, y) shows the RGB565 colour.
template <class Next>
Capture CaptureShowing(HWND window, int x, int y, uint16_t colour, Next next) {
  return CaptureWhen(
      window, [&](const Capture& shot) { return Near(shot.At(x, y), Expected(colour)); }, next);
}

#endif
