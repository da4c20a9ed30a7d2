#ifndef ZELMO_PLATFORM_HEADLESS_SCREEN_H
#define ZELMO_PLATFORM_HEADLESS_SCREEN_H

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "PlatformEventListener.h"
#include "Platform_Screen.h"

// One presented RGB565 frame as the headless screen kept it: the pixels as given (before
// modulation) and the colours it was shown with.
struct Platform_Headless_Frame {
  int presentIndex;  // 0 for the screen's first 16-bit present
  int frame;         // OS Updates seen before it was presented
  double time;       // the registered clock's time at the present
  int width;
  int height;
  uint16_t modulation;  // 0xFFFF = unchanged
  uint16_t border;
  std::vector<uint16_t> pixels;  // width x height, rows top to bottom

  // The pixel as a real screen shows it: multiplied by the modulation colour (ModulateColor)
  // unless that is 0xFFFF. 0 outside the frame.
  uint16_t GetShownPixel(int x, int y) const;
  std::vector<uint16_t> GetShownPixels() const;
};

// A change of the full-screen setting.
struct Platform_Headless_ScreenModeChange {
  int frame;  // OS Updates seen before the change
  bool fullscreen;
};

// The screen of the headless platform: nothing is shown; each 16-bit present is kept as a
// Platform_Headless_Frame, the last 16 by default (SetKeptFrameLimit), and handed to the
// present hook. 32-bit presents are not drawn (false), as by most real technologies.
//
// Windowed at start, client area 320 x 200; full screen reports a 640 x 480 display. The
// frame is shown enlarged by whole numbers and centred (interpolation off) or enlarged
// smoothly to fit (on), and TransformCursorCoordinates undoes that for the last frame's size.
class Platform_Headless_Screen : public Platform_Screen, public PlatformEventListener {
 public:
  enum { kDisplayWidth = 640, kDisplayHeight = 480, kDefaultKeptFrames = 16 };
  typedef std::function<void(const Platform_Headless_Frame& frame)> PresentHook;

  Platform_Headless_Screen();
  ~Platform_Headless_Screen() override;

  bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
               uint32_t borderColour) override;
  // False for null pixels or a size outside 1 to 16384.
  bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
               uint16_t borderColour) override;
  void SetFullscreen(bool on) override;
  bool GetFullscreen() override;
  // Sizes below 1 are ignored.
  void SetSize(int width, int height) override;
  int GetWidth() override;
  int GetHeight() override;
  void SetInterpolationMode(bool smooth) override;
  bool GetInterpolationMode() override;
  void SetCRTMode(bool on) override;
  bool GetCRTMode() override;
  void TransformCursorCoordinates(float* x, float* y) override;

  void OnUpdate() override;

  // How many of the latest frames stay kept; 0 keeps none (the hook still sees each).
  void SetKeptFrameLimit(int count);
  // Called at every 16-bit present, after the frame was kept.
  void SetPresentHook(PresentHook hook);
  // 16-bit presents so far.
  int GetPresentCount() const { return presentCount; }
  // Oldest first.
  const std::deque<Platform_Headless_Frame>& GetKeptFrames() const { return frames; }
  // Null when none is kept.
  const Platform_Headless_Frame* GetLastFrame() const;
  const Platform_Headless_Frame* FindFrame(int presentIndex) const;
  // Every change of the full-screen setting (a call that sets the same value is no change).
  const std::vector<Platform_Headless_ScreenModeChange>& GetModeChanges() const {
    return modeChanges;
  }

  // Writes the frame as an 8-bit RGB PNG of its own size, shown (modulated) or raw; each
  // channel's bits go to the top of its byte, as the real software technologies widen them.
  // False when the file cannot be written.
  static bool WritePng(const Platform_Headless_Frame& frame, const char* path, bool modulated);

 private:
  Platform_Headless_Screen(const Platform_Headless_Screen&) = delete;
  Platform_Headless_Screen& operator=(const Platform_Headless_Screen&) = delete;

  void TrimFrames();

  bool fullscreen;
  int windowWidth;
  int windowHeight;
  bool interpolation;
  bool crtMode;
  int frameCount;
  int presentCount;
  int lastWidth;
  int lastHeight;
  size_t keptLimit;
  PresentHook presentHook;
  std::deque<Platform_Headless_Frame> frames;
  std::vector<uint16_t> spare;  // the pixels of the last dropped frame, reused
  std::vector<Platform_Headless_ScreenModeChange> modeChanges;
};

#endif
