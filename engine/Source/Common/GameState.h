#ifndef ZELMO_GAMESTATE_H
#define ZELMO_GAMESTATE_H

// One screen of a game (loading, title, play, ending ...). The GameStateManager creates it
// through its factory, updates it once a frame while it is current and deletes it; a state
// never deletes itself, it asks for the next one with GameStateManager::SwitchGameState.
class GameState {
 public:
  virtual ~GameState() {}

  // Once a frame while current; deltaTime in seconds.
  virtual void Update(float deltaTime) {}
};

// Creates a new state; the caller owns it.
typedef GameState* (*GameStateFactory)();

#endif
