#ifndef OSTRAVEL_LAUNCHER_MENU_LAUNCHER_ENTRY_H
#define OSTRAVEL_LAUNCHER_MENU_LAUNCHER_ENTRY_H
/*
===============================================================================

  Launcher entry loop

  The menu and the episode it starts take turns until the player quits. The two steps come
  in through a table, so that the loop's guards can be tried without a window or a
  process: the program entry passes app_run and its episode launch.

===============================================================================
*/
#include "app.h"

typedef struct launcher_entry_ops_t {
  // Runs the menu (app_run): its result, APP_RUN_SETUP_FAILED when it never ran.
  int (*run_menu)(launch_state_t* state);
  // Starts episode index (0..25) and waits for it to end.
  void (*launch)(const char* program_path, int index, void* context);
  void* context;
} launcher_entry_ops_t;

/*
  Runs menus from the state {-1, 0} and starts each episode chosen until the player quits.
  Ends without starting anything when the menu could not run (the state then still names
  the episode started last) or left a selection outside 0..25.
*/
void launcher_entry_loop(const launcher_entry_ops_t* ops, const char* program_path);

#endif
