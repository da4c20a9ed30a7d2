#ifndef TARNBY_GAMESTATE_LOADING_H
#define TARNBY_GAMESTATE_LOADING_H

#include "GameState.h"
#include "Sprite_Box.h"
#include "Sprite_Text.h"

// The first state: shows the loading screen, loads every asset once it has faded in, then
// goes on to the title page.
class GameState_Loading : public GameState {
 public:
  GameState_Loading();
  void Update(float deltaTime) override;

  // Loads every asset of the game and keeps it for the whole run (one reference each that is
  // never given back), so no later state waits for a file.
  static void PreloadAssets();

  static void Register();
  static GameState* Create();

 private:
  Sprite_Box background;
  Sprite_Text text;
};

#endif
