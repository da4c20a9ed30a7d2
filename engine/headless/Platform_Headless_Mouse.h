#ifndef ZELMO_PLATFORM_HEADLESS_MOUSE_H
#define ZELMO_PLATFORM_HEADLESS_MOUSE_H

#include "Platform_Mouse.h"

// A mouse that a test moves. The position is in window client pixels (0, 0 at start); the
// buttons read released while the registered OS object has no focus.
class Platform_Headless_Mouse : public Platform_Mouse {
 public:
  Platform_Headless_Mouse() : x(0), y(0), left(false), right(false) {}

  void GetPosition(float* outX, float* outY) override;
  bool IsLeftButtonDown() override;
  bool IsRightButtonDown() override;

  void MoveTo(float newX, float newY);
  void SetButtons(bool leftDown, bool rightDown);

 private:
  float x;
  float y;
  bool left;
  bool right;
};

#endif
