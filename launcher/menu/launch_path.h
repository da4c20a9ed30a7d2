#ifndef OSTRAVEL_LAUNCHER_MENU_LAUNCH_PATH_H
#define OSTRAVEL_LAUNCHER_MENU_LAUNCH_PATH_H
/*
===============================================================================

  Episode launch paths

  Where an episode program lies and which folder it runs in, composed from the
  path the launcher itself was started with. Portable: no Win32 here.

===============================================================================
*/
#include <stddef.h>

enum {
  LAUNCH_WORKING_DIR_SIZE = 264,  // terminator included
  LAUNCH_APP_PATH_SIZE = 256,     // terminator included
};

/*
  Composes the working directory and the program path of one table row.

  program_path: the launcher's first command-line argument; null or empty means the
    launcher runs from the current directory. Its folder part (up to and including its last
    '\', else its last '/') prefixes the row.
  row: a relative path with '/' separators naming the program file; it must hold a '/'.
  working_dir gets prefix + row up to its last '/' (exclusive); app_path gets the working
  directory, one '\' and the row's file name. Separators are kept mixed as they come.

  Returns 1 when both texts fit their buffers (sizes include the terminator). Returns 0
  when either would not fit or the row holds no '/'; the buffers then hold empty texts and
  the caller must not launch anything.
*/
int launch_compose_paths(const char* program_path, const char* row, char* working_dir,
                         size_t working_dir_size, char* app_path, size_t app_path_size);

#endif
