/*
 * Checks how layers order, draw and focus their sprites, how they turn input into events, and how
 * the manager keeps its list of layers. Input takes a fixed path: a test sets the fake mouse and
 * keyboard, input->Update() picks that state up, and the layer's update then offers the point to
 * the sprites' input hooks. An event from a hook goes to the manager's listeners if the manager
 * holds the layer, otherwise to the layer's own. Most sprites are locals declared after their
 * layer, so they are destroyed before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "Bitmap_16bit.h"
#include "Sprite.h"
#include "SpriteEventListener.h"
#include "SpriteLayer.h"
#include "SpriteTestSupport.h"
#include "Sprite_Box.h"

using namespace sprites;

namespace {

class Recorder : public SpriteEventListener {
 public:
  void OnSpriteEvent(int eventId, int eventData) override {
    events.push_back(std::make_pair(eventId, eventData));
  }
  std::vector<std::pair<int, int>> events;
};

// A sprite whose input hook wants the pointer inside its box and names its event; every call
// is recorded.
class Button : public Sprite_Box {
 public:
  Button(SpriteLayer* layer, int x, int id) : Sprite_Box(layer), id(id) {
    SetPosition(static_cast<float>(x), 0);
  }
  // The call is recorded before the hit test, so misses show up in calls too. The box is half
  // open: a button at x = 5 takes 5 but not 5 + width. A miss leaves the event id and data
  // untouched; a hit reports 1 while the button is down and 0 once it is released.
  bool HandleInput(int px, int py, bool down, int* eventId, int* eventData, bool focused) override {
    calls.push_back({px, py, focused});
    if (px < GetX() || px >= GetX() + GetWidth() || py < 0 || py >= GetHeight()) return false;
    *eventId = id;
    *eventData = down ? 1 : 0;
    return true;
  }
  struct Call {
    int x, y;
    bool focused;
  };
  int id;
  std::vector<Call> calls;
};

class SpriteLayerTest : public EngineTest {
 protected:
  FakeKeyboard* Keyboard() { return platform.input->GetFakeKeyboard(); }
  FakeMouse* Mouse() { return platform.input->GetFakeMouse(); }
  // Asking for the default layer can create one and add it to the manager's list, so this call may
  // change the layer count.
  SpriteLayer* Layer() { return spriteManager->GetDefaultLayer(); }
};

TEST_F(SpriteLayerTest, SpritesStaySortedByPriorityInTheOrderTheyCame) {
  SpriteLayer layer;
  Sprite a(&layer), b(&layer), c(&layer);
  a.SetPriority(5);
  b.SetPriority(1);
  c.SetPriority(5);
  ASSERT_EQ(layer.GetSpriteCount(), 3);
  EXPECT_EQ(layer.GetSprite(0), &b);
  EXPECT_EQ(layer.GetSprite(1), &a);
  EXPECT_EQ(layer.GetSprite(2), &c);
  a.SetPriority(5);  // the same value keeps its place
  EXPECT_EQ(layer.GetSprite(1), &a);
  // The list goes from b, a, c to a, c, b: smaller priorities come first, and among equals the one
  // set last comes last.
  b.SetPriority(5);  // a new value goes after the sprites of that priority
  EXPECT_EQ(layer.GetSprite(2), &b);
  a.SetLayer(nullptr);
  EXPECT_EQ(layer.GetSpriteCount(), 2);
  // Leaving and coming back costs a sprite its place among equals: c, b becomes c, b, a.
  a.SetLayer(&layer);
  EXPECT_EQ(layer.GetSprite(2), &a);
}

TEST_F(SpriteLayerTest, LaterSpritesCoverEarlierOnesAndTheOffsetMovesThemWhileTheyDraw) {
  SpriteLayer layer;
  Sprite_Box first(&layer), second(&layer);
  first.SetPriority(5);
  first.SetColor(0xF800);
  second.SetPriority(5);
  second.SetColor(0x001F);
  second.SetPosition(5, 0);
  first.SetPosition(5, 0);
  // Both boxes sit at 5, so they are drawn from column 15 on and column 14 stays empty. The
  // sprites' own positions must read 5 again after the render.
  layer.SetOffset(10, 0);
  Bitmap_16bit target(30, 12);
  layer.Render(&target);
  EXPECT_EQ(target.GetPixelColor(15, 0, Transformation::None), 0x001F);
  EXPECT_EQ(target.GetPixelColor(14, 0, Transformation::None), 0);
  EXPECT_EQ(first.GetX(), 5);
  EXPECT_EQ(second.GetX(), 5);
}

TEST_F(SpriteLayerTest, TheSmallestLayerPriorityIsDrawnLastOverTheOthers) {
  SpriteLayer* top = Layer();
  auto* back = new SpriteLayer();
  // Layers run against sprites here: in a layer the largest priority ends up on top, while among
  // layers the smallest does, because the list is drawn from its end to its start.
  back->SetPriority(10);
  spriteManager->AddLayer(back);
  Sprite_Box low(top), high(back);
  low.SetColor(0x07E0);
  high.SetColor(0xF800);
  EXPECT_EQ(spriteManager->GetLayer(0), top);
  EXPECT_EQ(spriteManager->GetLayer(1), back);
  Bitmap_16bit target(12, 12);
  spriteManager->RenderLayers(&target);
  EXPECT_EQ(target.GetPixelColor(0, 0, Transformation::None), 0x07E0);
  // Moving the layer re-sorts the manager's list.
  back->SetPriority(-1);
  EXPECT_EQ(spriteManager->GetLayer(0), back);
  spriteManager->RenderLayers(&target);
  EXPECT_EQ(target.GetPixelColor(0, 0, Transformation::None), 0xF800);
  high.SetLayer(nullptr);
}

TEST_F(SpriteLayerTest, TheDefaultLayerComesBackFromTheListOrIsMade) {
  SpriteLayer* first = Layer();
  auto* second = new SpriteLayer();
  spriteManager->AddLayer(second);
  EXPECT_EQ(Layer(), first);
  // Removing a layer does not delete it; the caller has it back, which is why first can be handed
  // in again further down.
  spriteManager->RemoveLayer(first);
  EXPECT_EQ(Layer(), second);  // the last layer of the list
  spriteManager->RemoveLayer(second);
  EXPECT_EQ(spriteManager->GetLayerCount(), 0);
  // With the list empty, the manager makes a new layer and puts it into the list, not just into
  // its default slot.
  SpriteLayer* made = Layer();
  EXPECT_EQ(spriteManager->GetLayerCount(), 1);
  EXPECT_TRUE(spriteManager->HasLayer(made));
  // Making a layer the default also adds it to the list when it is not there, so the manager holds
  // first again and only second is left for the test to delete.
  spriteManager->SetDefaultLayer(first);
  EXPECT_EQ(Layer(), first);
  EXPECT_EQ(spriteManager->GetLayerCount(), 2);
  EXPECT_EQ(spriteManager->GetLayer(2), nullptr);
  EXPECT_EQ(spriteManager->GetLayer(-1), nullptr);
  delete second;  // given up by the manager, owned by the test again
}

TEST_F(SpriteLayerTest, FocusWalksTheOrdersAndWrapsAround) {
  SpriteLayer layer;
  // The sprites join in the order 3, 1, 2 to show that focus follows the focus order and not the
  // list. The sprite called none gets no order and is passed over.
  Sprite s3(&layer), s1(&layer), s2(&layer), none(&layer);
  s3.SetFocusOrder(3);
  s1.SetFocusOrder(1);
  s2.SetFocusOrder(2);
  const int forward[] = {1, 2, 3, 1};
  for (int order : forward) {
    layer.FocusNext();
    EXPECT_EQ(layer.GetFocusedOrder(), order);
  }
  layer.SetOffset(0, 0);
  layer.RemoveSprite(&s1);  // the focused sprite leaves: no focus
  EXPECT_EQ(layer.GetFocusedOrder(), -1);
  layer.AddSprite(&s1);
  // With nothing focused, stepping back begins at the largest order, just as stepping forward
  // begins at the smallest.
  layer.FocusPrevious();
  EXPECT_EQ(layer.GetFocusedOrder(), 3);
  layer.FocusPrevious();
  EXPECT_EQ(layer.GetFocusedOrder(), 2);
  // s1 kept its order of 1 while it was out of the layer, so these two steps go from 2 to 1 and
  // then wrap to 3.
  layer.FocusPrevious();
  layer.FocusPrevious();
  EXPECT_EQ(layer.GetFocusedOrder(), 3);
}

TEST_F(SpriteLayerTest, EqualFocusOrdersTakeTheFirstAndSkipTheOther) {
  SpriteLayer layer;
  Sprite a(&layer), b(&layer), c(&layer);
  a.SetFocusOrder(1);
  b.SetFocusOrder(1);
  c.SetFocusOrder(4);
  layer.FocusNext();
  EXPECT_EQ(layer.GetFocused(), &a);
  // The step looks for the next larger order, not the next sprite, so from 1 it goes to 4 and b is
  // never reached.
  layer.FocusNext();
  EXPECT_EQ(layer.GetFocused(), &c);
  // A layer whose only sprite has no focus order behaves as if it had nothing to focus: both calls
  // give null.
  SpriteLayer nothing;
  Sprite d(&nothing);
  nothing.FocusNext();
  EXPECT_EQ(nothing.GetFocused(), nullptr);
  EXPECT_EQ(nothing.ActivateFocused(), nullptr);
}

TEST_F(SpriteLayerTest, AReleasedClickOnTheTopmostSpriteSendsItsEvent) {
  Recorder managerListener, layerListener;
  spriteManager->AddListener(&managerListener);
  Layer()->AddListener(&layerListener);
  Button under(Layer(), 0, 7), over(Layer(), 5, 9);
  over.SetPriority(1);
  Mouse()->MoveTo(7.9f, 3);
  // Key 1 of the fake keyboard serves as the click button. While it is held the hook is called,
  // but the event waits for the release.
  Keyboard()->Press(1);
  input->Update();
  spriteManager->UpdateLayers(1 / 60.0f);
  EXPECT_TRUE(managerListener.events.empty());  // held, not released yet
  ASSERT_FALSE(over.calls.empty());
  EXPECT_EQ(over.calls[0].x, 7);
  Keyboard()->Release(1);
  input->Update();
  spriteManager->UpdateLayers(1 / 60.0f);
  ASSERT_EQ(managerListener.events.size(), 1u);
  // 9 is the id of the upper button and 0 its data for a released press. The pointer's 7.9 was cut
  // to 7, which is inside the box that starts at 5.
  EXPECT_EQ(managerListener.events[0], std::make_pair(9, 0));
  EXPECT_TRUE(layerListener.events.empty());  // a managed layer's events go to the manager
  spriteManager->RemoveListener(&managerListener);
}

TEST_F(SpriteLayerTest, AnUnmanagedLayerSendsToItsOwnListenersWithTheOffsetTakenOff) {
  SpriteLayer layer;
  layer.SetOffset(100, 0);
  Recorder listener;
  layer.AddListener(&listener);
  Button button(&layer, 0, 4);
  Mouse()->MoveTo(103, 2);
  Keyboard()->Press(1);
  // Press and release each need their own input update, or the input would never see the button
  // down. The layer itself runs only once, after the release, and still sends the event.
  input->Update();
  Keyboard()->Release(1);
  input->Update();
  layer.Update(0);
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0].first, 4);
  // The hook gets the pointer in the layer's own coordinates: 103 - 100 = 3.
  EXPECT_EQ(button.calls.back().x, 3);
}

TEST_F(SpriteLayerTest, ActivatingTheFocusedSpriteFiresItsEventOnce) {
  SpriteLayer layer;
  Recorder listener;
  layer.AddListener(&listener);
  Button a(&layer, 20, 1), b(&layer, 40, 2);
  a.SetFocusOrder(0);
  b.SetFocusOrder(1);
  Mouse()->MoveTo(-50, -50);  // over nothing
  input->Update();
  layer.FocusNext();
  layer.FocusNext();
  // Activation only marks the sprite. The next layer update calls its hook with focused set and a
  // point inside the box, so the event comes out of the same hook as a click would.
  EXPECT_EQ(layer.ActivateFocused(), &b);
  layer.Update(0);
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0].first, 2);
  EXPECT_TRUE(b.calls.back().focused);
  EXPECT_EQ(b.calls.back().x, 41);  // a point just inside the sprite
  layer.Update(0);                  // consumed
  EXPECT_EQ(listener.events.size(), 1u);
  // FocusNext drops a pending activation.
  layer.ActivateFocused();
  layer.FocusNext();
  layer.Update(0);
  EXPECT_EQ(listener.events.size(), 1u);
}

// An offset out of every integer's reach, or not a number at all, hands the sprites a
// saturated point (not a number gives 0), both the pointer's and the focused sprite's own.
TEST_F(SpriteLayerTest, OffsetsBeyondIntegersOrNotNumbersGiveSaturatedPoints) {
  const float inf = std::numeric_limits<float>::infinity();
  // Converting a float to an int that cannot hold it is undefined in C++, so the point has to be
  // clamped first. With an offset of 1e10 the pointer's 3 becomes about -1e10, which saturates to
  // INT32_MIN; the negative offset gives INT32_MAX.
  const struct {
    float offset;
    int point;
  } cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {1e10f, INT32_MIN},
      {-1e10f, INT32_MAX},
      {inf, INT32_MIN},
      {-inf, INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    SpriteLayer layer;
    layer.SetOffset(c.offset, c.offset);
    Button button(&layer, 50, 1);  // never under the point
    button.SetFocusOrder(0);
    Mouse()->MoveTo(3, 2);
    input->Update();
    layer.FocusNext();
    ASSERT_EQ(layer.ActivateFocused(), &button);
    layer.Update(0);
    // One update asks the hook twice, first with the pointer and then for the pending activation.
    ASSERT_EQ(button.calls.size(), 2u);
    EXPECT_FALSE(button.calls[0].focused);
    EXPECT_TRUE(button.calls[1].focused);
    for (const Button::Call& call : button.calls) {
      EXPECT_EQ(call.x, c.point);
      EXPECT_EQ(call.y, c.point);
    }
  }
}

// A sprite whose input hook takes the sprites below it out of the layer.
class Remover : public Sprite {
 public:
  Remover(SpriteLayer* layer, Sprite* first, Sprite* second)
      : Sprite(layer), victims{first, second} {}
  // Each victim is cleared once it is detached, so a second call does nothing. Returning false
  // claims no input, so the layer goes on to the sprites below.
  bool HandleInput(int, int, bool, int*, int*, bool) override {
    for (Sprite*& victim : victims) {
      if (victim) victim->SetLayer(nullptr);
      victim = nullptr;
    }
    return false;
  }
  Sprite* victims[2];
};

TEST_F(SpriteLayerTest, AnInputHookMayRemoveSpritesWhileTheLayerUpdates) {
  SpriteLayer layer;
  Sprite a(&layer), b(&layer);
  // Added last, the remover is on top and is asked first, at index 2. When its hook returns, the
  // list holds one sprite, and index 1, the next in the pass, no longer exists.
  Remover remover(&layer, &a, &b);
  input->Update();
  layer.Update(0);  // the pass goes on below a list that shrank under it
  EXPECT_EQ(layer.GetSpriteCount(), 1);
  EXPECT_EQ(layer.GetSprite(0), &remover);
}

}  // namespace
