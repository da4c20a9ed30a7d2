#ifndef ZELMO_PLATFORM_WIN32_SCREEN_H
#define ZELMO_PLATFORM_WIN32_SCREEN_H

#include <windows.h>

#include "PlatformEventListener.h"
#include "Platform_Screen.h"
#include "Platform_Win32_ScreenRules.h"

class Platform_Win32_OS;
class Platform_Win32_Screen_Technology;

// The screen manager (registry slot 6). It draws nothing itself: it keeps the display
// settings, makes one of the numbered screen technologies (Platform_Win32_ScreenRules.h) and
// remakes it whenever a setting or the window focus requires, falling back on the next
// technology whenever one fails to set up or to present ("Method failed for technology %d,
// falling back on technology %d\n"). When all have failed every present returns false.
//
// Options come from the OS object's command line at construction ("-window", "-showfps",
// "-forcedx9", "-forceddraw", "-forcegdi", "-monitorN"); the program starts full screen on
// monitor 0 otherwise. The windowed placement covers the middle five sixths of the chosen
// monitor. Nothing is made before the first present, which chooses the technology and only
// then shows the window; settings changed before it only set flags.
//
// A full-screen program gives its technology (device and display mode) back when it loses
// the focus and makes it again when the focus returns. A busy counter keeps the window
// messages that the manager's own calls cause from remaking the technology meanwhile; during
// focused play it stands below 0, so resizing the window by hand remakes nothing: every
// technology scales into whatever client area the window has.
class Platform_Win32_Screen : public Platform_Screen, public PlatformEventListener {
 public:
  explicit Platform_Win32_Screen(Platform_Win32_OS* os);
  ~Platform_Win32_Screen() override;

  bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
               uint32_t borderColour) override;
  bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
               uint16_t borderColour) override;
  void SetFullscreen(bool on) override;
  bool GetFullscreen() override;
  void SetSize(int width, int height) override;
  int GetWidth() override;
  int GetHeight() override;
  void SetInterpolationMode(bool on) override;
  bool GetInterpolationMode() override;
  // On: the CRT technology unless "-forcedx9"; off: plain Direct3D 9.
  void SetCRTMode(bool on) override;
  bool GetCRTMode() override;
  void TransformCursorCoordinates(float* x, float* y) override;
  // The top-left corner of the picture's area on the desktop: the monitor's when full
  // screen, else the window's.
  virtual int GetX();
  virtual int GetY();

  // "OnGainFocus", "OnLoseFocus", "OnRestore" and "OnWmSize" (data: int width, height).
  void OnEvent(const char* eventName, void* data) override;

  // The technology in use (kScreenTechnology_None before the first present, after every
  // technology failed, and while a full-screen program is inactive).
  int GetTechnologyNumber() const { return technologyObject ? technology : kScreenTechnology_None; }
  Platform_Win32_Screen_Technology* GetTechnology() const { return technologyObject; }
  Platform_Win32_ScreenRect GetMonitorRect() const { return monitorRect; }

 private:
  void CreateTechnology(int number);
  void FallBack(int number);
  void StartTechnology();
  void DeleteTechnology();
  void SetWindowSize();
  void OnGainFocus();
  void OnLoseFocus();
  void OnRestore();
  void OnWmSize(int width, int height);
  void FindMonitor();
  static BOOL CALLBACK MonitorCallback(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);
  // The frame counter's text colour for the current technology, per pixel form.
  uint16_t FpsColour16() const;
  uint32_t FpsColour32() const;

  HWND window;
  int technology;
  Platform_Win32_Screen_Technology* technologyObject;
  bool fullscreen;
  int windowX;
  int windowY;
  int windowWidth;
  int windowHeight;
  int monitorWidth;
  int monitorHeight;
  int busy;
  bool showFps;
  bool crtMode;
  bool interpolation;
  bool restorePending;
  bool forceDx9;
  bool forceDDraw;
  bool forceGdi;
  int monitorNumber;
  int monitorCounter;
  Platform_Win32_ScreenRect monitorRect;
  bool started;
  Platform_Win32_FrameCounter frameCounter32;
  Platform_Win32_FrameCounter frameCounter16;
};

#endif
