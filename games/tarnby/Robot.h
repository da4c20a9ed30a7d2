#ifndef TARNBY_ROBOT_H
#define TARNBY_ROBOT_H

#include "Sprite.h"
#include "StringId.h"

// One robot of the level, a value held in the level's array: copies copy its three sprites,
// which join their source's layer, and a destroyed copy leaves it.
//
// Kinds: 0 ordinary ("ybot"), 1 blaster ("bbot", also fires missiles), 2 shield ("rbot",
// blocks the player's missiles and is never knocked down). Each relay switches one kind off.
class Robot {
 public:
  enum State { kIdle = 0, kWalk = 1, kPunch = 2, kBlast = 3, kKnockedDown = 4, kSwitchedOff = 5 };
  enum Kind { kOrdinary = 0, kBlaster = 1, kShield = 2 };

  Robot();
  // Draws one number of the global generator for its jitter, speed, waiting time and range.
  Robot(float x, float y, int kind, float range, int punchDirection, int level, bool facingLeft);

  // Timers, shields, the patrol, and the sprites placed for the camera offset.
  void Update(float deltaTime, int viewX, int viewY);
  // For good: the robot shows its switched-off picture and never acts again.
  void SwitchOff();

  // The picture of a state, facing and kind.
  static StringId GetPicture(int state, bool facingLeft, int kind);

  int state;
  bool facingLeft;
  Sprite body;
  float x;
  float y;
  float startX;
  int kind;
  float range;
  float speed;
  float timer;
  float waitTime;
  float animJitter;
  // 0: face and push towards the player; -1 or +1: always face and push that way.
  int punchDirection;
  Sprite shieldLeft;
  Sprite shieldRight;
  float shieldLeftTimer;
  float shieldRightTimer;
  float blastCooldown;
  int level;
};

// A missile of the player or of a blaster robot, a value held in the level's arrays.
struct Missile {
  Sprite sprite;
  int direction;
  bool dead;
  // Seconds before it starts to fly.
  float delay;
  float startX;
  // Stopped by a shield.
  bool blocked;

  Missile() : direction(1), dead(false), delay(0), startX(0), blocked(false) {}
  // Hidden at (startX, y); the picture by direction.
  Missile(const char* pictureLeft, const char* pictureRight, float startX, float y, int direction,
          float delay);

  // Flying: its delay is over, it has been shown, and it is not dead.
  bool IsFlying() { return delay <= 0 && !dead && sprite.GetVisible(); }
  void Kill();
};

#endif
