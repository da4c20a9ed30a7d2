// A Windows program that runs headless includes the system's headers too, whose macros
// (GetCommandLine) must not reach the platform's operations.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessPlatform.h"
#include "Platform.h"

namespace {

// The platform is given its command line and executable path at construction, and the operations
// hand back the same texts with quotes and backslashes intact.
TEST(HeadlessOSTest, TheProgramsTextsAreKept) {
  HeadlessPlatform platform("-quickstart \"two words\"", "C:\\Games\\Tarnby");
  Platform_Headless_OS* os = platform.os;
  EXPECT_STREQ(os->GetCommandLine(), "-quickstart \"two words\"");
  EXPECT_STREQ(os->GetExecutablePath(), "C:\\Games\\Tarnby");
  // The parser gets no text here, so the flag can only be found through the platform built above,
  // which has to exist first.
  CommandLine commandLine;
  EXPECT_TRUE(commandLine.IsFlagSet(StringId("quickstart")));
  EXPECT_EQ(os->GetWindowTitle(), "Zelmo Game Engine");
  os->SetWindowTitle("Tarnby");
  EXPECT_EQ(os->GetWindowTitle(), "Tarnby");
  // A null title is no empty title: it brings the default back.
  os->SetWindowTitle(nullptr);
  EXPECT_EQ(os->GetWindowTitle(), "Zelmo Game Engine");
  EXPECT_FALSE(os->ExitRequested());
  os->RequestExit();
  EXPECT_TRUE(os->ExitRequested());

  // Without arguments the command line is null, not an empty text, while the executable path falls
  // back to the current folder.
  HeadlessPlatform bare;
  EXPECT_EQ(bare.os->GetCommandLine(), nullptr);
  EXPECT_STREQ(bare.os->GetExecutablePath(), ".");
}

TEST(HeadlessOSTest, DebugTextsAreKeptAndCut) {
  HeadlessPlatform platform;
  Platform_Headless_OS* os = platform.os;
  os->OutputDebugText("%s %d\n", "frame", 7);
  // Longer text is cut, not dropped: of 5000 characters the first 4095 are kept as one entry.
  os->OutputDebugText("%s", std::string(5000, 'x').c_str());
  ASSERT_EQ(os->GetDebugTexts().size(), 2u);
  EXPECT_EQ(os->GetDebugTexts()[0], "frame 7\n");
  EXPECT_EQ(os->GetDebugTexts()[1].size(), 4095u);
}

TEST(HeadlessOSTest, WithAHookReportsAreRecordedAndReturn) {
  HeadlessPlatform platform;
  Platform_Headless_OS* os = platform.os;
  std::vector<std::string> hooked;
  os->SetReportHook(
      [&](const Platform_Headless_OS::Report& report) { hooked.push_back(report.text); });
  platform.screen->SetFullscreen(true);
  // The check of the output further down compares from the very first character, so whatever was
  // logged before the reports has to go.
  os->ClearDebugTexts();
  // The static call ends up in the same object as the direct one below, and it returns only
  // because a hook is set.
  Platform::ReportFatalError("Out of cheese", "Cheese.cpp", 42);
  os->ReportAssert("count > 0", "No count", "Count.cpp", 7);
  ASSERT_EQ(os->GetFatalErrors().size(), 1u);
  const Platform_Headless_OS::Report& fatal = os->GetFatalErrors()[0];
  EXPECT_EQ(fatal.message, "Out of cheese");
  EXPECT_EQ(fatal.file, "Cheese.cpp");
  EXPECT_EQ(fatal.line, 42);
  const std::string fatalText =
      "FATAL ERROR!\n\nOut of cheese\n\nIt is not possible to recover from this error. The "
      "program will now terminate.\n\nCheese.cpp(42)\n";
  EXPECT_EQ(fatal.text, fatalText);
  ASSERT_EQ(os->GetAsserts().size(), 1u);
  EXPECT_EQ(os->GetAsserts()[0].text,
            "ASSERTION FAILED!\n\nNo count\n\nExpression: count > 0\n\nCount.cpp(7)\n");
  EXPECT_EQ(hooked.size(), 2u);
  const std::string frame(42, '*');
  // The 88 characters around the text are 1 + 42 + 1 for the line break, stars and line break
  // before it, and 42 + 2 for the stars and two line breaks after it. Cutting there leaves out the
  // assertion's output, which follows.
  EXPECT_EQ(os->GetDebugOutput().substr(0, fatalText.size() + 88),
            "\n" + frame + "\n" + fatalText + frame + "\n\n");
  // A hooked report is as a resumed one: the screen stays as it was.
  EXPECT_TRUE(platform.screen->GetFullscreen());
}

TEST(HeadlessOSDeathTest, WithoutAHookAFatalErrorEndsTheProgramWithExitCodeThree) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The platform is made inside the statement, so it lives in the child process that is to exit.
  // The last argument is matched against what that process writes to its error output.
  EXPECT_EXIT(
      {
        HeadlessPlatform platform;
        platform.os->ReportFatalError("Out of cheese", "Cheese.cpp", 42);
      },
      ::testing::ExitedWithCode(3), "Out of cheese");
}

TEST(HeadlessOSTest, UpdateCountsFramesAndCallsTheHookAfterTheListeners) {
  HeadlessPlatform platform;
  std::vector<double> clockAtHook;
  platform.SetFrameHook([&](int frame) {
    // Frames count from 1 in the hook: no times are stored yet at the first call, so 0 + 1 is
    // expected.
    EXPECT_EQ(frame, static_cast<int>(clockAtHook.size()) + 1);
    clockAtHook.push_back(platform.time->GetTime());
  });
  for (int i = 0; i < 3; i++) {
    platform.os->Update();
  }
  EXPECT_EQ(platform.os->GetFrameCount(), 3);
  ASSERT_EQ(clockAtHook.size(), 3u);
  EXPECT_DOUBLE_EQ(clockAtHook[2], 3 / 60.0);  // the clock moved before the hook ran
  EXPECT_EQ(platform.input->GetFrameCount(), 3);
  EXPECT_EQ(platform.sound->GetFrameCount(), 3);
}

}  // namespace
