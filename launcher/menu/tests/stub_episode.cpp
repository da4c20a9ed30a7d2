// A stand-in for an episode program in the end-to-end tests: it appends the folder it runs
// in and the command line it got to "stub-run.txt" in that folder, then exits. A windows
// program, as the episodes are: a console program would get a console of its own.
#include <stdio.h>
#include <windows.h>

int main(int argc, char** argv) {
  char folder[MAX_PATH + 1] = {0};
  GetCurrentDirectoryA(sizeof folder - 1, folder);
  FILE* f = fopen("stub-run.txt", "ab");
  if (!f) return 1;
  fprintf(f, "cwd=%s\ncmdline=%s\nargc=%d\n", folder, GetCommandLineA(), argc);
  fclose(f);
  return 0;
}
