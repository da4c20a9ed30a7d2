/*
 * Shows 16-bit frames through DirectDraw. Setup loads the library, settles the cooperative level
 * and pixel format, and creates the primary surface and an off-screen surface of the target size.
 * Each 16-bit Present then locks that surface, copies the frame in, unlocks it, waits for the
 * vertical blank and blits to the primary. The interpolation flag decides whether enlargement
 * happens in that last blit or already during the copy, so CopyFrame, Present and the cursor
 * mapping must all follow the same flag. Setup has to succeed before a 16-bit frame is presented,
 * because Present uses the surfaces without checking them.
 */
#include "Platform_Win32_Screen_DDraw.h"

#include <cstring>

#include "Platform_Win32_ScreenRules.h"
#include "Platform_Win32_Text.h"

namespace {

// Must match DirectDrawCreate in signature and calling convention, since the call goes through an
// address fetched at run time and the linker cannot check it.
typedef HRESULT(WINAPI* DirectDrawCreateFunction)(GUID*, IDirectDraw**, IUnknown*);

// DirectDraw accepts the exclusive flag only together with the full-screen one, and exclusive
// access is what allows SetDisplayMode.
const DWORD kFullscreenCooperation = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;

// Takes the pointer by reference so the caller's own copy becomes null. Null is skipped, which
// lets the destructor run after a Setup that stopped halfway.
template <class T>
void Release(T*& object) {
  if (object) {
    object->Release();
    object = nullptr;
  }
}

int Smaller(int a, int b) {
  return a < b ? a : b;
}

}  // namespace

// Acquires nothing; Setup does that. lastBorder is an int starting at -1, a value no 16-bit colour
// can have, so the first whole-factor frame is sure to paint its borders.
Platform_Win32_Screen_DDraw::Platform_Win32_Screen_DDraw(HWND window, int width, int height,
                                                         bool fullscreen)
    : window(window),
      interpolation(true),
      fullscreen(fullscreen),
      targetWidth(width),
      targetHeight(height),
      library(nullptr),
      directDraw(nullptr),
      primary(nullptr),
      back(nullptr),
      clipper(nullptr),
      asynchronous(false),
      sixteenBitDisplay(false),
      lastBorder(-1),
      lastDrawWidth(-1),
      lastDrawHeight(-1),
      lastWidth(0),
      lastHeight(0) {}

// The order matters: surfaces and clipper go before the DirectDraw object, the display mode is
// restored while that object still exists, and the library is freed last of these because the code
// behind the interfaces lives in it.
Platform_Win32_Screen_DDraw::~Platform_Win32_Screen_DDraw() {
  Release(clipper);
  Release(back);
  Release(primary);
  if (directDraw) {
    if (fullscreen) {
      directDraw->RestoreDisplayMode();
      directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
    }
    Release(directDraw);
  }
  if (library) {
    FreeLibrary(library);
    library = nullptr;
  }
  if (fullscreen) {
    SetWindowLongA(window, GWL_STYLE, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    // A changed window style only reaches the frame after SWP_FRAMECHANGED; the other flags keep
    // position, size, stacking order and activation as they are.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Returns false at the first step that fails and leaves what it has already acquired in the
// members, where the destructor finds it.
bool Platform_Win32_Screen_DDraw::Setup() {
  library = LoadLibraryA("ddraw.dll");
  if (!library) {
    Platform_Win32_DebugText("Couldn't find ddraw.dll\n");
    return false;
  }
  DirectDrawCreateFunction create = reinterpret_cast<DirectDrawCreateFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, "DirectDrawCreate")));
  if (!create) {
    Platform_Win32_DebugText("Failed to find function entry point in ddraw.dll\n");
    return false;
  }
  IDirectDraw* first = nullptr;
  if (FAILED(create(nullptr, &first, nullptr)) || !first) {
    Platform_Win32_DebugText("Failed to create DirectDraw object\n");
    return false;
  }
  void* second = nullptr;
  HRESULT result = first->QueryInterface(IID_IDirectDraw2, &second);
  // QueryInterface added a reference of its own for the second interface, so the first is dropped
  // here whether or not the query worked.
  first->Release();
  if (FAILED(result) || !second) {
    Platform_Win32_DebugText("Failed to get DirectDraw2 object through QueryInterface\n");
    return false;
  }
  directDraw = static_cast<IDirectDraw2*>(second);

  if (fullscreen) {
    // The window becomes a borderless-style popup covering the target size before exclusive access
    // is requested and the mode is switched.
    SetWindowLongA(window, GWL_STYLE, WS_POPUPWINDOW | WS_VISIBLE);
    SetWindowPos(window, HWND_TOP, 0, 0, targetWidth, targetHeight, SWP_FRAMECHANGED);
    if (FAILED(directDraw->SetCooperativeLevel(window, kFullscreenCooperation))) {
      Platform_Win32_DebugText("Failed to set cooperative level\n");
      return false;
    }
    if (FAILED(directDraw->SetDisplayMode(static_cast<DWORD>(targetWidth),
                                          static_cast<DWORD>(targetHeight), 16, 60, 0))) {
      Platform_Win32_DebugText("Failed to set display mode\n");
      return false;
    }
  } else if (FAILED(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL))) {
    Platform_Win32_DebugText("Failed to set cooperative level\n");
    return false;
  }

  // Read after any mode switch, so the format is that of the mode now in force. DirectDraw checks
  // dwSize in its structures, hence the clearing and size setting before each call.
  DDSURFACEDESC mode;
  std::memset(&mode, 0, sizeof(mode));
  mode.dwSize = sizeof(mode);
  if (FAILED(directDraw->GetDisplayMode(&mode))) {
    Platform_Win32_DebugText("Failed to get display mode\n");
    return false;
  }
  const DDPIXELFORMAT& format = mode.ddpfPixelFormat;
  const bool rgb = (format.dwFlags & DDPF_RGB) != 0;
  if (rgb && format.dwRGBBitCount == 32) {
    Platform_Win32_DebugText("32 bit color mode\n");
    // The copy and fill code writes pixels directly as 565 or 888, so a display with the right
    // depth but other masks, such as 16-bit 555, is refused instead of shown in wrong colours.
    if (format.dwRBitMask != 0xFF0000 || format.dwGBitMask != 0x00FF00 ||
        format.dwBBitMask != 0x0000FF) {
      Platform_Win32_DebugText("Pixel format is 32 bit, but the bit masks are invalid\n");
      return false;
    }
    sixteenBitDisplay = false;
  } else if (rgb && format.dwRGBBitCount == 16) {
    Platform_Win32_DebugText("16 bit color mode\n");
    if (format.dwRBitMask != 0xF800 || format.dwGBitMask != 0x07E0 || format.dwBBitMask != 0x001F) {
      Platform_Win32_DebugText("Pixel format is 16 bit, but the bit masks are invalid\n");
      return false;
    }
    sixteenBitDisplay = true;
  } else {
    Platform_Win32_DebugText("Pixel format is not 16 ot 32 bit\n");
    return false;
  }

  DDCAPS caps;
  std::memset(&caps, 0, sizeof(caps));
  caps.dwSize = sizeof(caps);
  // Asynchronous blits are requested only if the driver reports a blit queue; if GetCaps fails,
  // the flag simply stays false.
  if (SUCCEEDED(directDraw->GetCaps(&caps, nullptr)) && (caps.dwCaps & DDCAPS_BLTQUEUE)) {
    asynchronous = true;
  }

  DDSURFACEDESC description;
  std::memset(&description, 0, sizeof(description));
  description.dwSize = sizeof(description);
  description.dwFlags = DDSD_CAPS;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (FAILED(directDraw->CreateSurface(&description, &primary, nullptr)) || !primary) {
    primary = nullptr;
    Platform_Win32_DebugText("Failed to create direct draw front buffer\n");
    return false;
  }
  // In a window the primary surface is the whole desktop, so the clipper keeps blits inside the
  // visible part of this window. Full screen has no need of one.
  if (!fullscreen) {
    if (FAILED(directDraw->CreateClipper(0, &clipper, nullptr)) || !clipper) {
      clipper = nullptr;
      Platform_Win32_DebugText("Failed to create clipper\n");
      return false;
    }
    if (FAILED(clipper->SetHWnd(0, window))) {
      Platform_Win32_DebugText("Failed to set clipper window\n");
      return false;
    }
    if (FAILED(primary->SetClipper(clipper))) {
      Platform_Win32_DebugText("Failed to assign clipper to primary surface\n");
      return false;
    }
  }

  std::memset(&description, 0, sizeof(description));
  description.dwSize = sizeof(description);
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  description.dwWidth = static_cast<DWORD>(targetWidth);
  description.dwHeight = static_cast<DWORD>(targetHeight);
  // Same format as the display, so the blit to the primary needs no colour conversion. The size
  // test below comes first in the condition, so CreateSurface is not called with an empty size.
  description.ddpfPixelFormat = format;
  if (targetWidth <= 0 || targetHeight <= 0 ||
      FAILED(directDraw->CreateSurface(&description, &back, nullptr)) || !back) {
    back = nullptr;
    Platform_Win32_DebugText("Failed to create back buffer\n");
    return false;
  }
  // New surface memory has undefined contents, so it is cleared to black. Fill depends on
  // sixteenBitDisplay and asynchronous, both settled above.
  const RECT all = {0, 0, targetWidth, targetHeight};
  return Fill(back, all, 0, "ColorBlt to back buffer failed\n");
}

// Leaves lastWidth and lastHeight alone, so the cursor mapping keeps following the last 16-bit
// frame.
bool Platform_Win32_Screen_DDraw::Present(uint32_t* pixels, int width, int height,
                                          uint32_t modulateColour, uint32_t borderColour) {
  return true;
}

bool Platform_Win32_Screen_DDraw::Present(uint16_t* pixels, int width, int height,
                                          uint16_t modulateColour, uint16_t borderColour) {
  // Stored before the checks, so an empty frame also switches off the cursor mapping until one
  // with a size arrives. Such a frame counts as success and leaves the screen untouched.
  lastWidth = width;
  lastHeight = height;
  if (!pixels || width <= 0 || height <= 0) {
    return true;
  }
  DDSURFACEDESC locked;
  if (!LockBack(&locked)) {
    return false;
  }
  CopyFrame(locked, pixels, width, height, modulateColour, borderColour);
  // The surface must be unlocked before it can serve as a blit source. Waiting for the blank comes
  // after the slow copy, so that the blit starts close to the blank and tears less.
  back->Unlock(nullptr);

  if (FAILED(directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr))) {
    Platform_Win32_DebugText("WaitForVerticalBlank failed\n");
    return false;
  }

  // Preset to the target size, which stands in if the client area cannot be read; that failure is
  // reported but does not stop the frame.
  RECT client = {0, 0, targetWidth, targetHeight};
  if (!GetClientRect(window, &client)) {
    Platform_Win32_DebugText("Failed to get client rect");
  }
  POINT origin = {0, 0};
  if (!ClientToScreen(window, &origin)) {
    Platform_Win32_DebugText("ClientToScreen failed!");
  }
  const int clientWidth = client.right - client.left;
  const int clientHeight = client.bottom - client.top;

  if (interpolation) {
    // The source rectangle must equal the part CopyFrame wrote at the top left. Adding 0.5 rounds
    // to the nearest pixel. With a 320 x 200 frame, a factor of 2 and a 640 x 480 client area, the
    // picture is 640 x 400 and starts 40 rows down.
    const int sourceWidth = Smaller(width, targetWidth);
    const int sourceHeight = Smaller(height, targetHeight);
    const float scale =
        Platform_Win32_ScreenRules::SmoothScale(targetWidth, targetHeight, width, height);
    const int drawWidth = static_cast<int>(static_cast<float>(sourceWidth) * scale + 0.5f);
    const int drawHeight = static_cast<int>(static_cast<float>(sourceHeight) * scale + 0.5f);
    const int left = origin.x + (clientWidth - drawWidth) / 2;
    const int top = origin.y + (clientHeight - drawHeight) / 2;
    RECT source = {0, 0, sourceWidth, sourceHeight};
    RECT target = {left, top, left + drawWidth, top + drawHeight};
    if (!Blit(primary, &target, back, &source, BlitFlags(), nullptr,
              "Blt to front buffer failed\n")) {
      return false;
    }
    const int clientRight = origin.x + clientWidth;
    const int clientBottom = origin.y + clientHeight;
    // Top and bottom strips span the client width, left and right ones only the picture's height,
    // so none overlap. Empty or negative strips, as when the picture reaches the client edge, are
    // skipped.
    const RECT strips[4] = {
        {origin.x, origin.y, clientRight, target.top},
        {origin.x, target.bottom, clientRight, clientBottom},
        {origin.x, target.top, target.left, target.bottom},
        {target.right, target.top, clientRight, target.bottom},
    };
    for (const RECT& strip : strips) {
      if (strip.right > strip.left && strip.bottom > strip.top &&
          !Fill(primary, strip, borderColour, "ColorBlt to front buffer failed\n")) {
        return false;
      }
    }
    return true;
  }

  // The whole surface, centred; a smaller client area shows the middle of it.
  const int shownWidth = Smaller(targetWidth, clientWidth);
  const int shownHeight = Smaller(targetHeight, clientHeight);
  if (shownWidth <= 0 || shownHeight <= 0) {
    return true;
  }
  // Both rectangles have the same size, so nothing is stretched. For a 640 x 480 surface in a 600
  // x 500 client area, 600 x 480 is shown: the source starts at column 20 and the target 10 rows
  // down.
  const int sourceLeft = (targetWidth - shownWidth) / 2;
  const int sourceTop = (targetHeight - shownHeight) / 2;
  const int left = origin.x + (clientWidth - shownWidth) / 2;
  const int top = origin.y + (clientHeight - shownHeight) / 2;
  RECT source = {sourceLeft, sourceTop, sourceLeft + shownWidth, sourceTop + shownHeight};
  RECT target = {left, top, left + shownWidth, top + shownHeight};
  return Blit(primary, &target, back, &source, BlitFlags(), nullptr,
              "Blt to front buffer failed\n");
}

// With interpolation the frame goes unscaled to the top left corner, cut to the surface size.
// Otherwise the layout gives position and whole factor. The surface must be locked by the caller.
void Platform_Win32_Screen_DDraw::CopyFrame(const DDSURFACEDESC& locked, const uint16_t* pixels,
                                            int width, int height, uint16_t modulate,
                                            uint16_t border) {
  int x = 0;
  int y = 0;
  int scale = 1;
  int sourceWidth = Smaller(width, targetWidth);
  int sourceHeight = Smaller(height, targetHeight);
  if (!interpolation) {
    const Platform_Win32_WholeLayout layout =
        Platform_Win32_ScreenRules::LayoutWhole(targetWidth, targetHeight, width, height);
    x = layout.x;
    y = layout.y;
    scale = layout.scale;
    sourceWidth = layout.sourceWidth;
    sourceHeight = layout.sourceHeight;
    const int drawWidth = layout.drawWidth;
    const int drawHeight = layout.drawHeight;
    // Borders stay in the surface between frames, so they are repainted only when the colour or
    // drawn size changes. A 640 x 400 picture at y 40 in a 640 x 480 surface gets 40 rows above
    // and 480 - 40 - 400 = 40 below; the side strips have no width and are dropped by FillLocked.
    if (border != lastBorder || drawWidth != lastDrawWidth || drawHeight != lastDrawHeight) {
      FillLocked(locked, 0, 0, targetWidth, y, border);
      FillLocked(locked, 0, y + drawHeight, targetWidth, targetHeight - y - drawHeight, border);
      FillLocked(locked, 0, y, x, drawHeight, border);
      FillLocked(locked, x + drawWidth, y, targetWidth - x - drawWidth, drawHeight, border);
      lastBorder = border;
      lastDrawWidth = drawWidth;
      lastDrawHeight = drawHeight;
    }
  }
  uint8_t* surface = static_cast<uint8_t*>(locked.lpSurface);
  const int pitch = static_cast<int>(locked.lPitch);
  if (sixteenBitDisplay) {
    // lPitch counts bytes, so the row offset is applied before the cast and x after it, in pixels.
    // The pitch handed on is in pixels too: 1280 bytes become 640 at 16 bits.
    uint16_t* target = reinterpret_cast<uint16_t*>(surface + y * pitch) + x;
    Platform_Win32_ScreenRules::Enlarge16(pixels, width, sourceWidth, sourceHeight, scale, modulate,
                                          target, pitch / 2);
  } else {
    uint32_t* target = reinterpret_cast<uint32_t*>(surface + y * pitch) + x;
    Platform_Win32_ScreenRules::Enlarge32(pixels, width, sourceWidth, sourceHeight, scale, modulate,
                                          target, pitch / 4);
  }
}

void Platform_Win32_Screen_DDraw::FillLocked(const DDSURFACEDESC& locked, int x, int y, int width,
                                             int height, uint16_t colour) {
  if (width <= 0 || height <= 0) {
    return;
  }
  uint8_t* surface = static_cast<uint8_t*>(locked.lpSurface);
  const int pitch = static_cast<int>(locked.lPitch);
  const uint32_t wide = Platform_Win32_ScreenRules::WidenColour(colour);
  for (int row = y; row < y + height; row++) {
    if (sixteenBitDisplay) {
      uint16_t* line = reinterpret_cast<uint16_t*>(surface + row * pitch) + x;
      for (int i = 0; i < width; i++) line[i] = colour;
    } else {
      uint32_t* line = reinterpret_cast<uint32_t*>(surface + row * pitch) + x;
      for (int i = 0; i < width; i++) line[i] = wide;
    }
  }
}

// On success the surface stays locked and the caller must unlock it. A lost surface is restored
// and tried once more; a lock that yields no memory or a pitch not above zero is undone and counts
// as failure.
bool Platform_Win32_Screen_DDraw::LockBack(DDSURFACEDESC* locked) {
  for (int attempt = 0; attempt < 2; attempt++) {
    std::memset(locked, 0, sizeof(*locked));
    locked->dwSize = sizeof(*locked);
    HRESULT result = back->Lock(nullptr, locked,
                                DDLOCK_WAIT | DDLOCK_SURFACEMEMORYPTR | DDLOCK_WRITEONLY, nullptr);
    if (result == DD_OK) {
      if (locked->lpSurface && locked->lPitch > 0) {
        return true;
      }
      back->Unlock(nullptr);
      break;
    }
    if (result != DDERR_SURFACELOST || attempt == 1 ||
        !RestoreSurfaces("Couldn't restore back buffer\n")) {
      break;
    }
  }
  Platform_Win32_DebugText("Couldn't lock back buffer\n");
  return false;
}

bool Platform_Win32_Screen_DDraw::Blit(IDirectDrawSurface* target, RECT* targetRect,
                                       IDirectDrawSurface* source, RECT* sourceRect, DWORD flags,
                                       DDBLTFX* effects, const char* failure) {
  for (int attempt = 0; attempt < 2; attempt++) {
    HRESULT result = target->Blt(targetRect, source, sourceRect, flags, effects);
    if (result == DD_OK) {
      return true;
    }
    if (result != DDERR_SURFACELOST || attempt == 1) {
      break;
    }
    // RestoreSurfaces has already reported its own reason, so the caller's failure text is not
    // added.
    if (!RestoreSurfaces("Failed to restore back buffer\n")) {
      return false;
    }
  }
  Platform_Win32_DebugText(failure);
  return false;
}

bool Platform_Win32_Screen_DDraw::Fill(IDirectDrawSurface* target, const RECT& rect,
                                       uint16_t colour, const char* failure) {
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof(effects));
  effects.dwSize = sizeof(effects);
  // The fill colour must be in the target's own pixel format: the 565 value as it is, or widened
  // for a 32-bit display.
  effects.dwFillColor =
      sixteenBitDisplay ? colour : Platform_Win32_ScreenRules::WidenColour(colour);
  RECT area = rect;
  return Blit(target, &area, nullptr, nullptr, BlitFlags() | DDBLT_COLORFILL, &effects, failure);
}

// Null surfaces and those not lost are passed over, so true also means there was nothing to
// restore.
bool Platform_Win32_Screen_DDraw::RestoreSurfaces(const char* backFailure) {
  if (primary && primary->IsLost() == DDERR_SURFACELOST && FAILED(primary->Restore())) {
    Platform_Win32_DebugText("Failed to restore front buffer\n");
    return false;
  }
  if (back && back->IsLost() == DDERR_SURFACELOST && FAILED(back->Restore())) {
    Platform_Win32_DebugText(backFailure);
    return false;
  }
  return true;
}

DWORD Platform_Win32_Screen_DDraw::BlitFlags() const {
  // DDBLT_WAIT makes a blit wait for a busy blitter instead of returning an error.
  return DDBLT_WAIT | (asynchronous ? DDBLT_ASYNC : 0);
}

// Frames drawn with interpolation overwrite the border strips in the surface, so the remembered
// size is voided to force a repaint. Setting the current mode again costs nothing.
void Platform_Win32_Screen_DDraw::SetInterpolationMode(bool smooth) {
  if (smooth != interpolation) {
    interpolation = smooth;
    lastDrawWidth = lastDrawHeight = -1;  // the surface's layout changes
  }
}

// Changes the position in place, using the mapping that fits the current mode. Until a frame with
// a size has been presented, the position stays as it is.
void Platform_Win32_Screen_DDraw::TransformCursorCoordinates(float* x, float* y) {
  if (lastWidth <= 0 || lastHeight <= 0) {
    return;
  }
  if (interpolation) {
    Platform_Win32_ScreenRules::TransformSmooth(targetWidth, targetHeight, lastWidth, lastHeight, x,
                                                y);
  } else {
    Platform_Win32_ScreenRules::TransformWhole(targetWidth, targetHeight, lastWidth, lastHeight, x,
                                               y);
  }
}
