#ifndef OSTRAVEL_LAUNCHER_MENU_TESTS_OGG_FIXTURE_H
#define OSTRAVEL_LAUNCHER_MENU_TESTS_OGG_FIXTURE_H
#include <stdint.h>

#include <string>

// Writes an Ogg Vorbis file of frames sample frames of a quiet sine tone. Returns false
// when the encoder or the file fails.
bool WriteOggTone(const std::string& path, int channels, int rate, int frames);

#endif
