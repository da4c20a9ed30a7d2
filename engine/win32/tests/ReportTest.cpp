// The fatal-error and assertion reports, each run in a child process of this program. The
// parent answers the child's message box by its button (or kills the child after a time
// limit, so nothing waits for a click), and in some runs attaches as the child's debugger to
// read every debug text it writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform.h"
#include "Platform_Win32_OS.h"
#include "WindowTestMain.h"

namespace {

// The child's side.

void ChildText(const char* format, int value) {
  // Goes through the OS object, so a parent debugging the child receives the text. Platform must
  // have its OS object whenever this runs, even in a destructor at exit.
  Platform::GetOS()->OutputDebugText(format, value);
}

// Its destructor's text is the sign that Platform's objects were destroyed as the process ended;
// RunReportChild never destroys them itself.
class ExitMarker : public Platform_Time {
 public:
  ~ExitMarker() override { ChildText("exit clean-up ran %d\n", 1); }
  double GetTime() override { return 0; }
  DateTime GetDateTime(bool) override { return DateTime(); }
};

// Claims to be fullscreen and writes a text when told to change, so the parent can see that a
// report leaves fullscreen and at which point. The rest only fills in the interface.
class ReportScreen : public Platform_Screen {
 public:
  bool Present(uint32_t*, int, int, uint32_t, uint32_t) override { return false; }
  bool Present(uint16_t*, int, int, uint16_t, uint16_t) override { return false; }
  void SetFullscreen(bool on) override { ChildText("SetFullscreen(%d)\n", on); }
  bool GetFullscreen() override { return true; }
  void SetSize(int, int) override {}
  int GetWidth() override { return 0; }
  int GetHeight() override { return 0; }
  void SetInterpolationMode(bool) override {}
  bool GetInterpolationMode() override { return false; }
  void SetCRTMode(bool) override {}
  bool GetCRTMode() override { return false; }
  void TransformCursorCoordinates(float*, float*) override {}
};

class ReportAuxiliary : public Platform_Auxiliary {
 public:
  void SetExclusiveMode(bool on) override { ChildText("SetExclusiveMode(%d)\n", on); }
};

}  // namespace

// Returns 0 when the mode ran as it should, 1 when a check failed and 2 for an unknown mode. The
// parent's tests compare the child's exit code with 0, or with 3 where a report ends the process.
int RunReportChild(const char* mode) {
  if (std::strcmp(mode, "destroyed") == 0) {
    // A window that outlives its object must not lead back to it.
    int listeners = Platform::GetEventListenerCount();
    Platform_Win32_OS* os = new Platform_Win32_OS("-x", GetModuleHandleA(nullptr));
    HWND window = os->GetWindowHandle();
    bool listened = Platform::GetEventListenerCount() == listeners + 1;
    delete os;
    bool left = Platform::GetEventListenerCount() == listeners;
    // The window still exists here, but its user data no longer holds the object's address.
    bool detached = IsWindow(window) && GetWindowLongPtrA(window, GWLP_USERDATA) == 0;
    // Sends a key message through the window procedure after the delete; with a stale address it
    // would reach a destroyed object.
    PostMessageA(window, WM_KEYUP, 'A', 0);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    return listened && left && detached ? 0 : 1;
  }
  if (std::strcmp(mode, "second") == 0) {
    // The window class exists already: the second object says so and still gets a window.
    Platform_Win32_OS first(nullptr, GetModuleHandleA(nullptr));
    // Its constructor shows a message box, so this mode goes on only once the parent has pressed
    // the button.
    Platform_Win32_OS second(nullptr, GetModuleHandleA(nullptr));
    return IsWindow(second.GetWindowHandle()) ? 0 : 1;
  }
  Platform_Win32_OS* os = new Platform_Win32_OS(nullptr, GetModuleHandleA(nullptr));
  // Comes before the other objects, because their texts go through Platform::GetOS().
  Platform::SetOS(os);
  Platform::SetTime(new ExitMarker());
  Platform::SetScreen(new ReportScreen());
  Platform::SetAuxiliary2(new ReportAuxiliary());
  os->OutputDebugText("command line %s\n", os->GetCommandLine() ? "given" : "null");
  if (std::strcmp(mode, "fatal") == 0) {
    // Longer than one debug text may be; the parent expects 4095 characters of the 5000.
    std::string longText(5000, 'x');
    os->OutputDebugText("%s", longText.c_str());
    os->ReportFatalError("Out of cheese", "Cheese.cpp", 42);
    // Reached only when the report returns, so this text, or its absence, tells the parent which
    // way the report went.
    os->OutputDebugText("fatal report returned\n");
  } else if (std::strcmp(mode, "assert") == 0) {
    os->ReportAssert("x > 0", "Bad x", "X.cpp", 7);
    os->OutputDebugText("assert report returned\n");
  } else {
    return 2;
  }
  return 0;
}

namespace {

// The parent's side.

struct ChildRun {
  // Stays false for a child that had to be killed, and the tests check it before anything else.
  bool finished = false;
  DWORD exitCode = 0;
  bool sawBox = false;
  std::string boxTitle;
  std::string boxText;
  std::vector<int> buttons;  // IDOK ... IDIGNORE, those the box offers
  int breakpoints = 0;       // after the loader's first
  // Filled only for a child that is being debugged; otherwise it stays empty whatever the child
  // writes.
  std::vector<std::string> debugTexts;
};

struct BoxSearch {
  DWORD process;
  HWND box;
};

// EnumWindows offers the top-level windows of every process, so the process id and the dialog
// class are both compared. Returning FALSE ends the search at the first match.
BOOL CALLBACK FindBox(HWND window, LPARAM parameter) {
  BoxSearch* search = reinterpret_cast<BoxSearch*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[64] = {0};
  GetClassNameA(window, className, sizeof(className));
  if (process == search->process && IsWindowVisible(window) &&
      std::strcmp(className, "#32770") == 0) {
    search->box = window;
    return FALSE;
  }
  return TRUE;
}

// A message box may have more than one static control, such as one for its icon, so the longest
// text is taken as the message. It returns TRUE throughout so that every control is seen.
BOOL CALLBACK FindLongestStatic(HWND window, LPARAM parameter) {
  std::string* text = reinterpret_cast<std::string*>(parameter);
  char className[64] = {0};
  GetClassNameA(window, className, sizeof(className));
  if (_stricmp(className, "Static") == 0) {
    char buffer[8192] = {0};
    GetWindowTextA(window, buffer, sizeof(buffer));
    if (std::strlen(buffer) > text->size()) *text = buffer;
  }
  return TRUE;
}

// Reads the box and presses answer; false while the child shows none.
bool AnswerBox(DWORD process, int answer, ChildRun* run) {
  BoxSearch search = {process, nullptr};
  EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
  if (!search.box) return false;
  char title[256] = {0};
  GetWindowTextA(search.box, title, sizeof(title));
  run->boxTitle = title;
  EnumChildWindows(search.box, FindLongestStatic, reinterpret_cast<LPARAM>(&run->boxText));
  // The ids from IDOK to IDIGNORE are consecutive: OK, Cancel, Abort, Retry and Ignore, 1 to 5. An
  // assertion box therefore gives 3, 4 and 5.
  for (int id = IDOK; id <= IDIGNORE; id++) {
    HWND button = GetDlgItem(search.box, id);
    if (button && IsWindowVisible(button)) run->buttons.push_back(id);
  }
  run->sawBox = true;
  // Posted and not sent, so the parent does not wait for the child to handle it. A debugged child
  // can stop at a debug event that only this same thread can continue, and then both would wait
  // for ever.
  PostMessageA(search.box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(search.box, answer)));
  return true;
}

void ReadDebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info, ChildRun* run) {
  // The extra zero ends the string even if the read fails or brings no terminator.
  std::vector<char> buffer(info.nDebugStringLength + 1, 0);
  SIZE_T read = 0;
  // The text's address is valid in the child only, so it has to be copied across.
  ReadProcessMemory(process, info.lpDebugStringData, buffer.data(), info.nDebugStringLength, &read);
  run->debugTexts.push_back(std::string(buffer.data()));
}

// One child to run: its mode, whether this program debugs it, and the button to press.
struct ChildSpec {
  // RunReportChild chooses by this text, which reaches it on the command line.
  const char* mode;
  bool debugged;
  // Unused when the child shows no box, as in the "destroyed" mode.
  int answer;
};

// Runs the children side by side (each takes a while to end under Wine) and gives what each
// did, in the order given. A child that has not ended after 20 seconds is killed.
std::vector<ChildRun> RunChildren(const std::vector<ChildSpec>& specs) {
  // This vector and the three after it share the index of specs.
  std::vector<ChildRun> runs(specs.size());
  std::vector<PROCESS_INFORMATION> children(specs.size());
  std::vector<bool> answered(specs.size(), false);
  std::vector<bool> firstBreakpoint(specs.size(), true);
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  bool anyDebugged = false;
  for (size_t i = 0; i < specs.size(); i++) {
    // The quotes keep a program path with spaces in one piece.
    std::string commandLine = std::string("\"") + program + "\" --child " + specs[i].mode;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    // CreateProcessA may write to the command line, hence a pointer into the string and not
    // c_str(). Debug events go to the thread that started the child, so the loop below must stay
    // on this thread.
    if (!CreateProcessA(program, &commandLine[0], nullptr, nullptr, FALSE,
                        specs[i].debugged ? DEBUG_ONLY_THIS_PROCESS : 0, nullptr, nullptr, &startup,
                        &children[i])) {
      ADD_FAILURE() << "child " << i << " did not start";
      // Counts as finished so that the loop does not wait for it; the cleared handles make the
      // clean-up at the end skip it.
      runs[i].finished = true;
      children[i] = PROCESS_INFORMATION();
    }
    anyDebugged = anyDebugged || specs[i].debugged;
  }

  // Generous: on a busy machine a Wine process takes seconds to start and show its box.
  DWORD deadline = GetTickCount() + 60000;
  for (;;) {
    bool allFinished = true;
    for (const ChildRun& run : runs) allFinished = allFinished && run.finished;
    if (allFinished || GetTickCount() > deadline) break;

    DEBUG_EVENT event;
    // Also serves as the pause between polls while children are being debugged; false means that
    // no event came, and the boxes are looked at instead.
    if (anyDebugged && WaitForDebugEvent(&event, 10)) {
      size_t i = 0;
      while (i < specs.size() && children[i].dwProcessId != event.dwProcessId) i++;
      DWORD status = DBG_CONTINUE;
      if (i < specs.size()) {
        ChildRun& run = runs[i];
        switch (event.dwDebugEventCode) {
          case CREATE_PROCESS_DEBUG_EVENT:
            // The debugger owns this file handle and has to close it; the same goes for each
            // loaded DLL.
            if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
          case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
            break;
          case OUTPUT_DEBUG_STRING_EVENT:
            ReadDebugString(children[i].hProcess, event.u.DebugString, &run);
            break;
          case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) {
              // A process started under a debugger stops once at a breakpoint while it loads. Only
              // those after it come from the report, so a cancelled fatal error counts 1.
              if (firstBreakpoint[i]) {
                firstBreakpoint[i] = false;  // the loader's
              } else {
                run.breakpoints++;
              }
            } else {
              // Leaves every other exception to the child's own handlers, as if no debugger were
              // there.
              status = DBG_EXCEPTION_NOT_HANDLED;
            }
            break;
          case EXIT_PROCESS_DEBUG_EVENT:
            run.finished = true;
            run.exitCode = event.u.ExitProcess.dwExitCode;
            break;
          default:
            break;
        }
      }
      // The child stands still from the event until this call, so every event has to be continued,
      // even one that matches no entry.
      ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
      continue;
    }
    // Without a debugged child there is no wait for events, and the loop would spin.
    if (!anyDebugged) Sleep(10);
    for (size_t i = 0; i < specs.size(); i++) {
      if (runs[i].finished) continue;
      // A debugged child is finished by its exit event instead, which comes after all its debug
      // texts have been collected.
      if (!specs[i].debugged && WaitForSingleObject(children[i].hProcess, 0) == WAIT_OBJECT_0) {
        runs[i].finished = true;
        GetExitCodeProcess(children[i].hProcess, &runs[i].exitCode);
        continue;
      }
      // A box may still be on the screen just after its answer was posted; reading it again would
      // add its buttons a second time.
      if (!answered[i]) {
        answered[i] = AnswerBox(children[i].dwProcessId, specs[i].answer, &runs[i]);
      }
    }
  }

  for (size_t i = 0; i < specs.size(); i++) {
    if (!children[i].hProcess) continue;
    if (!runs[i].finished) {
      // finished stays false here, so the tests that look at this child fail too.
      TerminateProcess(children[i].hProcess, 99);
      ADD_FAILURE() << "child " << i << " did not end in time";
    }
    WaitForSingleObject(children[i].hProcess, 5000);
    CloseHandle(children[i].hThread);
    CloseHandle(children[i].hProcess);
  }
  return runs;
}

// Made from the arguments RunReportChild passes, "Out of cheese", "Cheese.cpp" and 42; the two
// have to change together.
const char kFatalText[] =
    "FATAL ERROR!\n\nOut of cheese\n\nIt is not possible to recover from this error. The "
    "program will now terminate.\n\nCheese.cpp(42)\n";
const char kAssertText[] = "ASSERTION FAILED!\n\nBad x\n\nExpression: x > 0\n\nX.cpp(7)\n";
// The frame's two lines arrive as debug texts of their own, before and after the message.
const char kFrameOpen[] = "\n******************************************\n";
const char kFrameClose[] = "******************************************\n\n";

// The box shows its text with Windows line ends or not, as the system chooses: compare lines.
std::string Unwrapped(std::string text) {
  std::string result;
  for (char c : text) {
    if (c != '\r') result += c;
  }
  return result;
}

// Every child of the tests below, run once, side by side.
const std::vector<ChildSpec> kChildren = {
    {"fatal", false, IDOK},     {"fatal", true, IDOK},      {"fatal", true, IDCANCEL},
    {"assert", false, IDABORT}, {"assert", false, IDRETRY}, {"assert", false, IDIGNORE},
    {"assert", true, IDRETRY},  {"assert", true, IDABORT},  {"destroyed", false, IDOK},
    {"second", false, IDOK},
};

class Win32ReportTest : public ::testing::Test {
 protected:
  // Running all ten children together makes the suite take about as long as its slowest child, not
  // the sum of them.
  static void SetUpTestSuite() { runs = new std::vector<ChildRun>(RunChildren(kChildren)); }
  static void TearDownTestSuite() {
    delete runs;
    runs = nullptr;
  }
  // Finds a run by mode, debugging and answer; the position in kChildren is also the position in
  // runs.
  static const ChildRun& Run(const char* mode, bool debugged, int answer) {
    for (size_t i = 0; i < kChildren.size(); i++) {
      if (std::strcmp(kChildren[i].mode, mode) == 0 && kChildren[i].debugged == debugged &&
          kChildren[i].answer == answer) {
        return (*runs)[i];
      }
    }
    // Static because a reference to it is returned. Its finished is false, so the caller's first
    // check stops the test.
    static ChildRun none;
    ADD_FAILURE() << "no such child";
    return none;
  }
  static std::vector<ChildRun>* runs;
};

std::vector<ChildRun>* Win32ReportTest::runs = nullptr;

TEST_F(Win32ReportTest, FatalErrorShowsItsBoxAndEndsWithExitCode3) {
  const ChildRun& run = Run("fatal", false, IDOK);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.sawBox);
  EXPECT_EQ(run.exitCode, 3u);
  EXPECT_EQ(run.boxTitle, "Zelmo Fatal Error");
  EXPECT_EQ(Unwrapped(run.boxText), kFatalText);
  // Without a debugger the box offers no way to go on, only OK.
  EXPECT_EQ(run.buttons, std::vector<int>({IDOK}));
}

TEST_F(Win32ReportTest, FatalErrorUnderADebuggerWritesItsTextAndCleansUpAtExit) {
  const ChildRun& run = Run("fatal", true, IDOK);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 3u);
  EXPECT_EQ(run.buttons, std::vector<int>({IDOK, IDCANCEL}));
  EXPECT_EQ(run.boxTitle, "Zelmo Fatal Error");
  EXPECT_EQ(run.breakpoints, 0);
  // The whole order counts: the screen leaves fullscreen and exclusive mode first, then the framed
  // message is written, and the clean-up comes last. "fatal report returned" is missing because
  // the process ended inside the report.
  EXPECT_EQ(run.debugTexts, std::vector<std::string>({
                                "command line null\n",
                                std::string(4095, 'x'),  // cut to 4095 characters
                                "SetFullscreen(0)\n",
                                "SetExclusiveMode(0)\n",
                                kFrameOpen,
                                kFatalText,
                                kFrameClose,
                                "exit clean-up ran 1\n",
                            }));
}

TEST_F(Win32ReportTest, FatalErrorCancelledUnderADebuggerBreaksAndReturns) {
  const ChildRun& run = Run("fatal", true, IDCANCEL);
  ASSERT_TRUE(run.finished);
  // The parent continues the child after this breakpoint, so the report returns and the child ends
  // normally with 0.
  EXPECT_EQ(run.breakpoints, 1);
  EXPECT_EQ(run.exitCode, 0u);
  // Keeps size() - 2 below from wrapping round when too few texts came.
  ASSERT_GE(run.debugTexts.size(), 2u);
  EXPECT_EQ(run.debugTexts[run.debugTexts.size() - 2], "fatal report returned\n");
  EXPECT_EQ(run.debugTexts.back(), "exit clean-up ran 1\n");
}

TEST_F(Win32ReportTest, ADestroyedObjectLeavesItsWindowAndTheListeners) {
  const ChildRun& run = Run("destroyed", false, IDOK);
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_FALSE(run.sawBox);
}

TEST_F(Win32ReportTest, ASecondObjectCannotRegisterTheWindowClass) {
  const ChildRun& run = Run("second", false, IDOK);
  ASSERT_TRUE(run.finished);
  // The child returns 0 only if its second object has a window, so the failed registration was
  // reported but did not stop it.
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.boxTitle, "Error");
  EXPECT_EQ(run.boxText, "Failed to register window class.");
  EXPECT_EQ(run.buttons, std::vector<int>({IDOK}));
}

TEST_F(Win32ReportTest, AssertAnswers) {
  struct Case {
    const char* what;
    bool debugged;
    int answer;
    DWORD exitCode;
    int breakpoints;
  } cases[] = {
      {"abort", false, IDABORT, 3, 0},
      {"retry without a debugger returns at once", false, IDRETRY, 0, 0},
      {"ignore", false, IDIGNORE, 0, 0},
      {"retry breaks into the debugger", true, IDRETRY, 0, 1},
      {"abort under a debugger", true, IDABORT, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChildRun& run = Run("assert", c.debugged, c.answer);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.boxTitle, "Zelmo Assert");
    EXPECT_EQ(run.buttons, std::vector<int>({IDABORT, IDRETRY, IDIGNORE}));
    EXPECT_EQ(Unwrapped(run.boxText), kAssertText);
    // Breakpoints and debug texts are recorded only for debugged children, so for the others there
    // is nothing to compare.
    if (c.debugged) {
      EXPECT_EQ(run.breakpoints, c.breakpoints);
      std::vector<std::string> expected = {
          "command line null\n", "SetFullscreen(0)\n", "SetExclusiveMode(0)\n", kFrameOpen,
          kAssertText,           kFrameClose};
      // Exit code 0 stands for a report that returned. Retry under a debugger thus gives eight
      // texts and Abort seven, and both end with the clean-up.
      if (c.exitCode == 0) expected.push_back("assert report returned\n");
      expected.push_back("exit clean-up ran 1\n");
      EXPECT_EQ(run.debugTexts, expected);
    }
  }
}

}  // namespace
