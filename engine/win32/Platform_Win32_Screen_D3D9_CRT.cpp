#include "Platform_Win32_Screen_D3D9_CRT.h"

Platform_Win32_Screen_D3D9_CRT::Platform_Win32_Screen_D3D9_CRT(HWND window, int x, int y,
                                                               bool interpolation, int monitor,
                                                               int width, int height,
                                                               bool fullscreen) {}

Platform_Win32_Screen_D3D9_CRT::~Platform_Win32_Screen_D3D9_CRT() {}

bool Platform_Win32_Screen_D3D9_CRT::Setup() {
  return false;
}

bool Platform_Win32_Screen_D3D9_CRT::Present(uint32_t* pixels, int width, int height,
                                             uint32_t modulateColour, uint32_t borderColour) {
  return false;
}

bool Platform_Win32_Screen_D3D9_CRT::Present(uint16_t* pixels, int width, int height,
                                             uint16_t modulateColour, uint16_t borderColour) {
  return false;
}

void Platform_Win32_Screen_D3D9_CRT::SetInterpolationMode(bool smooth) {}

void Platform_Win32_Screen_D3D9_CRT::TransformCursorCoordinates(float* x, float* y) {}
