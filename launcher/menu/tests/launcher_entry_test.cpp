#include "launcher_entry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "episode_menu.h"
#include "fake_app.h"

namespace {

// One menu run of a script: what it returns and the selection it leaves (-100: unchanged).
struct Run {
  int result;
  int selection;
};

std::vector<Run> g_script;
size_t g_runs = 0;
std::vector<int> g_launched;

int ScriptedMenu(launch_state_t* state) {
  // Past the script the set-up fails.
  if (g_runs >= g_script.size()) {
    g_runs++;
    return APP_RUN_SETUP_FAILED;
  }
  const Run& run = g_script[g_runs++];
  if (run.selection != -100) state->selection = run.selection;
  return run.result;
}

// A loop whose guard lets it through starts episodes without end: past this many launches
// the recorder throws, out of the loop, and RunEntry fails the test.
const size_t kLaunchCap = 50;
struct EndlessLoop {};

void RecordLaunch(const char*, int index, void*) {
  g_launched.push_back(index);
  if (g_launched.size() >= kLaunchCap) throw EndlessLoop();
}

void RunEntry(const launcher_entry_ops_t& ops, const char* program_path) {
  try {
    launcher_entry_loop(&ops, program_path);
  } catch (const EndlessLoop&) {
    ADD_FAILURE() << "the loop did not end: " << g_launched.size() << " episodes started, the last "
                  << g_launched.back() << ", after " << g_runs << " menu runs";
  }
}

struct EntryCase {
  const char* name;
  std::vector<Run> script;
  std::vector<int> launched;
  size_t runs;
};

TEST(LauncherEntry, StartsOnlyTheEpisodesAMenuChose) {
  const int kKept = -100;
  const EntryCase cases[] = {
      {"quit at once", {{0, -2}}, {}, 1},
      {"two episodes, then quit", {{0, 2}, {0, 15}, {0, -2}}, {2, 15}, 3},
      {"set-up fails before the first menu", {{APP_RUN_SETUP_FAILED, kKept}}, {}, 1},
      // The state still names episode 5: it must not start again.
      {"set-up fails after an episode", {{0, 5}, {APP_RUN_SETUP_FAILED, kKept}}, {5}, 2},
      {"title page left as it was", {{0, -1}}, {}, 1},
      {"selection past the table", {{0, 26}}, {}, 1},
      {"selection far out", {{0, 1000}}, {}, 1},
      {"selection below quit", {{0, -3}}, {}, 1},
      {"first and last entries", {{0, 0}, {0, 25}, {0, -2}}, {0, 25}, 3},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_script = c.script;
    g_runs = 0;
    g_launched.clear();
    const launcher_entry_ops_t ops = {ScriptedMenu, RecordLaunch, nullptr};
    RunEntry(ops, "C:\\games\\Ostravel.exe");
    EXPECT_EQ(g_launched, c.launched);
    EXPECT_EQ(g_runs, c.runs);
  }
}

void* NoMemory(size_t, size_t) {
  return nullptr;
}

// The second menu cannot allocate its record: it quits, so the episode the first one chose
// is not started again.
int MenuThatRunsOutOfMemoryTheSecondTime(launch_state_t* state) {
  if (g_runs++ == 0) {
    state->selection = 7;
    return 0;
  }
  FakeApp fake;
  episode_menu_set_allocator(NoMemory);
  const int result = episode_menu(&fake.app, state);
  episode_menu_set_allocator(nullptr);
  return result;
}

TEST(LauncherEntry, AMenuWithoutMemoryQuits) {
  g_runs = 0;
  g_launched.clear();
  const launcher_entry_ops_t ops = {MenuThatRunsOutOfMemoryTheSecondTime, RecordLaunch, nullptr};
  RunEntry(ops, "Ostravel.exe");
  EXPECT_EQ(g_launched, std::vector<int>({7}));
  EXPECT_EQ(g_runs, 2u);
}

}  // namespace
