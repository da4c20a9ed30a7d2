#ifndef ZELMO_TESTS_OGGFIXTURE_H
#define ZELMO_TESTS_OGGFIXTURE_H

#include <cstdint>
#include <vector>

// Small Ogg Vorbis files made in memory with libvorbisenc: frames sample frames of a tone per
// channel (each channel its own pitch), so tests never depend on outside audio.
std::vector<uint8_t> MakeOgg(int channels, int rate, int frames);

// The whole PCM of an Ogg file as libvorbisfile gives it (16-bit little-endian), read
// straight from memory: the reference the engine's decoder is compared with.
std::vector<uint8_t> ReferencePcm(const std::vector<uint8_t>& ogg);

#endif
