/*
 * Shows 16-bit frames in a window with plain GDI calls. Setup fixes the target size, blackens the
 * target and allocates the scratch picture; the 16-bit Present then lays out a frame and hands
 * Draw either the caller's pixels or an enlarged copy in scratch. Setup has to succeed first,
 * because the enlarging path writes into scratch. Present also records the frame size, from which
 * TransformCursorCoordinates maps the cursor back.
 */
#include "Platform_Win32_Screen_GDI.h"

#include <cstring>

#include "PixelColor.h"
#include "Platform_Win32_ScreenRules.h"
#include "Platform_Win32_Text.h"
#include "SystemSeam.h"

Platform_Win32_Screen_GDI::Platform_Win32_Screen_GDI(HWND window, bool fullscreen, int width,
                                                     int height)
    : window(window),
      fullscreen(fullscreen),
      targetWidth(width),
      targetHeight(height),
      scratch(nullptr),
      lastWidth(0),
      lastHeight(0) {}

Platform_Win32_Screen_GDI::~Platform_Win32_Screen_GDI() {
  SystemSeam::Free(scratch);
  if (fullscreen) {
    SetWindowLongA(window, GWL_STYLE, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    // A style set with SetWindowLongA reaches the window's frame only with SWP_FRAMECHANGED; the
    // other flags keep position, size, stacking and activation as they are.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

bool Platform_Win32_Screen_GDI::Setup() {
  if (fullscreen) {
    SetWindowLongA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(window, HWND_TOP, 0, 0, targetWidth, targetHeight, SWP_FRAMECHANGED);
    RECT desktop;
    // If the desktop can't be measured, the size given to the constructor stays.
    if (GetClientRect(GetDesktopWindow(), &desktop)) {
      targetWidth = desktop.right - desktop.left;
      targetHeight = desktop.bottom - desktop.top;
    }
  }
  // Negative sizes must go before the casts to size_t below, where -1 would turn into a huge
  // count.
  if (targetWidth < 0) targetWidth = 0;
  if (targetHeight < 0) targetHeight = 0;
  HDC dc = GetDC(window);
  if (dc) {
    BitBlt(dc, 0, 0, targetWidth, targetHeight, nullptr, 0, 0, BLACKNESS);
    ReleaseDC(window, dc);
  }
  const size_t pixels = static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight);
  // An empty target still asks for one pixel, so the request is never for zero elements. A 640 x
  // 480 target takes 307200 pixels of 2 bytes.
  scratch = static_cast<uint16_t*>(SystemSeam::Allocate(pixels ? pixels : 1, sizeof(uint16_t)));
  if (!scratch) {
    Platform_Win32_DebugText("Failed to allocate the GDI scratch picture\n");
    return false;
  }
  return true;
}

bool Platform_Win32_Screen_GDI::Present(uint32_t* pixels, int width, int height,
                                        uint32_t modulateColour, uint32_t borderColour) {
  return true;
}

bool Platform_Win32_Screen_GDI::Present(uint16_t* pixels, int width, int height,
                                        uint16_t modulateColour, uint16_t borderColour) {
  // Stored before the checks, so an undrawn frame still counts for the cursor, and a size of 0
  // switches the mapping off.
  lastWidth = width;
  lastHeight = height;
  if (!pixels || width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) {
    return true;
  }
  const bool modulating = modulateColour != 0xFFFF;
  const Platform_Win32_WholeLayout layout =
      Platform_Win32_ScreenRules::LayoutWhole(targetWidth, targetHeight, width, height);
  // Draw uses one width for both the picture and its rows, so a frame shown only in part can't go
  // to it directly.
  const bool cut = layout.sourceWidth != width || layout.sourceHeight != height;
  if (layout.scale == 1 && !cut && !modulating) {
    // Straight from the caller's pixels.
    Draw(pixels, layout.x, layout.y, width, height);
    return true;
  }
  // The scratch picture holds drawWidth x drawHeight pixels, row stride drawWidth; it fits,
  // since the layout never exceeds the target.
  Platform_Win32_ScreenRules::Enlarge16(pixels, width, layout.sourceWidth, layout.sourceHeight,
                                        layout.scale, modulateColour, scratch, layout.drawWidth);
  Draw(scratch, layout.x, layout.y, layout.drawWidth, layout.drawHeight);
  return true;
}

void Platform_Win32_Screen_GDI::Draw(const uint16_t* pixels, int x, int y, int width, int height) {
  struct {
    BITMAPV4HEADER header;
  } info;
  std::memset(&info, 0, sizeof(info));
  BITMAPV4HEADER& header = info.header;
  header.bV4Size = sizeof(BITMAPV4HEADER);
  header.bV4Width = width;
  header.bV4Height = -height;  // rows top-down
  header.bV4Planes = 1;
  header.bV4BitCount = 16;
  header.bV4V4Compression = BI_BITFIELDS;
  header.bV4SizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 2;
  header.bV4XPelsPerMeter = 72;
  header.bV4YPelsPerMeter = 72;
  // With BI_BITFIELDS these masks tell GDI where each colour lies: 5 bits of red, 6 of green, 5 of
  // blue, so a pixel of 0x07E0 is full green.
  header.bV4RedMask = 0xF800;
  header.bV4GreenMask = 0x07E0;
  header.bV4BlueMask = 0x001F;
  HDC dc = GetDC(window);
  if (!dc) {
    return;
  }
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), pixels, reinterpret_cast<BITMAPINFO*>(&header),
                    DIB_RGB_COLORS);
  ReleaseDC(window, dc);
}

void Platform_Win32_Screen_GDI::SetInterpolationMode(bool smooth) {}

void Platform_Win32_Screen_GDI::TransformCursorCoordinates(float* x, float* y) {
  if (lastWidth <= 0 || lastHeight <= 0) {
    return;
  }
  Platform_Win32_ScreenRules::TransformWhole(targetWidth, targetHeight, lastWidth, lastHeight, x,
                                             y);
}
