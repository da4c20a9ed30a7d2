#ifndef ZELMO_GAMESTATEMANAGER_H
#define ZELMO_GAMESTATEMANAGER_H

#include "GameState.h"
#include "HashTable.h"
#include "HashTableKey_StringId.h"
#include "Singleton.h"
#include "StringId.h"

// Owns the current game state and changes states, with an optional fade-out before the change
// and an optional fade-in after it.
//
// A switch starts its fade-out at once (a running fade-out keeps going; the last state asked
// for wins); the change itself happens in the first Update that finds no fade running, and
// its fade-in starts there. A quit waits for a running fade and wins over a pending change.
// A fade-out that cuts a fade-in short starts at the brightness the fade-in had reached.
//
// The frame loop reads GetFadeLevel: a progress from 0 to 1, the brightness itself while
// fading in and 1 minus the brightness while fading out.
class GameStateManager : public Singleton<GameStateManager> {
 public:
  GameStateManager();
  ~GameStateManager() override;

  // A second registration under an id already known is ignored.
  void RegisterGameState(StringId id, GameStateFactory create);
  // Changes the state at once, without fades. An unknown id leaves no current state.
  void SetGameState(StringId id);
  // Asks the manager instance for a change (a fatal error when there is none). fadeOutTime
  // and fadeInTime in seconds; 0 or less means no fade.
  static void SwitchGameState(StringId id, float fadeOutTime, float fadeInTime);
  // Once a frame: fades, quit, pending change, then the current state's Update.
  void Update(float deltaTime);

  void RequestQuit() { quitRequested = true; }
  bool IsFinished() const { return finished; }
  bool IsFadingIn() const { return fadingIn && !fadingOut; }
  bool IsFadingOut() const { return fadingOut && !fadingIn; }
  bool IsFading() const { return fadingIn || fadingOut; }
  float GetFadeLevel() const;
  StringId GetCurrentStateId() const { return currentStateId; }
  GameState* GetCurrentState() const { return currentState; }
  void DeleteCurrentState();

 private:
  void RequestSwitch(StringId id, float fadeOutTime, float fadeInTime);

  bool quitRequested;
  bool finished;
  StringId currentStateId;
  GameState* currentState;
  StringId pendingStateId;
  bool fadingOut;
  bool fadingIn;
  float fadeInTime;
  float fadeInTimer;
  float fadeOutTime;
  float fadeOutTimer;
  float nextFadeInTime;
  HashTable<HashTableKey_StringId, GameStateFactory> factories;
};

#endif
