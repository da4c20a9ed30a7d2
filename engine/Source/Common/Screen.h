#ifndef ZELMO_SCREEN_H
#define ZELMO_SCREEN_H

#include <cstdint>

class Bitmap;
class Bitmap_16bit;

// Owns the back buffer a frame is drawn into and hands it to the registered platform screen
// once a frame. Everything else about the window is forwarded to the platform screen; without
// one registered the forwarding does nothing and the queries give 0 and false.
class Screen {
 public:
  // A back buffer of width x height RGB565 pixels, black; border colour black.
  Screen(int width, int height);
  ~Screen();

  // Owned by the screen; valid while it lives.
  Bitmap* GetBackBuffer();
  uint16_t GetBorderColour();
  // The colour the platform screen fills around the picture when it letterboxes it.
  void SetBorderColour(uint16_t colour);
  // Shows the back buffer multiplied by modulation (0xFFFF = unchanged). The platform screen
  // may draw into the back buffer while it presents (the frame counter does).
  void Present(uint16_t modulation);

  // The window's client size in windowed mode.
  void SetWindowSize(int width, int height);
  void FitWindowToBackBuffer();
  int GetWindowWidth();
  int GetWindowHeight();
  void SetFullscreen(bool on);
  bool GetFullscreen();
  // True: filtered scaling; false: nearest pixel.
  void SetInterpolationMode(bool on);
  bool GetInterpolationMode();

 private:
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Bitmap_16bit* backBuffer;
  uint16_t borderColour;
};

#endif
