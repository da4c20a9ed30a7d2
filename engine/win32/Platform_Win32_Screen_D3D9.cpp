/*
 * Shows frames through Direct3D 9 by copying them into a texture and drawing that as one scaled
 * rectangle over a border colour. Setup loads the library and makes the device; it must succeed
 * before Present can show anything. Both Present forms go through PresentFrame, which makes
 * textures on demand, fills the back one, draws the front one and swaps the two, so the picture on
 * screen is one frame behind. The size of the last frame is kept for the cursor mapping. A false
 * result from Setup or Present makes the screen manager drop this object for the next technology.
 */
#include "Platform_Win32_Screen_D3D9.h"

#include <cstring>

#include "Platform.h"
#include "Platform_Win32_ScreenRules.h"
#include "Platform_Win32_Text.h"

namespace {

// The function is looked up at run time, so a system without d3d9.dll makes Setup fail instead of
// keeping the program from starting. The signature and calling convention must match the exported
// function.
typedef IDirect3D9*(WINAPI* Direct3DCreate9Function)(UINT);

const UINT kSdkVersion = 32;
// With moving and sizing switched off, the zeros passed to SetWindowPos are ignored and only the
// topmost state changes.
const DWORD kTopmostFlags =
    SWP_NOSENDCHANGING | SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE;
const DWORD kLockFlags = D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE;

// x, y, z, rhw, colour, u, v (28 bytes).
struct QuadVertex {
  float x, y, z, rhw;
  DWORD colour;
  float u, v;
};
// Describes QuadVertex to Direct3D, so the flags and the struct's fields must change together.
// XYZRHW means the positions are already in screen pixels, which is why no matrices are set.
const DWORD kQuadFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Sets the pointer to null after releasing it, so releasing again is harmless and a null test
// tells whether the object exists.
template <class T>
void Release(T*& object) {
  if (object) {
    object->Release();
    object = nullptr;
  }
}

// Exchanges the pointers only; reference counts do not change.
template <class T>
void Swap(T*& a, T*& b) {
  T* t = a;
  a = b;
  b = t;
}

// An RGB565 colour as an opaque A8R8G8B8 vertex or clear colour.
uint32_t Opaque(uint16_t colour) {
  // Widening leaves the top byte 0, so alpha is added here: red 0xF800 becomes 0xFFF80000.
  return 0xFF000000u | Platform_Win32_ScreenRules::WidenColour(colour);
}

}  // namespace

// Only records the settings. What can fail is left to Setup, and the null pointers let the
// destructor run after a failure at any step.
Platform_Win32_Screen_D3D9::Platform_Win32_Screen_D3D9(HWND window, bool interpolation, int width,
                                                       int height, bool fullscreen)
    : window(window),
      interpolation(interpolation),
      fullscreen(fullscreen),
      screenWidth(width),
      screenHeight(height),
      library(nullptr),
      direct3D(nullptr),
      device(nullptr),
      back16(nullptr),
      front16(nullptr),
      back32(nullptr),
      front32(nullptr),
      textureWidth(0),
      textureHeight(0),
      dynamic(false),
      firstPresentDone(false),
      secondPresentDone(false),
      lastWidth(0),
      lastHeight(0) {
  if (Platform_OS* os = Platform::GetOS()) {
    os->OutputDebugText(
        "Creating Platform_Win32_Screen_D3D9...\n\tfullscreen:%d\n\tscreenWidth:%d\n"
        "\tscreenHeight:%d\n\tinterpolationMode:%d\n",
        fullscreen ? 1 : 0, width, height, interpolation ? 1 : 0);
  }
}

Platform_Win32_Screen_D3D9::~Platform_Win32_Screen_D3D9() {
  Platform_Win32_DebugText("Destroying Platform_Win32_Screen_D3D9...\n");
  // Released in the reverse order of creation: textures before their device, the device before the
  // Direct3D object, and the library last because the code of those objects lives in it.
  ReleaseTextures();
  Release(device);
  Release(direct3D);
  if (library) {
    FreeLibrary(library);
    library = nullptr;
  }
  // Undoes the borderless topmost window that Setup makes for full screen. Position and size are
  // not restored here; the screen manager moves the window itself.
  if (fullscreen) {
    SetWindowLongA(window, GWL_STYLE, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kTopmostFlags);
  }
  Platform_Win32_DebugText("... Platform_Win32_Screen_D3D9 destroyed\n");
}

// The smallest power of two that holds size, and at least 8: 320 gives 512 and 240 gives 256. The
// limit of 1 << 30 stops the doubling before it overflows int.
int Platform_Win32_Screen_D3D9::TextureSize(int size) {
  int texture = 8;
  while (texture < size && texture < (1 << 30)) {
    texture *= 2;
  }
  return texture;
}

// Each early return leaves the members made so far in place; the destructor releases them when the
// manager falls back.
bool Platform_Win32_Screen_D3D9::Setup() {
  library = LoadLibraryA("d3d9.dll");
  if (!library) {
    Platform_Win32_DebugText("Couldn't find d3d9.dll\n");
    return false;
  }
  Direct3DCreate9Function create = reinterpret_cast<Direct3DCreate9Function>(
      reinterpret_cast<void*>(GetProcAddress(library, "Direct3DCreate9")));
  if (!create) {
    Platform_Win32_DebugText("Failed to find function entry point in d3d9.dll\n");
    return false;
  }
  direct3D = create(kSdkVersion);
  if (!direct3D) {
    Platform_Win32_DebugText("Couldn't create Direct3D object\n");
    return false;
  }

  D3DPRESENT_PARAMETERS parameters;
  std::memset(&parameters, 0, sizeof(parameters));
  if (fullscreen) {
    SetWindowLongA(window, GWL_STYLE, WS_POPUPWINDOW | WS_VISIBLE);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kTopmostFlags);
    // An exact display mode is asked for here, so CreateDevice fails when the adapter does not
    // offer this size.
    parameters.BackBufferWidth = static_cast<UINT>(screenWidth);
    parameters.BackBufferHeight = static_cast<UINT>(screenHeight);
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 2;
    parameters.SwapEffect = D3DSWAPEFFECT_FLIP;
    parameters.Windowed = FALSE;
  } else {
    D3DDISPLAYMODE mode;
    // If the query below fails, the format stays 0, D3DFMT_UNKNOWN, which for a windowed device
    // means the current display format.
    std::memset(&mode, 0, sizeof(mode));
    direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    // Zero makes Direct3D take the size from the window's client area, so the window must have its
    // final size before Setup runs.
    parameters.BackBufferWidth = 0;
    parameters.BackBufferHeight = 0;
    parameters.BackBufferFormat = mode.Format;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = TRUE;
  }
  parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
  parameters.MultiSampleQuality = 0;
  parameters.hDeviceWindow = window;
  parameters.EnableAutoDepthStencil = FALSE;
  parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
  parameters.Flags = 0;
  parameters.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;
  // Present waits for the vertical retrace, which holds the frame rate to the display's refresh
  // rate.
  parameters.PresentationInterval = D3DPRESENT_INTERVAL_ONE;

  // Software vertex processing costs little here, as a frame is only four vertices that are
  // already in screen coordinates.
  if (FAILED(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device)) ||
      !device) {
    device = nullptr;
    Platform_Win32_DebugText("Couldn't create Direct3D Device\n");
    return false;
  }
  // The textures have a single level, so there are no smaller ones to filter between.
  device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  SetFilters();
  // Without clamping, linear filtering at the texture's outer edges would mix in texels from the
  // opposite side.
  device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  Platform_Win32_DebugText("...Platform_Win32_Screen_D3D9 created\n");
  return true;
}

void Platform_Win32_Screen_D3D9::SetFilters() {
  // Lets the mode be changed before the device exists; Setup calls this again once it does.
  if (!device) {
    return;
  }
  const DWORD filter = interpolation ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
}

void Platform_Win32_Screen_D3D9::SetInterpolationMode(bool smooth) {
  if (smooth == interpolation) {
    return;
  }
  interpolation = smooth;
  // The sampler state is enough: the textures stay, and the next draw picks the scaling that goes
  // with the new mode.
  SetFilters();
}

void Platform_Win32_Screen_D3D9::TransformCursorCoordinates(float* x, float* y) {
  // Must make the same choice as CopyBackBufferToFrontBuffer, or the pointer would drift from the
  // picture. Until a frame has been presented the last size is 0 x 0 and the position is left
  // unchanged.
  if (interpolation) {
    Platform_Win32_ScreenRules::TransformSmooth(screenWidth, screenHeight, lastWidth, lastHeight, x,
                                                y);
  } else {
    Platform_Win32_ScreenRules::TransformWhole(screenWidth, screenHeight, lastWidth, lastHeight, x,
                                               y);
  }
}

void Platform_Win32_Screen_D3D9::ReleaseTextures() {
  Release(back16);
  Release(front16);
  Release(back32);
  Release(front32);
}

// Makes a back and a front texture for both pixel forms, all of one size, so a program can switch
// forms without new textures. On failure some may already exist; the caller releases them.
bool Platform_Win32_Screen_D3D9::CreateTextures(int width, int height) {
  ReleaseTextures();
  textureWidth = TextureSize(width);
  textureHeight = TextureSize(height);
  const UINT w = static_cast<UINT>(textureWidth);
  const UINT h = static_cast<UINT>(textureHeight);

  D3DCAPS9 caps;
  std::memset(&caps, 0, sizeof(caps));
  dynamic = false;
  // The first 16-bit texture serves as the test for dynamic textures. Once it exists, a failure of
  // the others is final; only a failure of this one leads to the managed textures below.
  if (SUCCEEDED(device->GetDeviceCaps(&caps)) && (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES)) {
    if (SUCCEEDED(device->CreateTexture(w, h, 1, D3DUSAGE_DYNAMIC, D3DFMT_R5G6B5, D3DPOOL_DEFAULT,
                                        &back16, nullptr)) &&
        back16) {
      dynamic = true;
      if (FAILED(device->CreateTexture(w, h, 1, D3DUSAGE_DYNAMIC, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                       &back32, nullptr)) ||
          !back32) {
        back32 = nullptr;
        Platform_Win32_DebugText("Couldn't create backbuffer1\n");
        return false;
      }
      if (FAILED(device->CreateTexture(w, h, 1, D3DUSAGE_DYNAMIC, D3DFMT_R5G6B5, D3DPOOL_DEFAULT,
                                       &front16, nullptr)) ||
          !front16 ||
          FAILED(device->CreateTexture(w, h, 1, D3DUSAGE_DYNAMIC, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                       &front32, nullptr)) ||
          !front32) {
        Platform_Win32_DebugText("Couldn't create backbuffer2\n");
        return false;
      }
      return true;
    }
    // The static branch starts from a clean pointer, and dynamic is still false for it.
    back16 = nullptr;
  }
  Platform_Win32_DebugText("Dynamic textures not supported, using static textures\n");
  if (FAILED(device->CreateTexture(w, h, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &back16, nullptr)) ||
      !back16 ||
      FAILED(
          device->CreateTexture(w, h, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &back32, nullptr)) ||
      !back32) {
    Platform_Win32_DebugText("Couldn't create backbuffer1\n");
    return false;
  }
  if (FAILED(
          device->CreateTexture(w, h, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &front16, nullptr)) ||
      !front16 ||
      FAILED(
          device->CreateTexture(w, h, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &front32, nullptr)) ||
      !front32) {
    Platform_Win32_DebugText("Couldn't create backbuffer2\n");
    return false;
  }
  return true;
}

bool Platform_Win32_Screen_D3D9::CopyBitmapToBackBuffer(IDirect3DTexture9* texture,
                                                        const void* pixels, int bytes, int width,
                                                        int height, uint16_t rowBorder) {
  RECT rect = {0, 0, width, height};
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, dynamic ? nullptr : &rect, kLockFlags)) ||
      !locked.pBits) {
    Platform_Win32_DebugText("Failed to lock backbuffer\n");
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bytes);
  // The frame is read as tightly packed rows, with no gap between them.
  const unsigned char* source = static_cast<const unsigned char*>(pixels);
  unsigned char* target = static_cast<unsigned char*>(locked.pBits);
  // The pitch covers the texture's full width, so it equals the frame's row only when the frame
  // fills that width; no column is then left for the border. A 320 pixel 16-bit row has 640 bytes,
  // while a 512 texel row needs at least 1024 and is copied line by line.
  if (locked.Pitch == static_cast<INT>(rowBytes)) {
    std::memcpy(target, source, rowBytes * static_cast<size_t>(height));
  } else {
    // Filtering at the right edge reads the texel beyond the frame: give it the border colour
    // so that the edge blends into the border. Only where the texture has such a column.
    const bool edge = bytes == 2 && interpolation && width < textureWidth;
    for (int y = 0; y < height; y++) {
      unsigned char* row = target + static_cast<size_t>(y) * static_cast<size_t>(locked.Pitch);
      std::memcpy(row, source + static_cast<size_t>(y) * rowBytes, rowBytes);
      if (edge) {
        reinterpret_cast<uint16_t*>(row)[width] = rowBorder;
      }
    }
  }
  if (FAILED(texture->UnlockRect(0))) {
    Platform_Win32_DebugText("Failed to unlock backbuffer\n");
    return false;
  }
  return true;
}

// Draws the texture as a rectangle into the device's back buffer; nothing is visible until the
// device presents. Must be called between BeginScene and EndScene.
bool Platform_Win32_Screen_D3D9::CopyBackBufferToFrontBuffer(IDirect3DTexture9* texture, int width,
                                                             int height, uint32_t modulate) {
  float x, y, drawWidth, drawHeight;
  if (interpolation) {
    // For 320 x 240 on 1920 x 1080 the scale is 4.5, giving 1440 x 1080 at x = 240, y = 0; the
    // other branch gives 1280 x 960 at (320, 60).
    const float scale =
        Platform_Win32_ScreenRules::SmoothScale(screenWidth, screenHeight, width, height);
    drawWidth = static_cast<float>(width) * scale;
    drawHeight = static_cast<float>(height) * scale;
    x = (static_cast<float>(screenWidth) - drawWidth) / 2;
    y = (static_cast<float>(screenHeight) - drawHeight) / 2;
  } else {
    // At least 1, with offsets of at least 0, as the cursor mapping has it: a frame larger
    // than the target shows its top-left part instead of nothing.
    const int scale =
        Platform_Win32_ScreenRules::WholeScale(screenWidth, screenHeight, width, height);
    int offsetX = (screenWidth - width * scale) / 2;
    int offsetY = (screenHeight - height * scale) / 2;
    if (offsetX < 0) offsetX = 0;
    if (offsetY < 0) offsetY = 0;
    drawWidth = static_cast<float>(width * scale);
    drawHeight = static_cast<float>(height * scale);
    x = static_cast<float>(offsetX);
    y = static_cast<float>(offsetY);
  }
  // The frame fills only the top-left part of the texture. 320 x 240 in 512 x 256 ends at u =
  // 0.625, v = 0.9375.
  const float u = static_cast<float>(width) / static_cast<float>(textureWidth);
  const float v = static_cast<float>(height) / static_cast<float>(textureHeight);
  QuadVertex quad[4];
  // Bit 0 of i selects right and bit 1 bottom, so the corners come as top left, top right, bottom
  // left, bottom right: the order a strip of two triangles needs.
  for (int i = 0; i < 4; i++) {
    const float fx = static_cast<float>(i & 1);
    const float fy = static_cast<float>(i >> 1);
    // Direct3D 9 puts pixel centres on whole coordinates, so the rectangle moves by half a pixel
    // to line texels up with pixels. Without it point sampling could pick neighbours and linear
    // filtering would blur.
    quad[i].x = x + fx * drawWidth - 0.5f;
    quad[i].y = y + fy * drawHeight - 0.5f;
    quad[i].z = 0;
    // The same value on all four corners keeps the texture mapping free of perspective.
    quad[i].rhw = 0.5f;
    // By default the first texture stage multiplies the texel by this colour, so white leaves the
    // frame as it is.
    quad[i].colour = modulate;
    quad[i].u = fx * u;
    quad[i].v = fy * v;
  }
  if (FAILED(device->SetTexture(0, texture))) {
    Platform_Win32_DebugText("SetTexture failed\n");
    return false;
  }
  if (FAILED(device->SetFVF(kQuadFvf))) {
    Platform_Win32_DebugText("SetFVF failed\n");
    return false;
  }
  if (FAILED(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(QuadVertex)))) {
    Platform_Win32_DebugText("DrawPrimitiveUP\n");
    return false;
  }
  return true;
}

// The common path of both pixel forms; bytes is 2 or 4 per pixel and selects the texture pair. Any
// failing Direct3D call returns false, and the swap at the end is reached only after a successful
// present.
bool Platform_Win32_Screen_D3D9::PresentFrame(const void* pixels, int bytes, int width, int height,
                                              uint32_t modulate, uint32_t border,
                                              uint16_t rowBorder) {
  if (!device) {
    return false;
  }
  // An empty frame draws nothing and is no failure (so no reason to fall back), as for GDI
  // and DirectDraw; the last frame's size stays for the pointer.
  if (!pixels || width <= 0 || height <= 0) {
    return true;
  }
  lastWidth = width;
  lastHeight = height;
  // Paints the whole area in the border colour; the rectangle drawn later leaves it visible around
  // the frame.
  if (FAILED(device->Clear(0, nullptr, D3DCLEAR_TARGET, border, 1.0f, 0))) {
    Platform_Win32_DebugText("Clear failed\n");
    return false;
  }
  // The four textures are made together, so testing back16 covers them all. They grow when a frame
  // does not fit and are kept when a smaller one arrives.
  if (!back16 || width > textureWidth || height > textureHeight) {
    if (!CreateTextures(width, height)) {
      ReleaseTextures();
      Platform_Win32_DebugText("Couldn't create backbuffers\n");
      return false;
    }
  }
  // References to the members, so that the swap at the end exchanges the members themselves and
  // not local copies.
  IDirect3DTexture9*& back = bytes == 2 ? back16 : back32;
  IDirect3DTexture9*& front = bytes == 2 ? front16 : front32;
  if (FAILED(device->BeginScene())) {
    Platform_Win32_DebugText("BeginScene failed\n");
    return false;
  }
  if (!CopyBitmapToBackBuffer(back, pixels, bytes, width, height, rowBorder)) {
    Platform_Win32_DebugText("CopyBitmapToBackBuffer failed\n");
    // A scene that was begun must be ended on the failing paths too.
    device->EndScene();
    return false;
  }
  // The front texture holds the frame of the call before. The first two calls show only the border
  // colour; the third uploads frame 3 and draws frame 2.
  if (secondPresentDone && !CopyBackBufferToFrontBuffer(front, width, height, modulate)) {
    Platform_Win32_DebugText("CopyBackBufferToFrontBuffer failed\n");
    device->EndScene();
    return false;
  }
  if (FAILED(device->EndScene())) {
    Platform_Win32_DebugText("EndScene failed\n");
    return false;
  }
  if (FAILED(device->Present(nullptr, nullptr, nullptr, nullptr))) {
    Platform_Win32_DebugText("Present failed\n");
    return false;
  }
  Swap(back, front);
  // Tested before firstPresentDone is set below; in the other order both flags would turn true in
  // the first call.
  if (firstPresentDone) {
    secondPresentDone = true;
  }
  firstPresentDone = true;
  return true;
}

bool Platform_Win32_Screen_D3D9::Present(uint32_t* pixels, int width, int height,
                                         uint32_t modulateColour, uint32_t borderColour) {
  // The colours are used as they come, alpha included. The last argument has no effect here, since
  // the extra border column is written only for 16-bit frames.
  if (!PresentFrame(pixels, 4, width, height, modulateColour, borderColour, 0)) {
    return false;
  }
  Platform::SendEvent("SetCursor", nullptr);
  SetCursor(nullptr);
  return true;
}

bool Platform_Win32_Screen_D3D9::Present(uint16_t* pixels, int width, int height,
                                         uint16_t modulateColour, uint16_t borderColour) {
  // The border colour goes in twice: widened and opaque for clearing the screen, and unchanged as
  // RGB565 for the column written beside the frame in the 16-bit texture.
  return PresentFrame(pixels, 2, width, height, Opaque(modulateColour), Opaque(borderColour),
                      borderColour);
}
