#include "launcher_entry.h"

#include "episode_table.h"

void launcher_entry_loop(const launcher_entry_ops_t* ops, const char* program_path) {
  launch_state_t state = {-1, 0};
  for (;;) {
    const int result = ops->run_menu(&state);
    // Only a menu that ran leaves a choice: after a failed set-up the state still holds the
    // last episode, which must not start again.
    if (result == APP_RUN_SETUP_FAILED) break;
    if (state.selection < 0 || state.selection >= EPISODE_COUNT) break;
    ops->launch(program_path, state.selection, ops->context);
  }
}
