#ifndef TARNBY_GAMESTATE_TITLE_H
#define TARNBY_GAMESTATE_TITLE_H

#include "GameState.h"
#include "Sprite.h"

// The title page: its picture and music. Space starts the episode, Escape leaves.
class GameState_Title : public GameState {
 public:
  GameState_Title();
  void Update(float deltaTime) override;

  static void Register();
  static GameState* Create();

 private:
  Sprite picture;
};

#endif
