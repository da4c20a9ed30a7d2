// VellochData.h: synthesis of the game's meshes and sounds.
//
// Everything is computed from fixed formulas, so every build writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellochdata {

constexpr int kSampleRate = 22050;

// Mono samples in -1..1.
using Samples = std::vector<float>;

// The game's track: a tune of the given length, peaking at 0.25 (it plays at volume 3).
Samples makeTrack(double seconds);
// The drone: a chord whose every partial completes whole cycles, so it loops without a seam.
Samples makeChordLoop();
Samples makeRespawn();
Samples makeClick();
// A short tone; each wall gets its own pitch.
Samples makeWallTone(double frequency);

// A 16-bit mono PCM WAV image of the samples (clamped to -1..1).
std::vector<uint8_t> encodeWav(const Samples& samples, int sampleRate);

// Wavefront OBJ text: a sphere of radius 0.5 about the origin (rings x segments), and a cone
// along +y (base circle of radius 0.5 at y = -0.5, apex at y = 0.5), both of triangles.
std::string makeSphereObj(int rings, int segments);
std::string makeConeObj(int segments);

// Writes bytes to path; false on failure.
bool writeFile(const std::string& path, const void* data, size_t size);

}  // namespace vellochdata
