// The conversation queue of the level: one line at a time in the text box with its speaker's
// portrait, a short gap between lines, and the two pseudo-speakers that pause and end the game.
#include "DialogueScript.h"
#include "GameStateManager.h"
#include "GameState_Ingame.h"
#include "Input.h"

namespace {

enum { kKeyEnter = 13, kKeySpace = 32 };

const float kLineTime = 7.0f;
// A line can be closed by a key only after it has shown this long.
const float kLatestCloseTimer = kLineTime - 0.25f;
const float kGapTime = 0.35f;
const float kPauseTime = 1.0f;

bool Pressed(int key) {
  Input* input = Input::GetInstanceIfCreated();
  return input && input->WasKeyPressed(key);
}

}  // namespace

void GameState_Ingame::QueueExchange(const DialogueExchange& exchange) {
  for (int i = 0; i < exchange.count; i++) {
    dialogueQueue.Add(
        DialogueEntry(StringId(exchange.lines[i].speaker), StringId(exchange.lines[i].text)));
  }
}

void GameState_Ingame::HideDialogue() {
  npcPortrait.SetVisible(false);
  playerPortrait.SetVisible(false);
  textBox.SetVisible(false);
  npcText.SetVisible(false);
  playerText.SetVisible(false);
}

void GameState_Ingame::UpdateDialogue(float deltaTime) {
  if (dialogueGap > 0) {
    dialogueGap -= deltaTime;
  }
  if (dialogueTimer > 0) {
    dialogueTimer -= deltaTime;
    if ((Pressed(kKeyEnter) || Pressed(kKeySpace)) && dialogueTimer < kLatestCloseTimer) {
      dialogueTimer = 0;
    }
    if (dialogueTimer <= 0) {
      HideDialogue();
      dialogueGap = dialogueQueue.GetCount() > 0 ? kGapTime : 0;
    }
  }
  if (dialogueTimer > 0 || dialogueGap > 0) {
    return;
  }
  HideDialogue();
  if (dialogueQueue.GetCount() == 0) {
    return;
  }
  const DialogueEntry entry = dialogueQueue.Get(0);
  dialogueQueue.RemoveAt(0);
  dialogueTimer = kLineTime;
  ShowLine(entry);
}

void GameState_Ingame::ShowLine(const DialogueEntry& entry) {
  struct Portrait {
    const char* speaker;
    const char* picture;
    int y;
  };
  // The two characters of the lower floor speak from the lower half of the screen.
  const Portrait portraits[] = {
      {"Lantern", "data/portraits/lantern.zlm", 0},
      {"Jester", "data/portraits/jester.zlm", 0},
      {"Croc", "data/portraits/croc.zlm", 100},
      {"Brain", "data/portraits/brain.zlm", 100},
  };
  const char* text = entry.text.GetString();
  if (entry.speaker == StringId("Player")) {
    const float offset = level == -1 ? 100.0f : 0.0f;
    textBox.SetY(offset + 30);
    textBox.SetVisible(true);
    playerText.SetY(offset + 37);
    playerText.SetText(text);
    playerText.SetVisible(true);
    playerPortrait.SetY(offset);
    playerPortrait.SetVisible(true);
    return;
  }
  for (const Portrait& portrait : portraits) {
    if (entry.speaker == StringId(portrait.speaker)) {
      const float offset = static_cast<float>(portrait.y);
      npcPortrait.SetBitmapStrip(BitmapStripHandle(portrait.picture, 1));
      npcPortrait.SetY(offset);
      npcPortrait.SetVisible(true);
      textBox.SetY(offset + 30);
      textBox.SetVisible(true);
      npcText.SetY(offset + 37);
      npcText.SetText(text);
      npcText.SetVisible(true);
      return;
    }
  }
  if (entry.speaker == StringId("Pause")) {
    dialogueTimer = kPauseTime;
  } else if (entry.speaker == StringId("EndGame")) {
    // The line's time keeps the player locked while the screen fades out.
    GameStateManager::SwitchGameState(StringId("GameState_LongFade"), 1.0f, 0);
  }
}
