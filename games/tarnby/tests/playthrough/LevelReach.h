#ifndef TARNBY_TESTS_LEVELREACH_H
#define TARNBY_TESTS_LEVELREACH_H

#include <cstdint>
#include <string>
#include <vector>

class GameState_Ingame;

// The level's geometry as plain tables: where the player may move on each floor, the upper
// floor's heights and the level-change points. Taken from the game (its walls test, its
// height function and a running level's points), so that a copy can be changed on purpose.
struct LevelTables {
  enum { kWidth = 7400, kGround = 392, kLower = 520 };

  // Floor index: 0 lower (-1), 1 ground (0), 2 upper (1). Whether a step into x is allowed,
  // moving right and moving left (the upper floor has a wall that only refuses the one way).
  std::vector<uint8_t> intoRight[3];
  std::vector<uint8_t> intoLeft[3];
  std::vector<int> upperHeight;  // by x
  std::vector<int> upPoints;
  std::vector<int> downPoints;

  static LevelTables FromGame(const GameState_Ingame& level);

  bool Allowed(int floor, int x, int direction) const;
  int UpperHeight(int x) const;
  // Marks [from, to] as refused on that floor, both ways.
  void AddWall(int floor, int from, int to);
  void SetUpperHeight(int from, int to, int height);
};

// Every place the player can get to from the start, by the moves the game allows: walking 3 px
// a frame against the walls, floor changes at the points, falls where the upper floor ends,
// and leaps on the upper floor (41 steps of 3 px at the height of the take-off, then the
// landing rules).
class LevelReach {
 public:
  LevelReach(const LevelTables& tables, int startFloor, int startX);

  // True when some reachable place on floor lies less than reach px from x.
  bool CanReach(int floor, int x, int reach) const;
  // The reachable stretches of a floor as text ("160-1735 2061-2654 ..."), for messages.
  std::string Describe(int floor) const;

 private:
  std::vector<uint8_t> seen[3];
};

#endif
