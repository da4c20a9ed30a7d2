#ifndef ZELMO_PLATFORM_MOUSE_H
#define ZELMO_PLATFORM_MOUSE_H

// The mouse, owned by Platform_Input.
class Platform_Mouse {
 public:
  virtual ~Platform_Mouse() {}

  // Window client pixels; may lie outside the window.
  virtual void GetPosition(float* x, float* y) = 0;
  virtual bool IsLeftButtonDown() = 0;
  virtual bool IsRightButtonDown() = 0;
};

#endif
