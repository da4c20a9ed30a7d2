/*
 * Starts its own music and picture on construction, then waits for Space or Escape, which both
 * lead to GameState_EndGame and stop the music. No timer runs here, so the page stays until a key
 * is pressed.
 */
#include "GameState_Win.h"

#include <new>

#include "GameStateManager.h"
#include "Input.h"
#include "MusicPlayer.h"

namespace {

enum { kKeyEscape = 27, kKeySpace = 32 };

}  // namespace

GameState_Win::GameState_Win() {
  if (MusicPlayer* music = MusicPlayer::GetInstance()) {
    music->Play(Filename("data/sound/endloop.ogg"), true, 1.0f, 0);
  }
  picture.SetBitmapStrip(BitmapStripHandle("data/win.zlm", 1));
  picture.SetPosition(0, 0);
}

void GameState_Win::Update(float deltaTime) {
  Input* input = Input::GetInstance();
  MusicPlayer* music = MusicPlayer::GetInstance();
  // Nothing is polled unless both exist, so music needs no further test below.
  if (!input || !music) {
    return;
  }
  if (input->WasKeyPressed(kKeySpace) || input->WasKeyPressed(kKeyEscape)) {
    GameStateManager::SwitchGameState(StringId("GameState_EndGame"), 0.2f, 0);
    music->Stop(0.2f);
  }
}

void GameState_Win::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_Win"), Create);
  }
}

GameState* GameState_Win::Create() {
  return new (std::nothrow) GameState_Win();
}
