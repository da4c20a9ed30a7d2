/*
 * Covers the screen in black while adding up frame times, and from 2.0 s on asks for GameState_Win
 * in each update it still gets.
 */
#include "GameState_LongFade.h"

#include <new>

#include "GameStateManager.h"

GameState_LongFade::GameState_LongFade() : timer(0) {
  cover.SetSize(320, 200);
  cover.SetColor(0);
  cover.SetPosition(0, 0);
}

void GameState_LongFade::Update(float deltaTime) {
  timer += deltaTime;
  if (timer >= 2.0f) {
    GameStateManager::SwitchGameState(StringId("GameState_Win"), 0, 2.0f);
  }
}

void GameState_LongFade::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_LongFade"), Create);
  }
}

GameState* GameState_LongFade::Create() {
  return new (std::nothrow) GameState_LongFade();
}
