#include "GameFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioDecoderRegistry.h"
#include "GameStateManager.h"
#include "OggFixture.h"
#include "Random.h"
#include "StandardLibrary.h"

namespace {

const char* const kSounds[] = {
    "blast", "endloop", "hello",  "jump",  "loop",   "loop2", "loop3",
    "loop4", "off",     "pickup", "punch", "shield", "shoot", "start",
};

}  // namespace

void TarnbyGame::SetUp() {
  GameState_Ingame::SetStartWithoutRobots(false);
  AudioDecoderRegistry::Clear();
  StandardLibrary::GetRandom().Seed(1591974964u);
}

void TarnbyGame::TearDown() {
  game.reset();
  platform.reset();
  GameState_Ingame::SetStartWithoutRobots(false);
  AudioDecoderRegistry::Clear();
}

void TarnbyGame::LoadData() {
  FakeFileSystem* files = platform->fileSystem;
#ifdef TARNBY_DATA_DIR
  namespace fs = std::filesystem;
  const fs::path root(TARNBY_DATA_DIR);
  std::error_code error;
  if (fs::is_directory(root, error)) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) {
        continue;
      }
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
      files->AddFile("data/" + fs::relative(entry.path(), root).generic_string(), bytes);
    }
  }
#endif
  const std::vector<uint8_t> tone = MakeOgg(1, 22050, 2205);
  for (const char* name : kSounds) {
    const std::string path = std::string("data/sound/") + name + ".ogg";
    if (!files->HasFile(path)) {
      files->AddFile(path, tone);
    }
  }
  files->AddDirectory("data");
}

void TarnbyGame::Start(const char* commandLine) {
  platform = std::make_unique<FakePlatform>(commandLine);
  screen = new FakeScreen();
  Platform::SetScreen(screen);
  sound = new FakeSound();
  Platform::SetSound(sound);
  LoadData();
  stateLog.clear();
  frame = 0;
  game = std::make_unique<GameMainLoop>();
  NoteState();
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
    platform->time->Advance(1.0 / 60.0);
    game->RunFrame();
    sound->AdvanceAll(1.0 / 60.0);
    frame++;
    NoteState();
  }
}

bool TarnbyGame::RunUntilState(const char* id, int limit) {
  const StringId wanted(id);
  for (int i = 0; i < limit && !game->IsFinished(); i++) {
    if (CurrentState() == wanted) {
      return true;
    }
    Frames(1);
  }
  return CurrentState() == wanted;
}

void TarnbyGame::Hold(int key) {
  platform->input->GetFakeKeyboard()->Press(key);
}

void TarnbyGame::Release(int key) {
  platform->input->GetFakeKeyboard()->Release(key);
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
  const int y = floor == 1 ? GameState_Ingame::UpperFloorHeight(x) : floor == 0 ? 392 : 520;
  level->GetPlayer().SetPosition(static_cast<float>(x), static_cast<float>(y));
  level->GetPlayer().SetAirborne(false);
  level->GetPlayer().SetClimbing(false);
}

int TarnbyGame::SoundCount(const char* name) const {
  GameState_Ingame* level = Level();
  return level ? level->GetSoundPlayCount(StringId(name)) : 0;
}
