#include "LevelReach.h"

#include <cstdlib>
#include <deque>

#include "GameState_Ingame.h"
#include "Player.h"

namespace {

// A standing place: the upper floor also keeps the player's height, which may differ from
// the floor's (a player walking onto a higher stretch keeps its height).
struct Place {
  int floor;
  int x;
  int y;
};

const int kUpperHeights = 1024;

int Index(int floor) {
  return floor + 1;
}

// Where the player comes to stand after arriving on the upper floor at height y over x:
// below the floor it falls onto it, above it (only while airborne) through to the ground,
// and anywhere below 250 it counts as the ground.
Place SettleUpper(const LevelTables& tables, int x, int y, bool airborne) {
  const int floorHeight = tables.UpperHeight(x);
  int standing = y;
  if (y < floorHeight) {
    standing = floorHeight;
  } else if (y > floorHeight && airborne) {
    standing = LevelTables::kGround;
  }
  if (standing > 250) {
    return {0, x, LevelTables::kGround};
  }
  return {1, x, standing};
}

}  // namespace

LevelTables LevelTables::FromGame(const GameState_Ingame& level) {
  LevelTables tables;
  for (int floor = -1; floor <= 1; floor++) {
    std::vector<uint8_t>& right = tables.intoRight[Index(floor)];
    std::vector<uint8_t>& left = tables.intoLeft[Index(floor)];
    right.assign(kWidth, 0);
    left.assign(kWidth, 0);
    for (int x = 0; x < kWidth; x++) {
      right[x] = Player::IsWalkable(floor, x, x - 3) ? 1 : 0;
      left[x] = Player::IsWalkable(floor, x, x + 3) ? 1 : 0;
    }
  }
  tables.upperHeight.resize(kWidth);
  for (int x = 0; x < kWidth; x++) {
    tables.upperHeight[x] = GameState_Ingame::UpperFloorHeight(x);
  }
  for (int32_t i = 0; i < level.GetUpPoints().GetCount(); i++) {
    tables.upPoints.push_back(level.GetUpPoints().Get(i));
  }
  for (int32_t i = 0; i < level.GetDownPoints().GetCount(); i++) {
    tables.downPoints.push_back(level.GetDownPoints().Get(i));
  }
  return tables;
}

bool LevelTables::Allowed(int floor, int x, int direction) const {
  if (x < 0 || x >= kWidth) {
    return false;
  }
  return (direction > 0 ? intoRight : intoLeft)[Index(floor)][x] != 0;
}

int LevelTables::UpperHeight(int x) const {
  return x < 0 || x >= kWidth ? static_cast<int>(kGround) : upperHeight[x];
}

void LevelTables::AddWall(int floor, int from, int to) {
  for (int x = from; x <= to && x < kWidth; x++) {
    intoRight[Index(floor)][x] = 0;
    intoLeft[Index(floor)][x] = 0;
  }
}

void LevelTables::SetUpperHeight(int from, int to, int height) {
  for (int x = from; x <= to && x < kWidth; x++) {
    upperHeight[x] = height;
  }
}

LevelReach::LevelReach(const LevelTables& tables, int startFloor, int startX) {
  for (std::vector<uint8_t>& floor : seen) {
    floor.assign(LevelTables::kWidth, 0);
  }
  // Places already queued, by floor, x and (upper floor) height.
  std::vector<uint8_t> queued(static_cast<size_t>(3) * LevelTables::kWidth * kUpperHeights, 0);
  std::deque<Place> open;
  auto visit = [&](const Place& place) {
    if (place.x < 0 || place.x >= LevelTables::kWidth || place.y < 0 || place.y >= kUpperHeights) {
      return;
    }
    const size_t key =
        (static_cast<size_t>(Index(place.floor)) * LevelTables::kWidth + place.x) * kUpperHeights +
        place.y;
    if (queued[key]) {
      return;
    }
    queued[key] = 1;
    seen[Index(place.floor)][place.x] = 1;
    open.push_back(place);
  };
  const int startY = startFloor == 1   ? tables.UpperHeight(startX)
                     : startFloor == 0 ? static_cast<int>(LevelTables::kGround)
                                       : static_cast<int>(LevelTables::kLower);
  visit({startFloor, startX, startY});

  while (!open.empty()) {
    const Place here = open.front();
    open.pop_front();
    for (int direction = -1; direction <= 1; direction += 2) {
      // A walk step; walking off the upper floor is a fall.
      const int x = here.x + 3 * direction;
      if (tables.Allowed(here.floor, x, direction)) {
        visit(here.floor == 1 ? SettleUpper(tables, x, here.y, false)
                              : Place{here.floor, x, here.y});
      }
      // A leap: only on the upper floor does it get anywhere a walk does not.
      if (here.floor == 1) {
        int landing = here.x;
        for (int step = 0; step < 41; step++) {
          if (tables.Allowed(1, landing + 3 * direction, direction)) {
            landing += 3 * direction;
          }
        }
        visit(SettleUpper(tables, landing, here.y, true));
      }
    }
    // Floor changes: each matching point moves the player on to it (the last match wins).
    auto change = [&](const std::vector<int>& points, int offset, int toFloor) {
      int x = here.x;
      bool moved = false;
      for (int point : points) {
        if (std::abs(x - point + offset) < 30) {
          x = point + 4;
          moved = true;
        }
      }
      if (!moved) {
        return;
      }
      if (toFloor == 1) {
        visit(SettleUpper(tables, x, tables.UpperHeight(x), false));
      } else {
        visit({toFloor, x, toFloor == 0 ? LevelTables::kGround : LevelTables::kLower});
      }
    };
    if (here.floor == 0) {
      change(tables.downPoints, 0, -1);
      change(tables.upPoints, 0, 1);
    } else if (here.floor == 1) {
      change(tables.upPoints, 0, 0);
    } else {
      change(tables.downPoints, 4, 0);
    }
  }
}

bool LevelReach::CanReach(int floor, int x, int reach) const {
  for (int at = x - reach + 1; at < x + reach; at++) {
    if (at >= 0 && at < LevelTables::kWidth && seen[Index(floor)][at]) {
      return true;
    }
  }
  return false;
}

std::string LevelReach::Describe(int floor) const {
  std::string text;
  const std::vector<uint8_t>& row = seen[Index(floor)];
  int from = -1;
  int last = -1;
  // Places 3 px apart belong to one stretch.
  for (int x = 0; x <= LevelTables::kWidth; x++) {
    const bool here = x < LevelTables::kWidth && row[x];
    if (here) {
      if (from < 0) {
        from = x;
      } else if (x - last > 3) {
        text += std::to_string(from) + "-" + std::to_string(last) + " ";
        from = x;
      }
      last = x;
    }
  }
  if (from >= 0) {
    text += std::to_string(from) + "-" + std::to_string(last);
  }
  return text;
}
