// The launcher's program entry: the menu and the episode it starts take turns until the
// player quits. No launcher window exists while an episode runs.
#include <string.h>
#include <windows.h>

#include "app.h"
#include "dir_ops.h"
#include "episode_table.h"
#include "launch_path.h"
#include "launcher_entry.h"
#include "vfs.h"

// Starts entry index and waits for it to end; its exit code is not read. A program that
// cannot be started, or whose path does not fit, is skipped without a word, so the menu
// simply comes back.
static void launch_episode(const char* program_path, int index, void* context) {
  (void)context;
  char working_dir[LAUNCH_WORKING_DIR_SIZE];
  char app_path[LAUNCH_APP_PATH_SIZE];
  if (!launch_compose_paths(program_path, episode_executables[index], working_dir,
                            sizeof working_dir, app_path, sizeof app_path)) {
    return;
  }
  STARTUPINFOA startup;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  memset(&process, 0, sizeof process);
  if (!CreateProcessA(app_path, NULL, NULL, NULL, TRUE, 0, NULL, working_dir, &startup, &process)) {
    return;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
}

int main(int argc, char** argv) {
  const char* program_path = argc > 0 && argv[0] ? argv[0] : "";

  vfs_create(dir_ops_table());
  vfs_mount("./data", "/data");
  vfs_mount("data.dat", "/data");

  const launcher_entry_ops_t ops = {app_run, launch_episode, NULL};
  launcher_entry_loop(&ops, program_path);

  vfs_dismount("data.dat", "/data");
  vfs_dismount("./data", "/data");
  vfs_destroy();
  return 0;
}
