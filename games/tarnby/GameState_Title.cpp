/*
 * Starts the music and sets the picture on construction, then polls two keys per frame and turns
 * them into a state switch, stopping the music on either way out. Escape is tested first, so it
 * wins if both keys go down in one frame.
 */
#include "GameState_Title.h"

#include <new>

#include "GameStateManager.h"
#include "Input.h"
#include "MusicPlayer.h"

namespace {

enum { kKeyEscape = 27, kKeySpace = 32 };

}  // namespace

GameState_Title::GameState_Title() {
  if (MusicPlayer* music = MusicPlayer::GetInstance()) {
    music->Play(Filename("data/sound/loop.ogg"), true, 1.0f, 0);
  }
  picture.SetBitmapStrip(BitmapStripHandle("data/title.zlm", 1));
  picture.SetPosition(0, 0);
}

void GameState_Title::Update(float deltaTime) {
  Input* input = Input::GetInstance();
  MusicPlayer* music = MusicPlayer::GetInstance();
  // Both must exist before a key counts, which lets the branches below use music unchecked.
  if (!input || !music) {
    return;
  }
  if (input->WasKeyPressed(kKeyEscape)) {
    music->Stop(0.2f);
    GameStateManager::SwitchGameState(StringId("GameState_Exit"), 0.2f, 0);
  } else if (input->WasKeyPressed(kKeySpace)) {
    GameStateManager::SwitchGameState(StringId("GameState_StartGame"), 0.2f, 0);
    music->Stop(0.2f);
  }
}

void GameState_Title::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_Title"), Create);
  }
}

GameState* GameState_Title::Create() {
  return new (std::nothrow) GameState_Title();
}
