#ifndef ZELMO_PLATFORM_WIN32_SCREEN_D3D9_CRT_H
#define ZELMO_PLATFORM_WIN32_SCREEN_D3D9_CRT_H

// clang-format off
#include <windows.h>
#include <d3d9.h>
// clang-format on

#include "Platform_Win32_Screen_Technology.h"

// Set to 1 by a program that draws its own pointer: the CRT technology then draws no software
// arrow into the picture (the system pointer stays hidden over the picture either way).
extern unsigned char g_crtCursorOff;

// Where a frame sits inside the CRT region: a 320 wide frame gets a region 384 wide with the
// frame at x 32, a 200 tall one a region 288 tall with the frame at y 44; any other size
// fills its region.
struct Platform_Win32_CRTRegion {
  int width, height;  // the region
  int x, y;           // the frame's place in it
};

// Screen technology 0, Direct3D 9 with a CRT post-process: each RGB565 frame is placed in a
// larger region and run through render-to-texture passes (phosphor persistence, blur, glow)
// and composed with a bezel picture into a curved, glowing television picture that fills the
// back buffer. The device is always windowed; in full screen the window covers the chosen
// monitor. 32-bit frames are refused, so the manager falls back on plain Direct3D 9.
// "d3d9.dll" is loaded by name when Setup runs.
class Platform_Win32_Screen_D3D9_CRT : public Platform_Win32_Screen_Technology {
 public:
  Platform_Win32_Screen_D3D9_CRT(HWND window, int x, int y, bool interpolation, int monitor,
                                 int width, int height, bool fullscreen);
  // Gives back the shaders, the textures, the device and the library; in full screen the
  // window gets its ordinary style back.
  ~Platform_Win32_Screen_D3D9_CRT() override;

  bool Setup() override;
  bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
               uint32_t borderColour) override;
  bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
               uint16_t borderColour) override;
  // Ignored: the passes always filter.
  void SetInterpolationMode(bool smooth) override;
  // Window client position to region position: the uniform, centred fit of the region into
  // the screen undone, then the picture's read mapping applied.
  void TransformCursorCoordinates(float* x, float* y) override;
  // The reverse of TransformCursorCoordinates.
  void InverseTransformCursorCoordinates(float* x, float* y);

  float GetPhase() const { return phase; }
  bool HasBezel() const { return bezel != nullptr; }

  static Platform_Win32_CRTRegion Region(int width, int height);
  // The two mappings for a screen of W x H and a frame of w x h; a frame of no size leaves
  // the position as it is.
  static void Transform(int screenWidth, int screenHeight, int width, int height, float* x,
                        float* y);
  static void InverseTransform(int screenWidth, int screenHeight, int width, int height, float* x,
                               float* y);
  // The bezel picture, 1024 x 1024 A8R8G8B8 row by row, from its grey and alpha run-length
  // tables of {count, value} byte pairs; pairs beyond the last pixel are ignored and what the
  // tables do not reach stays 0. The outermost rows and columns get grey 0 and alpha 0xFF.
  static void DecodeBezel(uint32_t* picture, const uint8_t* grey, size_t greyPairs,
                          const uint8_t* alpha, size_t alphaPairs);
  static const int kBezelSize = 1024;

 private:
  bool CreateBezel();
  bool UploadFrame(const uint16_t* pixels, int width, int height);
  // The built-in arrow at the pointer, into the locked T0 (pitch in pixels).
  void DrawArrow(uint16_t* texels, int pitch, int width, int height);
  bool DrawQuad(float width, float height, float u, float v, DWORD colour, int regionWidth,
                int regionHeight);
  bool DrawBlurQuad(float width, float height, float u, float v, float stepU, float stepV);
  // One region pass into target's level 0, inside its own scene, restoring the previous
  // render target after it. shader null: the fixed-function copy.
  bool RegionPass(IDirect3DTexture9* target, IDirect3DPixelShader9* shader,
                  IDirect3DTexture9* texture0, IDirect3DTexture9* texture1, DWORD colour,
                  int regionWidth, int regionHeight, bool blur, float stepU, float stepV);
  bool Blur(IDirect3DTexture9* source, IDirect3DTexture9* destination, IDirect3DTexture9* scratch,
            float strength, int regionWidth, int regionHeight);

  HWND window;
  bool fullscreen;
  int x, y;
  int screenWidth, screenHeight;
  int monitor;
  HMODULE library;
  IDirect3D9* direct3D;
  IDirect3DDevice9* device;
  IDirect3DTexture9* textures[5];  // T0 the frame, T1 and T2 accumulation, T3 and T4 blur
  IDirect3DTexture9* bezel;
  IDirect3DPixelShader9* composite;   // A
  IDirect3DPixelShader9* image;       // B
  IDirect3DPixelShader9* accumulate;  // C
  IDirect3DPixelShader9* blur;        // D
  int lastWidth, lastHeight;
  float phase;
};

#endif
