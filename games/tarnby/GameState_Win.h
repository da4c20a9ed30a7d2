#ifndef TARNBY_GAMESTATE_WIN_H
#define TARNBY_GAMESTATE_WIN_H

#include "GameState.h"
#include "Sprite.h"

// The ending page after the last conversation: its picture and music until Space or Escape.
class GameState_Win : public GameState {
 public:
  GameState_Win();
  void Update(float deltaTime) override;

  static void Register();
  static GameState* Create();

 private:
  Sprite picture;
};

#endif
