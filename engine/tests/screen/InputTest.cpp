/*
 * Checks how Input turns polled keyboard, mouse and focus state into per-frame answers, and how it
 * drives the platform's mouse cursor. Tests change the fakes, call Update as a frame would, and
 * then query Input; pressed and released come from comparing the latest poll with the one before,
 * so the number of Update calls matters in each test. The cursor tests read the outcome from the
 * fake input, where -1 is the system pointer, 0 a hidden one, and 1 the first cursor created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Asset.h"
#include "Bitmap_16bitAlpha.h"
#include "DynamicBuffer.h"
#include "FakePlatform.h"
#include "FakeScreen.h"
#include "Input.h"
#include "Platform.h"

namespace {

const int kAlt = 0x12;
const int kEnter = 0x0D;
const int kSpace = 0x20;
const int kLeft = 0x25;

// Gives each test a fresh fake platform and shortcuts to its keyboard and mouse. Tests create
// their own Input, because some must change the fakes before it is constructed.
class InputTest : public ::testing::Test {
 protected:
  InputTest()
      : keyboard(platform.input->GetFakeKeyboard()), mouse(platform.input->GetFakeMouse()) {}

  // Must stay declared before the two pointers: members are initialised in declaration order, and
  // both pointers are fetched from platform.
  FakePlatform platform;
  FakeKeyboard* keyboard;
  FakeMouse* mouse;
};

// The steps share one Input and one keyboard, so each starts from the state the previous one left
// and their order matters. Space is the only key used, which is why the queries for any key must
// give the same answers.
TEST_F(InputTest, KeyStatesFollowTheFramesAsTheyArePolled) {
  Input input;
  struct Step {
    const char* what;
    void (*act)(FakeKeyboard*);
    bool down, pressed, released;
  };
  const Step steps[] = {
      {"nothing held", [](FakeKeyboard*) {}, false, false, false},
      {"goes down", [](FakeKeyboard* k) { k->Press(kSpace); }, true, true, false},
      {"stays down", [](FakeKeyboard*) {}, true, false, false},
      {"goes up", [](FakeKeyboard* k) { k->Release(kSpace); }, false, false, true},
      {"stays up", [](FakeKeyboard*) {}, false, false, false},
      // Down and up again between two updates: polling never sees it.
      {"tapped between frames",
       [](FakeKeyboard* k) {
         k->Press(kSpace);
         k->Release(kSpace);
       },
       false, false, false},
  };
  for (const Step& step : steps) {
    step.act(keyboard);
    input.Update();
    EXPECT_EQ(input.IsKeyDown(kSpace), step.down) << step.what;
    EXPECT_EQ(input.WasKeyPressed(kSpace), step.pressed) << step.what;
    EXPECT_EQ(input.WasKeyReleased(kSpace), step.released) << step.what;
    EXPECT_EQ(input.IsAnyKeyDown(), step.down) << step.what;
    EXPECT_EQ(input.WasAnyKeyPressed(), step.pressed) << step.what;
    EXPECT_EQ(input.WasAnyKeyReleased(), step.released) << step.what;
  }
}

// The constructor already has to read the keyboard, and must count what it finds as held before as
// well; otherwise a key held since before the start would look like a new press.
TEST_F(InputTest, AKeyHeldAtStartIsDownButNotPressed) {
  keyboard->Press(kLeft);
  keyboard->Type('a');
  Input input;
  EXPECT_TRUE(input.IsKeyDown(kLeft));
  EXPECT_FALSE(input.WasKeyPressed(kLeft));
  EXPECT_TRUE(input.IsCharacterDown('a'));
  EXPECT_FALSE(input.WasCharacterPressed('a'));
  input.Update();
  EXPECT_TRUE(input.IsKeyDown(kLeft));
  EXPECT_FALSE(input.WasKeyPressed(kLeft));
  EXPECT_FALSE(input.WasAnyKeyPressed());
}

TEST_F(InputTest, AltEnterIsAltDownWithEnterPressed) {
  Input input;
  keyboard->Press(kAlt);
  input.Update();
  keyboard->Press(kEnter);
  input.Update();
  EXPECT_TRUE(input.IsKeyDown(kAlt) && input.WasKeyPressed(kEnter));
  // Enter is still held, but its press belonged to the previous frame, so the shortcut fires once
  // and does not repeat.
  input.Update();
  EXPECT_FALSE(input.IsKeyDown(kAlt) && input.WasKeyPressed(kEnter));
}

TEST_F(InputTest, CodesOutsideTheKeyRangeAreNeverDown) {
  // The keyboard has a 256th key; the engine keeps no state for it.
  keyboard->Press(255);
  Input input;
  input.Update();
  // Both sides of the range and values far from it. 255 is really held on the fake keyboard, so
  // false there shows that Input ignores it.
  for (int key : {255, -1, 256, 100000, -100000}) {
    EXPECT_FALSE(input.IsKeyDown(key)) << key;
    EXPECT_FALSE(input.WasKeyPressed(key)) << key;
    EXPECT_FALSE(input.WasKeyReleased(key)) << key;
  }
  EXPECT_FALSE(input.IsAnyKeyDown());
  // 254 is the last code with a state.
  keyboard->Press(254);
  input.Update();
  EXPECT_TRUE(input.IsKeyDown(254));
  EXPECT_TRUE(input.WasKeyPressed(254));
}

TEST_F(InputTest, EveryCharacterCodeHasAState) {
  Input input;
  // Where char is signed these two codes are negative, so Input has to map them to a valid index.
  // Code 0 counts as a character like the others.
  keyboard->Type(static_cast<char>(255));
  keyboard->Type(static_cast<char>(0x80));
  keyboard->Type(0);
  input.Update();
  EXPECT_TRUE(input.IsCharacterDown(static_cast<char>(255)));
  EXPECT_TRUE(input.WasCharacterPressed(static_cast<char>(0x80)));
  EXPECT_TRUE(input.IsCharacterDown(0));
  EXPECT_FALSE(input.IsCharacterDown('b'));
  keyboard->ReleaseCharacter(static_cast<char>(255));
  input.Update();
  EXPECT_TRUE(input.WasCharacterReleased(static_cast<char>(255)));
  // 0x80 was not let go, so it is still held and must not be reported as released.
  EXPECT_FALSE(input.WasCharacterReleased(static_cast<char>(0x80)));
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys) {
  Input input;
  keyboard->Press(kSpace);
  input.Update();
  // The fake key is never released. Input reads it as up while focus is away, which yields one
  // release now and a new press once focus returns.
  platform.os->SetFocus(false);
  input.Update();
  EXPECT_FALSE(input.IsKeyDown(kSpace));
  EXPECT_TRUE(input.WasKeyReleased(kSpace));
  platform.os->SetFocus(true);
  input.Update();
  EXPECT_TRUE(input.WasKeyPressed(kSpace));
}

TEST_F(InputTest, TypedCharactersPileUpUntilTheProgramClearsThem) {
  Input input;
  keyboard->Type('h');
  keyboard->Type('i');
  input.Update();
  EXPECT_EQ(keyboard->GetTypedCharacterCount(), 0);  // taken from the platform each frame
  keyboard->Type('!');
  // The second update has nothing new to fetch and must neither drop nor repeat what is already
  // collected.
  input.Update();
  input.Update();
  ASSERT_EQ(input.GetTypedCharacterCount(), 3);
  EXPECT_EQ(input.GetTypedCharacter(0), 'h');
  EXPECT_EQ(input.GetTypedCharacter(1), 'i');
  EXPECT_EQ(input.GetTypedCharacter(2), '!');
  // An index outside the collected characters gives 0, on either side.
  EXPECT_EQ(input.GetTypedCharacter(3), 0);
  EXPECT_EQ(input.GetTypedCharacter(-1), 0);
  input.ClearTypedCharacters();
  EXPECT_EQ(input.GetTypedCharacterCount(), 0);
  EXPECT_EQ(input.GetTypedCharacter(0), 0);
}

TEST_F(InputTest, ClearKeyStatesForgetsThisFrameAndTheOneBefore) {
  Input input;
  keyboard->Press(kSpace);
  keyboard->Type('x');
  input.Update();
  // Both the current and the previous frame are wiped, so clearing does not itself look like a
  // release.
  input.ClearKeyStates();
  EXPECT_FALSE(input.IsKeyDown(kSpace));
  EXPECT_FALSE(input.WasKeyPressed(kSpace));
  EXPECT_FALSE(input.IsCharacterDown('x'));
  // Still held: down again, and pressed, since the frame before now reads up.
  input.Update();
  EXPECT_TRUE(input.WasKeyPressed(kSpace));
  EXPECT_EQ(input.GetTypedCharacterCount(), 1);  // typed characters are not key states
}

TEST_F(InputTest, TheMouseIsInFramePixelsOnceUpdated) {
  Input input;
  // Before the first update there is no position, and -1 says so.
  EXPECT_EQ(input.GetMouseX(), -1);
  EXPECT_EQ(input.GetMouseY(), -1);
  mouse->MoveTo(100, 60);
  input.Update();
  EXPECT_EQ(input.GetMouseX(), 100);  // no screen: window coordinates as they are
  EXPECT_EQ(input.GetMouseY(), 60);
  FakeScreen* screen = new FakeScreen();
  // From here the position is converted: (100 - 20) / 2 = 40 and (60 - 10) / 2 = 25.
  screen->SetCursorTransform(2, 20, 10);
  Platform::SetScreen(screen);
  input.Update();
  EXPECT_EQ(input.GetMouseX(), 40);
  EXPECT_EQ(input.GetMouseY(), 25);
}

TEST(InputWithoutPlatform, EverythingReadsUpAndNothingBreaks) {
  // The platform is global to the process, so anything an earlier test left there is removed
  // first. This is also why the test does not use the fixture, which would set up a fake one.
  Platform::DestroyAll();
  Input input;
  input.Update();
  EXPECT_FALSE(input.IsAnyKeyDown());
  EXPECT_FALSE(input.IsCharacterDown('a'));
  EXPECT_EQ(input.GetMouseX(), -1);
  EXPECT_EQ(input.GetTypedCharacterCount(), 0);
  // With no platform input these calls have no effect to check; they only have to return.
  input.CreateCursor(Filename("cursor.zlm"), 1, 0, 0);
  input.SetCursor(1);
  input.HideCursor();
  input.ShowCursor();
  input.RestoreCursor();
}

// A saved Bitmap_16bitAlpha picture of width x height, first colour first.
std::vector<uint8_t> CursorPicture(int width, int height, uint16_t firstColour) {
  Bitmap_16bitAlpha bitmap(width, height);
  // Only the first pixel differs between pictures, and the fake reports that pixel's colour, which
  // tells the cursor files apart.
  bitmap.Fill(0x1234, 255);
  bitmap.SetPixelColor(0, 0, firstColour, Transformation::None);
  DynamicBuffer buffer(64);
  Asset asset(&buffer);
  bitmap.Save(asset);
  // The bytes are copied out because buffer ends with this function.
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

class InputCursorTest : public InputTest {
 protected:
  void SetUp() override {
    platform.fileSystem->AddFile("cursors/arrow.zlm", CursorPicture(11, 16, 0xF800));
    platform.fileSystem->AddFile("cursors/hand.zlm", CursorPicture(7, 9, 0x07E0));
    // Just eight bytes, so there is no picture behind them to load.
    platform.fileSystem->AddFile("cursors/broken.zlm", std::string("ZLM16BAL"));
    screen = new FakeScreen();
    Platform::SetScreen(screen);
  }
  FakeScreen* screen = nullptr;
};

TEST_F(InputCursorTest, APictureBecomesAPlatformCursorOnceForItsId) {
  Input input;
  input.CreateCursor(Filename("cursors/arrow.zlm"), 5, 1, 2);
  EXPECT_EQ(platform.input->GetCursorCount(), 1);
  EXPECT_EQ(platform.input->GetLastCursorWidth(), 11);
  EXPECT_EQ(platform.input->GetLastCursorHeight(), 16);
  EXPECT_EQ(platform.input->GetLastCursorFirstColour(), 0xF800);
  // The same id again keeps the first picture.
  input.CreateCursor(Filename("cursors/hand.zlm"), 5, 0, 0);
  EXPECT_EQ(platform.input->GetCursorCount(), 1);
  // 5 is the program's id, while the platform numbers its cursors itself and called this one 1.
  input.SetCursor(5);
  EXPECT_EQ(platform.input->GetCurrentCursor(), 1);
}

TEST_F(InputCursorTest, AnUnusablePictureRegistersACursorThatHidesThePointer) {
  Input input;
  input.CreateCursor(Filename("cursors/missing.zlm"), 1, 0, 0);
  input.CreateCursor(Filename("cursors/broken.zlm"), 2, 0, 0);
  input.CreateCursor(Filename(), 3, 0, 0);
  EXPECT_EQ(platform.input->GetCursorCount(), 0);
  for (int id : {1, 2, 3}) {
    // Put back to -1 each time, so that the 0 below must come from this id and not from the
    // previous one.
    platform.input->SetDefaultMouseCursor();
    input.SetCursor(id);
    EXPECT_EQ(platform.input->GetCurrentCursor(), 0) << id;
  }
  // An id never created changes nothing.
  platform.input->SetDefaultMouseCursor();
  input.SetCursor(9);
  EXPECT_EQ(platform.input->GetCurrentCursor(), -1);
}

TEST_F(InputCursorTest, HidingKeepsThePointerInAWindowAndHidesItFullScreen) {
  Input input;
  input.CreateCursor(Filename("cursors/arrow.zlm"), 1, 0, 0);
  screen->SetFullscreen(false);
  input.HideCursor();
  EXPECT_EQ(platform.input->GetCurrentCursor(), -1);  // the system arrow stays
  // Changing the mode alone does not touch the pointer; RestoreCursor applies the remembered
  // hidden state to it.
  screen->SetFullscreen(true);
  input.RestoreCursor();
  EXPECT_EQ(platform.input->GetCurrentCursor(), 0);
  input.ShowCursor();
  EXPECT_EQ(platform.input->GetCurrentCursor(), -1);  // no program cursor chosen
  // The chosen cursor has to survive being hidden: it comes back below, first through
  // RestoreCursor in a window and then through ShowCursor in full screen.
  input.SetCursor(1);
  input.HideCursor();
  EXPECT_EQ(platform.input->GetCurrentCursor(), 0);
  // Back in a window the chosen cursor shows even though it is hidden.
  screen->SetFullscreen(false);
  input.RestoreCursor();
  EXPECT_EQ(platform.input->GetCurrentCursor(), 1);
  screen->SetFullscreen(true);
  input.ShowCursor();
  EXPECT_EQ(platform.input->GetCurrentCursor(), 1);
}

TEST_F(InputCursorTest, WithoutAScreenHidingHidesAndRestoringShows) {
  // Drops the fixture's fakes, so from here on the test works only with its own fakeInput.
  Platform::DestroyAll();
  FakeInput* fakeInput = new FakeInput();
  Platform::SetInput(fakeInput);
  Input input;
  input.HideCursor();
  EXPECT_EQ(fakeInput->GetCurrentCursor(), 0);
  // Unlike in full screen, where restoring keeps a hidden pointer hidden, without a screen it
  // brings the system pointer back.
  input.RestoreCursor();
  EXPECT_EQ(fakeInput->GetCurrentCursor(), -1);
}

}  // namespace
