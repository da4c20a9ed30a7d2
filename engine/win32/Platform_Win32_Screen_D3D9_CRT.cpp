#include "Platform_Win32_Screen_D3D9_CRT.h"

#include <cstring>

#include "Platform.h"
#include "Platform_Win32_ScreenRules.h"
#include "Platform_Win32_Text.h"
#include "SystemSeam.h"
#include "engine_shaders.h"
#include "launcher_bezel.h"

unsigned char g_crtCursorOff = 0;

namespace {

typedef IDirect3D9*(WINAPI* Direct3DCreate9Function)(UINT);

const DWORD kLockFlags = D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE;

// The picture's read mapping, also the last step of the pointer mapping.
const float kMapScaleX = 1.025f, kMapOffsetX = -0.0125f;
const float kMapScaleY = 0.92f, kMapOffsetY = 0.04f;

// x, y, z, rhw, colour and four texture coordinate pairs (52 bytes): set 0 the region in
// texture coordinates (the screen 0..1 in the final pass), 1 the screen size in pixels, 2 the
// region size in pixels, 3 the phase.
struct QuadVertex {
  float x, y, z, rhw;
  DWORD colour;
  float tex[4][2];
};
const DWORD kQuadFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX4;

// x, y, z, rhw, the region in texture coordinates and the blur step (32 bytes).
struct BlurVertex {
  float x, y, z, rhw;
  float u, v;
  float stepU, stepV;
};
const DWORD kBlurFvf = D3DFVF_XYZRHW | D3DFVF_TEX2;

// The built-in arrow: O outline, W white, g and d greys, '.' transparent (0xF81F).
const int kArrowWidth = 11;
const char* const kArrow[16] = {
    "O..........", "OO.........", "OWO........", "OWWO.......", "OWWWO......", "OWWWWO.....",
    "OWWWWWO....", "OWWWWWWO...", "OWWWWWWWO..", "OWWWWWWWWO.", "OWWWWWgOOOO", "OWWOWWdO...",
    "OWO.OWWdO..", "OO..OgWdO..", "O....OWdO..", ".....OOO...",
};
const uint16_t kArrowTransparent = 0xF81F;

uint16_t ArrowPixel(char c) {
  switch (c) {
    case 'O':
      return 0x0861;
    case 'W':
      return 0xFFFF;
    case 'g':
      return 0xC618;
    case 'd':
      return 0x8410;
    default:
      return kArrowTransparent;
  }
}

template <class T>
void Release(T*& object) {
  if (object) {
    object->Release();
    object = nullptr;
  }
}

uint32_t Opaque(uint16_t colour) {
  return 0xFF000000u | Platform_Win32_ScreenRules::WidenColour(colour);
}

int Smaller(int a, int b) {
  return a < b ? a : b;
}

}  // namespace

Platform_Win32_Screen_D3D9_CRT::Platform_Win32_Screen_D3D9_CRT(HWND window, int x, int y,
                                                               bool interpolation, int monitor,
                                                               int width, int height,
                                                               bool fullscreen)
    : window(window),
      fullscreen(fullscreen),
      x(x),
      y(y),
      screenWidth(width),
      screenHeight(height),
      monitor(monitor),
      library(nullptr),
      direct3D(nullptr),
      device(nullptr),
      bezel(nullptr),
      composite(nullptr),
      image(nullptr),
      accumulate(nullptr),
      blur(nullptr),
      lastWidth(0),
      lastHeight(0),
      phase(0) {
  for (IDirect3DTexture9*& texture : textures) {
    texture = nullptr;
  }
  if (Platform_OS* os = Platform::GetOS()) {
    os->OutputDebugText(
        "Creating Platform_Win32_Screen_D3D9_CRT...\n\tfullscreen:%d\n\tscreenWidth:%d\n"
        "\tscreenHeight:%d\n\tinterpolationMode:%d\n",
        fullscreen ? 1 : 0, width, height, interpolation ? 1 : 0);
  }
}

Platform_Win32_Screen_D3D9_CRT::~Platform_Win32_Screen_D3D9_CRT() {
  Platform_Win32_DebugText("Destroying Platform_Win32_Screen_D3D9_CRT...\n");
  Release(composite);
  Release(image);
  Release(accumulate);
  Release(blur);
  Release(bezel);
  for (IDirect3DTexture9*& texture : textures) {
    Release(texture);
  }
  Release(device);
  Release(direct3D);
  if (library) {
    FreeLibrary(library);
    library = nullptr;
  }
  if (fullscreen) {
    SetWindowLongA(window, GWL_STYLE, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Platform_Win32_DebugText("... Platform_Win32_Screen_D3D9_CRT destroyed\n");
}

/*
================================================================================
  Arithmetic
================================================================================
*/

Platform_Win32_CRTRegion Platform_Win32_Screen_D3D9_CRT::Region(int width, int height) {
  Platform_Win32_CRTRegion region;
  region.width = width == 320 ? 384 : width;
  region.x = width == 320 ? 32 : 0;
  region.height = height == 200 ? 288 : height;
  region.y = height == 200 ? 44 : 0;
  return region;
}

void Platform_Win32_Screen_D3D9_CRT::Transform(int screenWidth, int screenHeight, int width,
                                               int height, float* x, float* y) {
  if (width <= 0 || height <= 0) {
    return;
  }
  const Platform_Win32_CRTRegion region = Region(width, height);
  Platform_Win32_ScreenRules::TransformSmooth(screenWidth, screenHeight, region.width,
                                              region.height, x, y);
  *x = *x * kMapScaleX + kMapOffsetX;
  *y = *y * kMapScaleY + kMapOffsetY;
}

void Platform_Win32_Screen_D3D9_CRT::InverseTransform(int screenWidth, int screenHeight, int width,
                                                      int height, float* x, float* y) {
  if (width <= 0 || height <= 0) {
    return;
  }
  const Platform_Win32_CRTRegion region = Region(width, height);
  *x = (*x + 0.0125f) * 0.9756098f;
  *y = (*y - 0.04f) * 1.0869565f;
  const float scale = Platform_Win32_ScreenRules::SmoothScale(screenWidth, screenHeight,
                                                              region.width, region.height);
  *x =
      *x * scale + (static_cast<float>(screenWidth) - scale * static_cast<float>(region.width)) / 2;
  *y = *y * scale +
       (static_cast<float>(screenHeight) - scale * static_cast<float>(region.height)) / 2;
}

void Platform_Win32_Screen_D3D9_CRT::TransformCursorCoordinates(float* px, float* py) {
  Transform(screenWidth, screenHeight, lastWidth, lastHeight, px, py);
}

void Platform_Win32_Screen_D3D9_CRT::InverseTransformCursorCoordinates(float* px, float* py) {
  InverseTransform(screenWidth, screenHeight, lastWidth, lastHeight, px, py);
}

void Platform_Win32_Screen_D3D9_CRT::DecodeBezel(uint32_t* picture, const uint8_t* grey,
                                                 size_t greyPairs, const uint8_t* alpha,
                                                 size_t alphaPairs) {
  const size_t pixels = static_cast<size_t>(kBezelSize) * kBezelSize;
  std::memset(picture, 0, pixels * sizeof(uint32_t));
  for (int pass = 0; pass < 2; pass++) {
    const uint8_t* table = pass == 0 ? grey : alpha;
    const size_t pairs = pass == 0 ? greyPairs : alphaPairs;
    size_t at = 0;
    for (size_t i = 0; i < pairs && at < pixels; i++) {
      const uint32_t value = table[2 * i + 1];
      for (uint32_t n = table[2 * i]; n > 0 && at < pixels; n--, at++) {
        const size_t px = at % kBezelSize, py = at / kBezelSize;
        const bool edge = px == 0 || py == 0 || px == kBezelSize - 1 || py == kBezelSize - 1;
        if (pass == 0) {
          picture[at] = edge ? 0u : value * 0x010101u;
        } else {
          picture[at] |= (edge ? 0xFFu : value) << 24;
        }
      }
    }
  }
  // The edge gets alpha 0xFF even where the alpha table stops short.
  for (int i = 0; i < kBezelSize; i++) {
    picture[i] |= 0xFF000000u;
    picture[pixels - kBezelSize + i] |= 0xFF000000u;
    picture[static_cast<size_t>(i) * kBezelSize] |= 0xFF000000u;
    picture[static_cast<size_t>(i) * kBezelSize + kBezelSize - 1] |= 0xFF000000u;
  }
}

/*
================================================================================
  Set-up
================================================================================
*/

bool Platform_Win32_Screen_D3D9_CRT::Setup() {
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
  direct3D = create(32);
  if (!direct3D) {
    Platform_Win32_DebugText("Couldn't create Direct3D object\n");
    return false;
  }
  if (fullscreen) {
    SetWindowLongA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_MAXIMIZE);
    SetWindowLongA(window, GWL_EXSTYLE, 0);
    SetWindowPos(window, nullptr, x, y, screenWidth, screenHeight, SWP_FRAMECHANGED | SWP_NOZORDER);
  }
  RECT client = {0, 0, 0, 0};
  GetClientRect(window, &client);
  D3DDISPLAYMODE mode;
  std::memset(&mode, 0, sizeof(mode));
  direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
  D3DPRESENT_PARAMETERS parameters;
  std::memset(&parameters, 0, sizeof(parameters));
  parameters.Windowed = TRUE;
  parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters.BackBufferCount = 1;
  parameters.BackBufferWidth = static_cast<UINT>(client.right > 0 ? client.right : screenWidth);
  parameters.BackBufferHeight = static_cast<UINT>(client.bottom > 0 ? client.bottom : screenHeight);
  parameters.BackBufferFormat = mode.Format;
  parameters.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
  parameters.EnableAutoDepthStencil = FALSE;
  parameters.hDeviceWindow = window;
  if (FAILED(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                    D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device)) ||
      !device) {
    device = nullptr;
    Platform_Win32_DebugText("Couldn't create Direct3D Device\n");
    return false;
  }
  for (DWORD sampler = 0; sampler < 3; sampler++) {
    device->SetSamplerState(sampler, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    device->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(sampler, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(sampler, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  }

  const UINT w = static_cast<UINT>(screenWidth), h = static_cast<UINT>(screenHeight);
  if (FAILED(device->CreateTexture(w, h, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &textures[0],
                                   nullptr)) ||
      !textures[0]) {
    textures[0] = nullptr;
    Platform_Win32_DebugText("Couldn't create texture\n");
    return false;
  }
  for (int i = 1; i < 5; i++) {
    if (FAILED(device->CreateTexture(w, h, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                     D3DPOOL_DEFAULT, &textures[i], nullptr)) ||
        !textures[i]) {
      textures[i] = nullptr;
      Platform_Win32_DebugText(i < 3 ? "Couldn't create accumulation\n" : "Couldn't create blur\n");
      return false;
    }
  }
  // Start from black: the persistence reads the accumulation before anything is drawn in it.
  for (int i = 1; i < 5; i++) {
    IDirect3DSurface9* surface = nullptr;
    if (SUCCEEDED(textures[i]->GetSurfaceLevel(0, &surface)) && surface) {
      device->ColorFill(surface, nullptr, 0xFF000000u);
      surface->Release();
    }
  }
  CreateBezel();
  struct {
    const DWORD* code;
    IDirect3DPixelShader9** shader;
  } shaders[] = {
      {reinterpret_cast<const DWORD*>(crt_accumulate_code), &accumulate},
      {reinterpret_cast<const DWORD*>(crt_image_code), &image},
      {reinterpret_cast<const DWORD*>(crt_blur_code), &blur},
      {reinterpret_cast<const DWORD*>(crt_composite_code), &composite},
  };
  for (const auto& s : shaders) {
    if (FAILED(device->CreatePixelShader(s.code, s.shader)) || !*s.shader) {
      *s.shader = nullptr;
      Platform_Win32_DebugText("Couldn't create shader\n");
      return false;
    }
  }
  Platform_Win32_DebugText("...Platform_Win32_Screen_D3D9_CRT created\n");
  return true;
}

bool Platform_Win32_Screen_D3D9_CRT::CreateBezel() {
  if (FAILED(device->CreateTexture(kBezelSize, kBezelSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                   &bezel, nullptr)) ||
      !bezel) {
    bezel = nullptr;
    Platform_Win32_DebugText("Couldn't create frame\n");
    return false;
  }
  const size_t pixels = static_cast<size_t>(kBezelSize) * kBezelSize;
  uint32_t* picture = static_cast<uint32_t*>(SystemSeam::Allocate(pixels * 4, 4));
  if (!picture) {
    Platform_Win32_DebugText("Couldn't create frame\n");
    Release(bezel);
    return false;
  }
  DecodeBezel(picture, bezel_grey_table, BEZEL_GREY_PAIRS, bezel_alpha_table, BEZEL_ALPHA_PAIRS);
  D3DLOCKED_RECT locked;
  bool done = false;
  if (FAILED(bezel->LockRect(0, &locked, nullptr, kLockFlags)) || !locked.pBits) {
    Platform_Win32_DebugText("Failed to lock frame\n");
  } else {
    const size_t rowBytes = static_cast<size_t>(kBezelSize) * 4;
    unsigned char* target = static_cast<unsigned char*>(locked.pBits);
    if (locked.Pitch == static_cast<INT>(rowBytes)) {
      std::memcpy(target, picture, pixels * 4);
    } else {
      for (int row = 0; row < kBezelSize; row++) {
        std::memcpy(target + static_cast<size_t>(row) * static_cast<size_t>(locked.Pitch),
                    picture + static_cast<size_t>(row) * kBezelSize, rowBytes);
      }
    }
    if (FAILED(bezel->UnlockRect(0))) {
      Platform_Win32_DebugText("Failed to unlock texture\n");
    } else {
      done = true;
    }
  }
  SystemSeam::Free(picture);
  return done;
}

void Platform_Win32_Screen_D3D9_CRT::SetInterpolationMode(bool) {}

/*
================================================================================
  Present
================================================================================
*/

bool Platform_Win32_Screen_D3D9_CRT::Present(uint32_t*, int, int, uint32_t, uint32_t) {
  return false;
}

void Platform_Win32_Screen_D3D9_CRT::DrawArrow(uint16_t* texels, int pitch, int width, int height) {
  POINT pointer;
  if (!GetCursorPos(&pointer)) {
    Platform_Win32_DebugText("Couldn't get mouse cursor\n");
    return;
  }
  ScreenToClient(window, &pointer);
  float fx = static_cast<float>(pointer.x), fy = static_cast<float>(pointer.y);
  TransformCursorCoordinates(&fx, &fy);
  const Platform_Win32_CRTRegion region = Region(lastWidth, lastHeight);
  int ax = static_cast<int>(fx) + region.x;
  int ay = static_cast<int>(fy) + region.y;
  const int left = region.x, top = region.y;
  const int right = region.x + lastWidth - 1, bottom = region.y + lastHeight - 1;
  const int cx = ax < left ? left : (ax > right ? right : ax);
  const int cy = ay < top ? top : (ay > bottom ? bottom : ay);
  if ((cx != ax || cy != ay) && GetForegroundWindow() == window && !IsIconic(window)) {
    float bx = static_cast<float>(cx - region.x), by = static_cast<float>(cy - region.y);
    InverseTransformCursorCoordinates(&bx, &by);
    POINT back = {static_cast<LONG>(bx), static_cast<LONG>(by)};
    ClientToScreen(window, &back);
    SetCursorPos(back.x, back.y);
  }
  const int rows = lastHeight == 200 ? 16 : 11;
  const int clipRight = Smaller(right, width - 1), clipBottom = Smaller(bottom, height - 1);
  for (int row = 0; row < rows; row++) {
    const int ty = cy + row;
    if (ty < top || ty > clipBottom) continue;
    for (int column = 0; column < kArrowWidth; column++) {
      const int tx = cx + column;
      const uint16_t pixel = ArrowPixel(kArrow[row][column]);
      if (tx < left || tx > clipRight || pixel == kArrowTransparent) continue;
      texels[static_cast<size_t>(ty) * static_cast<size_t>(pitch) + static_cast<size_t>(tx)] =
          pixel;
    }
  }
}

bool Platform_Win32_Screen_D3D9_CRT::UploadFrame(const uint16_t* pixels, int width, int height) {
  bool done = true;
  D3DLOCKED_RECT locked;
  if (FAILED(textures[0]->LockRect(0, &locked, nullptr, kLockFlags)) || !locked.pBits) {
    Platform_Win32_DebugText("Failed to lock backbuffer\n");
    done = false;
  } else {
    // The region, clipped to the texture: margins black, the frame at its place.
    const Platform_Win32_CRTRegion region = Region(width, height);
    const int regionWidth = Smaller(region.width, screenWidth);
    const int regionHeight = Smaller(region.height, screenHeight);
    const int pitch = locked.Pitch / 2;
    uint16_t* texels = static_cast<uint16_t*>(locked.pBits);
    const int copyWidth = Smaller(width, regionWidth - region.x);
    for (int row = 0; row < regionHeight; row++) {
      uint16_t* line = texels + static_cast<size_t>(row) * static_cast<size_t>(pitch);
      const int frameRow = row - region.y;
      if (frameRow < 0 || frameRow >= height || copyWidth <= 0) {
        std::memset(line, 0, static_cast<size_t>(regionWidth) * 2);
        continue;
      }
      std::memset(line, 0, static_cast<size_t>(region.x) * 2);
      std::memcpy(line + region.x, pixels + static_cast<size_t>(frameRow) * width,
                  static_cast<size_t>(copyWidth) * 2);
      const int rest = regionWidth - region.x - copyWidth;
      if (rest > 0) std::memset(line + region.x + copyWidth, 0, static_cast<size_t>(rest) * 2);
    }
    if (!g_crtCursorOff) {
      DrawArrow(texels, pitch, regionWidth, regionHeight);
    }
    if (FAILED(textures[0]->UnlockRect(0))) {
      Platform_Win32_DebugText("Failed to unlock texture\n");
      done = false;
    }
  }
  Platform::SendEvent("SetCursor", nullptr);
  SetCursor(nullptr);
  return done;
}

bool Platform_Win32_Screen_D3D9_CRT::DrawQuad(float width, float height, float u, float v,
                                              DWORD colour, int regionWidth, int regionHeight) {
  QuadVertex quad[4];
  for (int i = 0; i < 4; i++) {
    const float fx = static_cast<float>(i & 1), fy = static_cast<float>(i >> 1);
    quad[i].x = fx * width - 0.5f;
    quad[i].y = fy * height - 0.5f;
    quad[i].z = 0;
    quad[i].rhw = 0.5f;
    quad[i].colour = colour;
    quad[i].tex[0][0] = fx * u;
    quad[i].tex[0][1] = fy * v;
    quad[i].tex[1][0] = static_cast<float>(screenWidth);
    quad[i].tex[1][1] = static_cast<float>(screenHeight);
    quad[i].tex[2][0] = static_cast<float>(regionWidth);
    quad[i].tex[2][1] = static_cast<float>(regionHeight);
    quad[i].tex[3][0] = phase;
    quad[i].tex[3][1] = 0;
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

bool Platform_Win32_Screen_D3D9_CRT::DrawBlurQuad(float width, float height, float u, float v,
                                                  float stepU, float stepV) {
  BlurVertex quad[4];
  for (int i = 0; i < 4; i++) {
    const float fx = static_cast<float>(i & 1), fy = static_cast<float>(i >> 1);
    quad[i].x = fx * width - 0.5f;
    quad[i].y = fy * height - 0.5f;
    quad[i].z = 0;
    quad[i].rhw = 0.5f;
    quad[i].u = fx * u;
    quad[i].v = fy * v;
    quad[i].stepU = stepU;
    quad[i].stepV = stepV;
  }
  if (FAILED(device->SetFVF(kBlurFvf))) {
    Platform_Win32_DebugText("SetFVF failed\n");
    return false;
  }
  if (FAILED(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(BlurVertex)))) {
    Platform_Win32_DebugText("DrawPrimitiveUP\n");
    return false;
  }
  return true;
}

bool Platform_Win32_Screen_D3D9_CRT::RegionPass(IDirect3DTexture9* target,
                                                IDirect3DPixelShader9* shader,
                                                IDirect3DTexture9* texture0,
                                                IDirect3DTexture9* texture1, DWORD colour,
                                                int regionWidth, int regionHeight, bool blurPass,
                                                float stepU, float stepV) {
  IDirect3DSurface9* previous = nullptr;
  IDirect3DSurface9* surface = nullptr;
  if (FAILED(device->GetRenderTarget(0, &previous)) ||
      FAILED(target->GetSurfaceLevel(0, &surface)) || FAILED(device->SetRenderTarget(0, surface))) {
    Release(surface);
    Release(previous);
    Platform_Win32_DebugText("SetRenderTarget failed\n");
    return false;
  }
  bool done = SUCCEEDED(device->BeginScene());
  if (!done) {
    Platform_Win32_DebugText("BeginScene failed\n");
  } else {
    device->SetPixelShader(shader);
    if (FAILED(device->SetTexture(0, texture0)) || FAILED(device->SetTexture(1, texture1))) {
      Platform_Win32_DebugText("SetTexture failed\n");
      done = false;
    } else {
      const float w = static_cast<float>(regionWidth), h = static_cast<float>(regionHeight);
      const float u = w / static_cast<float>(screenWidth), v = h / static_cast<float>(screenHeight);
      done = blurPass ? DrawBlurQuad(w, h, u, v, stepU, stepV)
                      : DrawQuad(w, h, u, v, colour, regionWidth, regionHeight);
    }
    if (FAILED(device->EndScene())) {
      Platform_Win32_DebugText("EndScene failed\n");
      done = false;
    }
  }
  device->SetRenderTarget(0, previous);
  Release(surface);
  Release(previous);
  return done;
}

bool Platform_Win32_Screen_D3D9_CRT::Blur(IDirect3DTexture9* source, IDirect3DTexture9* destination,
                                          IDirect3DTexture9* scratch, float strength,
                                          int regionWidth, int regionHeight) {
  return RegionPass(scratch, blur, source, nullptr, 0, regionWidth, regionHeight, true,
                    strength / static_cast<float>(screenWidth), 0) &&
         RegionPass(destination, blur, scratch, nullptr, 0, regionWidth, regionHeight, true, 0,
                    strength / static_cast<float>(screenHeight));
}

bool Platform_Win32_Screen_D3D9_CRT::Present(uint16_t* pixels, int width, int height,
                                             uint16_t modulateColour, uint16_t borderColour) {
  if (!device) {
    return false;
  }
  // An empty frame draws nothing and is no failure, as for the other technologies.
  if (!pixels || width <= 0 || height <= 0) {
    return true;
  }
  phase += 0.025f;
  lastWidth = width;
  lastHeight = height;
  if (FAILED(device->Clear(0, nullptr, D3DCLEAR_TARGET, Opaque(borderColour), 1.0f, 0))) {
    Platform_Win32_DebugText("Clear failed\n");
    return false;
  }
  if (!UploadFrame(pixels, width, height)) {
    return false;
  }
  const Platform_Win32_CRTRegion region = Region(width, height);
  const int rw = Smaller(region.width, screenWidth), rh = Smaller(region.height, screenHeight);
  const DWORD modulate = Opaque(modulateColour);
  IDirect3DTexture9** t = textures;
  if (!Blur(t[2], t[3], t[4], 1.0f, rw, rh) ||
      !RegionPass(t[1], accumulate, t[0], t[3], modulate, rw, rh, false, 0, 0) ||
      !RegionPass(t[2], nullptr, t[1], nullptr, 0xFFFFFFFFu, rw, rh, false, 0, 0) ||
      !RegionPass(t[1], image, t[0], t[2], modulate, rw, rh, false, 0, 0) ||
      !Blur(t[1], t[1], t[4], 0.17f, rw, rh) || !Blur(t[1], t[3], t[4], 1.0f, rw, rh)) {
    device->SetPixelShader(nullptr);
    return false;
  }

  if (FAILED(device->BeginScene())) {
    Platform_Win32_DebugText("BeginScene failed\n");
    return false;
  }
  device->SetPixelShader(composite);
  bool drawn = true;
  if (FAILED(device->SetTexture(0, t[1])) || FAILED(device->SetTexture(1, t[3])) ||
      FAILED(device->SetTexture(2, bezel))) {
    Platform_Win32_DebugText("SetTexture failed\n");
    drawn = false;
  } else {
    drawn = DrawQuad(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 1, 1,
                     0xFFFFFFFFu, rw, rh);
  }
  device->SetPixelShader(nullptr);
  device->SetTexture(0, nullptr);
  device->SetTexture(1, nullptr);
  device->SetTexture(2, nullptr);
  if (FAILED(device->EndScene())) {
    Platform_Win32_DebugText("EndScene failed\n");
    return false;
  }
  if (!drawn) {
    return false;
  }
  if (FAILED(device->Present(nullptr, nullptr, nullptr, nullptr))) {
    Platform_Win32_DebugText("Present failed\n");
    return false;
  }
  return true;
}
