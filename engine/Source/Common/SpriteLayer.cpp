/*
 * Keeps sprites in drawing order and turns pointer and focus input into events. Update first
 * offers the pointer to the sprites from the topmost down; only when none handles it are the
 * sprites of the focused order asked. Events leave through Dispatch, which picks the manager's
 * listeners when the manager holds this layer and the layer's own otherwise, never both. The focus
 * methods and Update share the focused sprite and the pending activation, which ActivateFocused
 * sets and the next Update uses up.
 */
#include "SpriteLayer.h"

#include "Input.h"
#include "Sprite.h"
#include "SpriteEventListener.h"
#include "SpriteManager.h"
#include "StandardLibrary.h"

namespace {

// The left mouse button, polled as key 1.
const int kLeftButton = 1;

}  // namespace

SpriteLayer::SpriteLayer()
    : sprites(64),
      listeners(64),
      offsetX(0),
      offsetY(0),
      priority(0),
      focused(nullptr),
      activatePending(false) {}

SpriteLayer::~SpriteLayer() {}

void SpriteLayer::AddSprite(Sprite* sprite) {
  if (!sprite) {
    return;
  }
  const float own = sprite->GetPriority();
  for (int i = 0; i < sprites.GetCount(); i++) {
    // Strictly greater, so equals keep their order of arrival: a 5 added to 1, 5, 8 lands between
    // the old 5 and the 8. The place is chosen only here, so a sprite whose priority changes must
    // be removed and added again to move.
    if (sprites.Get(i)->GetPriority() > own) {
      sprites.InsertAt(sprite, i);
      return;
    }
  }
  sprites.Add(sprite);
}

void SpriteLayer::RemoveSprite(Sprite* sprite) {
  // Done before the search, so no pointer to the leaving sprite stays behind even when it is not
  // in the list.
  if (sprite == focused) {
    focused = nullptr;
  }
  for (int i = 0; i < sprites.GetCount(); i++) {
    if (sprites.Get(i) == sprite) {
      sprites.RemoveAt(i);
      return;
    }
  }
}

void SpriteLayer::Render(Bitmap* target) {
  for (int i = 0; i < sprites.GetCount(); i++) {
    Sprite* sprite = sprites.Get(i);
    // The sprite draws at its own position, so the offset is added to that for the call. Putting
    // the saved values back, rather than subtracting the offset, keeps rounding errors from
    // building up over the frames.
    const float x = sprite->GetX();
    const float y = sprite->GetY();
    sprite->SetX(x + offsetX);
    sprite->SetY(y + offsetY);
    sprite->Render(target);
    sprite->SetX(x);
    sprite->SetY(y);
  }
}

void SpriteLayer::Dispatch(int eventId, int eventData) {
  SpriteManager* manager = SpriteManager::GetInstanceIfCreated();
  if (manager && manager->HasLayer(this)) {
    manager->SendEvent(this, eventId, eventData);
  } else {
    SendEvent(eventId, eventData);
  }
}

void SpriteLayer::Update(float deltaTime) {
  (void)deltaTime;
  // Without an Input service the sprites are still asked, with the pointer at -1, -1 and the
  // button up.
  float pointerX = -1;
  float pointerY = -1;
  bool buttonDown = false;
  bool released = false;
  if (Input* input = Input::GetInstanceIfCreated()) {
    pointerX = input->GetMouseX();
    pointerY = input->GetMouseY();
    buttonDown = input->IsKeyDown(kLeftButton);
    released = input->WasKeyReleased(kLeftButton);
  }
  // An event is sent on the release of the button or for a pending activation; hovering or holding
  // the button only counts as handled.
  const bool fire = activatePending || released;

  bool handled = false;
  // The last sprite is drawn on top, so it is asked first. A sprite that handles the input without
  // an event being sent does not end the loop, and those below it are asked too.
  for (int i = sprites.GetCount() - 1; i >= 0; i--) {
    Sprite* sprite = sprites.Get(i);
    // A sprite's input hook may have removed sprites from the layer.
    if (!sprite) {
      continue;
    }
    int eventId = 0;
    int eventData = 0;
    // Subtracting the offset undoes what Render adds: with an offset of 20, a pointer at 120 is
    // tested as 100.
    if (sprite->HandleInput(StandardLibrary::TruncateToInt32(pointerX - offsetX),
                            StandardLibrary::TruncateToInt32(pointerY - offsetY), buttonDown,
                            &eventId, &eventData, false)) {
      handled = true;
      if (fire && eventId != 0) {
        Dispatch(eventId, eventData);
        break;
      }
    }
  }
  if (handled) {
    if (focused) {
      // The focused sprite still gets its call when the pointer was handled, but an event it
      // reports is dropped.
      int scratchId = 0;
      int scratchData = 0;
      focused->HandleInput(0, 0, buttonDown, &scratchId, &scratchData, false);
    }
    activatePending = false;
    return;
  }

  for (int i = sprites.GetCount() - 1; i >= 0; i--) {
    Sprite* sprite = sprites.Get(i);
    // Sprites sharing the focused order are tried as well as the focused one. The focus is tested
    // in each turn because a HandleInput call may remove the focused sprite and so clear it.
    if (!sprite || !focused || sprite->GetFocusOrder() != focused->GetFocusOrder()) {
      continue;
    }
    int eventId = 0;
    int eventData = 0;
    // HandleInput stands first in the condition so that it runs every frame, even when no
    // activation is pending.
    if (sprite->HandleInput(StandardLibrary::TruncateToInt32(sprite->GetX() + 1 - offsetX),
                            StandardLibrary::TruncateToInt32(sprite->GetY() + 1 - offsetY),
                            buttonDown, &eventId, &eventData, true) &&
        activatePending && eventId != 0) {
      // Cleared before the dispatch, so that a listener calling ActivateFocused sets a request
      // that lasts until the next Update.
      activatePending = false;
      Dispatch(eventId, eventData);
      return;
    }
  }
  activatePending = false;
}

void SpriteLayer::AddListener(SpriteEventListener* listener) {
  listeners.Add(listener);
}

void SpriteLayer::RemoveListener(SpriteEventListener* listener) {
  for (int i = 0; i < listeners.GetCount(); i++) {
    if (listeners.Get(i) == listener) {
      listeners.RemoveAt(i);
      return;
    }
  }
}

void SpriteLayer::SendEvent(int eventId, int eventData) {
  for (int i = 0; i < listeners.GetCount(); i++) {
    if (SpriteEventListener* listener = listeners.Get(i)) {
      listener->OnSpriteEvent(eventId, eventData);
    }
  }
}

float SpriteLayer::GetPriority() {
  return priority;
}

void SpriteLayer::SetPriority(float newPriority) {
  // Sorting again would move the layer behind others of the same priority, so an unchanged value
  // must not get that far.
  if (newPriority == priority) {
    return;
  }
  priority = newPriority;
  if (SpriteManager* manager = SpriteManager::GetInstanceIfCreated()) {
    manager->SortLayer(this);
  }
}

float SpriteLayer::GetOffsetX() {
  return offsetX;
}
float SpriteLayer::GetOffsetY() {
  return offsetY;
}

void SpriteLayer::SetOffset(float x, float y) {
  offsetX = x;
  offsetY = y;
}

void SpriteLayer::SetOffsetX(float x) {
  offsetX = x;
}
void SpriteLayer::SetOffsetY(float y) {
  offsetY = y;
}

// Both pointers must be null on entry, as they also hold the best candidate so far. Among equal
// orders the first sprite in the list wins.
void SpriteLayer::FindFocusRange(Sprite** lowest, Sprite** highest) {
  for (int i = 0; i < sprites.GetCount(); i++) {
    Sprite* sprite = sprites.Get(i);
    const int order = sprite->GetFocusOrder();
    if (order < 0) {
      continue;
    }
    if (!*lowest || order < (*lowest)->GetFocusOrder()) {
      *lowest = sprite;
    }
    if (!*highest || order > (*highest)->GetFocusOrder()) {
      *highest = sprite;
    }
  }
}

void SpriteLayer::FocusNext() {
  // Drops a pending activation, which was meant for the sprite focused until now.
  activatePending = false;
  Sprite* lowest = nullptr;
  Sprite* highest = nullptr;
  FindFocusRange(&lowest, &highest);
  if (!lowest) {
    focused = nullptr;
    return;
  }
  // Orders 1, 3, 7 go from 1 to 3, from 3 to 7 and from 7 back to 1. Orders are compared, not
  // sprites, so any sprite sharing the highest order wraps, and sprites of equal order count as
  // one stop.
  if (!focused || focused->GetFocusOrder() == highest->GetFocusOrder()) {
    focused = lowest;
    return;
  }
  const int current = focused->GetFocusOrder();
  Sprite* next = nullptr;
  for (int i = 0; i < sprites.GetCount(); i++) {
    Sprite* sprite = sprites.Get(i);
    const int order = sprite->GetFocusOrder();
    if (sprite == focused || order < 0 || order <= current) {
      continue;
    }
    if (!next || order < next->GetFocusOrder()) {
      next = sprite;
    }
  }
  focused = next;
}

void SpriteLayer::FocusPrevious() {
  activatePending = false;
  Sprite* lowest = nullptr;
  Sprite* highest = nullptr;
  FindFocusRange(&lowest, &highest);
  if (!highest) {
    focused = nullptr;
    return;
  }
  // The mirror of FocusNext: 7 goes to 3, 3 to 1, and 1 wraps to 7.
  if (!focused || focused->GetFocusOrder() == lowest->GetFocusOrder()) {
    focused = highest;
    return;
  }
  const int current = focused->GetFocusOrder();
  Sprite* previous = nullptr;
  for (int i = 0; i < sprites.GetCount(); i++) {
    Sprite* sprite = sprites.Get(i);
    const int order = sprite->GetFocusOrder();
    if (sprite == focused || order < 0 || order >= current) {
      continue;
    }
    if (!previous || order > previous->GetFocusOrder()) {
      previous = sprite;
    }
  }
  focused = previous;
}

Sprite* SpriteLayer::ActivateFocused() {
  if (focused) {
    activatePending = true;
  }
  return focused;
}

int SpriteLayer::GetFocusedOrder() {
  return focused ? focused->GetFocusOrder() : -1;
}
