#ifndef ZELMO_PLATFORM_OS_H
#define ZELMO_PLATFORM_OS_H

// Win32 headers turn GetCommandLine into a macro; the engine's operation keeps its own name in
// every translation unit, whatever was included before.
#ifdef GetCommandLine
#undef GetCommandLine
#endif

// Non-portable system services: the program's window, its command line, focus and the reports
// that stop the program. Registry slot 1; the program entry registers it before anything else.
class Platform_OS {
 public:
  virtual ~Platform_OS() {}

  // A null title shows the default title "Zelmo Game Engine".
  virtual void SetWindowTitle(const char* title) = 0;
  // The command line the object was made with; may be null.
  virtual const char* GetCommandLine() = 0;
  // The folder holding the program file, without a trailing separator.
  virtual const char* GetExecutablePath() = 0;
  // While false, keyboard and mouse report every key and button released.
  virtual bool HasFocus() = 0;
  // Once per frame: every listener's OnUpdate, then the window messages and focus events.
  virtual void Update() = 0;
  // Shows an assertion failure; the user may abort, debug or continue.
  virtual void ReportAssert(const char* expression, const char* message, const char* file,
                            int line) = 0;
  // printf-style developer trace, never shown to the player.
  virtual void OutputDebugText(const char* format, ...) = 0;
  // Shows an unrecoverable error and ends the program with exit code 3. Callers must still be
  // safe when it returns (an attached debugger may resume them).
  virtual void ReportFatalError(const char* message, const char* file, int line) = 0;
  // True once the user asked to close the window.
  virtual bool ExitRequested() = 0;
};

#endif
