// The whole episode played on the headless platform, from the title to the end of the
// program: once with the level's robots left out (with pictures of the floors and the
// conversations), once against all 38 robots from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "Autopilot.h"
#include "HeadlessTarnby.h"

namespace {

// The events every complete play-through has, in this order (each logged once).
const char* const kEpisode[] = {
    "title",       "level",       "lantern",    "gun",  "yellow relay",
    "music loop2", "jester",      "blue relay", "croc", "music loop3",
    "red relay",   "music loop4", "brain",      "win",  "exit",
};

// The log's events without their times.
std::vector<std::string> Events(const std::vector<std::string>& log) {
  std::vector<std::string> events;
  for (const std::string& line : log) {
    events.push_back(line.substr(0, line.rfind(' ', line.size() - 3)));
  }
  return events;
}

void ExpectWholeEpisode(const std::vector<std::string>& log) {
  const std::vector<std::string> events = Events(log);
  size_t at = 0;
  for (const char* wanted : kEpisode) {
    const auto found = std::find(events.begin() + static_cast<std::ptrdiff_t>(at), events.end(),
                                 std::string(wanted));
    EXPECT_NE(found, events.end()) << "missing or out of order: " << wanted;
    if (found != events.end()) {
      at = static_cast<size_t>(found - events.begin());
    }
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "; ";
  }
  return text;
}

}  // namespace

TEST(TarnbyPlaythrough, WithoutRobotsTheRouteReachesEveryGoalAndTheEnd) {
  HeadlessTarnby game(1591974964u);
  GameState_Ingame::SetStartWithoutRobots(true);
  Autopilot::Options options;
#ifdef TARNBY_CHECKPOINT_DIR
  options.checkpointFolder = TARNBY_CHECKPOINT_DIR;
#endif
  Autopilot pilot(&game, options);
  const bool played = pilot.Play();
  ASSERT_TRUE(played) << pilot.Failure() << "\nlog: " << Joined(pilot.Log());
  ExpectWholeEpisode(pilot.Log());
  EXPECT_TRUE(game.IsFinished());
  EXPECT_EQ(pilot.RobotsAtStart(), 0);
  // With nothing in the way the route never waits.
  EXPECT_EQ(pilot.WaitedSeconds(), 0);
  std::cout << "without robots: " << Joined(pilot.Log()) << "\n";
  if (!options.checkpointFolder.empty()) {
    for (const char* name : {"title", "ground", "talk-lantern", "talk-lantern-player", "upper",
                             "lower", "talk-croc", "talk-croc-player", "win"}) {
      EXPECT_NE(std::find(pilot.Checkpoints().begin(), pilot.Checkpoints().end(), name),
                pilot.Checkpoints().end())
          << name;
    }
  }
}

TEST(TarnbyPlaythrough, TheAutopilotPlaysTheWholeEpisodeAgainstAllRobots) {
  const auto start = std::chrono::steady_clock::now();
  // TARNBY_AUTOPILOT_SEED tries the autopilot on another seed.
  const char* seedText = std::getenv("TARNBY_AUTOPILOT_SEED");
  const uint32_t seed =
      seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 1591974964u;
  HeadlessTarnby game(seed);
  Autopilot::Options options;
#ifdef TARNBY_CHECKPOINT_DIR
  options.checkpointFolder = std::string(TARNBY_CHECKPOINT_DIR) + "/robots";
#endif
  Autopilot pilot(&game, options);
  const bool played = pilot.Play();
  const double realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(played) << pilot.Failure() << "\nlog: " << Joined(pilot.Log());
  ExpectWholeEpisode(pilot.Log());
  EXPECT_TRUE(game.IsFinished());
  EXPECT_LT(game.VirtualSeconds(), 20 * 60);
  // A run against the robots meets them: it waits for some, or knocks some down.
  EXPECT_EQ(pilot.RobotsAtStart(), 38);
  EXPECT_TRUE(pilot.WaitedSeconds() > 0 || pilot.RobotsKnockedDown() > 0)
      << "the run neither waited for a robot nor knocked one down";
  std::cout << "with robots: " << Joined(pilot.Log()) << "\n  " << game.VirtualSeconds()
            << " virtual s (" << pilot.WaitedSeconds() << " s waiting, "
            << pilot.RobotsKnockedDown() << " robots knocked down), " << realSeconds
            << " real s\n";
}

TEST(TarnbyPlaythrough, TheAutopilotStopsAtOnceWhenTheProgramEndsBeforeItsPage) {
  // The window closed at the start: the program ends after the loading screen's fade-in,
  // without a title page. A finished program runs no frames, so only the autopilot's own
  // check can end the wait.
  HeadlessTarnby game(1591974964u);
  game.platform.os->RequestExit();
  Autopilot pilot(&game, Autopilot::Options());
  EXPECT_FALSE(pilot.Play());
  EXPECT_TRUE(game.IsFinished());
  EXPECT_NE(pilot.Failure().find("the program ended before the title; its states: "
                                 "GameState_Loading"),
            std::string::npos)
      << pilot.Failure();
}
