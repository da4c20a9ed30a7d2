/*
 * Runs a game without a window: Update drives the frames, and text meant for a debugger or a
 * message box is collected in memory. Debug text and both kinds of report pass through
 * KeepDebugText, so GetDebugOutput holds them in the order they were made. ReportAssert and
 * ReportFatalError fill a Report and hand it to Conclude, which stores it and then either calls
 * the report hook or ends the process. Focus is kept twice, as the current state and as the state
 * last announced, so that a change becomes one event.
 */
#include "Platform_Headless_OS.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Platform.h"

namespace {

const char kDefaultTitle[] = "Zelmo Game Engine";
const char kFrameLine[] = "******************************************";

// size must be at least 1, because the last byte is written whenever there is a format. Longer
// text is cut to size - 1 characters, and a null format gives the empty text.
void FormatText(char* buffer, size_t size, const char* format, va_list arguments) {
  if (!format) {
    buffer[0] = 0;
    return;
  }
  std::vsnprintf(buffer, size, format, arguments);
  buffer[size - 1] = 0;
}

std::string Format4096(const char* format, ...) {
  char buffer[4096];
  va_list arguments;
  va_start(arguments, format);
  FormatText(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  return buffer;
}

const char* TextOrEmpty(const char* text) {
  return text ? text : "";
}

}  // namespace

Platform_Headless_OS::Platform_Headless_OS(const char* commandLineText,
                                           const char* executablePathText)
    : hasCommandLine(commandLineText != nullptr),
      commandLine(TextOrEmpty(commandLineText)),
      executablePath(executablePathText ? executablePathText : "."),
      windowTitle(kDefaultTitle),
      focus(true),
      reportedFocus(false),
      exitRequested(false),
      debugEcho(false),
      frameCount(0) {}

Platform_Headless_OS::~Platform_Headless_OS() {}

void Platform_Headless_OS::SetWindowTitle(const char* title) {
  windowTitle = title ? title : kDefaultTitle;
}

// The flag keeps a null command line apart from an empty one, which the string alone could not do.
// The text does not change after construction, so the pointer stays good for the object's
// lifetime.
const char* Platform_Headless_OS::GetCommandLine() {
  return hasCommandLine ? commandLine.c_str() : nullptr;
}

const char* Platform_Headless_OS::GetExecutablePath() {
  return executablePath.c_str();
}

bool Platform_Headless_OS::HasFocus() {
  return focus;
}

void Platform_Headless_OS::Update() {
  frameCount++;
  Platform::SendUpdate();
  if (frameHook) {
    frameHook(frameCount);
  }
  // This comes after the frame hook, so a SetFocus made in the hook is announced in the same
  // Update. Turning focus off and on again between two checks sends nothing. reportedFocus is set
  // before the event goes out, so a listener that calls SetFocus is compared with the new state at
  // the next Update.
  if (focus != reportedFocus) {
    reportedFocus = focus;
    Platform::SendEvent(focus ? "OnGainFocus" : "OnLoseFocus", nullptr);
  }
}

void Platform_Headless_OS::ReportAssert(const char* expression, const char* message,
                                        const char* file, int line) {
  Report report;
  // The parts are copied first, with null turned into the empty text, so that the %s conversions
  // below never receive a null pointer.
  report.message = TextOrEmpty(message);
  report.expression = TextOrEmpty(expression);
  report.file = TextOrEmpty(file);
  report.line = line;
  report.text =
      Format4096("ASSERTION FAILED!\n\n%s\n\nExpression: %s\n\n%s(%d)\n", report.message.c_str(),
                 report.expression.c_str(), report.file.c_str(), line);
  Conclude(&asserts, report);
}

void Platform_Headless_OS::OutputDebugText(const char* format, ...) {
  char buffer[4096];
  va_list arguments;
  va_start(arguments, format);
  FormatText(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  KeepDebugText(buffer);
}

void Platform_Headless_OS::ReportFatalError(const char* message, const char* file, int line) {
  Report report;
  report.message = TextOrEmpty(message);
  report.file = TextOrEmpty(file);
  report.line = line;
  report.text = Format4096(
      "FATAL ERROR!\n\n%s\n\nIt is not possible to recover from this error. The program will "
      "now terminate.\n\n%s(%d)\n",
      report.message.c_str(), report.file.c_str(), line);
  Conclude(&fatalErrors, report);
}

bool Platform_Headless_OS::ExitRequested() {
  return exitRequested;
}

void Platform_Headless_OS::SetFrameHook(FrameHook hook) {
  frameHook = hook;
}

void Platform_Headless_OS::SetReportHook(ReportHook hook) {
  reportHook = hook;
}

void Platform_Headless_OS::SetFocus(bool on) {
  focus = on;
}

void Platform_Headless_OS::RequestExit() {
  exitRequested = true;
}

std::string Platform_Headless_OS::GetDebugOutput() const {
  std::string all;
  for (const std::string& text : debugTexts) {
    all += text;
  }
  return all;
}

void Platform_Headless_OS::KeepDebugText(const char* text) {
  debugTexts.push_back(text);
  if (debugEcho) {
    std::fputs(text, stderr);
  }
}

void Platform_Headless_OS::Conclude(std::vector<Report>* list, const Report& report) {
  // The debugger output of the real reports: the text between two lines of asterisks.
  KeepDebugText(("\n" + std::string(kFrameLine) + "\n").c_str());
  KeepDebugText(report.text.c_str());
  KeepDebugText((std::string(kFrameLine) + "\n\n").c_str());
  // The report is stored before the hook runs, so the hook already finds it in GetFatalErrors or
  // GetAsserts.
  list->push_back(report);
  if (reportHook) {
    reportHook(report);
    return;
  }
  if (Platform_Screen* screen = Platform::GetScreen()) {
    screen->SetFullscreen(false);
  }
  if (Platform_Auxiliary* exclusive = Platform::GetAuxiliary2()) {
    exclusive->SetExclusiveMode(false);
  }
  // With the echo on, KeepDebugText has already written this text to stderr, and writing it again
  // would show it twice.
  if (!debugEcho) {
    std::fputs(report.text.c_str(), stderr);
  }
  std::fflush(stderr);
  std::exit(3);
}
