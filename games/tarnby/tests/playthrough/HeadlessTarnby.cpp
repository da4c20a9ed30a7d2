/*
 * Runs the game's main loop one frame at a time on a headless platform, so that a test decides
 * which keys are down in each frame. RunUntilState and Press both advance through Frame, whose
 * counter is also the virtual clock. The checkpoint and pixel readers look at the platform's last
 * presented frame, while Describe reads the live level.
 */
#include "HeadlessTarnby.h"

#include <cstdio>
#include <filesystem>

#include "AudioDecoderRegistry.h"
#include "GameStateManager.h"
#include "Random.h"
#include "StandardLibrary.h"

HeadlessTarnby::HeadlessTarnby(uint32_t seed, const char* commandLine)
    : platform(commandLine), frames(0) {
  AudioDecoderRegistry::Clear();
  StandardLibrary::GetRandom().Seed(seed);
  game = std::make_unique<GameMainLoop>();
}

HeadlessTarnby::~HeadlessTarnby() {
  // Destroyed here rather than as a member, so that the main loop is gone before the decoder
  // registry is emptied.
  game.reset();
  AudioDecoderRegistry::Clear();
  // The flag is static and would otherwise carry over into the next game of the same process.
  GameState_Ingame::SetStartWithoutRobots(false);
}

void HeadlessTarnby::Frame() {
  if (game->IsFinished()) {
    // Returning before the count stops virtual time too, so a caller waiting on it must check
    // IsFinished.
    return;
  }
  game->RunFrame();
  frames++;
}

// The state is tested before each frame: already being in it costs no frame, and arriving on the
// last one still counts. Also false when the program ends first.
bool HeadlessTarnby::RunUntilState(const char* id, int limit) {
  for (int i = 0; i < limit && !IsIn(id) && !IsFinished(); i++) {
    Frame();
  }
  return IsIn(id);
}

void HeadlessTarnby::Press(int key) {
  Hold(key);
  Frame();
  Release(key);
}

StringId HeadlessTarnby::CurrentState() const {
  GameStateManager* manager = GameStateManager::GetInstanceIfCreated();
  return manager ? manager->GetCurrentStateId() : StringId();
}

bool HeadlessTarnby::WriteCheckpoint(const std::string& folder, const std::string& name) const {
  const Platform_Headless_Frame* frame = platform.screen->GetLastFrame();
  if (!frame) {
    return false;
  }
  std::error_code error;
  // An error here is not reported by itself; the result comes from writing the picture.
  std::filesystem::create_directories(folder, error);
  const std::string path = folder + "/" + name + ".png";
  return Platform_Headless_Screen::WritePng(*frame, path.c_str(), true);
}

uint16_t HeadlessTarnby::ShownPixel(int x, int y) const {
  const Platform_Headless_Frame* frame = platform.screen->GetLastFrame();
  return frame ? frame->GetShownPixel(x, y) : 0;
}

std::string HeadlessTarnby::Describe() const {
  const StringId state = CurrentState();
  char text[512];
  GameState_Ingame* level = Level();
  if (!level) {
    // Frame 90 prints as 1.5 s.
    std::snprintf(text, sizeof(text), "frame %d (%.1f s), state %s", frames, VirtualSeconds(),
                  state.IsNull() ? "none" : state.GetString());
    return text;
  }
  Player& player = level->GetPlayer();
  std::snprintf(text, sizeof(text),
                "frame %d (%.1f s), level: player x %.0f y %.0f floor %d state %d%s%s%s "
                "hit %.2f gun %d; dialogue timer %.2f gap %.2f queued %d; relays off y%d b%d r%d",
                frames, VirtualSeconds(), player.GetX(), player.GetY(), level->GetLevel(),
                player.GetState(), player.IsFacingLeft() ? " left" : " right",
                player.IsClimbing() ? " climbing" : "", player.IsAirborne() ? " airborne" : "",
                player.GetHitTimer(), player.HasGun() ? 1 : 0, level->GetDialogueTimer(),
                level->GetDialogueGap(), static_cast<int>(level->GetDialogueQueue().GetCount()),
                level->IsYellowRelayOff() ? 1 : 0, level->IsBlueRelayOff() ? 1 : 0,
                level->IsRedRelayOff() ? 1 : 0);
  return text;
}
