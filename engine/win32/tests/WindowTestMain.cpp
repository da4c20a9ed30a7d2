// The window tests' main: either the test program, with one OS object for every test, or a
// child run by the report tests ("--child MODE").
#include "WindowTestMain.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Platform.h"
#include "Platform_Win32_OS.h"

Platform_Win32_OS* g_os = nullptr;
const char kTestCommandLine[] = "-window -nosound -Quickstart";
WindowStart g_start;

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    return RunReportChild(argv[2]);
  }
  g_os = new Platform_Win32_OS(kTestCommandLine, GetModuleHandleA(nullptr));
  Platform::SetOS(g_os);
  HWND window = g_os->GetWindowHandle();
  g_start.visibleAtStart = IsWindowVisible(window) != FALSE;
  g_start.focusAtStart = g_os->HasFocus();
  char title[256] = {0};
  GetWindowTextA(window, title, sizeof(title));
  g_start.titleAtStart = title;
  GetWindowRect(window, &g_start.rectAtStart);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
