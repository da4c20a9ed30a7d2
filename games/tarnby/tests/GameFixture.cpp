/*
 * Drives the real game loop one frame at a time on a headless platform. Start builds the platform
 * first and the loop on top of it, and both are always taken down in the reverse order. After
 * Start the helpers run frames only through Frames, which keeps the frame count and the state log
 * in step. Reports reach the fixture through a hook, and TearDown turns those left into failures.
 */
#include "GameFixture.h"

#include "AudioDecoderRegistry.h"
#include "GameStateManager.h"
#include "Random.h"
#include "StandardLibrary.h"

void TarnbyGame::SetUp() {
  reports.clear();
  // This switch is static and outlives a test, so it is reset both before and after each one.
  GameState_Ingame::SetStartWithoutRobots(false);
  AudioDecoderRegistry::Clear();
  StandardLibrary::GetRandom().Seed(1591974964u);
}

void TarnbyGame::TearDown() {
  game.reset();
  platform.reset();
  GameState_Ingame::SetStartWithoutRobots(false);
  AudioDecoderRegistry::Clear();
  // Read last, so that reports raised while the game shuts down count too.
  for (const Platform_Headless_OS::Report& report : reports) {
    ADD_FAILURE() << "A report the test did not expect:\n" << report.text;
  }
}

std::vector<Platform_Headless_OS::Report> TarnbyGame::TakeReports() {
  std::vector<Platform_Headless_OS::Report> taken;
  taken.swap(reports);
  return taken;
}

void TarnbyGame::Start(const char* commandLine) {
  game.reset();
  platform.reset();
  platform = std::make_unique<HeadlessPlatform>(commandLine);
  // Set before the loop is made, so that reports from the game's own start are kept.
  platform->os->SetReportHook(
      [this](const Platform_Headless_OS::Report& report) { reports.push_back(report); });
  stateLog.clear();
  frame = 0;
  game = std::make_unique<GameMainLoop>();
  NoteState();
}

const Platform_Headless_Frame& TarnbyGame::LastFrame() const {
  static const Platform_Headless_Frame none = {};
  const Platform_Headless_Frame* last = platform->screen->GetLastFrame();
  EXPECT_NE(last, nullptr);
  // EXPECT does not stop the test, so a reference to an empty frame is returned after the failure.
  return last ? *last : none;
}

void TarnbyGame::NoteState() {
  const StringId id = CurrentState();
  const std::string name = id.IsNull() ? "" : id.GetString();
  if (name.empty() || name == "STATE_NOT_SET" || (!stateLog.empty() && stateLog.back() == name)) {
    return;
  }
  stateLog.push_back(name);
}

void TarnbyGame::Frames(int count) {
  for (int i = 0; i < count && !game->IsFinished(); i++) {
    game->RunFrame();
    frame++;
    NoteState();
  }
}

bool TarnbyGame::RunUntilState(const char* id, int limit) {
  const StringId wanted(id);
  // The state is tested before each frame: one that is already current costs no frame.
  for (int i = 0; i < limit && !game->IsFinished(); i++) {
    if (CurrentState() == wanted) {
      return true;
    }
    Frames(1);
  }
  return CurrentState() == wanted;
}

void TarnbyGame::Hold(int key) {
  platform->GetKeyboard()->Press(key);
}

void TarnbyGame::Release(int key) {
  platform->GetKeyboard()->Release(key);
}

void TarnbyGame::Tap(int key) {
  Hold(key);
  Frames(1);
  Release(key);
  Frames(1);
}

void TarnbyGame::Press(int key) {
  Hold(key);
  Frames(1);
  Release(key);
}

StringId TarnbyGame::CurrentState() const {
  GameStateManager* manager = GameStateManager::GetInstanceIfCreated();
  return manager ? manager->GetCurrentStateId() : StringId();
}

GameState_Ingame& TarnbyGame::StartLevel(bool withRobots) {
  // Must precede Start, because quick start makes the level inside it.
  GameState_Ingame::SetStartWithoutRobots(!withRobots);
  Start("-quickstart");
  Frames(1);
  Tap(kKeyEnter);
  SkipDialogue();
  return *Level();
}

void TarnbyGame::SkipDialogue() {
  for (int i = 0; i < 5000; i++) {
    GameState_Ingame* level = Level();
    if (!level || (level->GetDialogueTimer() <= 0 && level->GetDialogueGap() <= 0 &&
                   level->GetDialogueQueue().GetCount() == 0)) {
      return;
    }
    // A line starts at 7 s and a key closes it after a quarter second; 6.5 leaves a margin, since
    // an early press is lost.
    if (level->GetDialogueTimer() > 0 && level->GetDialogueTimer() < 6.5f) {
      Tap(kKeyEnter);
    } else {
      Frames(1);
    }
  }
}

void TarnbyGame::PlacePlayer(int floor, int x) {
  GameState_Ingame* level = Level();
  level->SetLevel(floor);
  // Floor 1 has a height that varies with x; floor 0 lies at 392 and other values give 520.
  const int y = floor == 1 ? GameState_Ingame::UpperFloorHeight(x) : floor == 0 ? 392 : 520;
  level->GetPlayer().SetPosition(static_cast<float>(x), static_cast<float>(y));
  level->GetPlayer().SetAirborne(false);
  level->GetPlayer().SetClimbing(false);
}

int TarnbyGame::SoundCount(const char* name) const {
  GameState_Ingame* level = Level();
  return level ? level->GetSoundPlayCount(StringId(name)) : 0;
}
