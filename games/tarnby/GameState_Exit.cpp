/*
 * Turns entry into this state into a quit request: constructing it is enough, and Register lets
 * the manager make it by id.
 */
#include "GameState_Exit.h"

#include <new>

#include "GameStateManager.h"

GameState_Exit::GameState_Exit() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RequestQuit();
  }
}

void GameState_Exit::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_Exit"), Create);
  }
}

GameState* GameState_Exit::Create() {
  return new (std::nothrow) GameState_Exit();
}
