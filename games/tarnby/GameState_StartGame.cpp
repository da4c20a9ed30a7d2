/*
 * Works entirely in its constructor and has no Update of its own: making the state requests
 * GameState_Ingame and then creates the NamedSoundManager.
 */
#include "GameState_StartGame.h"

#include <new>

#include "GameStateManager.h"
#include "NamedSoundManager.h"

GameState_StartGame::GameState_StartGame() {
  GameStateManager::SwitchGameState(StringId("GameState_Ingame"), 0, 0);
  NamedSoundManager::Create();
}

void GameState_StartGame::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_StartGame"), Create);
  }
}

GameState* GameState_StartGame::Create() {
  return new (std::nothrow) GameState_StartGame();
}
