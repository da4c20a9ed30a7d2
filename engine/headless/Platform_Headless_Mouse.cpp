/*
 * Holds the position and two button states last set by MoveTo and SetButtons; focus masks the
 * buttons only when they are read, so a held button reads down again once focus returns.
 */
#include "Platform_Headless_Mouse.h"

#include "Platform_Headless_Support.h"

void Platform_Headless_Mouse::GetPosition(float* outX, float* outY) {
  if (outX) {
    *outX = x;
  }
  if (outY) {
    *outY = y;
  }
}

bool Platform_Headless_Mouse::IsLeftButtonDown() {
  return left && Platform_Headless_IsFocused();
}

bool Platform_Headless_Mouse::IsRightButtonDown() {
  return right && Platform_Headless_IsFocused();
}

void Platform_Headless_Mouse::MoveTo(float newX, float newY) {
  x = newX;
  y = newY;
}

void Platform_Headless_Mouse::SetButtons(bool leftDown, bool rightDown) {
  left = leftDown;
  right = rightDown;
}
