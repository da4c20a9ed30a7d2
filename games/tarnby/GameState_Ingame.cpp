/*
 * Builds the playable level and runs its frames. Update first advances the player and the
 * dialogue, which decide whether the player is locked, then settles the camera and the standing
 * height and shifts the world sprites by the view. Only an unlocked player gets on to the relays,
 * talking, shooting, floor changes and jumping. These steps share the floor number in level, which
 * is tested along with x, so things at the same x on different floors do not mix.
 */
#include "GameState_Ingame.h"

#include <cmath>
#include <new>

#include "DialogueScript.h"
#include "GameStateManager.h"
#include "Input.h"
#include "NamedSoundManager.h"
#include "StandardLibrary.h"

namespace {

enum {
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyCtrl = 17,
  kKeyUp = 38,
  kKeyDown = 40,
  kKeyX = 88,
  kKeyZ = 90
};

const char* const kFontName = "data/fonts/sci_stroke.fnt";
const int kGroundHeight = 392;
const int kLowerHeight = 520;
// The lower floor has a fixed camera height. 589 - 189 puts the top of the view at 400, so a
// player standing at 520 appears at screen row 120; on the other floors the camera settles on the
// player's own height, which is row 189.
const int kLowerCameraY = 589;

// Read once, in the constructor, so a change does not affect a level that is already running.
bool g_startWithoutRobots = false;

// Without an Input object a key counts as not pressed.
bool Pressed(int key) {
  Input* input = Input::GetInstanceIfCreated();
  return input && input->WasKeyPressed(key);
}

// A picture placed for the level: origin, position and priority.
void Place(Sprite& sprite, const char* picture, float originX, float originY, float x, float y,
           float priority) {
  sprite.SetBitmapStrip(BitmapStripHandle(picture, 1));
  sprite.SetOrigin(originX, originY);
  sprite.SetPosition(x, y);
  sprite.SetPriority(priority);
}

// The upper floor's heights, by the first x of each stretch.
struct FloorStretch {
  int from;
  int height;
};

// Must stay sorted by x, because the search stops at the first stretch that begins beyond the
// player. An entry of 392 ends a platform: from 1191 to 1281 there is no upper floor.
const FloorStretch kUpperFloor[] = {
    {455, 242},  {730, 225},  {1191, 392}, {1282, 225}, {1586, 392}, {2212, 195}, {2979, 392},
    {3070, 195}, {3253, 392}, {3344, 195}, {3584, 392}, {4748, 249}, {5135, 392}, {5301, 189},
    {5493, 392}, {5589, 189}, {5970, 392}, {6064, 189}, {6252, 392}, {6346, 189}, {6536, 392},
};

// Neighbouring points in a list are at least 242 pixels apart, so with a reach of 30 no x matches
// two of them. The loops in UpdateFloorChange rely on this, since they do not stop at a match.
const int kUpPoints[] = {856, 2272, 2938, 4875, 5442, 5684, 5939};
const int kDownPoints[] = {505, 1164, 1692, 2057, 2613, 4122, 6808};

}  // namespace

GameState_Ingame::GameState_Ingame()
    : cameraY(kGroundHeight),
      level(0),
      playedLoop2(false),
      playedLoop3(false),
      playedLoop4(false),
      yellowRelayOff(false),
      blueRelayOff(false),
      redRelayOff(false),
      startSoundPlayed(false),
      dialogueTimer(0),
      dialogueGap(0) {
  // Priorities rise from back to front: background -10, sky -7, level -5, props and characters 0,
  // icons 8.8, text box 9, portraits 10, texts 10.5.
  background.SetSize(320, 200);
  background.SetColor(0);
  background.SetPosition(0, 0);
  background.SetPriority(-10);
  Place(sky, "data/sky.zlm", 0, 0, 0, 0, -7);
  Place(levelPicture, "data/level.zlm", 0, 0, 0, 0, -5);
  Place(gunProp, "data/props/gun.zlm", 100, 144, 1416, 231, 0);
  Place(gunIcon, "data/gun_icon.zlm", 0, 0, 0, 165, 8.8f);
  gunIcon.SetVisible(false);
  Place(speechIcon, "data/speech_icon.zlm", 0, 0, 0, 165, 8.8f);
  speechIcon.SetVisible(false);
  Place(switchIcon, "data/switch_icon.zlm", 0, 0, 0, 165, 8.8f);
  switchIcon.SetVisible(false);
  Place(yellowRelay, "data/props/yellow_relay.zlm", 100, 144, 1612, 386, 0);
  Place(blueRelay, "data/props/blue_relay.zlm", 100, 144, 3512, 194, 0);
  Place(redRelay, "data/props/red_relay.zlm", 100, 144, 6465, 190, 0);
  Place(lantern, "data/npcs/lantern.zlm", 100, 144, 404, 386, 0);
  Place(jester, "data/npcs/jester.zlm", 100, 144, 2652, 194, 0);
  Place(croc, "data/npcs/croc.zlm", 100, 144, 3500, 510, 0);
  Place(brain, "data/npcs/brain.zlm", 100, 144, 7061, 520, 0);
  npcPortrait.SetOrigin(56, 0);
  npcPortrait.SetPosition(264, 0);
  npcPortrait.SetPriority(10);
  npcPortrait.SetVisible(false);
  Place(playerPortrait, "data/portraits/player.zlm", 56, 0, 40, 0, 10);
  playerPortrait.SetVisible(false);
  Place(textBox, "data/textbox.zlm", 0, 0, 40, 30, 9);
  textBox.SetVisible(false);
  npcText.SetFont(FontHandle(kFontName));
  npcText.SetColor(0xF7DE);
  // The script's texts are written to fit five lines at these widths, 170 here and 180 for the
  // player, so a narrower wrap can overflow the box.
  npcText.SetWrap(170, 2);
  npcText.SetCentred(true);
  npcText.SetText("");
  npcText.SetPosition(48, 37);
  npcText.SetPriority(10.5f);
  npcText.SetVisible(false);
  playerText.SetFont(FontHandle(kFontName));
  playerText.SetColor(0xEF52);
  playerText.SetWrap(180, 2);
  playerText.SetCentred(true);
  playerText.SetText("");
  playerText.SetPosition(88, 37);
  playerText.SetPriority(10.5f);
  playerText.SetVisible(false);

  for (int point : kUpPoints) {
    upPoints.Add(point);
  }
  for (int point : kDownPoints) {
    downPoints.Add(point);
  }
  if (!g_startWithoutRobots) {
    AddRobots();
  }
}

GameState_Ingame::~GameState_Ingame() {}

void GameState_Ingame::SetStartWithoutRobots(bool on) {
  g_startWithoutRobots = on;
}

GameState_Ingame* GameState_Ingame::GetCurrent() {
  GameStateManager* manager = GameStateManager::GetInstanceIfCreated();
  if (!manager || manager->GetCurrentStateId() != StringId("GameState_Ingame")) {
    return nullptr;
  }
  // The id test above is what makes this downcast valid.
  return static_cast<GameState_Ingame*>(manager->GetCurrentState());
}

// Keeps the height of the last stretch that begins at or before x. For x = 800 it takes 242 at
// 455, then 225 at 730, and stops at 1191, giving 225.
int GameState_Ingame::UpperFloorHeight(int x) {
  int height = kGroundHeight;
  for (const FloorStretch& stretch : kUpperFloor) {
    if (x < stretch.from) {
      break;
    }
    height = stretch.height;
  }
  return height;
}

void GameState_Ingame::PlaySound(const char* name, float volume) {
  if (NamedSoundManager* sounds = NamedSoundManager::GetInstance()) {
    sounds->PlayStream(name, volume);
  }
  // The count rises even when there is no sound player, so it records the starts asked for, not
  // the sounds heard.
  const StringId id(name);
  for (int32_t i = 0; i < soundCounts.GetCount(); i++) {
    if (soundCounts.Get(i).name == id) {
      soundCounts.Get(i).count++;
      return;
    }
  }
  soundCounts.Add(SoundCount(id, 1));
}

int GameState_Ingame::GetSoundPlayCount(StringId name) const {
  for (int32_t i = 0; i < soundCounts.GetCount(); i++) {
    if (soundCounts.Get(i).name == name) {
      return soundCounts.Get(i).count;
    }
  }
  return 0;
}

// Moves the height at most 6 pixels a frame towards the current floor and stops exactly on it; y
// grows downwards, so adding falls and subtracting climbs. On floor 0 at y = 389 the step gives
// 395, which is cut to 392, and the player is no longer airborne. The first branch that fits
// decides, and the caller applies the result.
void GameState_Ingame::UpdateStandingHeight(int x, int y, int upperHeight, int* outY) {
  const int state = player.GetState();
  const bool jumping = state == Player::kJump || state == Player::kLeap;
  bool airborne = player.IsAirborne();
  bool climbing = player.IsClimbing();
  int newY = y;
  bool groundTest = true;
  if (level == -1 && y < kLowerHeight) {
    newY = y + 6;
    if (newY > kLowerHeight) {
      newY = kLowerHeight;
      groundTest = false;
    }
  } else if (level == 0 && y < kGroundHeight) {
    newY = y + 6;
    if (newY > kGroundHeight) {
      newY = kGroundHeight;
      airborne = false;
    }
  } else if (level == 0 && y > kGroundHeight && !airborne) {
    newY = y - 6;
    if (newY < kGroundHeight) {
      newY = kGroundHeight;
    }
  } else if (level == 1 && y > upperHeight && climbing) {
    newY = y - 6;
    if (newY < upperHeight) {
      newY = upperHeight;
      climbing = false;
    }
  } else if (level == 1 && y < upperHeight && airborne && !climbing && !jumping) {
    newY = y + 6;
    if (newY > upperHeight) {
      newY = upperHeight;
      airborne = false;
    }
  } else if (level == 1 && y > upperHeight && airborne && !climbing && !jumping) {
    // A falling player who is already below the platform's height goes on down to the ground
    // instead of being lifted onto it.
    newY = y + 6;
    if (newY > kGroundHeight) {
      newY = kGroundHeight;
      airborne = false;
    }
  } else {
    climbing = false;
    newY = y;
  }
  // Anywhere near the ground's height the player is on the ground, unless it climbs there.
  if (groundTest && newY > 250 && newY < 395 && !climbing) {
    // The lowest platform lies at 249, just outside this range, so standing on one never counts as
    // ground. A floor change sets climbing, which keeps a player who has just left 392 from being
    // put straight back on floor 0.
    level = 0;
  }
  if (state != Player::kJump) {
    if (state != Player::kLeap && level == 1 && newY < upperHeight) {
      // Walking off a platform starts the fall here. At x = 1191 the standing height turns from
      // 225 to 392, so a player at 225 is suddenly above its floor; the next frames add 6 each,
      // and level becomes 0 at 255.
      airborne = true;
    }
    const bool onFloor = (level == 0 && newY == kGroundHeight) ||
                         (level == 1 && newY == upperHeight) ||
                         (level == -1 && newY == kLowerHeight);
    if (!jumping && airborne && onFloor) {
      airborne = false;
    }
  }
  player.SetAirborne(airborne);
  player.SetClimbing(climbing);
  *outY = newY;
}

void GameState_Ingame::Update(float deltaTime) {
  if (Pressed(kKeyEscape)) {
    GameStateManager::SwitchGameState(StringId("GameState_EndGame"), 0.2f, 0);
  }
  if (!startSoundPlayed && player.GetAppearTimer() < 3.2f) {
    PlaySound("data/sound/start.ogg", 1.0f);
    startSoundPlayed = true;
  }
  if (player.Update(deltaTime, level)) {
    // Queued ahead of UpdateDialogue, so the new lines are already there when it runs in this
    // frame.
    QueueExchange(kArrivalExchange);
  }
  UpdateDialogue(deltaTime);
  // The gap counts as well, so the player cannot act between two lines.
  const bool locked = dialogueTimer > 0 || dialogueGap > 0;
  player.SetLocked(locked);
  if (locked) {
    player.SetState(Player::kIdle);
  }

  const int x = static_cast<int>(player.GetX());
  const int y = static_cast<int>(player.GetY());
  const int upperHeight = UpperFloorHeight(x);

  // The camera's height holds still during a jump or leap. Otherwise it follows by 6 pixels a
  // frame and is clamped to its target, so 388 moving towards 392 ends on 392 and does not swing
  // past it.
  if (player.GetState() != Player::kJump && player.GetState() != Player::kLeap) {
    if (level == -1) {
      if (cameraY < kLowerCameraY) {
        cameraY = StandardLibrary::Min(cameraY + 6, kLowerCameraY);
      }
    } else if (cameraY < y) {
      cameraY = StandardLibrary::Min(cameraY + 6, y);
    } else if (cameraY > y) {
      cameraY = StandardLibrary::Max(cameraY - 6, y);
    }
  }
  // Keeps the player at screen column 124.
  const int viewX = x - 124;
  const int viewY = cameraY - 189;

  int newY = y;
  UpdateStandingHeight(x, y, upperHeight, &newY);

  if (!playedLoop2 && level == 0 && StandardLibrary::Abs(x - 2056) < 10) {
    PlaySound("data/sound/loop2.ogg", 1.0f);
    playedLoop2 = true;
  }
  if (!playedLoop3 && level == 0 && StandardLibrary::Abs(x - 4120) < 10) {
    PlaySound("data/sound/loop3.ogg", 1.0f);
    playedLoop3 = true;
  }
  if (!playedLoop4 && level == -1 && StandardLibrary::Abs(x - 6807) < 10) {
    PlaySound("data/sound/loop4.ogg", 1.0f);
    playedLoop4 = true;
  }
  player.SetY(static_cast<float>(newY));

  gunProp.SetCel(gunProp.GetCel() + deltaTime * 10);
  // The sky moves two pixels for every three of the view and wraps after 320: a viewX of 330 gives
  // -220, and 480 gives 0 again.
  sky.SetX(static_cast<float>(-(((viewX / 3) * 2) % 320)));
  levelPicture.SetOrigin(0, 0);
  levelPicture.SetPosition(static_cast<float>(-viewX), static_cast<float>(-viewY));
  Sprite* const world[] = {&gunProp, &yellowRelay, &blueRelay, &redRelay,
                           &lantern, &jester,      &croc,      &brain};
  // Only the origins take the view. The positions must stay in world coordinates, because the gun,
  // relay and talking tests compare them with the player's x.
  for (Sprite* sprite : world) {
    sprite->SetOrigin(static_cast<float>(100 + viewX), static_cast<float>(144 + viewY));
  }
  // The arc of a jump or leap exists only in the drawing, so y stays at the standing height. A
  // jump peaks at 20 pixels when the cel counter is 2.5 and is back at 0 at 5; a leap peaks at 30
  // at 3.5 and ends at 7.
  float lift = 0;
  const float cel = player.GetCelCounter();
  if (player.GetState() == Player::kJump) {
    lift = 20 * std::sin(0.2f * 3.1415927f * cel);
  } else if (player.GetState() == Player::kLeap) {
    lift = 30 * std::sin(3.1415927f * cel / 7);
  }
  player.SetOrigin(static_cast<float>(100 + viewX), 144 + viewY + lift);

  UpdateMissilesAndRobots(deltaTime, viewX, viewY);

  // The gun can be picked up even while a line shows.
  if (!player.HasGun() && StandardLibrary::Abs(x - static_cast<int>(gunProp.GetX())) < 30 &&
      level == 1) {
    player.SetHasGun(true);
    gunProp.SetVisible(false);
    gunIcon.SetVisible(true);
    PlaySound("data/sound/pickup.ogg", 1.0f);
    // The gun icon now takes the left corner, so the other two icons move right to make room.
    speechIcon.SetX(45);
    switchIcon.SetX(45);
  }
  if (player.IsLocked()) {
    return;
  }
  // Hidden each frame and shown again by the two calls below only when something is in reach.
  speechIcon.SetVisible(false);
  switchIcon.SetVisible(false);
  UpdateRelays();
  UpdateTalking();

  const int state = player.GetState();
  const bool busy = state == Player::kShoot || state == Player::kKnockedBack ||
                    state == Player::kLeap || state == Player::kJump;
  if (player.HasGun() && player.GetHitTimer() <= 0 && Pressed(kKeyZ) && !busy) {
    SpawnPlayerMissile(x, y, player.IsFacingLeft() ? -1 : 1);
    player.SetState(Player::kShoot);
    player.SetCelCounter(0);
  }

  // Read again because a shot fired just above has changed the state, and that must rule out a
  // jump or floor change in the same frame.
  const int nowState = player.GetState();
  if (nowState == Player::kShoot || nowState == Player::kKnockedBack || nowState == Player::kLeap ||
      nowState == Player::kJump || player.GetHitTimer() > 0) {
    return;
  }
  // Tested before the jump because Up serves both: near a point where the player can go up it
  // climbs, and the return keeps it from jumping as well.
  if (UpdateFloorChange()) {
    player.SetClimbing(true);
    return;
  }
  if (!player.IsAirborne() && (Pressed(kKeyCtrl) || Pressed(kKeyUp))) {
    PlaySound("data/sound/jump.ogg", 1.0f);
    player.Jump();
  }
}

// Changes only x and level; UpdateStandingHeight then carries y to the new floor over the
// following frames.
bool GameState_Ingame::UpdateFloorChange() {
  int x = static_cast<int>(player.GetX());
  bool moved = false;
  if (Pressed(kKeyDown)) {
    // Down from the ground uses the lower points, down from the upper floor the upper ones. On
    // floor 0 at x = 520 the point 505 is 15 away, so the player is set to 509 and floor -1.
    const Array<int>& points = level == 0 ? downPoints : upPoints;
    const int from = level;
    if (from == 0 || from == 1) {
      for (int32_t i = 0; i < points.GetCount(); i++) {
        const int p = points.Get(i);
        if (StandardLibrary::Abs(x - p) < 30) {
          x = p + 4;
          level = from - 1;
          moved = true;
        }
      }
    }
  }
  if (Pressed(kKeyUp)) {
    const int from = level;
    if (from == -1) {
      for (int32_t i = 0; i < downPoints.GetCount(); i++) {
        const int p = downPoints.Get(i);
        if (StandardLibrary::Abs(x - p + 4) < 30) {
          x = p + 4;
          level = 0;
          moved = true;
        }
      }
    } else if (from == 0) {
      for (int32_t i = 0; i < upPoints.GetCount(); i++) {
        const int p = upPoints.Get(i);
        if (StandardLibrary::Abs(x - p) < 30) {
          x = p + 4;
          level = 1;
          moved = true;
        }
      }
    }
  }
  if (moved) {
    player.SetX(static_cast<float>(x));
  }
  return moved;
}

void GameState_Ingame::UpdateRelays() {
  struct Relay {
    bool* off;
    Sprite* sprite;
    int floor;
    int kind;
    const char* offPicture;
  };
  const Relay relays[] = {
      {&yellowRelayOff, &yellowRelay, 0, Robot::kOrdinary, "data/props/yellow_relay_off.zlm"},
      {&blueRelayOff, &blueRelay, 1, Robot::kBlaster, "data/props/blue_relay_off.zlm"},
      {&redRelayOff, &redRelay, 1, Robot::kShield, "data/props/red_relay_off.zlm"},
  };
  const int x = static_cast<int>(player.GetX());
  for (const Relay& relay : relays) {
    // A relay that is off stays off, so its sound and the switching off of its robots happen once.
    // The yellow one at 1612 answers from x 1583 to 1641 on floor 0.
    if (*relay.off) {
      continue;
    }
    if (StandardLibrary::Abs(x - static_cast<int>(relay.sprite->GetX())) < 30 &&
        level == relay.floor) {
      switchIcon.SetVisible(true);
      if (Pressed(kKeyX) || Pressed(kKeySpace)) {
        PlaySound("data/sound/off.ogg", 1.0f);
        *relay.off = true;
        relay.sprite->SetBitmapStrip(BitmapStripHandle(relay.offPicture, 1));
        SwitchOffRobots(relay.kind);
      }
    }
  }
}

// Starts the exchange of the character in reach. No relay lies within reach of a character on the
// same floor, so one press of X cannot work both. Nothing records a finished talk, so it can be
// started again.
void GameState_Ingame::UpdateTalking() {
  struct Character {
    Sprite* sprite;
    int reach;
    int floor;
    const DialogueExchange* exchange;
  };
  const Character characters[] = {
      {&lantern, 80, 0, &kLanternExchange},
      {&jester, 80, 1, &kJesterExchange},
      {&croc, 80, -1, &kCrocExchange},
      {&brain, 100, -1, &kBrainExchange},
  };
  const int x = static_cast<int>(player.GetX());
  for (const Character& character : characters) {
    if (StandardLibrary::Abs(x - static_cast<int>(character.sprite->GetX())) < character.reach &&
        level == character.floor) {
      speechIcon.SetVisible(true);
      if (Pressed(kKeyX)) {
        PlaySound("data/sound/hello.ogg", 1.0f);
        // Update works out the lock before this call, so the player is locked from the next frame
        // at the earliest.
        QueueExchange(*character.exchange);
      }
      return;
    }
  }
}

void GameState_Ingame::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_Ingame"), Create);
  }
}

// A failed allocation gives null instead of throwing.
GameState* GameState_Ingame::Create() {
  return new (std::nothrow) GameState_Ingame();
}
