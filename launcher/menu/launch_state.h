#ifndef OSTRAVEL_LAUNCHER_MENU_LAUNCH_STATE_H
#define OSTRAVEL_LAUNCHER_MENU_LAUNCH_STATE_H
/*
===============================================================================

  launch_state_t

  The record the program entry, the application layer and the episode menu
  hand each other by pointer across every menu run of one launch.

===============================================================================
*/
#include <stdint.h>

typedef struct launch_state_t {
  int32_t selection;       // -1 title page, 0..25 the episode to start, -2 quit
  int32_t music_position;  // play position of the music buffer in bytes, for the next run
} launch_state_t;

#endif
