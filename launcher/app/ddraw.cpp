// ddraw.cpp - screen technology 5: the canvas converted into an off-screen surface of the
// client's size in the display's pixel format, then blitted to the primary surface through
// a clipper bound to the window. "ddraw.dll" is loaded by name and the DirectDraw object is
// created once per app_run.

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on
#include "app_pure.h"
#include "screen_win32.h"

// A lost surface is restored and the operation tried again at most this many times.
static const int ddraw_lost_retries = 8;

// static_cast checks nothing at run time, so the type named here must match what was stored. The
// field is filled from the QueryInterface for IID_IDirectDraw4 in ddraw_create_object.
static IDirectDraw4* ddraw_object(app_t* app) {
  return static_cast<IDirectDraw4*>(app->ddraw);
}
static IDirectDrawSurface4* ddraw_primary(app_t* app) {
  return static_cast<IDirectDrawSurface4*>(app->ddraw_primary);
}
static IDirectDrawSurface4* ddraw_back(app_t* app) {
  return static_cast<IDirectDrawSurface4*>(app->ddraw_back);
}

// Releases the per-start objects.
static void ddraw_release_surfaces(app_t* app) {
  // Each pointer is cleared after its Release, so a second call finds nothing left to do. The
  // clipper may go first because SetClipper gave the primary surface a reference of its own.
  if (app->ddraw_clipper) {
    static_cast<IDirectDrawClipper*>(app->ddraw_clipper)->Release();
    app->ddraw_clipper = nullptr;
  }
  if (app->ddraw_back) {
    ddraw_back(app)->Release();
    app->ddraw_back = nullptr;
  }
  if (app->ddraw_primary) {
    ddraw_primary(app)->Release();
    app->ddraw_primary = nullptr;
  }
}

// Lets ddraw_start end in one statement from whatever point it has reached: the surfaces made so
// far are dropped, while the DirectDraw object stays for the next start.
static int ddraw_fail(app_t* app, const char* message) {
  app_message(app, message);
  ddraw_release_surfaces(app);
  return 0;
}

// ddraw_start sets ddraw_async when the driver reports DDCAPS_BLTQUEUE; otherwise the 0 leaves the
// caller's blit flags as they are.
static DWORD ddraw_async_flag(app_t* app) {
  return app->ddraw_async ? DDBLT_ASYNC : 0;
}

// Colour-fills box of surface with black. A lost surface is restored (after a pause when
// pause is set) and the fill tried again, a bounded number of times.
static int ddraw_fill(app_t* app, IDirectDrawSurface4* surface, const screen_box_t& box, int pause,
                      const char* restore_message, const char* fill_message) {
  // An empty or inverted box counts as success, because the callers hand over margins without
  // first checking that they have any width or height.
  if (box.right <= box.left || box.bottom <= box.top) {
    return 1;
  }
  RECT rect = {box.left, box.top, box.right, box.bottom};
  DDBLTFX fx;
  memset(&fx, 0, sizeof(fx));
  fx.dwSize = sizeof(fx);
  fx.dwFillColor = 0;
  DWORD flags = DDBLT_COLORFILL | DDBLT_DDFX | DDBLT_WAIT | ddraw_async_flag(app);
  // The limit is tested after the blit and before the restore, so with ddraw_lost_retries at 8
  // there are at most 9 Blt calls with 8 restores between them.
  for (int attempt = 0;; attempt++) {
    HRESULT result = surface->Blt(&rect, nullptr, nullptr, flags, &fx);
    if (result == DD_OK) {
      return 1;
    }
    if (result != DDERR_SURFACELOST || attempt == ddraw_lost_retries) {
      app_message(app, fill_message);
      return 0;
    }
    // The first fill in ddraw_start passes 0 and retries at once; the fills in ddraw_present pass
    // 1 and give the display 16 ms to settle.
    if (pause) {
      Sleep(16);
    }
    if (surface->Restore() != DD_OK) {
      app_message(app, restore_message);
      return 0;
    }
  }
}

static int ddraw_create_object(app_t* app) {
  // The object outlives ddraw_stop, so a later start returns here and goes straight on to its
  // surfaces.
  if (app->ddraw) {
    return 1;
  }
  // The handle is kept even when a later step fails, so another try does not load the library
  // twice. ddraw_shutdown gives it back.
  if (app->ddraw_library == nullptr) {
    app->ddraw_library = LoadLibraryA("ddraw.dll");
    if (app->ddraw_library == nullptr) {
      app_message(app, "Failed to load ddraw.dll.");
      return 0;
    }
  }
  typedef HRESULT(WINAPI * create_t)(GUID*, LPDIRECTDRAW*, IUnknown*);
  // The typedef has to repeat the exact signature including WINAPI, since the cast hides any
  // mismatch in arguments or calling convention from the compiler.
  create_t create = reinterpret_cast<create_t>(reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(app->ddraw_library), "DirectDrawCreate")));
  if (create == nullptr) {
    app_message(app, "Failed to find function entry point in ddraw.dll.");
    return 0;
  }
  IDirectDraw* first = nullptr;
  if (FAILED(create(nullptr, &first, nullptr)) || first == nullptr) {
    app_message(app, "Failed to create DirectDraw object.");
    return 0;
  }
  void* fourth = nullptr;
  HRESULT result = first->QueryInterface(IID_IDirectDraw4, &fourth);
  // A successful QueryInterface has added its own reference, so the first interface can be dropped
  // whether or not the query worked.
  first->Release();
  if (FAILED(result) || fourth == nullptr) {
    app_message(app, "Failed to get DirectDraw2 object through QueryInterface.");
    return 0;
  }
  app->ddraw = fourth;
  return 1;
}

int ddraw_start(app_t* app) {
  if (!ddraw_create_object(app)) {
    return 0;
  }
  // These pointers are overwritten without a Release, so the surfaces of an earlier start must
  // already have been released. Once they are null, ddraw_fail releases exactly what this start
  // has created.
  app->ddraw_primary = nullptr;
  app->ddraw_back = nullptr;
  app->ddraw_clipper = nullptr;
  app->ddraw_async = 0;
  app->ddraw_16bit = 0;
  screen_client_size(app, &app->ddraw_width, &app->ddraw_height);
  screen_enter_fullscreen(app);

  IDirectDraw4* dd = ddraw_object(app);
  HWND window = static_cast<HWND>(app->window);
  // DDSCL_NORMAL makes the program an ordinary window without exclusive access to the display,
  // which is why the current display mode is read below and not chosen.
  if (FAILED(dd->SetCooperativeLevel(window, DDSCL_NORMAL))) {
    return ddraw_fail(app, "Failed to set cooperative level.");
  }

  DDSURFACEDESC2 mode;
  memset(&mode, 0, sizeof(mode));
  mode.dwSize = sizeof(mode);
  if (FAILED(dd->GetDisplayMode(&mode))) {
    return ddraw_fail(app, "Failed to get display mode.");
  }
  const DDPIXELFORMAT& format = mode.ddpfPixelFormat;
  // The frame is written by one routine for each depth, so the bit count alone is not enough: the
  // masks must match too. 32 bits means red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7;
  // 16 bits means 5, 6 and 5 bits, with red on top.
  if ((format.dwFlags & DDPF_RGB) && format.dwRGBBitCount == 32) {
    if (format.dwRBitMask != 0xFF0000 || format.dwGBitMask != 0xFF00 || format.dwBBitMask != 0xFF) {
      return ddraw_fail(app, "Pixel format is 32 bit, but the bit masks are invalid.");
    }
  } else if ((format.dwFlags & DDPF_RGB) && format.dwRGBBitCount == 16) {
    if (format.dwRBitMask != 0xF800 || format.dwGBitMask != 0x7E0 || format.dwBBitMask != 0x1F) {
      return ddraw_fail(app, "Pixel format is 16 bit, but the bit masks are invalid.");
    }
    app->ddraw_16bit = 1;
  } else {
    return ddraw_fail(app, "Pixel format is not 16 or 32 bit.");
  }

  DDCAPS caps;
  memset(&caps, 0, sizeof(caps));
  caps.dwSize = sizeof(caps);
  // A failing GetCaps is no error: ddraw_async stays 0 and the blits are issued without the
  // asynchronous flag.
  if (SUCCEEDED(dd->GetCaps(&caps, nullptr)) && (caps.dwCaps & DDCAPS_BLTQUEUE)) {
    app->ddraw_async = 1;
  }

  DDSURFACEDESC2 desc;
  memset(&desc, 0, sizeof(desc));
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface4* primary = nullptr;
  if (FAILED(dd->CreateSurface(&desc, &primary, nullptr)) || primary == nullptr) {
    return ddraw_fail(app, "Failed to create direct draw front buffer.");
  }
  // Stored as soon as it exists, so that a ddraw_fail in any later step releases it. The clipper
  // and the back surface are handled the same way.
  app->ddraw_primary = primary;

  IDirectDrawClipper* clipper = nullptr;
  if (FAILED(dd->CreateClipper(0, &clipper, nullptr)) || clipper == nullptr) {
    return ddraw_fail(app, "Failed to create clipper.");
  }
  app->ddraw_clipper = clipper;
  if (FAILED(clipper->SetHWnd(0, window))) {
    return ddraw_fail(app, "Failed to set clipper window.");
  }
  // Under DDSCL_NORMAL the primary surface is the whole visible desktop. Without the clipper a
  // blit would also paint over other windows lying on top of this one.
  if (FAILED(primary->SetClipper(clipper))) {
    return ddraw_fail(app, "Failed to assign clipper to primary surface.");
  }

  // The descriptor is reused, so the primary's settings are wiped first. An off-screen surface
  // needs its size stated, and giving it the display's own format spares the final Blt a pixel
  // conversion.
  memset(&desc, 0, sizeof(desc));
  desc.dwSize = sizeof(desc);
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  desc.dwWidth = DWORD(app->ddraw_width);
  desc.dwHeight = DWORD(app->ddraw_height);
  desc.ddpfPixelFormat = format;
  IDirectDrawSurface4* back = nullptr;
  if (FAILED(dd->CreateSurface(&desc, &back, nullptr)) || back == nullptr) {
    return ddraw_fail(app, "Failed to create back buffer.");
  }
  app->ddraw_back = back;

  screen_box_t all = {0, 0, app->ddraw_width, app->ddraw_height};
  // ddraw_fill has already shown its message, so only the release is left to do here; ddraw_fail
  // would report a second time.
  if (!ddraw_fill(app, primary, all, 0, "Failed to restore front buffer.",
                  "ColorBlt to front buffer failed.")) {
    ddraw_release_surfaces(app);
    return 0;
  }
  return 1;
}

void ddraw_stop(app_t* app) {
  ddraw_release_surfaces(app);
  screen_leave_fullscreen(app);
}

void ddraw_shutdown(app_t* app) {
  // The order matters: surfaces, then the object, then the library. Release runs code inside
  // ddraw.dll, so the library must still be loaded until the last interface is gone.
  ddraw_release_surfaces(app);
  if (app->ddraw) {
    ddraw_object(app)->Release();
    app->ddraw = nullptr;
  }
  if (app->ddraw_library) {
    FreeLibrary(static_cast<HMODULE>(app->ddraw_library));
    app->ddraw_library = nullptr;
  }
}

// Locks rect of the back surface for writing; a lost surface is restored and locked again
// a bounded number of times.
static int ddraw_lock_back(app_t* app, RECT* rect, DDSURFACEDESC2* locked) {
  IDirectDrawSurface4* back = ddraw_back(app);
  for (int attempt = 0;; attempt++) {
    // Lock writes into the descriptor, so it is cleared and given its size again before every
    // attempt.
    memset(locked, 0, sizeof(*locked));
    locked->dwSize = sizeof(*locked);
    HRESULT result =
        back->Lock(rect, locked, DDLOCK_WAIT | DDLOCK_WRITEONLY | DDLOCK_DISCARDCONTENTS, nullptr);
    if (result == DD_OK) {
      return 1;
    }
    if (result != DDERR_SURFACELOST || attempt == ddraw_lost_retries) {
      app_message(app, "Couldn't lock back buffer.");
      return 0;
    }
    Sleep(16);
    if (back->Restore() != DD_OK) {
      app_message(app, "Couldn't restore back buffer.");
      return 0;
    }
  }
}

int ddraw_present(app_t* app, const uint32_t* canvas) {
  // This fails, for example, while another program holds the display exclusively. That is no error
  // of the technology, so 1 is returned, and at once, because the code below needs the surfaces.
  if (FAILED(ddraw_object(app)->TestCooperativeLevel())) {
    // Nothing can be shown now; the next focus change starts the technology again.
    screen_stop(app);
    return 1;
  }
  const int32_t width = app->ddraw_width;
  const int32_t height = app->ddraw_height;
  ddraw_layout_t layout = ddraw_layout(width, height, app->fractional_scale);

  // With a rectangle given, Lock returns the address of that rectangle's top left pixel. The copy
  // and the overlay therefore count from the picture area's corner, not from the surface's.
  RECT area = {layout.area.left, layout.area.top, layout.area.right, layout.area.bottom};
  DDSURFACEDESC2 locked;
  if (!ddraw_lock_back(app, &area, &locked)) {
    return 0;
  }
  IDirectDrawSurface4* back = ddraw_back(app);
  if (locked.lpSurface == nullptr || locked.lPitch == 0) {
    // The lock itself succeeded, so it has to be undone before leaving or the surface would stay
    // locked.
    back->Unlock(&area);
    app_message(app, "Back buffer not valid.");
    return 0;
  }
  if (app->ddraw_16bit) {
    screen_copy_scaled16(locked.lpSurface, locked.lPitch, canvas, APP_CANVAS_WIDTH, layout.columns,
                         layout.rows, layout.scale);
  } else {
    screen_copy_scaled32(locked.lpSurface, locked.lPitch, canvas, APP_CANVAS_WIDTH, layout.columns,
                         layout.rows, layout.scale);
  }
  // This has to come after the copy, which would overwrite the figure, and before Unlock, which
  // ends the validity of lpSurface.
  fps_overlay(app, !app->ddraw_16bit, locked.lpSurface, area.right - area.left,
              area.bottom - area.top, locked.lPitch, layout.scale);
  if (FAILED(back->Unlock(&area))) {
    app_message(app, "Failed to unlock back buffer.");
    return 0;
  }

  // The fills wait until after Unlock because a locked surface cannot be the target of a blit.
  // With fractional_scale at 1 the black borders are drawn on the primary surface at the end
  // instead.
  if (app->fractional_scale != 1) {
    for (const screen_box_t& box : layout.margins) {
      if (!ddraw_fill(app, back, box, 1, "Failed to restore back buffer.",
                      "ColorBlt to back buffer failed.")) {
        return 0;
      }
    }
  }

  // Waiting directly before the blit, with the slow pixel copy already done, lets the picture
  // change near the start of the blanking period and so reduces tearing.
  if (FAILED(ddraw_object(app)->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr))) {
    app_message(app, "WaitForVerticalBlank failed.");
    return 0;
  }

  POINT origin = {0, 0};
  // The primary surface is addressed in screen coordinates. The origin is read again for each
  // frame, so a window that was moved is followed.
  ClientToScreen(static_cast<HWND>(app->window), &origin);
  RECT source = {0, 0, width, height};
  RECT target = {origin.x, origin.y, origin.x + width, origin.y + height};
  int32_t margin_x = 0, margin_y = 0;
  if (app->fractional_scale == 1) {
    // The smaller of client and canvas size is taken, so the source rectangle cannot reach beyond
    // the back surface in a small window.
    source.right = width < APP_CANVAS_WIDTH ? width : APP_CANVAS_WIDTH;
    source.bottom = height < APP_CANVAS_HEIGHT ? height : APP_CANVAS_HEIGHT;
    ddraw_fractional_margins(width, height, source.right, source.bottom, &margin_x, &margin_y);
    // The same margin is taken off both sides. With an origin at 100, a width of 800 and a margin
    // of 80, the target runs from 180 to 820, and Blt stretches the source over those 640 pixels.
    target.left += margin_x;
    target.right -= margin_x;
    target.top += margin_y;
    target.bottom -= margin_y;
  }

  IDirectDrawSurface4* primary = ddraw_primary(app);
  for (int attempt = 0;; attempt++) {
    HRESULT result =
        primary->Blt(&target, back, &source, DDBLT_WAIT | ddraw_async_flag(app), nullptr);
    if (result == DD_OK) {
      break;
    }
    if (result != DDERR_SURFACELOST || attempt == ddraw_lost_retries) {
      app_message(app, "Blt to front buffer failed.");
      return 0;
    }
    Sleep(16);
    // DDERR_SURFACELOST does not tell which of the two surfaces was lost, so both are restored
    // before the next attempt.
    if (primary->Restore() != DD_OK) {
      app_message(app, "Failed to restore front buffer.");
      return 0;
    }
    if (back->Restore() != DD_OK) {
      app_message(app, "Failed to restore back buffer.");
      return 0;
    }
  }

  if (app->fractional_scale == 1) {
    const int32_t left = origin.x, top = origin.y, right = origin.x + width,
                  bottom = origin.y + height;
    // Top and bottom strips run the full client width, left and right ones only the height of the
    // picture, so the four do not overlap. A margin of 0 makes its strips empty, which ddraw_fill
    // accepts.
    const screen_box_t strips[4] = {
        {left, top, right, target.top},
        {left, target.bottom, right, bottom},
        {left, target.top, target.left, target.bottom},
        {target.right, target.top, right, target.bottom},
    };
    for (const screen_box_t& strip : strips) {
      if (!ddraw_fill(app, primary, strip, 1, "Failed to restore front buffer.",
                      "ColorBlt to front buffer failed.")) {
        return 0;
      }
    }
  }
  return 1;
}
