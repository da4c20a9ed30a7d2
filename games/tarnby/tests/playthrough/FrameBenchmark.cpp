// One whole frame of the level (every state, robot, missile and sprite updated and drawn into
// the back buffer, no present) where most robots are on screen, beside the floor of clearing
// the 320 x 200 back buffer and copying it out once. Prints both and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "Bitmap.h"
#include "GameMain.h"
#include "GameState_Ingame.h"
#include "Platform.h"
#include "Platform_Headless_FileSystem.h"
#include "Platform_Headless_Input.h"
#include "Platform_Headless_OS.h"
#include "Platform_Headless_Sound.h"
#include "Platform_Headless_Time.h"
#include "Random.h"
#include "StandardLibrary.h"

namespace {

// The game from its quick start on the headless systems, with no screen registered: the
// frame draws into the back buffer and presents nothing.
class BusyLevel {
 public:
  BusyLevel() {
    std::error_code error;
    std::filesystem::current_path(TARNBY_EPISODE_DIR, error);
    Platform::DestroyAll();
    Platform::SetOS(new Platform_Headless_OS("-quickstart"));
    Platform::SetTime(new Platform_Headless_Time());
    Platform::SetSound(new Platform_Headless_Sound());
    input = new Platform_Headless_Input();
    Platform::SetInput(input);
    Platform::SetFileSystem(new Platform_Headless_FileSystem());
    StandardLibrary::GetRandom().Seed(1591974964u);
    game = std::make_unique<GameMainLoop>();
    game->RunFrame();
    // The arrival skipped and its lines closed.
    for (int i = 0; i < 2000 && Level() &&
                    (Level()->GetPlayer().GetAppearTimer() > 0 || Level()->GetDialogueTimer() > 0 ||
                     Level()->GetDialogueGap() > 0 || Level()->GetDialogueQueue().GetCount() > 0);
         i++) {
      if (i % 20 == 0) {
        input->GetHeadlessKeyboard()->Press(13);
      } else {
        input->GetHeadlessKeyboard()->Release(13);
      }
      game->RunFrame();
    }
    // The ground place that shows the most robots of the two floors in view (the view spans
    // 124 px behind the player to 196 ahead; a robot's picture reaches about 30 px beyond).
    int best = 0;
    Array<Robot>& robots = Level()->GetRobots();
    for (int x = 300; x < 6800; x += 5) {
      int count = 0;
      for (int32_t i = 0; i < robots.GetCount(); i++) {
        const float seen = robots.Get(i).x - (x - 124);
        count += robots.Get(i).level >= 0 && seen > -30 && seen < 350 ? 1 : 0;
      }
      if (count > best) {
        best = count;
        playerX = x;
      }
    }
    robotsInView = best;
    Level()->SetLevel(0);
    Player& player = Level()->GetPlayer();
    player.SetPosition(static_cast<float>(playerX), 392);
    // Frozen where it stands, so that no punch or blast moves the view away.
    player.SetHitTimer(1e9f);
    for (int i = 0; i < 120; i++) {
      game->RunFrame();
    }
  }
  ~BusyLevel() {
    game.reset();
    Platform::DestroyAll();
  }

  GameState_Ingame* Level() const { return GameState_Ingame::GetCurrent(); }

  std::unique_ptr<GameMainLoop> game;
  Platform_Headless_Input* input = nullptr;
  int playerX = 0;
  int robotsInView = 0;
};

BusyLevel* g_level = nullptr;

void BM_TarnbyFrame(benchmark::State& state) {
  for (auto _ : state) {
    g_level->game->RunFrame();
    benchmark::DoNotOptimize(g_level->game->GetScreen().GetBackBuffer()->GetColorData());
    benchmark::ClobberMemory();
  }
  state.counters["player_x"] = g_level->playerX;
  state.counters["robots_in_view"] = g_level->robotsInView;
}
BENCHMARK(BM_TarnbyFrame);

// The floor: clear the back buffer and copy it out once, as a frame with nothing drawn costs.
void BM_ClearAndCopy(benchmark::State& state) {
  Bitmap* back = g_level->game->GetScreen().GetBackBuffer();
  std::vector<uint16_t> target(320 * 200);
  for (auto _ : state) {
    back->Clear();
    benchmark::ClobberMemory();
    std::memcpy(target.data(), back->GetColorData(), target.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearAndCopy);

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the output is read in logs as often as on a terminal.
  RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double ns =
          run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond   ? 1e3
                                       : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                                  : 1.0);
      if (run.benchmark_name() == "BM_TarnbyFrame") {
        frameNs = ns;
      } else if (run.benchmark_name() == "BM_ClearAndCopy") {
        floorNs = ns;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double frameNs = 0;
  double floorNs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BusyLevel level;
  g_level = &level;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.frameNs > 0 && reporter.floorNs > 0) {
    std::printf(
        "whole frame at x %d (%d robots in view): %.1f us; clear and copy: %.1f us; "
        "ratio %.1f\n",
        level.playerX, level.robotsInView, reporter.frameNs / 1e3, reporter.floorNs / 1e3,
        reporter.frameNs / reporter.floorNs);
  }
  g_level = nullptr;
  benchmark::Shutdown();
  return 0;
}
