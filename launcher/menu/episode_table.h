#ifndef OSTRAVEL_LAUNCHER_MENU_EPISODE_TABLE_H
#define OSTRAVEL_LAUNCHER_MENU_EPISODE_TABLE_H
/*
===============================================================================

  Episode tables

  The 26 entries of the anthology in menu order: episodes 1 to 20, then 20B,
  then 21 to 25. Every table is indexed by the same entry index 0..25.

===============================================================================
*/

enum { EPISODE_COUNT = 26 };

// Program of each entry, relative to the folder the launcher was started from, '/' as
// separator; every row holds at least one '/'.
extern const char* const episode_executables[EPISODE_COUNT];

// Menu text of each entry: label, author line, empty line, controls text.
extern const char* const episode_texts[EPISODE_COUNT];

// Virtual path of each entry's preview picture.
extern const char* const episode_preview_paths[EPISODE_COUNT];

#endif
