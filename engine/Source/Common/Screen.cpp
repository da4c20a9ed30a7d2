/*
 * Holds the RGB565 bitmap that callers draw into and passes its pixels, with the stored border
 * colour, to the platform screen on Present. The platform screen is looked up afresh by each
 * forwarding call instead of being cached, so one registered later is picked up by the next call.
 */
#include "Screen.h"

#include "Bitmap_16bit.h"
#include "Platform.h"

Screen::Screen(int width, int height)
    : backBuffer(new Bitmap_16bit(width, height)), borderColour(0) {
  backBuffer->Clear();
}

Screen::~Screen() {
  delete backBuffer;
}

Bitmap* Screen::GetBackBuffer() {
  return backBuffer;
}

uint16_t Screen::GetBorderColour() {
  return borderColour;
}

void Screen::SetBorderColour(uint16_t colour) {
  borderColour = colour;
}

void Screen::Present(uint16_t modulation) {
  Platform_Screen* screen = Platform::GetScreen();
  if (!screen) {
    return;
  }
  // The data width and height go with the raw pixel pointer; the window is sized from GetWidth and
  // GetHeight instead.
  screen->Present(backBuffer->GetColorData(), backBuffer->GetDataWidth(),
                  backBuffer->GetDataHeight(), modulation, borderColour);
}

void Screen::SetWindowSize(int width, int height) {
  Platform_Screen* screen = Platform::GetScreen();
  if (screen) {
    screen->SetSize(width, height);
  }
}

// Measures the picture untransformed. Without a platform screen SetWindowSize drops the request,
// and a later registration does not bring it back.
void Screen::FitWindowToBackBuffer() {
  SetWindowSize(backBuffer->GetWidth(Transformation::None),
                backBuffer->GetHeight(Transformation::None));
}

int Screen::GetWindowWidth() {
  Platform_Screen* screen = Platform::GetScreen();
  return screen ? screen->GetWidth() : 0;
}

int Screen::GetWindowHeight() {
  Platform_Screen* screen = Platform::GetScreen();
  return screen ? screen->GetHeight() : 0;
}

void Screen::SetFullscreen(bool on) {
  Platform_Screen* screen = Platform::GetScreen();
  if (screen) {
    screen->SetFullscreen(on);
  }
}

bool Screen::GetFullscreen() {
  Platform_Screen* screen = Platform::GetScreen();
  return screen && screen->GetFullscreen();
}

void Screen::SetInterpolationMode(bool on) {
  Platform_Screen* screen = Platform::GetScreen();
  if (screen) {
    screen->SetInterpolationMode(on);
  }
}

bool Screen::GetInterpolationMode() {
  Platform_Screen* screen = Platform::GetScreen();
  return screen && screen->GetInterpolationMode();
}
