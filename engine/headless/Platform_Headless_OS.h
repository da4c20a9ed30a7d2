#ifndef ZELMO_PLATFORM_HEADLESS_OS_H
#define ZELMO_PLATFORM_HEADLESS_OS_H

#include <functional>
#include <string>
#include <vector>

#include "Platform_OS.h"

// Win32 headers turn GetCommandLine into a macro; a program that includes them after the
// engine's headers still reaches the operation by its own name.
#ifdef GetCommandLine
#undef GetCommandLine
#endif

// The OS object of the headless platform: no window, a frame counter instead of a message
// loop, and reports that are kept instead of shown.
//
// Update is the frame boundary of a headless run: it counts the frame, gives every listener
// its OnUpdate (the headless clock moves on there, the scripted keys change), then calls the
// frame hook, then sends "OnGainFocus" or "OnLoseFocus" when the focus differs from the state
// the listeners last heard of (as the real message pump does, the first Update reports the
// initial focus). Focus is on from the start.
//
// Every report is formatted as the real reports are and kept. Without a report hook,
// ReportFatalError and ReportAssert leave full-screen mode, write the text to stderr and end
// the program with exit code 3 through the normal exit path (there is nobody to answer a
// box). With a hook, the hook is called instead and the report returns to its caller, as a
// debugger that resumes the program would.
class Platform_Headless_OS : public Platform_OS {
 public:
  // The text a fatal error or assertion report would show, and its parts.
  struct Report {
    std::string message;
    std::string expression;  // assertions only
    std::string file;
    int line;
    std::string text;
  };
  // frame: the number of Updates so far, this one included.
  typedef std::function<void(int frame)> FrameHook;
  typedef std::function<void(const Report& report)> ReportHook;

  // Both texts are copied and may be null; a null folder reads ".".
  explicit Platform_Headless_OS(const char* commandLine = nullptr,
                                const char* executablePath = nullptr);
  ~Platform_Headless_OS() override;

  void SetWindowTitle(const char* title) override;
  const char* GetCommandLine() override;
  const char* GetExecutablePath() override;
  bool HasFocus() override;
  void Update() override;
  void ReportAssert(const char* expression, const char* message, const char* file,
                    int line) override;
  // Cut to 4095 characters, as the real one.
  void OutputDebugText(const char* format, ...) override;
  void ReportFatalError(const char* message, const char* file, int line) override;
  bool ExitRequested() override;

  // Updates so far.
  int GetFrameCount() const { return frameCount; }
  // Called once per Update after the listeners; a test driver reads the game there and sets
  // the keys for the next frame. An empty hook removes it.
  void SetFrameHook(FrameHook hook);
  void SetReportHook(ReportHook hook);
  // Takes effect for the keyboard and mouse at once; the focus event follows at the next
  // Update.
  void SetFocus(bool on);
  // As closing the window: ExitRequested is true from now on.
  void RequestExit();
  // "Zelmo Game Engine" until a title is set.
  const std::string& GetWindowTitle() const { return windowTitle; }

  // Debug texts also go to stderr while on (off at start).
  void SetDebugEcho(bool on) { debugEcho = on; }
  const std::vector<std::string>& GetDebugTexts() const { return debugTexts; }
  // Every debug text so far, joined.
  std::string GetDebugOutput() const;
  void ClearDebugTexts() { debugTexts.clear(); }
  const std::vector<Report>& GetFatalErrors() const { return fatalErrors; }
  const std::vector<Report>& GetAsserts() const { return asserts; }

 private:
  Platform_Headless_OS(const Platform_Headless_OS&) = delete;
  Platform_Headless_OS& operator=(const Platform_Headless_OS&) = delete;

  void KeepDebugText(const char* text);
  // Records the report, then calls the hook or ends the program.
  void Conclude(std::vector<Report>* list, const Report& report);

  bool hasCommandLine;
  std::string commandLine;
  std::string executablePath;
  std::string windowTitle;
  bool focus;
  bool reportedFocus;
  bool exitRequested;
  bool debugEcho;
  int frameCount;
  FrameHook frameHook;
  ReportHook reportHook;
  std::vector<std::string> debugTexts;
  std::vector<Report> fatalErrors;
  std::vector<Report> asserts;
};

#endif
