#ifndef TARNBY_GAMESTATE_EXIT_H
#define TARNBY_GAMESTATE_EXIT_H

#include "GameState.h"

// Asks the state manager to quit; the program ends once no fade runs.
class GameState_Exit : public GameState {
 public:
  GameState_Exit();

  static void Register();
  static GameState* Create();
};

#endif
