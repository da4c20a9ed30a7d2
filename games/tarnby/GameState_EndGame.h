#ifndef TARNBY_GAMESTATE_ENDGAME_H
#define TARNBY_GAMESTATE_ENDGAME_H

#include "GameState.h"

// A one-frame bridge out of the episode: removes the named-sound player, then asks to exit.
class GameState_EndGame : public GameState {
 public:
  GameState_EndGame();

  static void Register();
  static GameState* Create();
};

#endif
