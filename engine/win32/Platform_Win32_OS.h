#ifndef ZELMO_PLATFORM_WIN32_OS_H
#define ZELMO_PLATFORM_WIN32_OS_H

#include <windows.h>

#include "PlatformEventListener.h"
#include "Platform_OS.h"

// Platform_OS.h removes the Win32 macro of this name, but only the first time it is read:
// windows.h may have come in since.
#ifdef GetCommandLine
#undef GetCommandLine
#endif

// The program's one window, its message loop, focus and the reports that stop the program.
// Made first by the program entry (registry slot 1); the screen manager and the input system
// take the window handle from it.
//
// Window messages become the platform events "OnWmSize", "OnMinimize", "OnRestore",
// "OnWmKeyUp" and "OnWmChar" while they are dispatched, and "OnGainFocus" / "OnLoseFocus"
// after each pump that ends with a focus state other than the one last reported. The window
// is made hidden; the screen shows it when it first presents. Closing it only raises the exit
// request: the game decides when to end.
//
// One per process: a second object cannot register the window class again and says so in a
// message box.
class Platform_Win32_OS : public Platform_OS, public PlatformEventListener {
 public:
  // commandLine may be null; it is copied.
  Platform_Win32_OS(const char* commandLine, HINSTANCE instance);
  // The window stays (it goes with the process) but no longer reaches this object.
  ~Platform_Win32_OS() override;

  void SetWindowTitle(const char* title) override;
  const char* GetCommandLine() override;
  const char* GetExecutablePath() override;
  bool HasFocus() override;
  void Update() override;
  // Abort ends the program with exit code 3; Retry breaks into an attached debugger and
  // returns; Ignore returns.
  void ReportAssert(const char* expression, const char* message, const char* file,
                    int line) override;
  // Cut to 4095 characters; goes to the debugger output only.
  void OutputDebugText(const char* format, ...) override;
  // OK ends the program with exit code 3 through the normal exit path, so exit-time clean-up
  // still runs. Only with a debugger attached is there a Cancel, which breaks into it and
  // returns.
  void ReportFatalError(const char* message, const char* file, int line) override;
  bool ExitRequested() override;

  // "SetCursor": the handle in data (null hides the pointer) is shown in the client area.
  void OnEvent(const char* eventName, void* data) override;

  // False when the class could not be registered (for example when it already exists).
  bool RegisterWindowClass(HINSTANCE instance, const char* className);
  // Hidden, 320 x 200, at 0, 0; null on failure.
  HWND CreateMainWindow(HINSTANCE instance, const char* className, const char* title);
  HWND GetWindowHandle();
  // Dispatches every pending message of the thread, then sends the focus event when the
  // focus state differs from the one last reported.
  void PumpMessages();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Both reports first give up full-screen and any exclusive display state.
  void LeaveExclusiveDisplay();

  char* spareText;
  char* executablePath;
  char* commandLine;
  HWND window;
  bool focus;
  HCURSOR currentCursor;
  bool exitRequested;
  // The focus state the listeners last heard of (false before any focus event).
  bool reportedFocus;
};

#endif
