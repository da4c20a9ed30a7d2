#ifndef TARNBY_GAMESTATE_STARTGAME_H
#define TARNBY_GAMESTATE_STARTGAME_H

#include "GameState.h"

// A one-frame bridge into the episode: asks for the level and makes the named-sound player
// that the level plays its sounds through.
class GameState_StartGame : public GameState {
 public:
  GameState_StartGame();

  static void Register();
  static GameState* Create();
};

#endif
