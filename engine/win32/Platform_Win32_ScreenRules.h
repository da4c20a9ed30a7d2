#ifndef ZELMO_PLATFORM_WIN32_SCREENRULES_H
#define ZELMO_PLATFORM_WIN32_SCREENRULES_H

#include <cstdint>

// The screen manager's and the technologies' arithmetic, apart from any window or device so
// that it can be checked on its own: the options, the first technology, the window placement,
// the whole-number and smooth scaling with their cursor mappings, the frame counter and the
// pixel loops of the software technologies.

// The screen technologies in order of preference; a failing one falls back on the next.
enum Platform_Win32_ScreenTechnologyNumber {
  kScreenTechnology_D3D9_CRT = 0,
  kScreenTechnology_D3D9 = 1,
  kScreenTechnology_DDraw = 2,
  kScreenTechnology_GDI = 3,
  kScreenTechnology_None = 4,
};

struct Platform_Win32_ScreenOptions {
  bool fullscreen;  // cleared by "-window"
  bool showFps;     // "-showfps"
  bool forceDx9;    // "-forcedx9"
  bool forceDDraw;  // "-forceddraw"
  bool forceGdi;    // "-forcegdi"
  int monitor;      // the number written right after "-monitor", in the same word; else 0
};

struct Platform_Win32_ScreenRect {
  int left, top, right, bottom;
};

struct Platform_Win32_WindowPlacement {
  int x, y, width, height;
};

// Where a frame of w x h goes in a target of W x H when it is enlarged by whole numbers only:
// shown at (x, y), drawWidth x drawHeight pixels of output, each source pixel a scale x scale
// block. A frame larger than the target in either direction is cut to its top-left part at
// (0, 0), unscaled.
struct Platform_Win32_WholeLayout {
  int scale;
  int x, y;
  int sourceWidth, sourceHeight;  // the part of the frame that is shown
  int drawWidth, drawHeight;      // sourceWidth * scale, sourceHeight * scale
};

class Platform_Win32_ScreenRules {
 public:
  // Blank-separated words, matched without regard to case; unknown words are ignored. A null
  // command line gives the defaults: full screen, nothing forced, monitor 0.
  static Platform_Win32_ScreenOptions ParseOptions(const char* commandLine);
  // DirectDraw when forced or under Wine; else GDI when forced; else the CRT technology when
  // CRT mode is on and Direct3D 9 is not forced; else plain Direct3D 9.
  static int ChooseFirstTechnology(const Platform_Win32_ScreenOptions& options, bool crtMode,
                                   bool isWine);
  // True when ntdll exports wine_get_unix_file_name.
  static bool IsWine();
  // The windowed placement: the middle five sixths of the monitor.
  static Platform_Win32_WindowPlacement PlaceWindow(const Platform_Win32_ScreenRect& monitor);

  // min(W / w, H / h) in whole numbers, at least 1; 1 for an empty frame.
  static int WholeScale(int targetWidth, int targetHeight, int width, int height);
  static Platform_Win32_WholeLayout LayoutWhole(int targetWidth, int targetHeight, int width,
                                                int height);
  // min(W / w, H / h); 1 for an empty frame.
  static float SmoothScale(int targetWidth, int targetHeight, int width, int height);
  // Window client position to frame position, for a frame of w x h shown centred in W x H
  // enlarged by whole numbers (offsets at least 0) or smoothly. A frame of no size leaves
  // the position as it is.
  static void TransformWhole(int targetWidth, int targetHeight, int width, int height, float* x,
                             float* y);
  static void TransformSmooth(int targetWidth, int targetHeight, int width, int height, float* x,
                              float* y);

  // The software enlargement: the width x height pixels at source (row stride sourceStride)
  // become scale x scale blocks at target (row stride targetStride, in pixels), multiplied by
  // modulate unless it is 0xFFFF. The 32-bit form writes X8R8G8B8 with each channel's bits at
  // the top of its byte.
  static void Enlarge16(const uint16_t* source, int sourceStride, int width, int height, int scale,
                        uint16_t modulate, uint16_t* target, int targetStride);
  static void Enlarge32(const uint16_t* source, int sourceStride, int width, int height, int scale,
                        uint16_t modulate, uint32_t* target, int targetStride);
  static uint32_t WidenColour(uint16_t colour);
};

// Frames presented in the last whole second, as the frame counter shows them: 0 during the
// first second, then the count of each completed second.
class Platform_Win32_FrameCounter {
 public:
  Platform_Win32_FrameCounter()
      : started(false), lastTime(0), frames(0), accumulated(0), shown(0) {}
  // Counts one frame presented at now (seconds) and returns the value to show.
  int Count(double now);
  int GetShown() const { return shown; }

 private:
  bool started;
  float lastTime;
  int frames;
  float accumulated;
  int shown;
};

#endif
