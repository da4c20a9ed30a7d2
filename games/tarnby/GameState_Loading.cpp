#include "GameState_Loading.h"

#include <new>

#include "Font.h"
#include "GameStateManager.h"
#include "OldResourceManager.h"

namespace {

const char* const kFontName = "data/fonts/sci_stroke.fnt";

// Every picture of the game, loaded as strips of one cel.
const char* const kStripNames[] = {
    "data/gun_icon.zlm",
    "data/level.zlm",
    "data/rain.zlm",
    "data/sky.zlm",
    "data/speech_icon.zlm",
    "data/switch_icon.zlm",
    "data/textbox.zlm",
    "data/title.zlm",
    "data/win.zlm",
    "data/bbot/blast_left.zlm",
    "data/bbot/blast_right.zlm",
    "data/bbot/deactivated.zlm",
    "data/bbot/fall_down.zlm",
    "data/bbot/fall_left.zlm",
    "data/bbot/fall_right.zlm",
    "data/bbot/idle_left.zlm",
    "data/bbot/idle_right.zlm",
    "data/bbot/missile_left.zlm",
    "data/bbot/missile_right.zlm",
    "data/bbot/punch_left.zlm",
    "data/bbot/punch_right.zlm",
    "data/bbot/walk_left.zlm",
    "data/bbot/walk_right.zlm",
    "data/npcs/brain.zlm",
    "data/npcs/croc.zlm",
    "data/npcs/jester.zlm",
    "data/npcs/lantern.zlm",
    "data/player/appear.zlm",
    "data/player/climb.zlm",
    "data/player/crouch_left.zlm",
    "data/player/crouch_right.zlm",
    "data/player/fall.zlm",
    "data/player/fall_left.zlm",
    "data/player/fall_right.zlm",
    "data/player/frozen_left.zlm",
    "data/player/frozen_right.zlm",
    "data/player/idle_left.zlm",
    "data/player/idle_right.zlm",
    "data/player/interact.zlm",
    "data/player/jump_left.zlm",
    "data/player/jump_right.zlm",
    "data/player/leap_left.zlm",
    "data/player/leap_right.zlm",
    "data/player/missile.zlm",
    "data/player/missile_left.zlm",
    "data/player/missile_right.zlm",
    "data/player/shoot_left.zlm",
    "data/player/shoot_right.zlm",
    "data/player/walk_left.zlm",
    "data/player/walk_right.zlm",
    "data/portraits/brain.zlm",
    "data/portraits/croc.zlm",
    "data/portraits/jester.zlm",
    "data/portraits/lantern.zlm",
    "data/portraits/player.zlm",
    "data/props/blue_relay.zlm",
    "data/props/blue_relay_off.zlm",
    "data/props/gun.zlm",
    "data/props/red_relay.zlm",
    "data/props/red_relay_off.zlm",
    "data/props/yellow_relay.zlm",
    "data/props/yellow_relay_off.zlm",
    "data/rbot/blast_left.zlm",
    "data/rbot/blast_right.zlm",
    "data/rbot/deactivated.zlm",
    "data/rbot/fall_down.zlm",
    "data/rbot/fall_left.zlm",
    "data/rbot/fall_right.zlm",
    "data/rbot/idle_left.zlm",
    "data/rbot/idle_right.zlm",
    "data/rbot/punch_left.zlm",
    "data/rbot/punch_right.zlm",
    "data/rbot/shield_left.zlm",
    "data/rbot/shield_right.zlm",
    "data/rbot/walk_left.zlm",
    "data/rbot/walk_right.zlm",
    "data/ybot/blast_left.zlm",
    "data/ybot/blast_right.zlm",
    "data/ybot/deactivated.zlm",
    "data/ybot/fall_down.zlm",
    "data/ybot/fall_left.zlm",
    "data/ybot/fall_right.zlm",
    "data/ybot/idle_left.zlm",
    "data/ybot/idle_right.zlm",
    "data/ybot/punch_left.zlm",
    "data/ybot/punch_right.zlm",
    "data/ybot/walk_left.zlm",
    "data/ybot/walk_right.zlm",
};

// Every sound and tune: whole files in memory, which the players stream from.
const char* const kSoundNames[] = {
    "data/sound/blast.ogg",  "data/sound/endloop.ogg", "data/sound/hello.ogg",
    "data/sound/jump.ogg",   "data/sound/loop.ogg",    "data/sound/loop2.ogg",
    "data/sound/loop3.ogg",  "data/sound/loop4.ogg",   "data/sound/off.ogg",
    "data/sound/pickup.ogg", "data/sound/punch.ogg",   "data/sound/shield.ogg",
    "data/sound/shoot.ogg",  "data/sound/start.ogg",
};

}  // namespace

GameState_Loading::GameState_Loading() {
  background.SetSize(320, 200);
  background.SetColor(0x0861);
  background.SetPosition(0, 0);
  text.SetFont(FontHandle(kFontName));
  int width = 0;
  int height = 0;
  text.GetFont().GetFont()->GetTextSize(text.GetText(), 0, &width, &height);
  text.SetPosition(static_cast<float>(160 - width / 2), static_cast<float>(100 - height / 2));
}

void GameState_Loading::Update(float deltaTime) {
  GameStateManager* manager = GameStateManager::GetInstance();
  if (!manager || manager->IsFadingIn() || manager->IsFadingOut()) {
    return;
  }
  PreloadAssets();
  GameStateManager::SwitchGameState(StringId("GameState_Title"), 0.2f, 0.1f);
}

void GameState_Loading::PreloadAssets() {
  OldResourceManager* resources = OldResourceManager::GetInstance();
  if (!resources) {
    return;
  }
  resources->AcquireFont(Filename(kFontName));
  for (const char* name : kStripNames) {
    resources->AcquireBitmapStrip(Filename(name), 1);
  }
  for (const char* name : kSoundNames) {
    resources->AcquireFile(Filename(name));
  }
}

void GameState_Loading::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_Loading"), Create);
  }
}

GameState* GameState_Loading::Create() {
  return new (std::nothrow) GameState_Loading();
}
