// The input object's typed characters, cursors and the clock; no window needed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Platform.h"
#include "Platform_Win32_Input.h"
#include "Platform_Win32_Time.h"

namespace {

void SendChar(int character, int key) {
  int data[2] = {character, key};
  Platform::SendEvent("OnWmChar", data);
}

void SendKeyUp(int key) {
  Platform::SendEvent("OnWmKeyUp", &key);
}

std::string Typed(Platform_Keyboard* keyboard) {
  std::string text;
  for (int i = 0; i < keyboard->GetTypedCharacterCount(); i++) {
    text += keyboard->GetTypedCharacter(i);
  }
  return text;
}

// Remembers the handle of every "SetCursor" event.
class CursorListener : public PlatformEventListener {
 public:
  CursorListener() { Platform::AddEventListener(this); }
  ~CursorListener() { Platform::RemoveEventListener(this); }
  void OnEvent(const char* eventName, void* data) override {
    if (lstrcmpiA(eventName, "SetCursor") == 0) handles.push_back(static_cast<HCURSOR>(data));
  }
  std::vector<HCURSOR> handles;
};

class Win32InputTest : public ::testing::Test {
 protected:
  void SetUp() override { input = new Platform_Win32_Input(nullptr); }
  void TearDown() override { delete input; }
  Platform_Win32_Input* input = nullptr;
};

TEST_F(Win32InputTest, ListensWhileItLives) {
  int before = Platform::GetEventListenerCount();
  Platform_Win32_Input* second = new Platform_Win32_Input(nullptr);
  EXPECT_EQ(Platform::GetEventListenerCount(), before + 1);
  delete second;
  EXPECT_EQ(Platform::GetEventListenerCount(), before);
}

TEST_F(Win32InputTest, KeyboardAndMouseAreMadeOnceOnFirstRequest) {
  Platform_Keyboard* keyboard = input->GetKeyboard();
  ASSERT_NE(keyboard, nullptr);
  EXPECT_EQ(input->GetKeyboard(), keyboard);
  Platform_Mouse* mouse = input->GetMouse();
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(input->GetMouse(), mouse);
}

TEST_F(Win32InputTest, CharactersBeforeTheKeyboardExistsAreDropped) {
  SendChar('a', 'A');
  Platform_Keyboard* keyboard = input->GetKeyboard();
  EXPECT_EQ(keyboard->GetTypedCharacterCount(), 0);
  EXPECT_FALSE(keyboard->IsCharacterDown('a'));
  SendChar('b', 'B');
  EXPECT_EQ(Typed(keyboard), "b");
}

TEST_F(Win32InputTest, TypedCharactersOldestFirstAndCleared) {
  Platform_Keyboard* keyboard = input->GetKeyboard();
  SendChar('h', 'H');
  SendChar('i', 'I');
  SendChar(0x1E9, 'E');  // only the low byte is kept
  EXPECT_EQ(keyboard->GetTypedCharacterCount(), 3);
  EXPECT_EQ(Typed(keyboard), "hi\xE9");
  EXPECT_EQ(keyboard->GetTypedCharacter(-1), 0);
  EXPECT_EQ(keyboard->GetTypedCharacter(3), 0);
  keyboard->ClearTypedCharacters();
  EXPECT_EQ(keyboard->GetTypedCharacterCount(), 0);
  EXPECT_EQ(keyboard->GetTypedCharacter(0), 0);
  // Clearing the list does not release the characters.
  EXPECT_TRUE(keyboard->IsCharacterDown('h'));
}

TEST_F(Win32InputTest, TheListKeepsTheLatest256Characters) {
  Platform_Keyboard* keyboard = input->GetKeyboard();
  std::string expected;
  for (int i = 0; i < 257; i++) {
    char c = static_cast<char>('A' + i % 26);
    SendChar(c, 'A' + i % 26);
    if (i > 0) expected += c;
  }
  EXPECT_EQ(keyboard->GetTypedCharacterCount(), 256);
  EXPECT_EQ(Typed(keyboard), expected);
  EXPECT_EQ(keyboard->GetTypedCharacter(0), 'B');
  EXPECT_EQ(keyboard->GetTypedCharacter(255), 'W');
}

TEST_F(Win32InputTest, ReleasingAKeyReleasesTheLowestCharacterItTyped) {
  Platform_Keyboard* keyboard = input->GetKeyboard();
  SendChar('a', 'A');
  SendChar('A', 'A');  // with Shift, from the same key
  SendChar('z', 'Z');
  EXPECT_TRUE(keyboard->IsCharacterDown('a'));
  EXPECT_TRUE(keyboard->IsCharacterDown('A'));
  SendKeyUp('A');
  EXPECT_FALSE(keyboard->IsCharacterDown('A'));
  EXPECT_TRUE(keyboard->IsCharacterDown('a'));
  EXPECT_TRUE(keyboard->IsCharacterDown('z'));
  // Each release takes the first character of the key that is still down.
  SendKeyUp('A');
  EXPECT_FALSE(keyboard->IsCharacterDown('a'));
  // Shift+A, release, then a: the release of the a lets go of 'a', not of the 'A' that was
  // released already.
  SendChar('A', 'A');
  SendKeyUp('A');
  SendChar('a', 'A');
  EXPECT_TRUE(keyboard->IsCharacterDown('a'));
  SendKeyUp('A');
  EXPECT_FALSE(keyboard->IsCharacterDown('a'));
  EXPECT_FALSE(keyboard->IsCharacterDown('A'));
  SendKeyUp(0x100 + 'Z');  // keys compare by their low byte
  EXPECT_FALSE(keyboard->IsCharacterDown('z'));
  // Event names are compared without regard to case.
  int data[2] = {'q', 'Q'};
  Platform::SendEvent("onwmchar", data);
  EXPECT_TRUE(keyboard->IsCharacterDown('q'));
}

TEST_F(Win32InputTest, KeysReadReleasedWithoutAnOSObject) {
  ASSERT_EQ(Platform::GetOS(), nullptr);
  EXPECT_FALSE(input->GetKeyboard()->IsKeyDown(VK_SPACE));
  EXPECT_FALSE(input->GetMouse()->IsLeftButtonDown());
  EXPECT_FALSE(input->GetMouse()->IsRightButtonDown());
}

// The picture of a cursor: mask and colour pixels as the system keeps them.
struct CursorPixels {
  std::vector<uint32_t> mask;
  std::vector<uint32_t> colour;
  POINT hotspot;
};

std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
  HDC screen = GetDC(nullptr);
  GetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

CursorPixels ReadCursor(HCURSOR cursor, int width, int height) {
  CursorPixels result;
  ICONINFO info = {};
  EXPECT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  result.hotspot.x = static_cast<LONG>(info.xHotspot);
  result.hotspot.y = static_cast<LONG>(info.yHotspot);
  result.mask = BitmapPixels(info.hbmMask, width, height);
  result.colour = BitmapPixels(info.hbmColor, width, height);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return result;
}

TEST_F(Win32InputTest, CursorPixelsFollowTheAlphaThreshold) {
  CursorListener listener;
  // 3 x 2: RGB565 white, red, green / blue, grey, white-but-transparent.
  const uint16_t colours[6] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0xFFFF};
  const uint8_t alpha[6] = {255, 128, 200, 128, 129, 127};
  EXPECT_EQ(input->CreateMouseCursor(3, 2, 1, 0, colours, alpha), 1);
  input->SetMouseCursor(1);
  ASSERT_EQ(listener.handles.size(), 1u);
  ASSERT_NE(listener.handles[0], nullptr);
  EXPECT_EQ(GetCursor(), listener.handles[0]);

  CursorPixels pixels = ReadCursor(listener.handles[0], 3, 2);
  EXPECT_EQ(pixels.hotspot.x, 1);
  EXPECT_EQ(pixels.hotspot.y, 0);
  // Opaque pixels are black in the mask, transparent ones white.
  EXPECT_EQ(pixels.mask, std::vector<uint32_t>({0, 0, 0, 0, 0, 0xFFFFFF}));
  // The RGB565 fields in the top bits of each channel (0xRRGGBB as GetDIBits gives them).
  EXPECT_EQ(pixels.colour,
            std::vector<uint32_t>({0xF8FCF8, 0xF80000, 0x00FC00, 0x0000F8, 0x808080, 0}));
}

TEST_F(Win32InputTest, CursorNumbersAndChoices) {
  CursorListener listener;
  const uint16_t colour = 0xFFFF;
  const uint8_t alpha = 255;
  for (int i = 1; i <= Platform_Win32_Input::kMaxCursors; i++) {
    ASSERT_EQ(input->CreateMouseCursor(1, 1, 0, 0, &colour, &alpha), i);
  }
  EXPECT_EQ(input->CreateMouseCursor(1, 1, 0, 0, &colour, &alpha), 0);  // the 257th
  EXPECT_TRUE(listener.handles.empty());

  input->SetMouseCursor(256);
  input->SetMouseCursor(1);
  input->SetMouseCursor(0);    // hides
  input->SetMouseCursor(257);  // hides
  input->SetDefaultMouseCursor();
  ASSERT_EQ(listener.handles.size(), 5u);
  EXPECT_NE(listener.handles[0], nullptr);
  EXPECT_NE(listener.handles[1], nullptr);
  EXPECT_NE(listener.handles[0], listener.handles[1]);
  EXPECT_EQ(listener.handles[2], nullptr);
  EXPECT_EQ(listener.handles[3], nullptr);
  EXPECT_EQ(listener.handles[4], LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
  input->SetMouseCursor(-1);
  EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(Win32InputTest, CursorsFromBadPicturesAreRefused) {
  const uint16_t colour = 0xFFFF;
  const uint8_t alpha = 255;
  EXPECT_EQ(input->CreateMouseCursor(0, 1, 0, 0, &colour, &alpha), 0);
  EXPECT_EQ(input->CreateMouseCursor(1, -1, 0, 0, &colour, &alpha), 0);
  EXPECT_EQ(input->CreateMouseCursor(1, 1, 0, 0, nullptr, &alpha), 0);
  EXPECT_EQ(input->CreateMouseCursor(1, 1, 0, 0, &colour, nullptr), 0);
  EXPECT_EQ(input->CreateMouseCursor(1, 1, 0, 0, &colour, &alpha), 1);
}

TEST(Win32TimeTest, StartsAtZeroAndNeverDecreases) {
  Platform_Win32_Time time;
  double first = time.GetTime();
  EXPECT_GE(first, 0.0);
  EXPECT_LT(first, 0.5);
  double previous = first;
  double smallestStep = 1.0;
  for (int i = 0; i < 100000; i++) {
    double now = time.GetTime();
    ASSERT_GE(now, previous);
    if (now > previous && now - previous < smallestStep) smallestStep = now - previous;
    previous = now;
  }
  // A high-resolution counter: steps far below a millisecond.
  EXPECT_LT(smallestStep, 1e-4);
}

TEST(Win32TimeTest, CountsSeconds) {
  Platform_Win32_Time time;
  // The system's millisecond count read on both sides of each reading of the clock: however
  // long the thread is held up between the calls, the time measured lies within.
  const DWORD beforeBegin = GetTickCount();
  const double begin = time.GetTime();
  const DWORD afterBegin = GetTickCount();
  Sleep(100);
  const DWORD beforeEnd = GetTickCount();
  const double elapsed = time.GetTime() - begin;
  const DWORD afterEnd = GetTickCount();
  EXPECT_GE(elapsed, 0.09);
  // The millisecond count moves in steps of up to a system tick (about 16 ms).
  EXPECT_GE(elapsed, (beforeEnd - afterBegin) / 1000.0 - 0.02);
  EXPECT_LE(elapsed, (afterEnd - beforeBegin) / 1000.0 + 0.02);
}

TEST(Win32TimeTest, DateTimeIsTheSystemsUniversalOrLocalTime) {
  Platform_Win32_Time time;
  for (bool utc : {true, false}) {
    SCOPED_TRACE(utc);
    SYSTEMTIME before, after;
    DateTime now;
    // Retry across a change of second.
    for (int attempt = 0; attempt < 5; attempt++) {
      utc ? GetSystemTime(&before) : GetLocalTime(&before);
      now = time.GetDateTime(utc);
      utc ? GetSystemTime(&after) : GetLocalTime(&after);
      if (before.wSecond == after.wSecond) break;
    }
    EXPECT_EQ(now.year, after.wYear);
    EXPECT_EQ(now.month, after.wMonth);
    EXPECT_EQ(now.day, after.wDay);
    EXPECT_EQ(now.dayOfWeek, after.wDayOfWeek);
    EXPECT_EQ(now.hour, after.wHour);
    EXPECT_EQ(now.minute, after.wMinute);
    EXPECT_EQ(now.second, after.wSecond);
  }
}

}  // namespace
