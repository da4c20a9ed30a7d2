#ifndef ZELMO_TESTS_FAKEOS_H
#define ZELMO_TESTS_FAKEOS_H

#include <string>
#include <vector>

#include "Platform_OS.h"

// An OS object that records fatal errors, assertions and debug texts instead of showing a box
// or ending the process, so tests can watch the engine's death paths and go on. The recorded
// text of a report is formatted as the real reports format it.
class FakeOS : public Platform_OS {
 public:
  struct Report {
    std::string message;
    std::string expression;  // assertions only
    std::string file;
    int line;
    std::string text;  // the whole text a report box would show
  };

  explicit FakeOS(const char* commandLine = nullptr);

  void SetWindowTitle(const char* title) override;
  const char* GetCommandLine() override;
  const char* GetExecutablePath() override { return "."; }
  bool HasFocus() override { return focus; }
  // Gives every listener its OnUpdate and counts the call.
  void Update() override;
  void ReportAssert(const char* expression, const char* message, const char* file,
                    int line) override;
  void OutputDebugText(const char* format, ...) override;
  void ReportFatalError(const char* message, const char* file, int line) override;
  bool ExitRequested() override { return exitRequested; }

  void SetFocus(bool on) { focus = on; }
  void SetExitRequested(bool on) { exitRequested = on; }
  const std::string& GetWindowTitle() const { return windowTitle; }
  int GetUpdateCount() const { return updateCount; }

  const std::vector<Report>& GetFatalErrors() const { return fatalErrors; }
  const std::vector<Report>& GetAsserts() const { return asserts; }
  const std::vector<std::string>& GetDebugTexts() const { return debugTexts; }
  // All recorded debug texts joined.
  std::string GetDebugOutput() const;
  void ClearReports();

 private:
  bool hasCommandLine;
  std::string commandLine;
  std::string windowTitle;
  bool focus;
  bool exitRequested;
  int updateCount;
  std::vector<Report> fatalErrors;
  std::vector<Report> asserts;
  std::vector<std::string> debugTexts;
};

#endif
