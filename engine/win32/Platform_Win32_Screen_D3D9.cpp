#include "Platform_Win32_Screen_D3D9.h"

Platform_Win32_Screen_D3D9::Platform_Win32_Screen_D3D9(HWND window, bool interpolation, int width,
                                                       int height, bool fullscreen) {}

Platform_Win32_Screen_D3D9::~Platform_Win32_Screen_D3D9() {}

bool Platform_Win32_Screen_D3D9::Setup() {
  return false;
}

bool Platform_Win32_Screen_D3D9::Present(uint32_t* pixels, int width, int height,
                                         uint32_t modulateColour, uint32_t borderColour) {
  return false;
}

bool Platform_Win32_Screen_D3D9::Present(uint16_t* pixels, int width, int height,
                                         uint16_t modulateColour, uint16_t borderColour) {
  return false;
}

void Platform_Win32_Screen_D3D9::SetInterpolationMode(bool smooth) {}

void Platform_Win32_Screen_D3D9::TransformCursorCoordinates(float* x, float* y) {}
