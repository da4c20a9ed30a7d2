// d3d9_screen.cpp - plain Direct3D 9 (technology 3): the canvas as a texture on one quad,
// drawn one frame late so that the texture being filled is never the one being drawn;
// and the device code that the CRT technology (crt_screen.cpp) shares.
//
// The canvas bytes go into X8R8G8B8 textures as they are (canvas byte 0, red, lands in the
// blue channel); swap_shader exchanges red and blue when drawing.
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "d3d9_device.h"
#include "launcher_shaders.h"
#include "screen_win32.h"

/*
================================================================================
  Shared device code
================================================================================
*/

typedef IDirect3D9*(WINAPI* d3d9_create_function_t)(UINT version);

// Each step is kept in app, so a repeated call returns at once, and a call after a failure
// continues with the library already loaded.
int d3d9_load(app_t* app) {
  if (app->d3d) {
    return 1;
  }
  if (!app->d3d9_library) {
    app->d3d9_library = LoadLibraryA("d3d9.dll");
    if (!app->d3d9_library) {
      app_message(app, "Failed to load d3d9.dll.");
      return 0;
    }
  }
  // The entry point is looked up by name at run time, so a machine without the library gets a
  // message instead of a program that does not start.
  d3d9_create_function_t create = reinterpret_cast<d3d9_create_function_t>(reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(app->d3d9_library), "Direct3DCreate9")));
  if (!create) {
    app_message(app, "Failed to find function entry point in d3d9.dll.");
    return 0;
  }
  // Direct3DCreate9 checks this against the version the headers were built for and returns null on
  // a mismatch.
  app->d3d = create(D3D_SDK_VERSION);
  if (!app->d3d) {
    app_message(app, "Failed to create Direct3D object.");
    return 0;
  }
  return 1;
}

// Needs app->d3d from d3d9_load and the client size already stored. On either kind of failure
// app->d3d_device is left as it was, so callers set it to null beforehand. The window's style is
// not restored here; the callers' stop functions do that.
int d3d9_create_device(app_t* app) {
  HWND window = static_cast<HWND>(app->window);
  if (app->fullscreen) {
    SetWindowLongA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    // Only the place in the window order changes; with SWP_NOMOVE and SWP_NOSIZE the four zeros
    // are ignored.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSENDCHANGING | SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE |
                     SWP_NOSIZE);
  }
  D3DPRESENT_PARAMETERS parameters;
  memset(&parameters, 0, sizeof(parameters));
  // A client size of 0 is raised to 1, since Direct3D 9 reads 0 in a windowed device as a request
  // to use the window's own size.
  parameters.BackBufferWidth = UINT(app->client_width < 1 ? 1 : app->client_width);
  parameters.BackBufferHeight = UINT(app->client_height < 1 ? 1 : app->client_height);
  // D3DFMT_UNKNOWN means the desktop's current format and is allowed only in a window; full screen
  // has to name a format.
  parameters.BackBufferFormat = app->fullscreen ? D3DFMT_X8R8G8B8 : D3DFMT_UNKNOWN;
  parameters.BackBufferCount = app->fullscreen ? 2 : 1;
  // After Present with D3DSWAPEFFECT_DISCARD the back buffer's content is undefined, so each frame
  // has to start with a Clear.
  parameters.SwapEffect = app->fullscreen ? D3DSWAPEFFECT_FLIP : D3DSWAPEFFECT_DISCARD;
  parameters.hDeviceWindow = window;
  parameters.Windowed = app->fullscreen ? FALSE : TRUE;
  parameters.EnableAutoDepthStencil = FALSE;
  // Present waits for the vertical retrace, so it also limits the frame rate to that of the
  // display.
  parameters.PresentationInterval = D3DPRESENT_INTERVAL_ONE;

  IDirect3D9* d3d = static_cast<IDirect3D9*>(app->d3d);
  IDirect3DDevice9* device = nullptr;
  // Software vertex processing costs little here: the quads are four vertices each and already in
  // screen coordinates.
  HRESULT hr = d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &parameters, &device);
  // Told apart from other failures and without a message, so that the start functions can stop
  // quietly and report success.
  if (hr == D3DERR_DEVICELOST || hr == D3DERR_DEVICENOTRESET) {
    return D3D9_DEVICE_LOST;
  }
  if (FAILED(hr) || !device) {
    app_message(app, "Failed to create Direct3D Device.");
    return D3D9_DEVICE_FAILED;
  }
  app->d3d_device = device;
  return D3D9_DEVICE_CREATED;
}

// The mip filter is off because the textures have a single level. Clamping keeps a filter at the
// edge of a texture from mixing in texels of the opposite edge.
void d3d9_sampler_states(IDirect3DDevice9* device, int stages, int linear) {
  DWORD filter = linear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  for (int stage = 0; stage < stages; stage++) {
    device->SetSamplerState(DWORD(stage), D3DSAMP_MINFILTER, filter);
    device->SetSamplerState(DWORD(stage), D3DSAMP_MAGFILTER, filter);
    device->SetSamplerState(DWORD(stage), D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    device->SetSamplerState(DWORD(stage), D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetSamplerState(DWORD(stage), D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  }
}

// Does nothing in a window, so the stop functions call it in either mode. It undoes the style and
// the topmost place that d3d9_create_device set.
void d3d9_leave_fullscreen(app_t* app) {
  if (!app->fullscreen) {
    return;
  }
  HWND window = static_cast<HWND>(app->window);
  SetWindowLongA(window, GWL_STYLE, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The slots are void pointers, so the cast relies on each holding a COM interface pointer, which
// can be used as IUnknown. Clearing the slot makes a second release do nothing.
void d3d9_release(void** slot) {
  if (*slot) {
    static_cast<IUnknown*>(*slot)->Release();
    *slot = nullptr;
  }
}

// Like the texture helpers, it writes *slot only on success, so a slot that was null stays null
// and the stop functions skip it.
int d3d9_create_shader(app_t* app, const uint32_t* code, void** slot, const char* message) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  IDirect3DPixelShader9* shader = nullptr;
  if (FAILED(device->CreatePixelShader(reinterpret_cast<const DWORD*>(code), &shader)) || !shader) {
    app_message(app, message);
    return 0;
  }
  *slot = shader;
  return 1;
}

// The corners are in triangle strip order, top left, top right, bottom left, bottom right, so two
// triangles make the rectangle.
void d3d9_canvas_quad(d3d9_canvas_vertex_t quad[4], float x, float y, float width, float height,
                      float u_max, float v_max) {
  // Direct3D 9 has pixel centres on whole coordinates; the shift lines texels up with pixels. It
  // moves both edges, so the size stays width x height.
  const float left = x - 0.5f;
  const float top = y - 0.5f;
  const float corners[4][4] = {{left, top, 0.0f, 0.0f},
                               {left + width, top, u_max, 0.0f},
                               {left, top + height, 0.0f, v_max},
                               {left + width, top + height, u_max, v_max}};
  for (int i = 0; i < 4; i++) {
    quad[i].x = corners[i][0];
    quad[i].y = corners[i][1];
    quad[i].z = 0.0f;
    // The same value at all four corners, so texture coordinates are interpolated linearly,
    // without perspective.
    quad[i].rhw = 0.5f;
    quad[i].diffuse = 0x00FFFFFF;
    quad[i].u = corners[i][2];
    quad[i].v = corners[i][3];
  }
}

// For a client of 1280 x 720, fractional scaling takes the smaller of 720 / 200 = 3.6 and 1280 /
// 356 = 3.596, so the width fills the client. Integer scaling takes 3, which gives a quad of 1068
// x 600 at x = 106, y = 60.
void d3d9_canvas_placement(const app_t* app, float* x, float* y, float* width, float* height) {
  float f;
  if (app->fractional_scale) {
    float fy = float(app->client_height) / float(APP_CANVAS_HEIGHT);
    float fx = float(app->client_width) / float(APP_CANVAS_WIDTH);
    f = fy < fx ? fy : fx;
  } else {
    // Integer division drops the remainder, so each canvas pixel becomes a block of equal size and
    // the rest of the client is border.
    int32_t sx = app->client_width / APP_CANVAS_WIDTH;
    int32_t sy = app->client_height / APP_CANVAS_HEIGHT;
    f = float(sx < sy ? sx : sy);
  }
  *width = float(APP_CANVAS_WIDTH) * f;
  *height = float(APP_CANVAS_HEIGHT) * f;
  *x = (float(app->client_width) - *width) * 0.5f;
  *y = (float(app->client_height) - *height) * 0.5f;
}

// Drops what the stop functions keep between starts. The device must be gone by now. app->d3d is
// released before the library is unloaded, because the code of its Release lives in that library.
void d3d9_shutdown(app_t* app) {
  d3d9_release(&app->d3d);
  // Allocated by crt_build_frame_picture; null when the CRT technology never ran, which free
  // accepts.
  free(app->frame_picture);
  app->frame_picture = nullptr;
  if (app->d3d9_library) {
    FreeLibrary(static_cast<HMODULE>(app->d3d9_library));
    app->d3d9_library = nullptr;
  }
}

/*
================================================================================
  Technology 3
================================================================================
*/

enum { D3D9_TEXTURE_WIDTH = 512, D3D9_TEXTURE_HEIGHT = 256 };
// Slots of app->d3d9_textures: the 16-bit pair (created and swapped, never drawn), then the
// 32-bit pair; the first of each pair is filled this frame.
enum { D3D9_16_CURRENT = 0, D3D9_16_PREVIOUS = 1, D3D9_32_CURRENT = 2, D3D9_32_PREVIOUS = 3 };

static void d3d9_release_textures(app_t* app) {
  for (int i = 0; i < 4; i++) {
    d3d9_release(&app->d3d9_textures[i]);
  }
}

// Textures and shader go before their device, and the device before the window gets its normal
// style back. Null slots are skipped, so d3d9_start also calls this when it has failed halfway.
void d3d9_stop(app_t* app) {
  d3d9_release_textures(app);
  d3d9_release(&app->swap_shader);
  d3d9_release(&app->d3d_device);
  d3d9_leave_fullscreen(app);
}

// Creates the device and the shader, but no textures: d3d9_present makes those in its first frame,
// when it finds the slots empty.
int d3d9_start(app_t* app) {
  if (!d3d9_load(app)) {
    return 0;
  }
  // Pointers from an earlier run are dropped without a Release, so d3d9_stop must have run before
  // a new start. From here on, a failure path releases only what this call made.
  for (int i = 0; i < 4; i++) {
    app->d3d9_textures[i] = nullptr;
  }
  app->swap_shader = nullptr;
  app->d3d_device = nullptr;
  app->dynamic_textures = 0;
  // Both flags start at 0 so that d3d9_present skips drawing until its texture pair has been
  // filled.
  app->first_frame_done = 0;
  app->second_frame_done = 0;
  screen_client_size(app, &app->client_width, &app->client_height);

  int created = d3d9_create_device(app);
  // Success without a device: everything is stopped and 1 is returned, with no message.
  if (created == D3D9_DEVICE_LOST) {
    d3d9_stop(app);
    screen_stop(app);
    return 1;
  }
  if (created == D3D9_DEVICE_FAILED) {
    d3d9_stop(app);
    return 0;
  }
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  D3DCAPS9 caps;
  // If the query fails or the driver lacks dynamic textures, the flag stays 0 and
  // d3d9_create_texture uses the managed pool instead.
  if (SUCCEEDED(device->GetDeviceCaps(&caps)) && (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES)) {
    app->dynamic_textures = 1;
  }
  d3d9_sampler_states(device, 1, app->fractional_scale);
  if (!d3d9_create_shader(app, swap_shader_code, &app->swap_shader,
                          "Failed to create rgb swap_shader.")) {
    d3d9_stop(app);
    return 0;
  }
  if (FAILED(device->Present(nullptr, nullptr, nullptr, nullptr))) {
    app_message(app, "Present failed.");
    d3d9_stop(app);
    return 0;
  }
  return 1;
}

static int d3d9_create_texture(app_t* app, int slot, D3DFORMAT format, const char* message) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  IDirect3DTexture9* texture = nullptr;
  // Usage and pool go together: dynamic textures are not allowed in the managed pool, and a
  // default pool texture that is not dynamic cannot be locked.
  DWORD usage = app->dynamic_textures ? D3DUSAGE_DYNAMIC : 0;
  D3DPOOL pool = app->dynamic_textures ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
  if (FAILED(device->CreateTexture(D3D9_TEXTURE_WIDTH, D3D9_TEXTURE_HEIGHT, 1, usage, format, pool,
                                   &texture, nullptr)) ||
      !texture) {
    app_message(app, message);
    return 0;
  }
  app->d3d9_textures[slot] = texture;
  return 1;
}

// Also tells whether the textures exist: in the first frame the slots are null, so this returns 0
// and d3d9_present makes them. Textures of 512 x 256 hold the 356 x 200 canvas, so later frames
// pass.
static int d3d9_textures_fit(app_t* app) {
  for (int i = 0; i < 4; i++) {
    IDirect3DTexture9* texture = static_cast<IDirect3DTexture9*>(app->d3d9_textures[i]);
    D3DSURFACE_DESC desc;
    if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) || desc.Width < APP_CANVAS_WIDTH ||
        desc.Height < APP_CANVAS_HEIGHT) {
      return 0;
    }
  }
  return 1;
}

// Makes all four textures anew, first releasing what the slots hold. After a failure the ones
// already made stay in their slots for the next call or d3d9_stop to release.
static int d3d9_make_textures(app_t* app) {
  d3d9_release_textures(app);
  for (int i = 0; i < 2; i++) {
    if (app->dynamic_textures) {
      if (!d3d9_create_texture(app, D3D9_32_CURRENT + i, D3DFMT_X8R8G8B8,
                               "Couldn't create backbuffer2 (32-bit).") ||
          !d3d9_create_texture(app, D3D9_16_CURRENT + i, D3DFMT_R5G6B5,
                               "Couldn't create backbuffer2 (16-bit).")) {
        return 0;
      }
    } else {
      if (!d3d9_create_texture(app, D3D9_16_CURRENT + i, D3DFMT_R5G6B5,
                               "Couldn't create backbuffer1 (16-bit).") ||
          !d3d9_create_texture(app, D3D9_32_CURRENT + i, D3DFMT_X8R8G8B8,
                               "Couldn't create backbuffer1 (32-bit).")) {
        return 0;
      }
    }
  }
  return 1;
}

// Copies the canvas into the current 32-bit texture with one extra column and row that
// repeat the last ones, so that filtering at the picture's edge sees no garbage.
static int d3d9_fill_texture(app_t* app, const uint32_t* canvas) {
  IDirect3DTexture9* texture = static_cast<IDirect3DTexture9*>(app->d3d9_textures[D3D9_32_CURRENT]);
  D3DLOCKED_RECT locked;
  RECT area = {0, 0, APP_CANVAS_WIDTH + 1, APP_CANVAS_HEIGHT + 1};
  // D3DLOCK_DISCARD gives up the old content, so the driver need not wait for a draw that still
  // uses it; everything that will be sampled must then be written again. The managed texture locks
  // just the 357 x 201 texels that are filled.
  HRESULT hr = app->dynamic_textures ? texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD)
                                     : texture->LockRect(0, &locked, &area, 0);
  if (FAILED(hr) || !locked.pBits) {
    app_message(app, "Failed to lock backbuffer.");
    return 0;
  }
  uint8_t* bits = static_cast<uint8_t*>(locked.pBits);
  // Runs to 200 inclusive, 201 rows in all: row 200 takes canvas row 199 again, because the canvas
  // has no row 200 to read.
  for (int32_t y = 0; y <= APP_CANVAS_HEIGHT; y++) {
    int32_t source_row = y < APP_CANVAS_HEIGHT ? y : APP_CANVAS_HEIGHT - 1;
    const uint32_t* source = canvas + size_t(source_row) * APP_CANVAS_WIDTH;
    uint32_t* row = reinterpret_cast<uint32_t*>(bits + size_t(y) * size_t(locked.Pitch));
    memcpy(row, source, APP_CANVAS_WIDTH * sizeof(uint32_t));
    // Texel 356 repeats texel 355, the last of the canvas row.
    row[APP_CANVAS_WIDTH] = source[APP_CANVAS_WIDTH - 1];
  }
  // Drawn after the copy, which would otherwise overwrite it, and before the unlock, while bits is
  // still valid.
  fps_overlay(app, 1, bits, APP_CANVAS_WIDTH, APP_CANVAS_HEIGHT, locked.Pitch, 1);
  if (FAILED(texture->UnlockRect(0))) {
    app_message(app, "Failed to unlock backbuffer.");
    return 0;
  }
  return 1;
}

// Draws the texture filled in the frame before, between the BeginScene and EndScene of
// d3d9_present.
static int d3d9_draw_previous(app_t* app) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  float x, y, width, height;
  d3d9_canvas_placement(app, &x, &y, &width, &height);
  d3d9_canvas_vertex_t quad[4];
  // The coordinates end at 356 / 512 = 0.695 and 200 / 256 = 0.781, the canvas's edge within the
  // texture. A linear filter there reaches half a texel further, into the repeated column and row.
  d3d9_canvas_quad(quad, x, y, width, height, float(APP_CANVAS_WIDTH) / D3D9_TEXTURE_WIDTH,
                   float(APP_CANVAS_HEIGHT) / D3D9_TEXTURE_HEIGHT);
  IDirect3DTexture9* texture =
      static_cast<IDirect3DTexture9*>(app->d3d9_textures[D3D9_32_PREVIOUS]);
  if (FAILED(device->SetTexture(0, texture))) {
    app_message(app, "SetTexture failed.");
    return 0;
  }
  if (FAILED(device->SetFVF(D3D9_CANVAS_FVF))) {
    app_message(app, "SetFVF failed.");
    return 0;
  }
  if (FAILED(device->SetPixelShader(static_cast<IDirect3DPixelShader9*>(app->swap_shader)))) {
    app_message(app, "SetPixelShader failed.");
    return 0;
  }
  if (FAILED(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(quad[0])))) {
    app_message(app, "DrawPrimitiveUP.");
    return 0;
  }
  if (FAILED(device->SetPixelShader(nullptr))) {
    app_message(app, "SetPixelShader reset failed.");
    return 0;
  }
  return 1;
}

// Fills the current textures, draws the previous ones, swaps the pairs and presents. A device that
// is missing or lost leads to screen_stop and a return of 1; other failures show a message and
// return 0.
int d3d9_present(app_t* app, const uint32_t* canvas) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  // The null test has to come first: d3d9_start can return 1 with no device.
  if (!device || FAILED(device->TestCooperativeLevel())) {
    screen_stop(app);
    return 1;
  }
  // In the first two frames nothing is drawn over this, so they show black; later it is the border
  // around the quad.
  if (FAILED(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0))) {
    app_message(app, "Clear failed.");
    return 0;
  }
  if (FAILED(device->BeginScene())) {
    app_message(app, "BeginScene failed.");
    return 0;
  }
  if (!d3d9_textures_fit(app) && !d3d9_make_textures(app)) {
    return 0;
  }
  if (!d3d9_fill_texture(app, canvas)) {
    return 0;
  }
  // Frame 1 sets the first flag, frame 2 the second, and frame 3 is the first to draw, showing the
  // canvas of frame 2. The canvas of frame 1 is never shown.
  if (app->first_frame_done && app->second_frame_done) {
    if (!d3d9_draw_previous(app)) {
      return 0;
    }
  } else if (app->first_frame_done) {
    app->second_frame_done = 1;
  } else {
    app->first_frame_done = 1;
  }
  if (FAILED(device->EndScene())) {
    app_message(app, "EndScene failed.");
    return 0;
  }
  // The texture just filled becomes the previous one, which the next frame draws. The swap comes
  // after the draw, which still needed the old order, and also happens in the two frames that draw
  // nothing.
  void* swap = app->d3d9_textures[D3D9_32_CURRENT];
  app->d3d9_textures[D3D9_32_CURRENT] = app->d3d9_textures[D3D9_32_PREVIOUS];
  app->d3d9_textures[D3D9_32_PREVIOUS] = swap;
  // The 16-bit pair is swapped in step, so both pairs keep the same meaning of current and
  // previous.
  swap = app->d3d9_textures[D3D9_16_CURRENT];
  app->d3d9_textures[D3D9_16_CURRENT] = app->d3d9_textures[D3D9_16_PREVIOUS];
  app->d3d9_textures[D3D9_16_PREVIOUS] = swap;
  HRESULT hr = device->Present(nullptr, nullptr, nullptr, nullptr);
  // The device can be lost after the test at the top, so this is checked again here and handled
  // the same way, not as an error.
  if (hr == D3DERR_DEVICELOST) {
    screen_stop(app);
    return 1;
  }
  if (FAILED(hr)) {
    app_message(app, "Present failed.");
    return 0;
  }
  return 1;
}
