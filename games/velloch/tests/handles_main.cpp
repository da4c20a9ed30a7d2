// velloch-handles: prints "handle <index> <x> <y>" for each handle's window pixel in a game
// frame with no zoom, computed with the game's own matrices; end-to-end tests click there.
// (The game's set-up log lines come first; they start with '['.)
#include <cstdio>

#include "Render.h"
#include "handle_pixels.h"

using namespace velloch;

int main() {
  setMemPtr();
  setupGraphics();
  g_state->mode = kModeGame;
  drawGame();
  for (int l = 0; l < kHandleCount; ++l) {
    int x, y;
    handlePixel(l, x, y);
    std::printf("handle %d %d %d\n", l, x, y);
  }
  return 0;
}
