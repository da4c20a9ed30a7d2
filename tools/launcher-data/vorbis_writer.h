// Ogg Vorbis encoding of synthesised sound for the data tools: one logical stream with a
// fixed serial number, headers on a page of their own, and the exact frame count in the last
// page, so the same samples always give the same bytes and a decoder returns every frame.
#pragma once

#include <cstdint>
#include <vector>

struct vorbis_settings_t {
  int channels;
  int rate;           // frames per second
  float quality;      // VBR quality, -0.1 .. 1
  int serial;         // Ogg stream serial number
  const char* title;  // the TITLE comment
};

// Encodes interleaved floats (-1..1, channels per frame) into out. Returns false when the
// encoder refuses the settings.
bool vorbis_write(const std::vector<float>& interleaved, const vorbis_settings_t& settings,
                  std::vector<uint8_t>& out);
