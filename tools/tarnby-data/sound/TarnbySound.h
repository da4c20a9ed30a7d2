#ifndef TARNBY_DATA_TARNBY_SOUND_H
#define TARNBY_DATA_TARNBY_SOUND_H

// Tarnby's fourteen sounds as the data tool synthesises them: nine effects made in code and
// five pieces of music played from small scores (assets/tarnby/music/<name>.txt, the score
// format of the launcher's tune). Everything is mono at kTarnbySoundRate, floats in -1..1.
//
// Three kinds of sound:
// - effects: short, silent at both ends;
// - loops (the title and ending music, which the music player repeats): exactly the score's
//   length, periodic, so the last frame joins the first without a seam;
// - stretches (the three in-game pieces that triggers start one after the other, each played
//   once and possibly over the one before): the score's length plus the ring of the last
//   notes, fading to silence. All three share key and tempo, so overlaps stay in tune.

#include <string>
#include <vector>

const int kTarnbySoundRate = 22050;

enum class SoundKind { Effect, Loop, Stretch };

struct SoundEntry {
  const char* file;  // under data/sound/
  SoundKind kind;
};

// The fourteen sounds, in file-name order.
const std::vector<SoundEntry>& TarnbySounds();

// Frames of ring added after a stretch's last bar.
const int kStretchTailFrames = kTarnbySoundRate * 5 / 2;

// Renders one sound. Music reads its score from scoreFolder. Returns false with a message
// when the sound is unknown or its score does not read.
bool RenderTarnbySound(const SoundEntry& sound, const std::string& scoreFolder,
                       std::vector<float>& samples, std::string& error);

// The two renderers behind RenderTarnbySound: the effects made in code, and the music from its
// score's text.
bool RenderTarnbyEffect(const SoundEntry& sound, std::vector<float>& samples, std::string& error);
bool RenderTarnbyMusic(const SoundEntry& sound, const std::string& scoreText,
                       std::vector<float>& samples, std::string& error);

// Frames of a score's bars at its tempo: the length of a loop, a stretch without its tail.
// Returns false with a message when the score does not read.
bool TarnbyScoreFrames(const std::string& scoreText, int& frames, std::string& error);

#endif
