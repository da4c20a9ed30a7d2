/*
 * Stands in for a display by copying each valid 16-bit present into a frame record that tests can
 * inspect, look up by index or save as PNG. Present stamps the frame with the update count and
 * clock time, queues it, trims the queue to the limit and then calls the hook. The size of the
 * last present also feeds TransformCursorCoordinates, which maps a cursor position back to frame
 * pixels. Pixel storage of dropped frames is recycled through spare, so steady presenting need not
 * allocate a new pixel array each time.
 */
#include "Platform_Headless_Screen.h"

#include <cstdio>

#include "PixelColor.h"
#include "Platform.h"
#include "Platform_Headless_Png.h"
#include "Platform_Headless_Support.h"

namespace {

const int kMaxFrameSide = 16384;

// A short write leaves the stream's error flag set, which WritePng checks at the end.
void WriteToFile(void* context, void* data, int size) {
  std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(context));
}

}  // namespace

uint16_t Platform_Headless_Frame::GetShownPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    return 0;
  }
  // The cast makes the whole index calculation run in size_t. In a frame 320 wide, pixel (5, 2) is
  // at index 645.
  const uint16_t pixel = pixels[static_cast<size_t>(y) * width + x];
  return modulation == 0xFFFF ? pixel : ModulateColor(pixel, modulation);
}

std::vector<uint16_t> Platform_Headless_Frame::GetShownPixels() const {
  std::vector<uint16_t> shown(pixels);
  if (modulation != 0xFFFF) {
    for (uint16_t& pixel : shown) {
      pixel = ModulateColor(pixel, modulation);
    }
  }
  return shown;
}

Platform_Headless_Screen::Platform_Headless_Screen()
    : fullscreen(false),
      windowWidth(320),
      windowHeight(200),
      interpolation(false),
      crtMode(false),
      frameCount(0),
      presentCount(0),
      lastWidth(0),
      lastHeight(0),
      keptLimit(kDefaultKeptFrames) {
  Platform::AddEventListener(this);
}

Platform_Headless_Screen::~Platform_Headless_Screen() {
  Platform::RemoveEventListener(this);
}

// Refuses without touching any state, so a 32-bit present gets no index and does not change the
// size used for the cursor.
bool Platform_Headless_Screen::Present(uint32_t* pixels, int width, int height,
                                       uint32_t modulateColour, uint32_t borderColour) {
  return false;
}

bool Platform_Headless_Screen::Present(uint16_t* pixels, int width, int height,
                                       uint16_t modulateColour, uint16_t borderColour) {
  if (!pixels || width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) {
    return false;
  }
  Platform_Headless_Frame frame;
  frame.presentIndex = presentCount++;
  frame.frame = frameCount;
  frame.time = Platform_Headless_Now();
  frame.width = width;
  frame.height = height;
  frame.modulation = modulateColour;
  frame.border = borderColour;
  // Takes over the storage of a dropped frame; assign then replaces its old contents and allocates
  // only if the capacity is too small.
  frame.pixels.swap(spare);
  frame.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
  // Set before the hook is called, so a hook that transforms cursor coordinates gets them for this
  // frame.
  lastWidth = width;
  lastHeight = height;
  // With nothing kept, the hook sees a local frame that is gone after the call, so it must copy
  // what it wants to keep. The pixel storage goes back to spare for the next present.
  if (keptLimit == 0) {
    if (presentHook) {
      presentHook(frame);
    }
    spare.swap(frame.pixels);
    return true;
  }
  frames.push_back(std::move(frame));
  // The limit is at least 1 here and trimming removes from the front, so the frame just added
  // survives and back() is valid.
  TrimFrames();
  if (presentHook) {
    presentHook(frames.back());
  }
  return true;
}

void Platform_Headless_Screen::SetFullscreen(bool on) {
  if (on == fullscreen) {
    return;
  }
  fullscreen = on;
  Platform_Headless_ScreenModeChange change = {frameCount, on};
  modeChanges.push_back(change);
}

bool Platform_Headless_Screen::GetFullscreen() {
  return fullscreen;
}

void Platform_Headless_Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    return;
  }
  // The window size is stored even in full screen, where GetWidth and GetHeight report the display
  // instead; it shows again once full screen is left.
  windowWidth = width;
  windowHeight = height;
}

int Platform_Headless_Screen::GetWidth() {
  return fullscreen ? kDisplayWidth : windowWidth;
}

int Platform_Headless_Screen::GetHeight() {
  return fullscreen ? kDisplayHeight : windowHeight;
}

void Platform_Headless_Screen::SetInterpolationMode(bool smooth) {
  interpolation = smooth;
}

bool Platform_Headless_Screen::GetInterpolationMode() {
  return interpolation;
}

// The setting is only remembered; kept frames and saved pictures are the same with it on or off.
void Platform_Headless_Screen::SetCRTMode(bool on) {
  crtMode = on;
}

bool Platform_Headless_Screen::GetCRTMode() {
  return crtMode;
}

void Platform_Headless_Screen::TransformCursorCoordinates(float* x, float* y) {
  // Before the first accepted present there is no frame size to map to, and the coordinates are
  // left as they are.
  if (!x || !y || lastWidth <= 0 || lastHeight <= 0) {
    return;
  }
  const int targetWidth = GetWidth();
  const int targetHeight = GetHeight();
  if (interpolation) {
    const float scaleX = static_cast<float>(targetWidth) / static_cast<float>(lastWidth);
    const float scaleY = static_cast<float>(targetHeight) / static_cast<float>(lastHeight);
    // The smaller scale makes the whole frame fit, and the rest is split into equal bars. A 320 x
    // 200 frame on 640 x 480 has scales 2 and 2.4, so 2 is used with bars of 40 above and below,
    // and y = 240 maps to 100.
    const float scale = scaleX < scaleY ? scaleX : scaleY;
    *x = (*x - (static_cast<float>(targetWidth) - static_cast<float>(lastWidth) * scale) / 2) /
         scale;
    *y = (*y - (static_cast<float>(targetHeight) - static_cast<float>(lastHeight) * scale) / 2) /
         scale;
    return;
  }
  // The integer divisions round the enlargement down. A 320 x 200 frame in a 1000 x 500 window
  // gets min(3, 2) = 2 and offsets 180 and 50, so the cursor at (500, 250) maps to (160, 100).
  int scale = targetWidth / lastWidth < targetHeight / lastHeight ? targetWidth / lastWidth
                                                                  : targetHeight / lastHeight;
  if (scale < 1) {
    scale = 1;
  }
  int offsetX = (targetWidth - lastWidth * scale) / 2;
  int offsetY = (targetHeight - lastHeight * scale) / 2;
  // A frame larger than the target keeps scale 1 and starts at the top left corner: 640 pixels in
  // a width of 320 would give an offset of -160, which becomes 0.
  if (offsetX < 0) offsetX = 0;
  if (offsetY < 0) offsetY = 0;
  *x = (*x - static_cast<float>(offsetX)) / static_cast<float>(scale);
  *y = (*y - static_cast<float>(offsetY)) / static_cast<float>(scale);
}

// Counts from the construction of this screen, so it stays behind the OS frame counter when the
// screen is made after some Updates.
void Platform_Headless_Screen::OnUpdate() {
  frameCount++;
}

void Platform_Headless_Screen::SetKeptFrameLimit(int count) {
  keptLimit = count > 0 ? static_cast<size_t>(count) : 0;
  TrimFrames();
}

void Platform_Headless_Screen::SetPresentHook(PresentHook hook) {
  presentHook = hook;
}

// The pointer is good until that frame is dropped; adding or dropping other frames in the deque
// does not move it.
const Platform_Headless_Frame* Platform_Headless_Screen::GetLastFrame() const {
  return frames.empty() ? nullptr : &frames.back();
}

const Platform_Headless_Frame* Platform_Headless_Screen::FindFrame(int presentIndex) const {
  for (const Platform_Headless_Frame& frame : frames) {
    if (frame.presentIndex == presentIndex) {
      return &frame;
    }
  }
  return nullptr;
}

void Platform_Headless_Screen::TrimFrames() {
  while (frames.size() > keptLimit) {
    // Saves the pixels before the frame is destroyed. When several frames go at once, only the
    // storage of the last one remains in spare.
    spare.swap(frames.front().pixels);
    frames.pop_front();
  }
}

bool Platform_Headless_Screen::WritePng(const Platform_Headless_Frame& frame, const char* path,
                                        bool modulated) {
  if (!path || frame.width < 1 || frame.height < 1 ||
      frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
    return false;
  }
  const std::vector<uint16_t> colours = modulated ? frame.GetShownPixels() : frame.pixels;
  std::vector<uint8_t> rgb(colours.size() * 3);
  for (size_t i = 0; i < colours.size(); i++) {
    const uint16_t colour = colours[i];
    // Splits RGB565 into 5, 6 and 5 bits and leaves the low bits of each byte zero, so full white
    // 0xFFFF is written as 248, 252, 248.
    rgb[i * 3 + 0] = static_cast<uint8_t>((colour >> 8) & 0xF8);
    rgb[i * 3 + 1] = static_cast<uint8_t>((colour >> 3) & 0xFC);
    rgb[i * 3 + 2] = static_cast<uint8_t>((colour & 0x1F) << 3);
  }
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    Platform_Headless_DebugText("Couldn't create the picture file\n");
    return false;
  }
  const int encoded =
      Platform_Headless_EncodePng(WriteToFile, file, frame.width, frame.height, rgb.data());
  // The error flag has to be read while the stream is open. fclose is checked as well, because
  // buffered bytes may reach the disk only then.
  const bool failed = std::ferror(file) != 0;
  const bool closed = std::fclose(file) == 0;
  return encoded != 0 && !failed && closed;
}
