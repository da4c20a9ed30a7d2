/*
 * Joins the launcher's folder and a table row into a working directory and a program path,
 * measuring both results before copying so that a failure leaves no partial path.
 */
#include "launch_path.h"

#include <string.h>

static size_t launch_prefix_length(const char* program_path) {
  if (!program_path) return 0;
  const char* cut = strrchr(program_path, '\\');
  // A '/' counts only when there is no '\' at all.
  if (!cut) cut = strrchr(program_path, '/');
  return cut ? (size_t)(cut - program_path) + 1 : 0;
}

int launch_compose_paths(const char* program_path, const char* row, char* working_dir,
                         size_t working_dir_size, char* app_path, size_t app_path_size) {
  if (working_dir && working_dir_size > 0) working_dir[0] = '\0';
  if (app_path && app_path_size > 0) app_path[0] = '\0';
  if (!row || !working_dir || !app_path) return 0;
  const char* slash = strrchr(row, '/');
  if (!slash) return 0;

  const size_t prefix = launch_prefix_length(program_path);
  const size_t folder = (size_t)(slash - row);
  const char* file = slash + 1;
  const size_t file_length = strlen(file);

  const size_t dir_length = prefix + folder;
  const size_t app_length = dir_length + 1 + file_length;
  // With "C:\g\run.exe" and "episodes/ep4/Ep4.exe", prefix 5 and folder 12 need 18 bytes for the
  // directory and 26 for the program.
  if (dir_length + 1 > working_dir_size || app_length + 1 > app_path_size) return 0;

  // A zero prefix may mean a null program_path, which memcpy must not receive.
  if (prefix > 0) memcpy(working_dir, program_path, prefix);
  memcpy(working_dir + prefix, row, folder);
  working_dir[dir_length] = '\0';

  memcpy(app_path, working_dir, dir_length);
  app_path[dir_length] = '\\';
  memcpy(app_path + dir_length + 1, file, file_length + 1);
  return 1;
}
