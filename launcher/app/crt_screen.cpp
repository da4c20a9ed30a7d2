// crt_screen.cpp - Direct3D 9 with the CRT pipeline (technology 1, the default).
//
// display_mode 1 draws the canvas on one quad like technology 3 (without its frame of
// latency). display_mode 0 runs ten passes: the previous frame's accumulation is blurred and
// kept as phosphor persistence, blended with the new canvas, blurred into a wide glow, and
// composed by crt_shader into a curved, glowing screen under the bezel picture.
//
// The canvas fills the top-left 356 x 200 texels of textures of the client size raised to
// powers of two; every pass covers its whole target.
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "crt_frame.h"
#include "d3d9_device.h"
#include "launcher_bezel.h"
#include "launcher_shaders.h"
#include "screen_win32.h"

/*
================================================================================
  Vertices
================================================================================
*/

// D3DFVF_XYZRHW | D3DFVF_TEX2 (32 bytes): texture coordinate 0, and the blur's step.
typedef struct crt_blur_vertex_t {
  // Already in target pixels: XYZRHW vertices skip transformation, so the quad's size must match
  // the target it is drawn to.
  float x, y, z, rhw;
  float u, v;
  // Distance between the blur's samples in texture coordinates, not texels; crt_run_pass does the
  // conversion.
  float step_u, step_v;
} crt_blur_vertex_t;
enum { CRT_BLUR_FVF = D3DFVF_XYZRHW | D3DFVF_TEX2 };

// D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX4 (52 bytes): accumulation, blend, copy and
// CRT passes. The CRT pass reads: 0 screen position 0..1, 1 the canvas's extent in the
// textures, 2 the time, 3 the position in pixels.
typedef struct crt_vertex_t {
  float x, y, z, rhw;
  DWORD diffuse;
  // Four sets of two floats, matching the D3DFVF_TEX4 default of two components per set. The order
  // of the fields is fixed by the FVF code, so neither can change alone.
  float tex[4][2];
} crt_vertex_t;
enum { CRT_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX4 };

// Smallest power of two that is not below n: 1280 gives 2048, 1024 stays 1024, and zero or a
// negative n gives 1. The bound of 1 << 30 stops the shift before it could overflow int32_t.
static int32_t crt_power_of_two(int32_t n) {
  int32_t p = 1;
  while (p < n && p < (1 << 30)) {
    p <<= 1;
  }
  return p;
}

// Fills the corners in strip order, top left, top right, bottom left, bottom right, from the two
// bits of i. extent_u, extent_v and time are the same at all four corners, so the shader sees them
// as constants over the whole quad.
static void crt_full_quad(crt_vertex_t quad[4], float width, float height, float extent_u,
                          float extent_v, float time) {
  for (int i = 0; i < 4; i++) {
    float fx = float(i & 1);
    float fy = float(i >> 1);
    // Direct3D 9 puts pixel centres on whole coordinates, so the half pixel shift makes texel
    // centres fall on pixel centres. Without it a linear filter would smear a one-to-one copy.
    quad[i].x = fx * width - 0.5f;
    quad[i].y = fy * height - 0.5f;
    quad[i].z = 0.0f;
    quad[i].rhw = 0.5f;
    // White, so that the fixed function stage, which multiplies texture by diffuse, copies the
    // texture's colour unchanged in the pass without a shader.
    quad[i].diffuse = 0x00FFFFFF;
    quad[i].tex[0][0] = fx;
    quad[i].tex[0][1] = fy;
    quad[i].tex[1][0] = extent_u;
    quad[i].tex[1][1] = extent_v;
    quad[i].tex[2][0] = time;
    quad[i].tex[2][1] = 0.0f;
    quad[i].tex[3][0] = fx * width;
    quad[i].tex[3][1] = fy * height;
  }
}

// Same corners and half pixel shift as crt_full_quad, but the second coordinate set carries the
// blur step. One of step_u and step_v is 0 in each blur pass, so a pass blurs along one axis only.
static void crt_blur_quad(crt_blur_vertex_t quad[4], float width, float height, float step_u,
                          float step_v) {
  for (int i = 0; i < 4; i++) {
    float fx = float(i & 1);
    float fy = float(i >> 1);
    quad[i].x = fx * width - 0.5f;
    quad[i].y = fy * height - 0.5f;
    quad[i].z = 0.0f;
    quad[i].rhw = 0.5f;
    quad[i].u = fx;
    quad[i].v = fy;
    quad[i].step_u = step_u;
    quad[i].step_v = step_v;
  }
}

/*
================================================================================
  Start and stop
================================================================================
*/

static void crt_release(app_t* app) {
  d3d9_release(&app->canvas_texture16);
  d3d9_release(&app->canvas_texture);
  d3d9_release(&app->accum_a);
  d3d9_release(&app->accum_b);
  d3d9_release(&app->blur_a);
  d3d9_release(&app->blur_b);
  d3d9_release(&app->frame_texture);
  d3d9_release(&app->accumulation_shader);
  d3d9_release(&app->blend_shader);
  d3d9_release(&app->blur_shader);
  d3d9_release(&app->crt_shader);
  d3d9_release(&app->swap_shader);
  d3d9_release(&app->d3d_device);
}

// The device is released before the window gets its overlapped style back, so the window is not
// restyled while a full screen device still holds it.
void crt_stop(app_t* app) {
  crt_release(app);
  d3d9_leave_fullscreen(app);
}

// The bezel picture, decoded once per app_run.
static int crt_build_frame_picture(app_t* app) {
  // The picture outlives crt_stop, so a second crt_start reuses it and only uploads it to a new
  // texture.
  if (app->frame_picture) {
    return 1;
  }
  uint32_t* picture =
      static_cast<uint32_t*>(calloc(size_t(CRT_FRAME_SIZE) * CRT_FRAME_SIZE, sizeof(uint32_t)));
  if (!picture) {
    app_message(app, "Failed to allocate memory!");
    return 0;
  }
  crt_decode_frame(picture, bezel_grey_table, BEZEL_GREY_PAIRS, bezel_alpha_table,
                   BEZEL_ALPHA_PAIRS);
  // Ownership passes to app here; d3d9_shutdown frees it with free, which is why it comes from
  // calloc.
  app->frame_picture = picture;
  return 1;
}

// Uploads frame_picture, which crt_build_frame_picture must have made already, into a new texture
// of the current device.
static int crt_fill_frame_texture(app_t* app) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  IDirect3DTexture9* texture = nullptr;
  // A texture in the default pool can be locked only if it is dynamic, and D3DLOCK_DISCARD below
  // needs the same usage.
  if (FAILED(device->CreateTexture(CRT_FRAME_SIZE, CRT_FRAME_SIZE, 1, D3DUSAGE_DYNAMIC,
                                   D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr)) ||
      !texture) {
    app_message(app, "Failed to create frame texture.");
    return 0;
  }
  // Stored before the lock, so that when a later step fails, crt_stop in crt_start still finds the
  // texture and releases it.
  app->frame_texture = texture;
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD)) || !locked.pBits) {
    app_message(app, "Failed to lock frame texture.");
    return 0;
  }
  // Copied row by row because the driver chooses Pitch, which may be larger than the 4096 bytes of
  // one picture row.
  for (int32_t y = 0; y < CRT_FRAME_SIZE; y++) {
    memcpy(static_cast<uint8_t*>(locked.pBits) + size_t(y) * size_t(locked.Pitch),
           app->frame_picture + size_t(y) * CRT_FRAME_SIZE, CRT_FRAME_SIZE * sizeof(uint32_t));
  }
  if (FAILED(texture->UnlockRect(0))) {
    app_message(app, "Failed to unlock frame texture.");
    return 0;
  }
  return 1;
}

// Makes a one-level texture of texture_width x texture_height, so crt_start must set both first.
// *slot is written only on success and otherwise stays null. Render targets have to be in the
// default pool, and the dynamic canvas textures share it.
static int crt_create_texture(app_t* app, void** slot, DWORD usage, D3DFORMAT format,
                              const char* message) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(device->CreateTexture(UINT(app->texture_width), UINT(app->texture_height), 1, usage,
                                   format, D3DPOOL_DEFAULT, &texture, nullptr)) ||
      !texture) {
    app_message(app, message);
    return 0;
  }
  *slot = texture;
  return 1;
}

// Builds everything crt_present needs and returns 1, or undoes its work through crt_stop and
// returns 0. The helpers show their own messages, so the failure paths here add none except for
// Present.
int crt_start(app_t* app) {
  if (!d3d9_load(app) || !crt_build_frame_picture(app)) {
    return 0;
  }
  // Cleared before anything is created, so that crt_stop on a failure path touches only what this
  // call made. The old pointers are dropped without a Release, so an earlier device must have been
  // stopped before this.
  app->canvas_texture16 = nullptr;
  app->canvas_texture = nullptr;
  app->accum_a = nullptr;
  app->accum_b = nullptr;
  app->blur_a = nullptr;
  app->blur_b = nullptr;
  app->frame_texture = nullptr;
  app->accumulation_shader = nullptr;
  app->blend_shader = nullptr;
  app->blur_shader = nullptr;
  app->crt_shader = nullptr;
  app->swap_shader = nullptr;
  app->d3d_device = nullptr;
  app->crt_time = 0;
  app->crt_last = 0;
  screen_client_size(app, &app->client_width, &app->client_height);

  int created = d3d9_create_device(app);
  // A lost device is reported as success without a message, but after crt_stop and screen_stop, so
  // no device exists when this returns 1.
  if (created == D3D9_DEVICE_LOST) {
    crt_stop(app);
    screen_stop(app);
    return 1;
  }
  if (created == D3D9_DEVICE_FAILED) {
    crt_stop(app);
    return 0;
  }
  // Must come before the textures are created. A client of 1920 x 1080 gives textures of 2048 x
  // 2048, and the render passes work at that size, not at the client's.
  app->texture_width = crt_power_of_two(app->client_width);
  app->texture_height = crt_power_of_two(app->client_height);
  const DWORD dynamic = D3DUSAGE_DYNAMIC;
  const DWORD target = D3DUSAGE_RENDERTARGET;
  // The chain stops at the first failure, whose message has been shown by then; the slots after it
  // are still null and crt_stop passes over them. The frame texture has its own fixed size and
  // does not depend on texture_width.
  int ok =
      crt_fill_frame_texture(app) &&
      crt_create_texture(app, &app->canvas_texture16, dynamic, D3DFMT_R5G6B5,
                         "Failed to create backbuffer texture 16-bit.") &&
      crt_create_texture(app, &app->canvas_texture, dynamic, D3DFMT_X8R8G8B8,
                         "Failed to create backbuffer texture 32-bit.") &&
      crt_create_texture(app, &app->accum_a, target, D3DFMT_X8R8G8B8,
                         "Failed to create accumulation texture A.") &&
      crt_create_texture(app, &app->accum_b, target, D3DFMT_X8R8G8B8,
                         "Failed to create accumulation texture B.") &&
      crt_create_texture(app, &app->blur_a, target, D3DFMT_X8R8G8B8,
                         "Failed to create blur texture A.") &&
      crt_create_texture(app, &app->blur_b, target, D3DFMT_X8R8G8B8,
                         "Failed to create blur texture B.") &&
      d3d9_create_shader(app, accumulation_shader_code, &app->accumulation_shader,
                         "Failed to create accumulation shader.") &&
      d3d9_create_shader(app, blend_shader_code, &app->blend_shader,
                         "Failed to create blend shader.") &&
      d3d9_create_shader(app, blur_shader_code, &app->blur_shader,
                         "Failed to create blur shader.") &&
      d3d9_create_shader(app, crt_shader_code, &app->crt_shader, "Failed to create CRT shader.") &&
      d3d9_create_shader(app, swap_shader_code, &app->swap_shader,
                         "Failed to create rgb swap_shader.");
  if (!ok) {
    crt_stop(app);
    return 0;
  }
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  // Three stages because crt_compose binds three textures. The present functions set only stage 0
  // again, so stages 1 and 2 keep the filter chosen here until the device is gone.
  d3d9_sampler_states(device, 3, app->fractional_scale);
  // Starting point for the first time step; from the 0 set above, the first frame would add the
  // counter's whole value to crt_time.
  app->crt_last = app_counter();
  if (FAILED(device->Present(nullptr, nullptr, nullptr, nullptr))) {
    app_message(app, "Present failed.");
    crt_stop(app);
    return 0;
  }
  return 1;
}

/*
================================================================================
  Present
================================================================================
*/

static int crt_fill_canvas(app_t* app, const uint32_t* canvas) {
  IDirect3DTexture9* texture = static_cast<IDirect3DTexture9*>(app->canvas_texture);
  // A small client makes a texture smaller than the canvas: a width of 200 gives a 256 texel
  // texture, so 256 of the 356 columns are copied. Without the limit the lock and the copy would
  // run past the texture.
  int32_t columns = app->texture_width < APP_CANVAS_WIDTH ? app->texture_width : APP_CANVAS_WIDTH;
  int32_t rows = app->texture_height < APP_CANVAS_HEIGHT ? app->texture_height : APP_CANVAS_HEIGHT;
  RECT area = {0, 0, columns, rows};
  D3DLOCKED_RECT locked;
  if (FAILED(texture->LockRect(0, &locked, &area, 0)) || !locked.pBits) {
    app_message(app, "Failed to lock backbuffer.");
    return 0;
  }
  uint8_t* bits = static_cast<uint8_t*>(locked.pBits);
  for (int32_t y = 0; y < rows; y++) {
    // The source always advances by the full canvas width, even when fewer columns are copied;
    // stepping by columns would shear the picture.
    memcpy(bits + size_t(y) * size_t(locked.Pitch), canvas + size_t(y) * APP_CANVAS_WIDTH,
           size_t(columns) * sizeof(uint32_t));
  }
  // The overlay starts 16 pixels in and 26 down, and gets only the room that is left. The test
  // keeps its start inside the locked area and its size above zero.
  if (columns > 16 && rows > 26) {
    fps_overlay(app, 1, bits + 26 * size_t(locked.Pitch) + 16 * sizeof(uint32_t), columns - 16,
                rows - 26, locked.Pitch, 1);
  }
  if (FAILED(texture->UnlockRect(0))) {
    app_message(app, "Failed to unlock backbuffer.");
    return 0;
  }
  return 1;
}

// display_mode 1: the canvas on one quad, straight to the back buffer.
static int crt_present_plain(app_t* app) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  // Set every frame, because crt_present_passes switches stage 0 to linear and display_mode is
  // read anew at each present.
  d3d9_sampler_states(device, 1, app->fractional_scale);
  if (FAILED(device->BeginScene())) {
    app_message(app, "BeginScene failed.");
    return 0;
  }
  float x, y, width, height;
  d3d9_canvas_placement(app, &x, &y, &width, &height);
  d3d9_canvas_vertex_t quad[4];
  // Only the canvas's part of the texture is shown: with a 2048 x 1024 texture the coordinates end
  // at 356 / 2048 = 0.174 and 200 / 1024 = 0.195.
  d3d9_canvas_quad(quad, x, y, width, height, float(APP_CANVAS_WIDTH) / float(app->texture_width),
                   float(APP_CANVAS_HEIGHT) / float(app->texture_height));
  if (FAILED(device->SetTexture(0, static_cast<IDirect3DTexture9*>(app->canvas_texture)))) {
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
    app_message(app, "DrawPrimitiveUP failed.");
    return 0;
  }
  // Back to the fixed function pipeline, so that no shader stays set on the device between frames.
  if (FAILED(device->SetPixelShader(nullptr))) {
    app_message(app, "SetPixelShader reset failed.");
    return 0;
  }
  if (FAILED(device->EndScene())) {
    app_message(app, "EndScene failed.");
    return 0;
  }
  if (FAILED(device->Present(nullptr, nullptr, nullptr, nullptr))) {
    app_message(app, "Present failed.");
    return 0;
  }
  if (FAILED(device->SetTexture(0, nullptr))) {
    app_message(app, "Failed to reset texture.");
    return 0;
  }
  return 1;
}

// One render-to-texture pass of display_mode 0: target = shader(sources) over the whole
// target. A null shader copies source 0 (fixed function, white diffuse).
typedef struct crt_pass_t {
  // Must not be one of the sources too: Direct3D 9 does not define reading a texture while it is
  // being drawn to. The table in crt_present_passes keeps to this.
  void* target;
  void* shader;
  // Bound to stages 0 and 1 in order. The first null ends the list, so a single source has to be
  // in the first place.
  void* sources[2];
  int blur;              // 1: the blur vertex format, with the step below
  float step_u, step_v;  // in texels
} crt_pass_t;

// Draws one pass and returns 1 only if every step worked. The do-while runs once and serves as a
// block to break out of, so that all the failures after GetSurfaceLevel meet at the one surface
// Release. The target is left set; the caller puts the back buffer back.
static int crt_run_pass(app_t* app, const crt_pass_t* pass) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  IDirect3DSurface9* surface = nullptr;
  // GetSurfaceLevel adds a reference, which the Release at the end gives back. Losing one each
  // pass would keep the textures alive after crt_stop.
  if (FAILED(static_cast<IDirect3DTexture9*>(pass->target)->GetSurfaceLevel(0, &surface)) ||
      !surface) {
    app_message(app, "GetSurfaceLevel failed.");
    return 0;
  }
  int ok = 0;
  const float width = float(app->texture_width);
  const float height = float(app->texture_height);
  crt_vertex_t quad[4];
  crt_blur_vertex_t blur_quad[4];
  // Lives outside the loop because the unbinding at the end uses it as the number of textures
  // bound.
  int stage = 0;
  do {
    // Also resets the viewport to the whole target, so a quad of texture_width x texture_height
    // covers it even when the back buffer is smaller.
    if (FAILED(device->SetRenderTarget(0, surface))) {
      app_message(app, "SetRenderTarget failed.");
      break;
    }
    if (FAILED(device->BeginScene())) {
      app_message(app, "BeginScene failed.");
      break;
    }
    for (stage = 0; stage < 2 && pass->sources[stage]; stage++) {
      if (FAILED(device->SetTexture(DWORD(stage),
                                    static_cast<IDirect3DTexture9*>(pass->sources[stage])))) {
        app_message(app, "SetTexture failed.");
        break;
      }
    }
    // The break above leaves only the for loop, so a failed SetTexture is recognised here: the
    // loop stopped at a source that is not null. A normal end has stage 2 or a null source; with
    // one source, stage is 1 and sources[1] is null.
    if (stage < 2 && pass->sources[stage]) {
      break;
    }
    if (FAILED(device->SetPixelShader(static_cast<IDirect3DPixelShader9*>(pass->shader)))) {
      app_message(app, "SetPixelShader failed.");
      break;
    }
    if (FAILED(device->SetFVF(pass->blur ? DWORD(CRT_BLUR_FVF) : DWORD(CRT_FVF)))) {
      app_message(app, "SetFVF failed.");
      break;
    }
    HRESULT hr;
    if (pass->blur) {
      // Texels become texture coordinates: a step of 2.5 in a texture 2048 wide is 2.5 / 2048,
      // about 0.00122.
      crt_blur_quad(blur_quad, width, height, pass->step_u / width, pass->step_v / height);
      hr = device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, blur_quad, sizeof(blur_quad[0]));
    } else {
      // Extent and time are 0 because only the CRT pass, drawn by crt_compose, uses those sets.
      crt_full_quad(quad, width, height, 0.0f, 0.0f, 0.0f);
      hr = device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(quad[0]));
    }
    if (FAILED(hr)) {
      app_message(app, "DrawPrimitiveUP failed.");
      break;
    }
    if (FAILED(device->SetPixelShader(nullptr))) {
      app_message(app, "SetPixelShader reset failed.");
      break;
    }
    if (FAILED(device->EndScene())) {
      app_message(app, "EndScene failed.");
      break;
    }
    ok = 1;
    // The sources must be unbound because a later pass may draw into them: blur_b is read by the
    // second pass and is the target of the sixth. A failure here still turns the result to 0.
    for (int i = 0; i < stage; i++) {
      if (FAILED(device->SetTexture(DWORD(i), nullptr))) {
        app_message(app, "SetTexture reset failed.");
        ok = 0;
        break;
      }
    }
  } while (0);
  surface->Release();
  return ok;
}

// Pass 10: crt_shader into the device's own back buffer, then Present.
static int crt_compose(app_t* app, IDirect3DSurface9* back_buffer, float time) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  // The last pass left a texture as the target. The back buffer also stays set after this, which
  // the next frame's Clear and GetRenderTarget rely on.
  if (FAILED(device->SetRenderTarget(0, back_buffer))) {
    app_message(app, "SetRenderTarget reset failed.");
    return 0;
  }
  if (FAILED(device->BeginScene())) {
    app_message(app, "BeginScene failed.");
    return 0;
  }
  if (FAILED(device->SetTexture(0, static_cast<IDirect3DTexture9*>(app->accum_a)))) {
    app_message(app, "Failed to set backbuffer texture.");
    return 0;
  }
  if (FAILED(device->SetTexture(1, static_cast<IDirect3DTexture9*>(app->blur_a)))) {
    app_message(app, "Failed to set blur texture.");
    return 0;
  }
  if (FAILED(device->SetTexture(2, static_cast<IDirect3DTexture9*>(app->frame_texture)))) {
    app_message(app, "Failed to set frame texture.");
    return 0;
  }
  if (FAILED(device->SetPixelShader(static_cast<IDirect3DPixelShader9*>(app->crt_shader)))) {
    app_message(app, "Failed to set CRT shader .");
    return 0;
  }
  if (FAILED(device->SetFVF(CRT_FVF))) {
    app_message(app, "SetFVF failed.");
    return 0;
  }
  crt_vertex_t quad[4];
  // The quad has the client's size here, not the texture's, because the back buffer does. The
  // extents tell the shader which part of the textures the canvas fills.
  crt_full_quad(quad, float(app->client_width), float(app->client_height),
                float(APP_CANVAS_WIDTH) / float(app->texture_width),
                float(APP_CANVAS_HEIGHT) / float(app->texture_height), time);
  if (FAILED(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(quad[0])))) {
    app_message(app, "DrawPrimitiveUP failed.");
    return 0;
  }
  if (FAILED(device->SetPixelShader(nullptr))) {
    app_message(app, "Failed to reset shader.");
    return 0;
  }
  if (FAILED(device->EndScene())) {
    app_message(app, "EndScene failed.");
    return 0;
  }
  if (FAILED(device->Present(nullptr, nullptr, nullptr, nullptr))) {
    app_message(app, "Present failed.");
    return 0;
  }
  // accum_a and blur_a are render targets again in the next frame, so they may not stay bound.
  for (DWORD i = 0; i < 3; i++) {
    if (FAILED(device->SetTexture(i, nullptr))) {
      app_message(app, "SetTexture reset failed.");
      return 0;
    }
  }
  return 1;
}

// display_mode 0: the ten passes.
static int crt_present_passes(app_t* app, float time) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  // Linear whatever fractional_scale says, because steps such as 0.3 texel land between texels and
  // a point filter would round them away.
  d3d9_sampler_states(device, 1, 1);
  IDirect3DSurface9* back_buffer = nullptr;
  // Fetched before the first pass replaces the target. The call adds a reference, released at the
  // end on both the good and the failed path.
  if (FAILED(device->GetRenderTarget(0, &back_buffer)) || !back_buffer) {
    app_message(app, "GetRenderTarget failed.");
    return 0;
  }
  // Steps in texels: one texel for the persistence, a fraction for the slight softening of
  // the picture itself, two and a half for the wide glow.
  const crt_pass_t passes[9] = {
      {app->blur_b, app->blur_shader, {app->accum_b, nullptr}, 1, 1.0f, 0.0f},
      {app->blur_a, app->blur_shader, {app->blur_b, nullptr}, 1, 0.0f, 1.0f},
      {app->accum_a, app->accumulation_shader, {app->canvas_texture, app->blur_a}, 0, 0, 0},
      {app->accum_b, nullptr, {app->accum_a, nullptr}, 0, 0, 0},
      {app->accum_a, app->blend_shader, {app->canvas_texture, app->accum_b}, 0, 0, 0},
      {app->blur_b, app->blur_shader, {app->accum_a, nullptr}, 1, 0.3f, 0.0f},
      {app->accum_a, app->blur_shader, {app->blur_b, nullptr}, 1, 0.0f, 0.3f},
      {app->blur_b, app->blur_shader, {app->accum_a, nullptr}, 1, 2.5f, 0.0f},
      {app->blur_a, app->blur_shader, {app->blur_b, nullptr}, 1, 0.0f, 2.5f},
  };
  int ok = 1;
  for (int i = 0; i < 9 && ok; i++) {
    ok = crt_run_pass(app, &passes[i]);
  }
  if (ok) {
    ok = crt_compose(app, back_buffer, time);
  } else if (FAILED(device->SetRenderTarget(0, back_buffer))) {
    app_message(app, "SetRenderTarget reset failed.");
  }
  back_buffer->Release();
  return ok;
}

// Advances the clock, clears the back buffer, uploads the canvas and hands over to the mode's own
// function, which ends with Present.
int crt_present(app_t* app, const uint32_t* canvas) {
  IDirect3DDevice9* device = static_cast<IDirect3DDevice9*>(app->d3d_device);
  if (!device) {
    return 0;
  }
  int64_t now = app_counter();
  // Time is summed in whole counter ticks and turned into a float only for the shader, so rounding
  // does not build up. It also advances in display_mode 1, which does not use it.
  app->crt_time += now - app->crt_last;
  app->crt_last = now;
  int64_t frequency = app_counter_frequency();
  // The shader's time runs at one and a half times real time: 2 seconds of ticks give 3.0.
  float time = frequency > 0 ? float(double(app->crt_time) / double(frequency) * 1.5) : 0.0f;

  // Gives black around the quad in display_mode 1, which need not cover the client.
  if (FAILED(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0))) {
    app_message(app, "Clear failed.");
    return 0;
  }
  if (!crt_fill_canvas(app, canvas)) {
    return 0;
  }
  if (app->display_mode == 1) {
    return crt_present_plain(app);
  }
  return crt_present_passes(app, time);
}
