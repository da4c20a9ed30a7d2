#ifndef ZELMO_PLATFORM_WIN32_SCREEN_D3D9_H
#define ZELMO_PLATFORM_WIN32_SCREEN_D3D9_H

// clang-format off
#include <windows.h>
#include <d3d9.h>
// clang-format on

#include "Platform_Win32_Screen_Technology.h"

// Screen technology 1, Direct3D 9: each frame is uploaded into a texture and drawn as one
// screen-aligned quad, so the card does the scaling (filtered, or nearest pixel with a whole
// factor) and the modulation. The only technology that draws 32-bit frames too.
//
// Each pixel form has two textures: a present uploads into the back one and draws the front
// one (the frame of the present before), then swaps them. So a frame appears one present
// after it was handed over, and the first two presents after a (re)creation show only the
// border colour. "d3d9.dll" is loaded by name when Setup runs; a missing library only makes
// this technology fail over.
class Platform_Win32_Screen_D3D9 : public Platform_Win32_Screen_Technology {
 public:
  Platform_Win32_Screen_D3D9(HWND window, bool interpolation, int width, int height,
                             bool fullscreen);
  // Gives back the textures, the device and the library; in full screen the window gets its
  // ordinary style back and is no longer topmost.
  ~Platform_Win32_Screen_D3D9() override;

  bool Setup() override;
  bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
               uint32_t borderColour) override;
  bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
               uint16_t borderColour) override;
  void SetInterpolationMode(bool smooth) override;
  void TransformCursorCoordinates(float* x, float* y) override;

  int GetTextureWidth() const { return textureWidth; }
  int GetTextureHeight() const { return textureHeight; }
  bool IsDynamic() const { return dynamic; }

  // 8 doubled until it is at least size.
  static int TextureSize(int size);

 private:
  // Both pixel forms share one present; bytes is 2 or 4.
  bool PresentFrame(const void* pixels, int bytes, int width, int height, uint32_t modulate,
                    uint32_t border, uint16_t rowBorder);
  void SetFilters();
  void ReleaseTextures();
  // Makes the four textures of at least width x height; false with a debug text.
  bool CreateTextures(int width, int height);
  bool CopyBitmapToBackBuffer(IDirect3DTexture9* texture, const void* pixels, int bytes, int width,
                              int height, uint16_t rowBorder);
  bool CopyBackBufferToFrontBuffer(IDirect3DTexture9* texture, int width, int height,
                                   uint32_t modulate);

  HWND window;
  bool interpolation;
  bool fullscreen;
  int screenWidth, screenHeight;
  HMODULE library;
  IDirect3D9* direct3D;
  IDirect3DDevice9* device;
  IDirect3DTexture9* back16;
  IDirect3DTexture9* front16;
  IDirect3DTexture9* back32;
  IDirect3DTexture9* front32;
  int textureWidth, textureHeight;
  bool dynamic;
  bool firstPresentDone;
  bool secondPresentDone;
  int lastWidth, lastHeight;
};

#endif
