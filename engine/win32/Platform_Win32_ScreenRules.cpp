/*
 * Turns the command line into screen options, picks the technology to try first, and does the
 * geometry and pixel work for showing a frame in a larger area. The functions of
 * Platform_Win32_ScreenRules keep no state, so they can be called in any order; only the frame
 * counter remembers anything between calls. WholeScale and SmoothScale are the base of both the
 * layouts and the cursor mappings, so a change to either moves the picture and the pointer
 * together.
 */
#include "Platform_Win32_ScreenRules.h"

#include <windows.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "PixelColor.h"

namespace {

// Folds only A to Z, so the result does not depend on the locale.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// word (length bytes) against the lower-case text, without regard to case; prefix only
// compares the first strlen(text) bytes.
bool MatchesWord(const char* word, size_t length, const char* text, bool prefix) {
  const size_t textLength = std::strlen(text);
  // The length is tested before any byte is read, because the word is not terminated at its end.
  // "-windowed" has 9 bytes against the 7 of "-window" and fails the exact test.
  if (prefix ? length < textLength : length != textLength) {
    return false;
  }
  for (size_t i = 0; i < textLength; i++) {
    if (LowerAscii(word[i]) != text[i]) {
      return false;
    }
  }
  return true;
}

// atoi of the digits after "-monitor", kept inside the range of int.
int MonitorNumber(const char* digits, size_t length) {
  // The digits run on into the rest of the command line, so they are copied and terminated first.
  // No digits give 0, and input beyond 31 characters is cut.
  char text[32];
  if (length >= sizeof(text)) {
    length = sizeof(text) - 1;
  }
  std::memcpy(text, digits, length);
  text[length] = 0;
  long value = std::strtol(text, nullptr, 10);
  // Where long is no wider than int, strtol has already limited the value and these tests change
  // nothing; they matter where long is wider.
  if (value > INT_MAX) {
    value = INT_MAX;
  }
  if (value < INT_MIN) {
    value = INT_MIN;
  }
  return static_cast<int>(value);
}

}  // namespace

// Only a space separates words: a tab or a quote stays part of its word. When an option is
// repeated, the last "-monitor" wins.
Platform_Win32_ScreenOptions Platform_Win32_ScreenRules::ParseOptions(const char* commandLine) {
  Platform_Win32_ScreenOptions options = {true, false, false, false, false, 0};
  if (!commandLine) {
    return options;
  }
  const char* p = commandLine;
  while (*p) {
    while (*p == ' ') {
      p++;
    }
    const char* word = p;
    while (*p && *p != ' ') {
      p++;
    }
    const size_t length = static_cast<size_t>(p - word);
    // Trailing spaces leave an empty word at the end of the line; the outer loop then sees the
    // terminator and stops.
    if (length == 0) {
      continue;
    }
    if (MatchesWord(word, length, "-window", false)) {
      options.fullscreen = false;
    } else if (MatchesWord(word, length, "-showfps", false)) {
      options.showFps = true;
    } else if (MatchesWord(word, length, "-forcedx9", false)) {
      options.forceDx9 = true;
    } else if (MatchesWord(word, length, "-forceddraw", false)) {
      options.forceDDraw = true;
    } else if (MatchesWord(word, length, "-forcegdi", false)) {
      options.forceGdi = true;
    } else if (MatchesWord(word, length, "-monitor", true)) {
      // 8 is the length of "-monitor". "-monitor12" has 10 bytes, so the 2 after the prefix are
      // read as 12; a negative number is kept and matches no monitor.
      options.monitor = MonitorNumber(word + 8, length - 8);
    }
  }
  return options;
}

// The order of the tests settles conflicts: "-forceddraw" beats "-forcegdi", and both beat CRT
// mode. The result is only a starting point, because the manager still moves to higher numbers
// when it fails.
int Platform_Win32_ScreenRules::ChooseFirstTechnology(const Platform_Win32_ScreenOptions& options,
                                                      bool crtMode, bool isWine) {
  if (options.forceDDraw || isWine) {
    return kScreenTechnology_DDraw;
  }
  if (options.forceGdi) {
    return kScreenTechnology_GDI;
  }
  if (crtMode && !options.forceDx9) {
    return kScreenTechnology_D3D9_CRT;
  }
  return kScreenTechnology_D3D9;
}

bool Platform_Win32_ScreenRules::IsWine() {
  HMODULE ntdll = LoadLibraryA("ntdll");
  if (!ntdll) {
    return false;
  }
  const bool found = GetProcAddress(ntdll, "wine_get_unix_file_name") != nullptr;
  // Balances the LoadLibraryA above; the answer has already been taken from the handle.
  FreeLibrary(ntdll);
  return found;
}

Platform_Win32_WindowPlacement Platform_Win32_ScreenRules::PlaceWindow(
    const Platform_Win32_ScreenRect& monitor) {
  const int width = monitor.right - monitor.left;
  const int height = monitor.bottom - monitor.top;
  Platform_Win32_WindowPlacement placement;
  // Takes a sixth off each side length and splits it between the two margins. A monitor from
  // (1920, 0) to (3840, 1080) gives 1920 - 320 = 1600 by 1080 - 180 = 900, placed at (2080, 90) in
  // desktop coordinates.
  placement.width = width - width / 6;
  placement.height = height - height / 6;
  placement.x = monitor.left + (width - placement.width) / 2;
  placement.y = monitor.top + (height - placement.height) / 2;
  return placement;
}

int Platform_Win32_ScreenRules::WholeScale(int targetWidth, int targetHeight, int width,
                                           int height) {
  if (width <= 0 || height <= 0) {
    return 1;
  }
  // For 320 x 240 in 1920 x 1080 the divisions give 6 and 4, and the smaller one keeps both
  // directions inside. A frame larger than the target gives 0, which is raised to 1.
  const int scaleX = targetWidth / width;
  const int scaleY = targetHeight / height;
  const int scale = scaleX < scaleY ? scaleX : scaleY;
  return scale < 1 ? 1 : scale;
}

Platform_Win32_WholeLayout Platform_Win32_ScreenRules::LayoutWhole(int targetWidth,
                                                                   int targetHeight, int width,
                                                                   int height) {
  Platform_Win32_WholeLayout layout = {1, 0, 0, width, height, width, height};
  if (width <= 0 || height <= 0) {
    // The sizes copied in above may be negative here, so they are cleared to make an empty layout.
    layout.sourceWidth = layout.sourceHeight = layout.drawWidth = layout.drawHeight = 0;
    return layout;
  }
  // Only the direction that is too large is cut: 800 x 500 in 640 x 600 shows 640 x 500. A target
  // of negative size ends as 0.
  if (width > targetWidth || height > targetHeight) {
    layout.sourceWidth = width < targetWidth ? width : targetWidth;
    layout.sourceHeight = height < targetHeight ? height : targetHeight;
    if (layout.sourceWidth < 0) layout.sourceWidth = 0;
    if (layout.sourceHeight < 0) layout.sourceHeight = 0;
    layout.drawWidth = layout.sourceWidth;
    layout.drawHeight = layout.sourceHeight;
    return layout;
  }
  // The frame fits here, so the offsets cannot be negative. 320 x 240 in 1920 x 1080 gets scale 4,
  // becomes 1280 x 960 and sits at (320, 60).
  layout.scale = WholeScale(targetWidth, targetHeight, width, height);
  layout.drawWidth = width * layout.scale;
  layout.drawHeight = height * layout.scale;
  layout.x = (targetWidth - layout.drawWidth) / 2;
  layout.y = (targetHeight - layout.drawHeight) / 2;
  return layout;
}

float Platform_Win32_ScreenRules::SmoothScale(int targetWidth, int targetHeight, int width,
                                              int height) {
  if (width <= 0 || height <= 0) {
    return 1;
  }
  // For 320 x 240 in 1920 x 1080 the ratios are 6 and 4.5, so 4.5 is used. Unlike WholeScale the
  // result may fall below 1, which shrinks a large frame to fit.
  const float scaleX = static_cast<float>(targetWidth) / static_cast<float>(width);
  const float scaleY = static_cast<float>(targetHeight) / static_cast<float>(height);
  return scaleX < scaleY ? scaleX : scaleY;
}

void Platform_Win32_ScreenRules::TransformWhole(int targetWidth, int targetHeight, int width,
                                                int height, float* x, float* y) {
  if (width <= 0 || height <= 0) {
    return;
  }
  // Undoes the centring, then the scale. With scale 4 and offsets (320, 60), client (960, 540)
  // becomes ((960 - 320) / 4, (540 - 60) / 4) = (160, 120). Positions over the border are not
  // limited: client x 0 gives -80.
  const int scale = WholeScale(targetWidth, targetHeight, width, height);
  int offsetX = (targetWidth - width * scale) / 2;
  int offsetY = (targetHeight - height * scale) / 2;
  // An 800 pixel frame in a 640 pixel target would give -80; it is shown from its left edge, so
  // the offset must be 0.
  if (offsetX < 0) offsetX = 0;
  if (offsetY < 0) offsetY = 0;
  *x = (*x - static_cast<float>(offsetX)) / static_cast<float>(scale);
  *y = (*y - static_cast<float>(offsetY)) / static_cast<float>(scale);
}

void Platform_Win32_ScreenRules::TransformSmooth(int targetWidth, int targetHeight, int width,
                                                 int height, float* x, float* y) {
  if (width <= 0 || height <= 0) {
    return;
  }
  const float scale = SmoothScale(targetWidth, targetHeight, width, height);
  // A target without width or height gives scale 0, and the divisions below would have no
  // meaningful result.
  if (scale <= 0) {
    return;
  }
  *x = (*x - (static_cast<float>(targetWidth) - static_cast<float>(width) * scale) / 2) / scale;
  *y = (*y - (static_cast<float>(targetHeight) - static_cast<float>(height) * scale) / 2) / scale;
}

// Moves each RGB565 channel to the top of its byte and leaves the low bits 0, so white 0xFFFF
// becomes 0x00F8FCF8. The top byte stays 0; a caller that needs alpha adds it.
uint32_t Platform_Win32_ScreenRules::WidenColour(uint16_t colour) {
  const uint32_t red = (colour >> 11) & 31u;
  const uint32_t green = (colour >> 5) & 63u;
  const uint32_t blue = colour & 31u;
  return (red << 19) | (green << 10) | (blue << 3);
}

// The target needs height * scale rows of at least width * scale pixels. Nothing is written
// between the end of a row and the next stride, so a border there survives.
void Platform_Win32_ScreenRules::Enlarge16(const uint16_t* source, int sourceStride, int width,
                                           int height, int scale, uint16_t modulate,
                                           uint16_t* target, int targetStride) {
  if (!source || !target || width <= 0 || height <= 0 || scale < 1) {
    return;
  }
  const bool modulating = modulate != 0xFFFF;
  const size_t rowBytes = static_cast<size_t>(width) * scale * sizeof(uint16_t);
  for (int y = 0; y < height; y++) {
    const uint16_t* in = source + static_cast<size_t>(y) * sourceStride;
    // Source row y begins at output row y * scale: with scale 3, row 2 starts at output row 6.
    uint16_t* out = target + static_cast<size_t>(y) * scale * targetStride;
    uint16_t* write = out;
    for (int x = 0; x < width; x++) {
      const uint16_t pixel = modulating ? ModulateColor(in[x], modulate) : in[x];
      for (int i = 0; i < scale; i++) {
        *write++ = pixel;
      }
    }
    // Each output row is made once and copied below itself.
    for (int i = 1; i < scale; i++) {
      std::memcpy(out + static_cast<size_t>(i) * targetStride, out, rowBytes);
    }
  }
}

void Platform_Win32_ScreenRules::Enlarge32(const uint16_t* source, int sourceStride, int width,
                                           int height, int scale, uint16_t modulate,
                                           uint32_t* target, int targetStride) {
  if (!source || !target || width <= 0 || height <= 0 || scale < 1) {
    return;
  }
  const bool modulating = modulate != 0xFFFF;
  const size_t rowBytes = static_cast<size_t>(width) * scale * sizeof(uint32_t);
  for (int y = 0; y < height; y++) {
    const uint16_t* in = source + static_cast<size_t>(y) * sourceStride;
    uint32_t* out = target + static_cast<size_t>(y) * scale * targetStride;
    uint32_t* write = out;
    for (int x = 0; x < width; x++) {
      // The multiplication is done on the 16-bit pixel before widening, so the colours keep the
      // precision of Enlarge16.
      const uint32_t pixel = WidenColour(modulating ? ModulateColor(in[x], modulate) : in[x]);
      for (int i = 0; i < scale; i++) {
        *write++ = pixel;
      }
    }
    for (int i = 1; i < scale; i++) {
      std::memcpy(out + static_cast<size_t>(i) * targetStride, out, rowBytes);
    }
  }
}

int Platform_Win32_FrameCounter::Count(double now) {
  if (!started) {
    // The first call takes its own time as the start, so it adds no elapsed time but still counts
    // as a frame.
    started = true;
    lastTime = static_cast<float>(now);
  }
  const float current = static_cast<float>(now);
  frames++;
  accumulated += current - lastTime;
  if (accumulated >= 1.0f) {
    shown = frames;
    frames = 0;
    // Keeps the part beyond the second instead of starting from 0: 0.75 s plus a 0.5 s frame
    // completes a second and carries 0.25 s into the next.
    accumulated -= 1.0f;
  }
  lastTime = current;
  return shown;
}
