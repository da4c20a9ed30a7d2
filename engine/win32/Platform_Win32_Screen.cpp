/*
 * Owns the one screen technology object that shows frames, and decides when it is made, deleted
 * and replaced. Control enters through Present, the setters and OnEvent, and meets in
 * DeleteTechnology, CreateTechnology and FallBack, which step up the technology numbers until a
 * Setup succeeds or none is left. The number in technology outlives the object, so the same kind
 * can be made again after a deletion. While technologyObject is null the setters store their value
 * and do nothing more. Each method that raises busy for its own work must lower it on every way
 * out, because OnWmSize acts only when the count is exactly 0.
 */
#include "Platform_Win32_Screen.h"

#include <cstdio>
#include <cstring>

#include "DebugFont.h"
#include "Platform.h"
#include "Platform_Win32_OS.h"
#include "Platform_Win32_Screen_D3D9.h"
#include "Platform_Win32_Screen_D3D9_CRT.h"
#include "Platform_Win32_Screen_DDraw.h"
#include "Platform_Win32_Screen_GDI.h"
#include "Platform_Win32_Screen_Technology.h"

namespace {

// Without an OS object the message is dropped. Three numbers are always passed, so callers fill
// the ones their format does not use with 0.
void DebugText(const char* format, int a, int b, int c) {
  if (Platform_OS* os = Platform::GetOS()) {
    os->OutputDebugText(format, a, b, c);
  }
}

// Compares without regard to ASCII case. The loop stops at the first terminator, and the last test
// then holds only if both names ended together: "OnRest" against "OnRestore" leaves a terminator
// against 'o' and fails.
bool SameName(const char* a, const char* b) {
  for (; *a && *b; a++, b++) {
    char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
    char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) {
      return false;
    }
  }
  return *a == *b;
}

// The frame counter's text into a frame: a shadow in colour 0 one pixel right of and below
// the text, then the text.
template <class Pixel, class Draw>
void DrawFrameCount(Platform_Win32_FrameCounter& counter, Pixel* pixels, int width, int height,
                    int x, int y, Pixel colour, Draw draw) {
  // The frame is counted only when it is also drawn, so without a clock or pixels the counter
  // stands still.
  Platform_Time* time = Platform::GetTime();
  if (!time || !pixels) {
    return;
  }
  // Room for any int with its sign and terminator; a count of 7 is written as "07".
  char text[20];
  std::snprintf(text, sizeof(text), "%02d", counter.Count(time->GetTime()));
  // The shadow goes first so that the text covers it where the two overlap. Both are written into
  // the caller's own pixels.
  draw(x + 1, pixels, width, height, y + 1, text, static_cast<Pixel>(0));
  draw(x, pixels, width, height, y, text, colour);
}

}  // namespace

Platform_Win32_Screen::Platform_Win32_Screen(Platform_Win32_OS* os)
    : window(os ? os->GetWindowHandle() : nullptr),
      technology(kScreenTechnology_None),
      technologyObject(nullptr),
      fullscreen(true),
      windowX(0),
      windowY(0),
      windowWidth(0),
      windowHeight(0),
      monitorWidth(0),
      monitorHeight(0),
      busy(0),
      showFps(false),
      crtMode(false),
      interpolation(true),
      restorePending(false),
      forceDx9(false),
      forceDDraw(false),
      forceGdi(false),
      monitorNumber(0),
      monitorCounter(0),
      monitorRect(),
      started(false) {
  Platform::AddEventListener(this);

  const Platform_Win32_ScreenOptions options =
      Platform_Win32_ScreenRules::ParseOptions(os ? os->GetCommandLine() : nullptr);
  fullscreen = options.fullscreen;
  showFps = options.showFps;
  forceDx9 = options.forceDx9;
  forceDDraw = options.forceDDraw;
  forceGdi = options.forceGdi;
  monitorNumber = options.monitor;

  // Needs monitorNumber from the options above, since the callback compares against it. The sizes
  // and the placement below are then derived from the rectangle it leaves in monitorRect.
  FindMonitor();
  monitorWidth = monitorRect.right - monitorRect.left;
  monitorHeight = monitorRect.bottom - monitorRect.top;
  const Platform_Win32_WindowPlacement placement =
      Platform_Win32_ScreenRules::PlaceWindow(monitorRect);
  windowX = placement.x;
  windowY = placement.y;
  windowWidth = placement.width;
  windowHeight = placement.height;
}

Platform_Win32_Screen::~Platform_Win32_Screen() {
  busy++;
  DeleteTechnology();
  busy--;
  Platform::RemoveEventListener(this);
}

// Three answers, each replacing the one before: a fixed 800 x 600, the desktop window's rectangle,
// then the monitor with the wanted number. A number that matches no monitor leaves the desktop's
// rectangle in place.
void Platform_Win32_Screen::FindMonitor() {
  monitorRect = {0, 0, 800, 600};
  RECT desktop;
  if (GetWindowRect(GetDesktopWindow(), &desktop)) {
    monitorRect = {desktop.left, desktop.top, desktop.right, desktop.bottom};
  }
  monitorCounter = 0;
  EnumDisplayMonitors(nullptr, nullptr, MonitorCallback, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK Platform_Win32_Screen::MonitorCallback(HMONITOR monitor, HDC dc, LPRECT rect,
                                                     LPARAM data) {
  Platform_Win32_Screen* screen = reinterpret_cast<Platform_Win32_Screen*>(data);
  // The count moves on with each monitor, matching or not. With monitorNumber 1 the first call
  // compares 0, the second compares 1, takes the rectangle and returns FALSE to end the
  // enumeration.
  if (screen->monitorCounter++ == screen->monitorNumber && rect) {
    screen->monitorRect = {rect->left, rect->top, rect->right, rect->bottom};
    return FALSE;
  }
  return TRUE;
}

void Platform_Win32_Screen::DeleteTechnology() {
  delete technologyObject;
  // Other methods test this pointer to learn whether a technology exists. The number in technology
  // is left alone so that callers can pass it to CreateTechnology afterwards.
  technologyObject = nullptr;
}

// Replaces whatever technology exists by the given one, or by a later one if Setup fails. On
// return technology holds the number that really worked, or kScreenTechnology_None with a null
// object, so callers must read it again instead of relying on the number they passed.
void Platform_Win32_Screen::CreateTechnology(int number) {
  busy++;
  DeleteTechnology();
  technology = number;
  if (number >= kScreenTechnology_None || number < 0) {
    technology = kScreenTechnology_None;
    busy--;
    return;
  }
  // Monitor size when full screen, else the stored window size; callers therefore update
  // fullscreen, windowWidth and windowHeight before they come here.
  const int width = GetWidth();
  const int height = GetHeight();
  switch (number) {
    case kScreenTechnology_D3D9_CRT:
      technologyObject = new Platform_Win32_Screen_D3D9_CRT(
          window, GetX(), GetY(), interpolation, monitorNumber, width, height, fullscreen);
      break;
    case kScreenTechnology_D3D9:
      technologyObject =
          new Platform_Win32_Screen_D3D9(window, interpolation, width, height, fullscreen);
      break;
    case kScreenTechnology_DDraw:
      technologyObject = new Platform_Win32_Screen_DDraw(window, width, height, fullscreen);
      // This constructor takes no interpolation argument, so the mode is handed over before Setup
      // runs.
      technologyObject->SetInterpolationMode(interpolation);
      break;
    default:
      technologyObject = new Platform_Win32_Screen_GDI(window, fullscreen, width, height);
      technologyObject->SetInterpolationMode(interpolation);
      break;
  }
  // FallBack calls CreateTechnology again with the next number, so the two recurse. The number
  // grows at each step, which bounds the depth.
  if (!technologyObject->Setup()) {
    FallBack(number);
  }
  busy--;
}

// Gives up on technology number and tries the ones after it. A failing 1 leads to 2; a failing 3
// gives 4, which is kScreenTechnology_None, and nothing is made.
void Platform_Win32_Screen::FallBack(int number) {
  busy++;
  DebugText("Method failed for technology %d, falling back on technology %d\n", number, number + 1,
            0);
  // CreateTechnology would delete the object too, but the last branch does not call it and must
  // still end with a null pointer.
  DeleteTechnology();
  if (number + 1 < kScreenTechnology_None) {
    CreateTechnology(number + 1);
  } else {
    // This state lasts: the setters return early without an object, and a regained focus asks for
    // kScreenTechnology_None again.
    technology = kScreenTechnology_None;
  }
  busy--;
}

// Runs once, from the first Present. A windowed program gets its client size before the technology
// is made, because a technology may size its buffers from the window.
void Platform_Win32_Screen::StartTechnology() {
  busy++;
  if (!fullscreen) {
    SetWindowSize();
  }
  // Filled by position, so the order must follow the fields of Platform_Win32_ScreenOptions; two
  // swapped flags would still compile.
  Platform_Win32_ScreenOptions options = {fullscreen, showFps,  forceDx9,
                                          forceDDraw, forceGdi, monitorNumber};
  CreateTechnology(Platform_Win32_ScreenRules::ChooseFirstTechnology(
      options, crtMode, Platform_Win32_ScreenRules::IsWine()));
  ShowWindow(window, SW_SHOW);
  busy--;
}

// A failed present is retried with the same pixels on the next technology. Each retry follows a
// FallBack to a higher number, so the recursion ends in a success or at the null test.
bool Platform_Win32_Screen::Present(uint32_t* pixels, int width, int height,
                                    uint32_t modulateColour, uint32_t borderColour) {
  if (!started) {
    StartTechnology();
    // Set whether or not a technology could be made, so later calls do not start the search again.
    started = true;
  }
  if (!technologyObject) {
    return false;
  }
  if (showFps) {
    DrawFrameCount(frameCounter32, pixels, width, height, 5, 5, FpsColour32(),
                   DebugFont::DrawText32);
  }
  if (!technologyObject->Present(pixels, width, height, modulateColour, borderColour)) {
    FallBack(technology);
    return Present(pixels, width, height, modulateColour, borderColour);
  }
  return true;
}

bool Platform_Win32_Screen::Present(uint16_t* pixels, int width, int height,
                                    uint16_t modulateColour, uint16_t borderColour) {
  if (!started) {
    StartTechnology();
    started = true;
  }
  if (!technologyObject) {
    return false;
  }
  if (showFps) {
    // This form has its own counter and text position, apart from the 16-bit one, so each counter
    // measures the rate of its own pixel form.
    DrawFrameCount(frameCounter16, pixels, width, height, 15, 25, FpsColour16(),
                   DebugFont::DrawText16);
  }
  if (!technologyObject->Present(pixels, width, height, modulateColour, borderColour)) {
    FallBack(technology);
    return Present(pixels, width, height, modulateColour, borderColour);
  }
  return true;
}

// The colour tells which technology is drawing: 0xF81F has full red and blue (magenta) for
// DirectDraw, 0x07FF full green and blue (cyan) for GDI, and white stands for the rest.
// FpsColour32 gives the same hues.
uint16_t Platform_Win32_Screen::FpsColour16() const {
  switch (technology) {
    case kScreenTechnology_DDraw:
      return 0xF81F;
    case kScreenTechnology_GDI:
      return 0x07FF;
    default:
      return 0xFFFF;
  }
}

uint32_t Platform_Win32_Screen::FpsColour32() const {
  switch (technology) {
    case kScreenTechnology_DDraw:
      return 0xFFFF00FFu;
    case kScreenTechnology_GDI:
      return 0xFF00FFFFu;
    default:
      return 0xFFFFFFFFu;
  }
}

void Platform_Win32_Screen::SetFullscreen(bool on) {
  if (on == fullscreen) {
    return;
  }
  // The old technology was given its own copy of the flag when it was made, so changing this one
  // first does not disturb how it cleans up.
  fullscreen = on;
  if (!technologyObject) {
    return;
  }
  busy++;
  DeleteTechnology();
  if (!fullscreen) {
    // The first move applies the stored size to the whole window; SetWindowSize then measures the
    // frame and enlarges the window until the client area has that size.
    MoveWindow(window, windowX, windowY, windowWidth, windowHeight, TRUE);
    SetWindowSize();
  }
  CreateTechnology(technology);
  // Reads the number after CreateTechnology, which may have fallen back to DirectDraw from another
  // technology.
  if (technology == kScreenTechnology_DDraw && !fullscreen) {
    SetWindowSize();
  }
  busy--;
}

bool Platform_Win32_Screen::GetFullscreen() {
  return fullscreen;
}

// The size is that of the windowed client area. In full screen it is only kept for later, and the
// technology is remade at the monitor's size.
void Platform_Win32_Screen::SetSize(int width, int height) {
  windowWidth = width;
  windowHeight = height;
  if (!technologyObject) {
    return;
  }
  busy++;
  DeleteTechnology();
  if (!fullscreen) {
    SetWindowSize();
  }
  CreateTechnology(technology);
  busy--;
}

int Platform_Win32_Screen::GetWidth() {
  return fullscreen ? monitorWidth : windowWidth;
}

int Platform_Win32_Screen::GetHeight() {
  return fullscreen ? monitorHeight : windowHeight;
}

void Platform_Win32_Screen::SetInterpolationMode(bool on) {
  if (on == interpolation) {
    return;
  }
  interpolation = on;
  if (technologyObject) {
    technologyObject->SetInterpolationMode(on);
  }
}

bool Platform_Win32_Screen::GetInterpolationMode() {
  return interpolation;
}

void Platform_Win32_Screen::SetCRTMode(bool on) {
  if (on == crtMode) {
    return;
  }
  crtMode = on;
  if (!technologyObject) {
    return;
  }
  busy++;
  DeleteTechnology();
  // Starts again from one of the Direct3D 9 technologies whatever is in use now; if it fails, the
  // usual fallback leads on from there.
  CreateTechnology(on && !forceDx9 ? kScreenTechnology_D3D9_CRT : kScreenTechnology_D3D9);
  busy--;
}

bool Platform_Win32_Screen::GetCRTMode() {
  return crtMode;
}

void Platform_Win32_Screen::TransformCursorCoordinates(float* x, float* y) {
  if (technologyObject && x && y) {
    technologyObject->TransformCursorCoordinates(x, y);
  }
}

int Platform_Win32_Screen::GetX() {
  return fullscreen ? monitorRect.left : windowX;
}

int Platform_Win32_Screen::GetY() {
  return fullscreen ? monitorRect.top : windowY;
}

// windowWidth and windowHeight describe the client area, while MoveWindow wants the outer size.
// With an outer width of 816 and a client width of 800 the frame takes 16, so a stored width of
// 1600 becomes an outer width of 1616.
void Platform_Win32_Screen::SetWindowSize() {
  DebugText("SetWindowSize\n", 0, 0, 0);
  RECT outer;
  RECT client;
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) {
    return;
  }
  const int extraWidth = (outer.right - outer.left) - (client.right - client.left);
  const int extraHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  MoveWindow(window, windowX, windowY, windowWidth + extraWidth, windowHeight + extraHeight, TRUE);
}

void Platform_Win32_Screen::OnEvent(const char* eventName, void* data) {
  if (!eventName) {
    return;
  }
  if (SameName(eventName, "OnGainFocus")) {
    OnGainFocus();
  } else if (SameName(eventName, "OnLoseFocus")) {
    OnLoseFocus();
  } else if (SameName(eventName, "OnRestore")) {
    OnRestore();
  } else if (SameName(eventName, "OnWmSize") && data) {
    // The event's data must point to two ints, width first.
    const int* size = static_cast<const int*>(data);
    OnWmSize(size[0], size[1]);
  }
}

void Platform_Win32_Screen::OnLoseFocus() {
  busy++;  // stays raised while the program is inactive
  if (fullscreen && technologyObject) {
    DebugText("OnLoseFocus\n", 0, 0, 0);
    DeleteTechnology();
  }
}

void Platform_Win32_Screen::OnGainFocus() {
  // Before the first Present technology is still kScreenTechnology_None, so a gain of focus then
  // makes nothing and the choice stays with StartTechnology.
  if (fullscreen && !technologyObject) {
    DebugText("OnGainFocus\n", 0, 0, 0);
    CreateTechnology(technology);
  }
  busy--;
}

void Platform_Win32_Screen::OnRestore() {
  // Good for one size message: the next OnWmSize is ignored and clears the flag.
  restorePending = true;
}

void Platform_Win32_Screen::OnWmSize(int width, int height) {
  if (busy != 0 || fullscreen || restorePending) {
    DebugText("OnWmSize(%d,%d) - DISABLED\n", width, height, 0);
    restorePending = false;
    return;
  }
  busy = 1;
  DebugText("OnWmSize(%d,%d) fullscreen_=%d\n", width, height, 0);
  if (technology == kScreenTechnology_DDraw && !technologyObject) {
    CreateTechnology(kScreenTechnology_DDraw);
  }
  // Stored before the technology is remade, since CreateTechnology reads the size through GetWidth
  // and GetHeight.
  windowWidth = width;
  windowHeight = height;
  if (technologyObject) {
    DeleteTechnology();
    CreateTechnology(technology);
  }
  busy--;
}
