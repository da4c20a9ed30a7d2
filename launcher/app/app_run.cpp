// app_run.cpp - the launcher's use of the layer: the episode menu as the procedure. Kept
// apart so that programs running another procedure need no menu.
#include "app.h"

int app_run(launch_state_t* launch_state) {
  return app_run_procedure(launch_state, episode_menu);
}
