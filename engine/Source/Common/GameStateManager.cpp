/*
 * Runs one game state at a time and replaces it between state updates, with optional fades.
 * RequestSwitch only records the next state and may start a fade-out. Update advances the fades
 * and, once neither is running, deletes the old state, creates the new one from its factory and
 * starts the fade-in. A state can therefore request a switch from its own Update without being
 * deleted while it runs.
 */
#include "GameStateManager.h"

#include "StandardLibrary.h"

GameStateManager::GameStateManager()
    : quitRequested(false),
      finished(false),
      currentStateId("STATE_NOT_SET"),
      currentState(nullptr),
      pendingStateId(),
      fadingOut(false),
      fadingIn(false),
      fadeInTime(0),
      fadeInTimer(0),
      fadeOutTime(0),
      fadeOutTimer(0),
      nextFadeInTime(0),
      factories(64) {}

GameStateManager::~GameStateManager() {
  DeleteCurrentState();
}

void GameStateManager::RegisterGameState(StringId id, GameStateFactory create) {
  const HashTableKey_StringId key(id);
  HashTableIterator<HashTableKey_StringId, GameStateFactory> it(factories);
  // The first factory registered for an id stays; later ones are ignored.
  if (!factories.Find(key, it)) {
    factories.Insert(key, create);
  }
}

void GameStateManager::DeleteCurrentState() {
  GameState* state = currentState;
  // Cleared before the delete, so code run by the state's destructor finds no current state.
  currentState = nullptr;
  currentStateId = StringId();
  delete state;
}

void GameStateManager::SetGameState(StringId id) {
  DeleteCurrentState();
  if (id.IsNull()) {
    return;
  }
  HashTableIterator<HashTableKey_StringId, GameStateFactory> it(factories);
  // The old state is already gone here, so an unknown id leaves the manager without a state.
  if (!factories.Find(HashTableKey_StringId(id), it) || !it.GetValue()) {
    return;
  }
  currentStateId = id;
  currentState = it.GetValue()();
}

void GameStateManager::SwitchGameState(StringId id, float fadeOutTime, float fadeInTime) {
  GameStateManager* manager = GetInstance();
  if (manager) {
    manager->RequestSwitch(id, fadeOutTime, fadeInTime);
  }
}

void GameStateManager::RequestSwitch(StringId id, float newFadeOutTime, float newFadeInTime) {
  pendingStateId = id;
  nextFadeInTime = newFadeInTime;
  // During a fade-out a new request changes the target and the fade-in time, but the running fade
  // keeps its length.
  if (fadingOut || !(newFadeOutTime > 0)) {
    return;
  }
  fadingOut = true;
  fadeOutTime = newFadeOutTime;
  fadeOutTimer = 0;
  if (fadingIn) {
    // Start the fade-out at the brightness the fade-in reached, whatever the two lengths.
    fadingIn = false;
    const float brightness =
        fadeInTime > 0 ? StandardLibrary::Clamp01(fadeInTimer / fadeInTime) : 1.0f;
    // A fade-in 0.5 s into 2 s has brightness 0.25, so a 1 s fade-out starts at 0.75.
    fadeOutTimer = fadeOutTime * (1.0f - brightness);
  }
}

void GameStateManager::Update(float deltaTime) {
  if (fadingOut) {
    if (fadeOutTimer < fadeOutTime) {
      fadeOutTimer = StandardLibrary::Min(fadeOutTimer + deltaTime, fadeOutTime);
    } else {
      // The fade ends one Update after its timer is full, which leaves a frame at level 1 before
      // the switch.
      fadingOut = false;
    }
  }
  if (fadingIn) {
    if (fadeInTimer < fadeInTime) {
      fadeInTimer = StandardLibrary::Min(fadeInTimer + deltaTime, fadeInTime);
    } else {
      fadingIn = false;
    }
  }
  // Quitting waits for running fades and takes precedence over a pending switch.
  if (quitRequested && !fadingOut && !fadingIn) {
    DeleteCurrentState();
    finished = true;
    return;
  }
  if (!pendingStateId.IsNull() && !fadingOut && !fadingIn) {
    const StringId id = pendingStateId;
    // Cleared first, so a request made while the new state is being created is kept for a later
    // Update.
    pendingStateId = StringId();
    SetGameState(id);
    if (nextFadeInTime > 0) {
      fadeInTime = nextFadeInTime;
      fadeInTimer = 0;
      fadingIn = true;
    }
  }
  if (currentState) {
    currentState->Update(deltaTime);
  }
}

float GameStateManager::GetFadeLevel() const {
  float level = 0;
  if (fadingIn && !fadingOut && fadeInTime > 0) {
    level = fadeInTimer / fadeInTime;
  } else if (fadingOut && !fadingIn && fadeOutTime > 0) {
    level = fadeOutTimer / fadeOutTime;
  }
  return StandardLibrary::Clamp01(level);
}
