#include "GameState_EndGame.h"

#include <new>

#include "GameStateManager.h"
#include "NamedSoundManager.h"

GameState_EndGame::GameState_EndGame() {
  // Without a named-sound player this is reported as a fatal error and nothing is deleted.
  NamedSoundManager::Destroy();
  GameStateManager::SwitchGameState(StringId("GameState_Exit"), 0, 0.1f);
}

void GameState_EndGame::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_EndGame"), Create);
  }
}

GameState* GameState_EndGame::Create() {
  return new (std::nothrow) GameState_EndGame();
}
