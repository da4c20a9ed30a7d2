/*
 * Collects what the engine reports through the OS interface in lists that grow until ClearReports,
 * and returns to the caller after each report. Fatal errors and assertions are kept as separate
 * parts and as one formatted text, with null strings turned into empty ones before formatting.
 * Update drives the listeners through Platform, so a test steps the engine by calling it.
 */
#include "FakeOS.h"

#include <cstdarg>
#include <cstdio>

#include "Platform.h"

namespace {

// The reports' texts hold at most 4095 characters, as the real ones.
std::string Format4096(const char* format, ...) {
  char buffer[4096];
  va_list arguments;
  va_start(arguments, format);
  // Longer text is cut and still terminated. A message of 5000 characters thus pushes the file and
  // line out of the report's text, while its message field stays whole.
  std::vsnprintf(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  buffer[sizeof(buffer) - 1] = 0;
  return buffer;
}

}  // namespace

// The flag is needed because the string alone cannot tell a null command line from an empty one.
FakeOS::FakeOS(const char* commandLine)
    : hasCommandLine(commandLine != nullptr),
      commandLine(commandLine ? commandLine : ""),
      focus(true),
      exitRequested(false),
      updateCount(0) {}

void FakeOS::SetWindowTitle(const char* title) {
  windowTitle = title ? title : "Zelmo Game Engine";
}

const char* FakeOS::GetCommandLine() {
  return hasCommandLine ? commandLine.c_str() : nullptr;
}

void FakeOS::Update() {
  // Counted first, so a listener that asks for the count sees the current update included.
  updateCount++;
  Platform::SendUpdate();
}

void FakeOS::ReportAssert(const char* expression, const char* message, const char* file, int line) {
  Report report;
  report.message = message ? message : "";
  report.expression = expression ? expression : "";
  report.file = file ? file : "";
  report.line = line;
  report.text =
      Format4096("ASSERTION FAILED!\n\n%s\n\nExpression: %s\n\n%s(%d)\n", report.message.c_str(),
                 report.expression.c_str(), report.file.c_str(), line);
  asserts.push_back(report);
}

void FakeOS::OutputDebugText(const char* format, ...) {
  char buffer[4096];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  buffer[sizeof(buffer) - 1] = 0;
  debugTexts.push_back(buffer);
}

void FakeOS::ReportFatalError(const char* message, const char* file, int line) {
  Report report;
  report.message = message ? message : "";
  report.file = file ? file : "";
  report.line = line;
  report.text = Format4096(
      "FATAL ERROR!\n\n%s\n\nIt is not possible to recover from this error. The program will "
      "now terminate.\n\n%s(%d)\n",
      report.message.c_str(), report.file.c_str(), line);
  fatalErrors.push_back(report);
}

std::string FakeOS::GetDebugOutput() const {
  std::string all;
  for (const std::string& text : debugTexts) {
    // Joined without separators, so a line written in several pieces reads as one.
    all += text;
  }
  return all;
}

void FakeOS::ClearReports() {
  fatalErrors.clear();
  asserts.clear();
  debugTexts.clear();
}
