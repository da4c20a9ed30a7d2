#ifndef TARNBY_GAMESTATE_INGAME_H
#define TARNBY_GAMESTATE_INGAME_H

#include "Array.h"
#include "GameState.h"
#include "Player.h"
#include "Robot.h"
#include "Sprite.h"
#include "Sprite_Box.h"
#include "Sprite_Text.h"
#include "StringId.h"

struct DialogueExchange;

// One line of a conversation; the text is the null id for the pseudo-speakers "Pause" and
// "EndGame".
struct DialogueEntry {
  StringId speaker;
  StringId text;
  DialogueEntry() {}
  DialogueEntry(StringId speaker, StringId text) : speaker(speaker), text(text) {}
};

// The playable episode: one level of three floors (1 upper, 0 ground, -1 lower) drawn as one
// picture, a camera that follows the player, a parallax sky, a gun to pick up, three relays
// that switch the robots off kind by kind, four characters to talk to, the robots and the
// missiles, and the conversation queue that locks the player while a line shows.
//
// World coordinates are pixels, x to the right and y downwards; the camera is applied through
// each world sprite's origin.
class GameState_Ingame : public GameState {
 public:
  GameState_Ingame();
  ~GameState_Ingame() override;

  void Update(float deltaTime) override;

  static void Register();
  static GameState* Create();

  // The upper floor's standing height at x; 392 where there is no upper floor.
  static int UpperFloorHeight(int x);

  void SpawnPlayerMissile(int x, int y, int direction);
  void SpawnRobotMissile(int x, int y, int direction);
  // Shows the next line when its time has come, and closes the one that shows.
  void UpdateDialogue(float deltaTime);

  // For test drivers, never set by the game: levels built while it is on have no robots, so
  // the rules of the level can be watched apart from them. Off at start.
  static void SetStartWithoutRobots(bool on);

  // The running level, when it is the state manager's current state; null otherwise.
  static GameState_Ingame* GetCurrent();

  // What a driver reads between frames.
  Player& GetPlayer() { return player; }
  int GetLevel() const { return level; }
  // Puts the player on a floor; the caller places it at that floor's height.
  void SetLevel(int floor) { level = floor; }
  int GetCameraY() const { return cameraY; }
  Array<Robot>& GetRobots() { return robots; }
  // The level-change points: up between floors 1 and 0, down between floors 0 and -1.
  const Array<int>& GetUpPoints() const { return upPoints; }
  const Array<int>& GetDownPoints() const { return downPoints; }
  Array<Missile>& GetPlayerMissiles() { return playerMissiles; }
  Array<Missile>& GetRobotMissiles() { return robotMissiles; }
  const Array<DialogueEntry>& GetDialogueQueue() const { return dialogueQueue; }
  float GetDialogueTimer() const { return dialogueTimer; }
  float GetDialogueGap() const { return dialogueGap; }
  bool IsYellowRelayOff() const { return yellowRelayOff; }
  bool IsBlueRelayOff() const { return blueRelayOff; }
  bool IsRedRelayOff() const { return redRelayOff; }
  Sprite& GetGunProp() { return gunProp; }
  Sprite& GetGunIcon() { return gunIcon; }
  Sprite& GetSpeechIcon() { return speechIcon; }
  Sprite& GetSwitchIcon() { return switchIcon; }
  Sprite& GetSky() { return sky; }
  Sprite& GetLevelPicture() { return levelPicture; }
  Sprite& GetTextBox() { return textBox; }
  Sprite& GetNpcPortrait() { return npcPortrait; }
  Sprite& GetPlayerPortrait() { return playerPortrait; }
  Sprite_Text& GetNpcText() { return npcText; }
  Sprite_Text& GetPlayerText() { return playerText; }
  // How many times the level has started the sound of that file name.
  int GetSoundPlayCount(StringId name) const;

 private:
  struct SoundCount {
    StringId name;
    int count;
    SoundCount() : count(0) {}
    SoundCount(StringId name, int count) : name(name), count(count) {}
  };

  GameState_Ingame(const GameState_Ingame&) = delete;
  GameState_Ingame& operator=(const GameState_Ingame&) = delete;

  void PlaySound(const char* name, float volume);
  void UpdateStandingHeight(int x, int y, int upperHeight, int* newY);
  void UpdateMissilesAndRobots(float deltaTime, int viewX, int viewY);
  void UpdateRobotMissiles(float deltaTime, int viewX, int viewY);
  void UpdatePlayerMissiles(float deltaTime, int viewX, int viewY);
  void UpdateRobots(float deltaTime, int viewX, int viewY);
  void UpdateRelays();
  void UpdateTalking();
  // True when the player changed floors (the frame then ends).
  bool UpdateFloorChange();
  void SwitchOffRobots(int kind);
  void AddRobots();
  void QueueExchange(const DialogueExchange& exchange);
  void HideDialogue();
  void ShowLine(const DialogueEntry& entry);

  Sprite_Box background;
  Sprite sky;
  Sprite levelPicture;
  Player player;
  int cameraY;
  int level;
  bool playedLoop2;
  bool playedLoop3;
  bool playedLoop4;
  Sprite gunProp;
  Sprite yellowRelay;
  Sprite blueRelay;
  Sprite redRelay;
  Sprite lantern;
  Sprite jester;
  Sprite croc;
  Sprite brain;
  Sprite npcPortrait;
  Sprite playerPortrait;
  Sprite textBox;
  Sprite gunIcon;
  Sprite speechIcon;
  Sprite switchIcon;
  Sprite_Text npcText;
  Sprite_Text playerText;
  Array<Robot> robots;
  bool yellowRelayOff;
  bool blueRelayOff;
  bool redRelayOff;
  bool startSoundPlayed;
  Array<Missile> playerMissiles;
  Array<Missile> robotMissiles;
  Array<int> upPoints;
  Array<int> downPoints;
  Array<DialogueEntry> dialogueQueue;
  float dialogueTimer;
  float dialogueGap;
  Array<SoundCount> soundCounts;
};

#endif
