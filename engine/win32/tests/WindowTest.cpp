// The OS object's window, messages and events, and the keyboard and mouse read from real
// input sent to it. One OS object serves the whole program (the window class can be
// registered once per process); the reports that end the program run in child processes of
// this program (see ReportChild.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform.h"
#include "Platform_Win32_Input.h"
#include "Platform_Win32_OS.h"
#include "WindowTestMain.h"

namespace {

// One event as a listener heard it, with its data read as the event defines it.
struct Heard {
  std::string name;
  std::vector<int> data;
  bool operator==(const Heard& other) const { return name == other.name && data == other.data; }
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
  out << heard.name;
  for (int value : heard.data) out << " " << value;
  return out;
}

class RecordingListener : public PlatformEventListener {
 public:
  RecordingListener() { Platform::AddEventListener(this); }
  ~RecordingListener() { Platform::RemoveEventListener(this); }
  void OnUpdate() override { heard.push_back({"OnUpdate", {}}); }
  void OnEvent(const char* eventName, void* data) override {
    Heard event{eventName, {}};
    const int* values = static_cast<const int*>(data);
    if (event.name == "OnWmSize" || event.name == "OnWmChar") {
      event.data = {values[0], values[1]};
    } else if (event.name == "OnWmKeyUp") {
      event.data = {values[0]};
    } else if (data) {
      event.data = {-1};  // some pointer
    }
    heard.push_back(event);
  }
  std::vector<Heard> heard;
};

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os = g_os;
    window = os->GetWindowHandle();
    // Start every test from no focus and nothing pending.
    SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0);
    os->PumpMessages();
  }

  void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    ASSERT_TRUE(PostMessageA(window, message, wParam, lParam));
  }

  void SetFocus(bool on) {
    SendMessageA(window, WM_ACTIVATEAPP, on, 0);
    os->PumpMessages();
  }

  Platform_Win32_OS* os = nullptr;
  HWND window = nullptr;
};

TEST_F(Win32WindowTest, TheWindowIsMadeHiddenWithItsClassAndTitle) {
  EXPECT_TRUE(g_start.visibleAtStart == false);
  EXPECT_FALSE(g_start.focusAtStart);
  ASSERT_NE(window, nullptr);
  char text[256];
  GetClassNameA(window, text, sizeof(text));
  EXPECT_STREQ(text, "Zelmo");
  EXPECT_EQ(g_start.titleAtStart, "Zelmo Game Engine");
  EXPECT_EQ(g_start.rectAtStart.left, 0);
  EXPECT_EQ(g_start.rectAtStart.top, 0);
  EXPECT_EQ(g_start.rectAtStart.right, 320);
  EXPECT_EQ(g_start.rectAtStart.bottom, 200);
  LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(Win32WindowTest, CommandLineAndExecutablePath) {
  ASSERT_NE(os->GetCommandLine(), nullptr);
  EXPECT_STREQ(os->GetCommandLine(), kTestCommandLine);
  EXPECT_NE(os->GetCommandLine(), kTestCommandLine);  // a copy

  char module[MAX_PATH];
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string folder(module);
  folder = folder.substr(0, folder.rfind('\\'));
  EXPECT_EQ(os->GetExecutablePath(), folder);
  EXPECT_NE(folder.back(), '\\');
}

TEST_F(Win32WindowTest, SetWindowTitle) {
  char text[256];
  os->SetWindowTitle("Tarnby");
  GetWindowTextA(window, text, sizeof(text));
  EXPECT_STREQ(text, "Tarnby");
  os->SetWindowTitle(nullptr);
  GetWindowTextA(window, text, sizeof(text));
  EXPECT_STREQ(text, "Zelmo Game Engine");
}

TEST_F(Win32WindowTest, MessagesBecomeEvents) {
  struct Case {
    const char* what;
    bool focused;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<Heard> expected;
  };
  const Case cases[] = {
      {"resized", true, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 400), {{"OnWmSize", {640, 400}}}},
      {"maximised",
       true,
       WM_SIZE,
       SIZE_MAXIMIZED,
       MAKELPARAM(1280, 1000),
       {{"OnWmSize", {1280, 1000}}}},
      {"minimised", true, WM_SIZE, SIZE_MINIMIZED, 0, {{"OnMinimize", {}}}},
      {"another window maximised", true, WM_SIZE, SIZE_MAXSHOW, MAKELPARAM(1, 2), {}},
      {"another window restored", true, WM_SIZE, SIZE_MAXHIDE, MAKELPARAM(1, 2), {}},
      {"resized while inactive", false, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 400), {}},
      {"key released", true, WM_KEYUP, 'A', 0, {{"OnWmKeyUp", {'A'}}}},
      {"key released while inactive", false, WM_KEYUP, VK_ESCAPE, 0, {{"OnWmKeyUp", {VK_ESCAPE}}}},
      {"character while inactive", false, WM_CHAR, 'x', 0, {}},
      {"key pressed", true, WM_KEYDOWN, VK_F2, 0, {}},
      {"alt key", true, WM_SYSKEYDOWN, VK_F10, 0, {}},
      {"mouse moved", true, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFocus(c.focused);
    RecordingListener listener;
    Post(c.message, c.wParam, c.lParam);
    os->PumpMessages();
    EXPECT_EQ(listener.heard, c.expected);
  }
}

TEST_F(Win32WindowTest, CharactersPairWithTheLastKeyPressedWhileFocused) {
  SetFocus(true);
  RecordingListener listener;
  // Function keys type nothing, so each character below is only the one posted.
  Post(WM_KEYDOWN, VK_F2, 0);
  Post(WM_CHAR, 'w', 0);
  os->PumpMessages();
  SetFocus(false);
  Post(WM_KEYDOWN, VK_F3, 0);  // not remembered while inactive
  os->PumpMessages();
  SetFocus(true);
  Post(WM_CHAR, 'x', 0);
  // The message pump's translation types the space.
  Post(WM_KEYDOWN, VK_SPACE, 0);
  os->PumpMessages();
  std::vector<Heard> characters;
  for (const Heard& heard : listener.heard) {
    if (heard.name == "OnWmChar") characters.push_back(heard);
  }
  EXPECT_EQ(characters, std::vector<Heard>({{"OnWmChar", {'w', VK_F2}},
                                            {"OnWmChar", {'x', VK_F2}},
                                            {"OnWmChar", {' ', VK_SPACE}}}));
}

TEST_F(Win32WindowTest, UpdateGivesOnUpdateThenMessagesThenFocus) {
  RecordingListener listener;
  Post(WM_ACTIVATEAPP, TRUE, 0);
  Post(WM_KEYUP, 'K', 0);
  os->Update();
  EXPECT_TRUE(os->HasFocus());
  EXPECT_EQ(listener.heard,
            std::vector<Heard>({{"OnUpdate", {}}, {"OnWmKeyUp", {'K'}}, {"OnGainFocus", {}}}));
  listener.heard.clear();
  os->Update();  // no change, no focus event
  Post(WM_ACTIVATEAPP, FALSE, 0);
  Post(WM_ACTIVATEAPP, TRUE, 0);
  os->Update();  // lost and regained within one pump
  Post(WM_ACTIVATEAPP, FALSE, 0);
  os->Update();
  EXPECT_FALSE(os->HasFocus());
  EXPECT_EQ(listener.heard,
            std::vector<Heard>(
                {{"OnUpdate", {}}, {"OnUpdate", {}}, {"OnUpdate", {}}, {"OnLoseFocus", {}}}));
}

TEST_F(Win32WindowTest, AnActivationBetweenPumpsIsReportedByTheNextPump) {
  RecordingListener listener;
  // As ShowWindow does: the message is sent, not posted, outside any pump.
  SendMessageA(window, WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(os->HasFocus());
  EXPECT_TRUE(listener.heard.empty());
  os->Update();
  EXPECT_EQ(listener.heard, std::vector<Heard>({{"OnUpdate", {}}, {"OnGainFocus", {}}}));
}

TEST_F(Win32WindowTest, TheChosenCursorIsShownInTheClientArea) {
  HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  Platform::SendEvent("SETCURSOR", cross);
  EXPECT_EQ(GetCursor(), cross);
  SetCursor(arrow);
  EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            0);
  EXPECT_EQ(GetCursor(), cross);
  // Outside the client area the system's cursor stays.
  SetCursor(arrow);
  EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                         MAKELPARAM(HTCAPTION, WM_MOUSEMOVE)),
            0);
  EXPECT_EQ(GetCursor(), arrow);
  Platform::SendEvent("SetCursor", nullptr);  // hidden
  SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), nullptr);
  Platform::SendEvent("OtherEvent", cross);  // ignored
  EXPECT_EQ(GetCursor(), nullptr);
  Platform::SendEvent("SetCursor", arrow);
}

TEST_F(Win32WindowTest, AltF4DoesNothingAndTheCloseBoxOnlyAsksToExit) {
  SetFocus(true);
  // Alt+F4 as the system delivers it (the context bit set): without the swallowing, the
  // default handling would turn it into a close.
  Post(WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29));
  os->PumpMessages();
  EXPECT_FALSE(os->ExitRequested());
  EXPECT_TRUE(IsWindow(window));

  EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(os->ExitRequested());
  EXPECT_TRUE(IsWindow(window));
  os->Update();
  EXPECT_TRUE(os->ExitRequested());  // for good
}

// The tests below show the window and drive it with real input.

// Input sent to the window arrives when the system gets to it, which on a busy machine can
// take long: the waits below give it up to this long.
const DWORD kInputDeadlineMs = 30000;

// Pumps the window's messages until the condition holds or the deadline has passed.
bool WaitFor(bool (*condition)()) {
  const DWORD start = GetTickCount();
  for (;;) {
    g_os->Update();
    if (condition()) return true;
    if (GetTickCount() - start > kInputDeadlineMs) return false;
    Sleep(10);
  }
}

void SendKey(WORD key, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &input, sizeof(input));
}

void SendMouseButton(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(input));
}

class Win32ShownWindowTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    os = g_os;
    window = os->GetWindowHandle();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    ASSERT_TRUE(WaitFor([] { return g_os->HasFocus(); }));
    input = new Platform_Win32_Input(os);
  }
  void TearDown() override { delete input; }
  Platform_Win32_Input* input = nullptr;
};

Platform_Keyboard* g_keyboard = nullptr;

TEST_F(Win32ShownWindowTest, KeysHeldReadDownWhileFocused) {
  g_keyboard = input->GetKeyboard();
  EXPECT_FALSE(g_keyboard->IsKeyDown('K'));
  SendKey('K', true);
  EXPECT_TRUE(WaitFor([] { return g_keyboard->IsKeyDown('K'); }));
  EXPECT_TRUE(g_keyboard->IsKeyDown('K'));  // still held

  SetFocus(false);
  EXPECT_FALSE(g_keyboard->IsKeyDown('K'));  // held, but inactive
  SetFocus(true);
  EXPECT_TRUE(g_keyboard->IsKeyDown('K'));

  SendKey('K', false);
  // Released: one more query may still see the press since the last query.
  EXPECT_TRUE(WaitFor([] { return !g_keyboard->IsKeyDown('K') && !g_keyboard->IsKeyDown('K'); }));
}

TEST_F(Win32ShownWindowTest, TypedKeysReachTheKeyboardAsCharacters) {
  Platform_Keyboard* keyboard = input->GetKeyboard();
  RecordingListener listener;
  SendKey('G', true);
  g_keyboard = keyboard;
  ASSERT_TRUE(WaitFor([] { return g_keyboard->GetTypedCharacterCount() == 1; }));
  EXPECT_EQ(keyboard->GetTypedCharacter(0), 'g');
  EXPECT_TRUE(keyboard->IsCharacterDown('g'));
  SendKey('G', false);
  ASSERT_TRUE(WaitFor([] { return !g_keyboard->IsCharacterDown('g'); }));
  std::vector<Heard> keys;
  for (const Heard& heard : listener.heard) {
    if (heard.name == "OnWmChar" || heard.name == "OnWmKeyUp") keys.push_back(heard);
  }
  EXPECT_EQ(keys, std::vector<Heard>({{"OnWmChar", {'g', 'G'}}, {"OnWmKeyUp", {'G'}}}));
}

Platform_Mouse* g_mouse = nullptr;

TEST_F(Win32ShownWindowTest, MousePositionInClientPixelsAndButtons) {
  g_mouse = input->GetMouse();
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  const POINT places[] = {{origin.x + 10, origin.y + 20}, {origin.x + 100, origin.y + 5}};
  for (const POINT& place : places) {
    ASSERT_TRUE(SetCursorPos(place.x, place.y));
    float x = -1, y = -1;
    g_mouse->GetPosition(&x, &y);
    EXPECT_EQ(x, static_cast<float>(place.x - origin.x));
    EXPECT_EQ(y, static_cast<float>(place.y - origin.y));
  }
  // Outside the window the position goes on (negative here).
  if (origin.x > 0) {
    ASSERT_TRUE(SetCursorPos(origin.x - 1, origin.y + 1));
    float x = 0, y = 0;
    g_mouse->GetPosition(&x, &y);
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(y, 1.0f);
  }

  SetCursorPos(places[0].x, places[0].y);
  EXPECT_FALSE(g_mouse->IsLeftButtonDown());
  EXPECT_FALSE(g_mouse->IsRightButtonDown());
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  EXPECT_TRUE(WaitFor([] { return g_mouse->IsLeftButtonDown(); }));
  EXPECT_FALSE(g_mouse->IsRightButtonDown());
  SetFocus(false);
  EXPECT_FALSE(g_mouse->IsLeftButtonDown());
  SetFocus(true);
  SendMouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitFor([] { return !g_mouse->IsLeftButtonDown() && !g_mouse->IsLeftButtonDown(); }));
  SendMouseButton(MOUSEEVENTF_RIGHTDOWN);
  EXPECT_TRUE(WaitFor([] { return g_mouse->IsRightButtonDown(); }));
  SendMouseButton(MOUSEEVENTF_RIGHTUP);
  EXPECT_TRUE(
      WaitFor([] { return !g_mouse->IsRightButtonDown() && !g_mouse->IsRightButtonDown(); }));
}

TEST_F(Win32ShownWindowTest, RestoreFromTheSystemMenuIsAnnounced) {
  RecordingListener listener;
  ShowWindow(window, SW_MINIMIZE);
  os->PumpMessages();
  SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  os->PumpMessages();
  // Only the exact command: the system's variants with low bits set are not announced.
  SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE | 2, 0);
  os->PumpMessages();
  int restores = 0;
  for (const Heard& heard : listener.heard) {
    if (heard.name == "OnRestore") restores++;
  }
  EXPECT_EQ(restores, 1);
  ShowWindow(window, SW_RESTORE);
}

}  // namespace
