// dsound.cpp - the sound technologies: 1 = DirectSound ("dsound.dll" loaded by name), one
// looping buffer of the configured PCM format; 2 = waveOut, which this launcher does not
// implement and which therefore always fails over; then silence.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on
#include <string.h>

#include "app.h"
#include "screen_win32.h"

// DirectSound takes no buffer above this size.
static const uint64_t dsound_max_bytes = 0x0FFFFFFF;

static IDirectSound* dsound_object(app_t* app) {
  return static_cast<IDirectSound*>(app->dsound);
}
static IDirectSoundBuffer* dsound_buffer(app_t* app) {
  return static_cast<IDirectSoundBuffer*>(app->dsound_buffer);
}

// Bytes of frames sample frames of the current format; 0 when that is no valid size.
static uint32_t dsound_bytes(app_t* app, int32_t frames) {
  // The 0 is taken as a failure by both users: dsound_start creates no buffer and
  // dsound_write_bytes writes nothing.
  if (app->sound_bits <= 0 || app->sound_channels <= 0 || frames <= 0) {
    return 0;
  }
  // The product is formed in 64 bits so that a size too large for 32 bits can still be compared.
  // 16 bits, 2 channels and 44100 frames give 2 * 2 * 44100 = 176400 bytes; 100000000 such frames
  // give 400000000, which is above the limit and becomes 0.
  uint64_t bytes = uint64_t(app->sound_bits / 8) * uint64_t(app->sound_channels) * uint64_t(frames);
  return bytes > dsound_max_bytes ? 0 : uint32_t(bytes);
}

void dsound_stop(app_t* app) {
  // The buffer is released before the object that created it. Both pointers are cleared, so
  // stopping twice does no harm, and the library stays loaded for the next start.
  if (app->dsound_buffer) {
    dsound_buffer(app)->Release();
    app->dsound_buffer = nullptr;
  }
  if (app->dsound) {
    dsound_object(app)->Release();
    app->dsound = nullptr;
  }
}

void dsound_shutdown(app_t* app) {
  // Release runs code inside dsound.dll, so the objects must be gone before FreeLibrary.
  dsound_stop(app);
  if (app->dsound_library) {
    FreeLibrary(static_cast<HMODULE>(app->dsound_library));
    app->dsound_library = nullptr;
  }
}

// Serves the failures after the DirectSound object has been stored; the earlier ones in
// dsound_start hold nothing but the library and return 0 directly.
static int dsound_fail(app_t* app, const char* message) {
  app_message(app, message);
  dsound_stop(app);
  return 0;
}

// Writes bytes bytes at the buffer start from samples (zeros when null). A lost buffer is
// restored once.
static int dsound_write_bytes(app_t* app, uint32_t bytes, const void* samples) {
  IDirectSoundBuffer* buffer = dsound_buffer(app);
  if (buffer == nullptr || bytes == 0) {
    return 0;
  }
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD size1 = 0, size2 = 0;
  // Lock may hand out the range in two pieces when it wraps at the end of the buffer. When it does
  // not wrap, part2 is null and size2 is 0.
  HRESULT result = buffer->Lock(0, bytes, &part1, &size1, &part2, &size2, 0);
  // The result of Restore is not looked at: if the memory could not be had back, the second Lock
  // fails as well and the check below returns 0.
  if (result == DSERR_BUFFERLOST) {
    buffer->Restore();
    result = buffer->Lock(0, bytes, &part1, &size1, &part2, &size2, 0);
  }
  if (FAILED(result) || part1 == nullptr) {
    return 0;
  }
  const uint8_t* source = static_cast<const uint8_t*>(samples);
  if (source) {
    memcpy(part1, source, size1);
  } else {
    memset(part1, 0, size1);
  }
  // The second piece continues at source + size1, so both together hold one unbroken run of
  // samples.
  if (part2) {
    if (source) {
      memcpy(part2, source + size1, size2);
    } else {
      memset(part2, 0, size2);
    }
  }
  // Unlock needs the same pointers and sizes that Lock returned.
  buffer->Unlock(part1, size1, part2, size2);
  return 1;
}

int dsound_start(app_t* app) {
  if (app->dsound_library == nullptr) {
    app->dsound_library = LoadLibraryA("dsound.dll");
    if (app->dsound_library == nullptr) {
      app_message(app, "Failed to load dsound.dll.");
      return 0;
    }
  }
  typedef HRESULT(WINAPI * create_t)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);
  create_t create = reinterpret_cast<create_t>(reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(app->dsound_library), "DirectSoundCreate")));
  if (create == nullptr) {
    app_message(app, "Failed to find function entry point in dsound.dll.");
    return 0;
  }
  // Nothing is released here, so objects of an earlier start must be gone already; app_sound_start
  // sees to that by calling app_sound_stop first.
  app->dsound = nullptr;
  app->dsound_buffer = nullptr;
  IDirectSound* object = nullptr;
  if (FAILED(create(nullptr, &object, nullptr)) || object == nullptr) {
    app_message(app, "Failed to create DirectSound object.");
    return 0;
  }
  // Stored before the cooperative level is set, so that dsound_fail can release the object if that
  // call fails.
  app->dsound = object;
  if (FAILED(object->SetCooperativeLevel(static_cast<HWND>(app->window), DSSCL_PRIORITY))) {
    return dsound_fail(app, "Failed to set cooperative level for DirectSound object.");
  }

  uint32_t bytes = dsound_bytes(app, app->sound_frames);
  WAVEFORMATEX format;
  memset(&format, 0, sizeof(format));
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = WORD(app->sound_channels);
  format.nSamplesPerSec = DWORD(app->sound_frequency);
  // Bytes of one frame over all channels: 2 * 16 / 8 = 4. At 44100 frames a second the next line
  // gives 176400 bytes. For PCM both values must agree with the channels, bits and frequency.
  format.nBlockAlign = WORD(app->sound_channels * app->sound_bits / 8);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  format.wBitsPerSample = WORD(app->sound_bits);
  format.cbSize = 0;
  DSBUFFERDESC desc;
  memset(&desc, 0, sizeof(desc));
  desc.dwSize = 20;  // the original layout, without the 3D algorithm
  // DSBCAPS_GLOBALFOCUS keeps the buffer audible while another window has the focus, and
  // DSBCAPS_GETCURRENTPOSITION2 asks for the more exact play cursor that app_sound_position reads.
  desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = bytes;
  desc.lpwfxFormat = &format;
  IDirectSoundBuffer* buffer = nullptr;
  if (bytes == 0 || FAILED(object->CreateSoundBuffer(&desc, &buffer, nullptr)) ||
      buffer == nullptr) {
    return dsound_fail(app, "Failed to create sound buffer");
  }
  app->dsound_buffer = buffer;
  // A new buffer plays silence until the application writes it.
  dsound_write_bytes(app, bytes, nullptr);
  return 1;
}

/*
================================================================================
  Sound manager
================================================================================
*/

void app_sound_stop(app_t* app) {
  // sound_requested is left alone, so the next app_sound_start tries the same technology again.
  dsound_stop(app);
  app->sound_active = SOUND_NONE;
}

int app_sound_start(app_t* app) {
  app_sound_stop(app);
  // No sound asked for, or the fall-back already ran past the last technology and said so
  // once: a restart (the menu's, with the song's format) stays silent without a word.
  if (app->sound_requested == SOUND_NONE || app->sound_requested > SOUND_WAVEOUT) {
    return 0;
  }
  app->sound_active = app->sound_requested;
  // For SOUND_WAVEOUT the comparison is false and no start is attempted, so control falls through
  // to app_sound_fail.
  if (app->sound_active == SOUND_DSOUND && dsound_start(app)) {
    return 1;
  }
  app->sound_active = SOUND_NONE;
  return app_sound_fail(app);
}

int app_sound_fail(app_t* app) {
  app_sound_stop(app);
  // app_sound_start and app_sound_fail call each other, and this step ends the recursion. From 1,
  // a failing DirectSound raises the value to 2, waveOut raises it to 3, and the message is shown.
  // A later app_sound_start sees 3 and returns before it gets here.
  if (app->sound_requested < 3) {
    app->sound_requested += 1;
  }
  if (app->sound_requested < 3) {
    return app_sound_start(app);
  }
  app_message(app, "No sound technology could be initialized on current platform.");
  return 0;
}

int app_sound_restart(app_t* app, int32_t channels, int32_t frequency, int32_t bits,
                      int32_t frames) {
  // The old buffer goes before the fields change, because dsound_bytes computes with the current
  // fields and would not fit a buffer of the old format. Playback is not resumed; the caller
  // writes and plays again.
  app_sound_stop(app);
  app->sound_channels = channels;
  app->sound_frequency = frequency;
  app->sound_bits = bits;
  app->sound_frames = frames;
  return app_sound_start(app);
}

int app_sound_write(app_t* app, int32_t frames, const void* samples) {
  switch (app->sound_active) {
    // Silence counts as success, here and in the calls below, so the application can make the same
    // calls with no sound running.
    case SOUND_NONE:
      return 1;
    case SOUND_DSOUND:
      return dsound_write_bytes(app, dsound_bytes(app, frames), samples);
    default:
      return 0;
  }
}

int app_sound_play(app_t* app) {
  switch (app->sound_active) {
    case SOUND_NONE:
      return 1;
    case SOUND_DSOUND:
      return SUCCEEDED(dsound_buffer(app)->Play(0, 0, DSBPLAY_LOOPING));
    default:
      return 0;
  }
}

int app_sound_set_position(app_t* app, int32_t bytes) {
  switch (app->sound_active) {
    case SOUND_NONE:
      return 1;
    case SOUND_DSOUND:
      // A negative offset is refused before the cast, which would turn -1 into 4294967295.
      return bytes >= 0 && SUCCEEDED(dsound_buffer(app)->SetCurrentPosition(DWORD(bytes)));
    default:
      return 0;
  }
}

// The play cursor in bytes; 0 in *position and a failure result when there is none.
static int app_sound_position(app_t* app, int32_t* position) {
  *position = 0;
  switch (app->sound_active) {
    case SOUND_NONE:
      return 1;
    case SOUND_DSOUND: {
      DWORD play = 0;
      if (FAILED(dsound_buffer(app)->GetCurrentPosition(&play, nullptr))) {
        return 0;
      }
      *position = int32_t(play);
      return 1;
    }
    default:
      return 0;
  }
}

int32_t app_sound_get_position(app_t* app) {
  int32_t position;
  // The result is dropped, so a failure reads as position 0, just as silence does.
  app_sound_position(app, &position);
  return position;
}

int app_sound_write_recovering(app_t* app, int32_t frames, const void* samples) {
  // Any failure abandons the current technology, including a frame count for which dsound_bytes
  // gives 0. The 0 returned tells the caller that these samples were not taken; once the fall-back
  // has ended in silence, the same call returns 1.
  if (!app_sound_write(app, frames, samples) || app->sound_active == SOUND_WAVEOUT) {
    app_sound_fail(app);
    return 0;
  }
  return 1;
}

int app_sound_play_recovering(app_t* app) {
  if (!app_sound_play(app) || app->sound_active == SOUND_WAVEOUT) {
    app_sound_fail(app);
    return 0;
  }
  return 1;
}

int app_sound_set_position_recovering(app_t* app, int32_t bytes) {
  // With DirectSound active, a negative offset counts as a failure too and so triggers the
  // fall-back.
  if (!app_sound_set_position(app, bytes) || app->sound_active == SOUND_WAVEOUT) {
    app_sound_fail(app);
    return 0;
  }
  return 1;
}

int32_t app_sound_get_position_recovering(app_t* app) {
  int32_t position;
  // The 0 returned after a failure looks the same as a cursor at the buffer start, so the value
  // alone does not reveal the switch.
  if (!app_sound_position(app, &position) || app->sound_active == SOUND_WAVEOUT) {
    app_sound_fail(app);
    return 0;
  }
  return position;
}
