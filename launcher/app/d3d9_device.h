// d3d9_device.h - what the two Direct3D 9 technologies share: the library and the
// IDirect3D9 object kept for the whole app_run, the device, sampler states, the window
// steps, and drawing a quad with DrawPrimitiveUP. Windows build only.
#ifndef LAUNCHER_APP_D3D9_DEVICE_H
#define LAUNCHER_APP_D3D9_DEVICE_H

#include <d3d9.h>

#include "app.h"

// Loads "d3d9.dll" and creates app->d3d once per app_run. 0 with a message on failure.
int d3d9_load(app_t* app);

enum { D3D9_DEVICE_FAILED = 0, D3D9_DEVICE_CREATED = 1, D3D9_DEVICE_LOST = 2 };
// Creates app->d3d_device for a back buffer of app->client_width x client_height, taking the
// window to popup style and topmost first in full screen. D3D9_DEVICE_LOST when the device
// is lost or not reset (no message; the caller stops and reports success), FAILED with
// "Failed to create Direct3D Device.".
int d3d9_create_device(app_t* app);

// Stages 0..stages-1: linear (or point) min and mag filter, no mip filter, clamp in U and V.
void d3d9_sampler_states(IDirect3DDevice9* device, int stages, int linear);

// In full screen: overlapped style again and no longer topmost (without moving or sizing).
void d3d9_leave_fullscreen(app_t* app);

// Releases the COM object held in *slot (if any) and clears the slot.
void d3d9_release(void** slot);

// Creates a pixel shader from its tokens into *slot; 0 with `message` on failure.
int d3d9_create_shader(app_t* app, const uint32_t* code, void** slot, const char* message);

// One vertex of the canvas quad (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28 bytes).
typedef struct d3d9_canvas_vertex_t {
  float x, y, z, rhw;
  DWORD diffuse;
  float u, v;
} d3d9_canvas_vertex_t;
enum { D3D9_CANVAS_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1 };

// Fills the four triangle-strip vertices of a quad from (x, y) of size width x height
// (positions offset by -0.5 pixel) with texture coordinates 0..u_max, 0..v_max.
void d3d9_canvas_quad(d3d9_canvas_vertex_t quad[4], float x, float y, float width, float height,
                      float u_max, float v_max);

// The size of the canvas quad in a client of client_width x client_height: the canvas
// scaled by min(height / 200, width / 356) as a float with fractional_scale, else by the
// integer min(width / 356, height / 200), centred.
void d3d9_canvas_placement(const app_t* app, float* x, float* y, float* width, float* height);

#endif  // LAUNCHER_APP_D3D9_DEVICE_H
