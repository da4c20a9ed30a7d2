#ifndef ZELMO_PLATFORM_WIN32_SCREEN_DDRAW_H
#define ZELMO_PLATFORM_WIN32_SCREEN_DDRAW_H

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include "Platform_Win32_Screen_Technology.h"

// Screen technology 2: each RGB565 frame is copied into an off-screen surface in the display's
// own pixel format (16-bit 565 or 32-bit 888; any other display fails Setup) and blitted to
// the primary surface, clipped to the window. With interpolation the hardware stretches the
// frame by a fractional factor and the strips around it get the border colour; without, it
// is enlarged by a whole factor in software inside the surface, the rest of which holds the
// border colour. Full screen takes the display exclusively in a 16-bit mode of the target size.
// "ddraw.dll" is loaded by name when Setup runs. 32-bit frames are accepted and not drawn.
class Platform_Win32_Screen_DDraw : public Platform_Win32_Screen_Technology {
 public:
  Platform_Win32_Screen_DDraw(HWND window, int width, int height, bool fullscreen);
  // Gives back the surfaces, the display mode and the library; in full screen the window
  // gets its ordinary style back.
  ~Platform_Win32_Screen_DDraw() override;

  bool Setup() override;
  bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
               uint32_t borderColour) override;
  bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
               uint16_t borderColour) override;
  void SetInterpolationMode(bool smooth) override;
  void TransformCursorCoordinates(float* x, float* y) override;

  bool IsSixteenBitDisplay() const { return sixteenBitDisplay; }

 private:
  // A blit (or colour fill) onto target that restores lost surfaces and tries once more.
  bool Blit(IDirectDrawSurface* target, RECT* targetRect, IDirectDrawSurface* source,
            RECT* sourceRect, DWORD flags, DDBLTFX* effects, const char* failure);
  bool Fill(IDirectDrawSurface* target, const RECT& rect, uint16_t colour, const char* failure);
  // Restores whichever of the two surfaces is lost; backFailure is the text when the back
  // surface cannot be restored.
  bool RestoreSurfaces(const char* backFailure);
  bool LockBack(DDSURFACEDESC* locked);
  // Writes the frame (enlarged or not) into the locked back surface.
  void CopyFrame(const DDSURFACEDESC& locked, const uint16_t* pixels, int width, int height,
                 uint16_t modulate, uint16_t border);
  void FillLocked(const DDSURFACEDESC& locked, int x, int y, int width, int height,
                  uint16_t colour);
  DWORD BlitFlags() const;

  HWND window;
  bool interpolation;
  bool fullscreen;
  int targetWidth;
  int targetHeight;
  HMODULE library;
  IDirectDraw2* directDraw;
  IDirectDrawSurface* primary;
  IDirectDrawSurface* back;
  IDirectDrawClipper* clipper;
  bool asynchronous;
  bool sixteenBitDisplay;
  int lastBorder;
  int lastDrawWidth;
  int lastDrawHeight;
  int lastWidth;
  int lastHeight;
};

#endif
