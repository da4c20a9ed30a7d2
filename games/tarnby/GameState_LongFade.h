#ifndef TARNBY_GAMESTATE_LONGFADE_H
#define TARNBY_GAMESTATE_LONGFADE_H

#include "GameState.h"
#include "Sprite_Box.h"

// A black pause of 2 s between the last conversation and the ending page.
class GameState_LongFade : public GameState {
 public:
  GameState_LongFade();
  void Update(float deltaTime) override;

  static void Register();
  static GameState* Create();

 private:
  Sprite_Box cover;
  float timer;
};

#endif
