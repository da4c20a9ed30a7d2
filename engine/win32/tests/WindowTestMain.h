#ifndef ZELMO_WIN32_TESTS_WINDOWTESTMAIN_H
#define ZELMO_WIN32_TESTS_WINDOWTESTMAIN_H

#include <windows.h>

#include <string>

class Platform_Win32_OS;

// The program's one OS object, registered in Platform, made with this command line.
extern Platform_Win32_OS* g_os;
extern const char kTestCommandLine[];

// What the window looked like before any test ran.
struct WindowStart {
  bool visibleAtStart;
  bool focusAtStart;
  std::string titleAtStart;
  RECT rectAtStart;
};
extern WindowStart g_start;

// The child side of the report tests: runs the scenario named mode and returns the exit
// code, unless a report ends the process first.
int RunReportChild(const char* mode);

#endif
