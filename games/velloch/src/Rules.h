// Rules.h: what the game does every update and on key and mouse input.
#pragma once

namespace velloch {

// One update: time, the up-arrow flag, the mode changes and, in the game mode, movers,
// balloons, bullets, meetings, hits and picking of the handle under the mouse.
void updateGame();
// '0' to '9' toggle balloon slots 0 to 9 in every mode; other keys do nothing.
void keyPressedGame(int key);
// Left button on a hovered handle launches a mover; the right button clears all movers.
void mousePressedGame(int x, int y, int button);

// Launches the next mover slot (round robin, the first is slot 1) from handle (handle mod 32).
void spawnMover(int handle);
void spawnBullet(float x, float y);
// Releases a balloon from side type (0 bottom, 1 top, 2 right, 3 left) once all eight
// movers are out.
void spawnBalloon(int type);

// The handle whose sphere the ray under the window pixel (x, y) meets, the greatest index
// if several, or -1; -1 also when the last frame's view or projection cannot be inverted.
int pickHandle(int x, int y);
// The grid's model matrix Mg.
void gridModel(float* out);

}  // namespace velloch
