#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessLoop.h"
#include "HeadlessTestSupport.h"

namespace {

const int kEnter = 0x0D;
const int kAlt = 0x12;
const int kSpace = 0x20;

// The engine's FrameTime over the headless clock, with the OS update that ends each frame.
TEST(HeadlessTimeTest, EveryFrameAfterTheFirstStepsExactlyOneSixtiethOverTwentyMinutes) {
  HeadlessPlatform platform;
  FrameTime frameTime;
  frameTime.SetFrameRateLimit(60);
  // The first frame has no previous one: it measures the limiter's 16-ms sleep.
  EXPECT_EQ(frameTime.Update(), 0.016f);
  platform.os->Update();
  const int frames = 20 * 60 * 60;
  int wrong = 0;
  for (int i = 1; i < frames; i++) {
    if (frameTime.Update() != 1.0f / 60) {
      wrong++;
    }
    platform.os->Update();
  }
  EXPECT_EQ(wrong, 0);
  // One sleep (the first frame's); otherwise the clock moved by the frame steps alone.
  EXPECT_EQ(platform.time->GetSleepCount(), 1);
  EXPECT_EQ(platform.time->GetSleptMilliseconds(), 16u);
  EXPECT_NEAR(platform.time->GetTime(), 0.016 + frames / 60.0, 1e-6);
  EXPECT_EQ(frameTime.GetFrameCount(), frames);
}

TEST(HeadlessTimeTest, WithoutOsUpdatesOnlyTheSleepsMoveTheClock) {
  HeadlessPlatform platform;
  platform.time->SetFrameStep(0);
  FrameTime frameTime;
  frameTime.SetFrameRateLimit(60);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(frameTime.Update(), 0.016f);
    platform.os->Update();
  }
  EXPECT_EQ(platform.time->GetSleepCount(), 5);
  EXPECT_NEAR(platform.time->GetTime(), 0.080, 1e-12);
  platform.time->Advance(-1);  // ignored: the clock never goes back
  EXPECT_NEAR(platform.time->GetTime(), 0.080, 1e-12);
}

// What the engine's Input reports for one key over the loop's passes, as a text per pass:
// "-" up, "D" held, "P" pressed this pass, "R" released this pass.
std::string KeyStory(HeadlessLoop* loop, int key, int passes) {
  std::string story;
  for (int pass = 0; pass < passes; pass++) {
    loop->Frame();
    if (loop->input.WasKeyPressed(key)) {
      story += 'P';
    } else if (loop->input.WasKeyReleased(key)) {
      story += 'R';
    } else {
      story += loop->input.IsKeyDown(key) ? 'D' : '-';
    }
  }
  return story;
}

struct KeyScriptCase {
  const char* name;
  std::vector<Platform_Headless_KeyEvent> script;
  const char* story;  // passes 0, 1, 2 ...
};

TEST(HeadlessInputTest, ScriptedKeysReachTheEnginesInputOnTheirFrames) {
  const KeyScriptCase cases[] = {
      {"press on 2, release on 5", {{2, kSpace, true}, {5, kSpace, false}}, "--PDDR--"},
      // A key held from the start is down in the first pass but never "pressed".
      {"held from the start", {{0, kSpace, true}, {3, kSpace, false}}, "DDDR----"},
      // Down and up in one frame: seen once, as the real keyboard's press latch shows it.
      {"tap on frame 4", {{4, kSpace, true}, {4, kSpace, false}}, "----PR--"},
      {"press twice",
       {{1, kSpace, true}, {2, kSpace, false}, {4, kSpace, true}, {6, kSpace, false}},
       "-PR-PDR-"},
      {"other keys only", {{1, kEnter, true}, {3, kAlt, true}}, "--------"},
  };
  for (const KeyScriptCase& test : cases) {
    SCOPED_TRACE(test.name);
    HeadlessLoop loop(test.script);
    EXPECT_EQ(KeyStory(&loop, kSpace, 8), test.story);
  }
}

TEST(HeadlessInputTest, TheFrameHookSetsTheKeysOfTheNextPassAndCanEndTheRun) {
  HeadlessLoop loop;
  std::vector<int> hookFrames;
  loop.platform.SetFrameHook([&](int frame) {
    hookFrames.push_back(frame);
    // Hold Enter over frames 3 and 4; ask to close after frame 6.
    if (frame == 3) loop.platform.GetKeyboard()->Press(kEnter);
    if (frame == 5) loop.platform.GetKeyboard()->Release(kEnter);
    if (frame == 6) loop.platform.os->RequestExit();
  });
  std::string story;
  while (!loop.platform.os->ExitRequested() && story.size() < 100) {
    loop.Frame();
    story += loop.input.WasKeyPressed(kEnter) ? 'P' : loop.input.IsKeyDown(kEnter) ? 'D' : '-';
  }
  EXPECT_EQ(story, "---PD-");
  EXPECT_EQ(hookFrames, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(HeadlessInputTest, TheKeyHookRunsEveryFrameAfterTheScript) {
  HeadlessLoop loop({{2, kSpace, true}});
  std::vector<int> seen;
  loop.platform.input->SetKeyHook([&](int frame, Platform_Headless_Keyboard* keyboard) {
    seen.push_back(frame);
    if (frame == 3) keyboard->Release(kSpace);  // the hook has the last word
  });
  EXPECT_EQ(KeyStory(&loop, kSpace, 5), "--PR-");
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

// Listens for the focus events of the OS object.
class FocusListener : public PlatformEventListener {
 public:
  FocusListener() { Platform::AddEventListener(this); }
  ~FocusListener() { Platform::RemoveEventListener(this); }
  void OnEvent(const char* eventName, void* data) override { events.push_back(eventName); }
  std::vector<std::string> events;
};

TEST(HeadlessInputTest, WithoutFocusKeysAndButtonsReadReleasedAndTheFocusEventsFollow) {
  HeadlessLoop loop;
  FocusListener listener;
  Platform_Headless_Mouse* mouse = loop.platform.GetMouse();
  mouse->SetButtons(true, true);
  loop.platform.GetKeyboard()->Press(kSpace);
  loop.Frame();
  EXPECT_TRUE(loop.input.IsKeyDown(kSpace));
  EXPECT_TRUE(mouse->IsLeftButtonDown());
  EXPECT_EQ(listener.events, (std::vector<std::string>{"OnGainFocus"}));

  loop.platform.os->SetFocus(false);
  loop.Frame();
  EXPECT_TRUE(loop.input.WasKeyReleased(kSpace));
  EXPECT_FALSE(mouse->IsLeftButtonDown());
  EXPECT_FALSE(mouse->IsRightButtonDown());
  EXPECT_EQ(listener.events, (std::vector<std::string>{"OnGainFocus", "OnLoseFocus"}));

  loop.platform.os->SetFocus(true);
  loop.Frame();
  EXPECT_TRUE(loop.input.WasKeyPressed(kSpace));  // still held
  EXPECT_EQ(listener.events.back(), "OnGainFocus");
}

TEST(HeadlessInputTest, TypedCharactersAccumulateAndTheirKeyReleasesThem) {
  HeadlessLoop loop;
  Platform_Headless_Keyboard* keyboard = loop.platform.GetKeyboard();
  keyboard->Press('A');
  keyboard->TypeCharacter('a', 'A');
  loop.Frame();
  keyboard->TypeCharacter('A', 'A');  // the same key, typed again with Shift
  keyboard->Press('B');
  keyboard->TypeCharacter('b', 'B');
  loop.Frame();
  ASSERT_EQ(loop.input.GetTypedCharacterCount(), 3);
  EXPECT_EQ(loop.input.GetTypedCharacter(0), 'a');
  EXPECT_EQ(loop.input.GetTypedCharacter(1), 'A');
  EXPECT_EQ(loop.input.GetTypedCharacter(2), 'b');
  EXPECT_TRUE(loop.input.WasCharacterPressed('b'));
  keyboard->Release('A');
  loop.Frame();
  // Releasing a key frees only the lowest character code it typed.
  EXPECT_TRUE(loop.input.WasCharacterReleased('A'));
  EXPECT_TRUE(loop.input.IsCharacterDown('a'));
  EXPECT_EQ(keyboard->GetTypedCharacter(-1), 0);

  for (int i = 0; i < 300; i++) {
    keyboard->TypeCharacter(static_cast<char>('0' + i % 10), '0');
  }
  EXPECT_EQ(keyboard->GetTypedCharacterCount(), 256);
  EXPECT_EQ(keyboard->GetTypedCharacter(0), '0' + 44 % 10);  // the oldest 44 went
}

TEST(HeadlessInputTest, CursorsAreCountedAndChosen) {
  HeadlessPlatform platform;
  Platform_Headless_Input* input = platform.input;
  const uint16_t colours[4] = {0xFFFF, 0, 0, 0xFFFF};
  const uint8_t alpha[4] = {255, 0, 0, 255};
  EXPECT_EQ(input->CreateMouseCursor(2, 2, 0, 0, colours, alpha), 1);
  EXPECT_EQ(input->CreateMouseCursor(2, 2, 1, 1, colours, alpha), 2);
  EXPECT_EQ(input->CreateMouseCursor(0, 2, 0, 0, colours, alpha), 0);
  EXPECT_EQ(input->CreateMouseCursor(2, 2, 0, 0, colours, nullptr), 0);
  EXPECT_EQ(input->GetCurrentCursor(), -1);
  input->SetMouseCursor(2);
  EXPECT_EQ(input->GetCurrentCursor(), 2);
  input->SetMouseCursor(3);
  EXPECT_EQ(input->GetCurrentCursor(), 0);
  input->SetDefaultMouseCursor();
  EXPECT_EQ(input->GetCurrentCursor(), -1);
}

}  // namespace
