// The generated sounds as the game plays them: decoded by the engine's Ogg decoder, each
// sound has its intended length, stays clear of clipping and starts and ends quietly; the
// two music loops join their end to their start without a click when decoded in a loop; the
// three in-game pieces share key and tempo; and the generator writes the same bytes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Asset.h"
#include "AudioDecoder_Ogg.h"
#include "StaticBuffer.h"
#include "TarnbySound.h"
#include "TestFiles.h"
#include "tune.h"

namespace {

struct Pcm {
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};

// Decodes the file through AudioDecoder_Ogg; with `loops` > 1 as a looping stream decodes,
// that many lengths in one buffer.
Pcm Decode(const std::vector<uint8_t>& ogg, int loops = 1) {
  Pcm pcm;
  StaticBuffer buffer(ogg.data(), static_cast<int32_t>(ogg.size()));
  Asset asset(&buffer);
  if (!AudioDecoder_Ogg::Test(asset)) return pcm;
  AudioDecoder_Ogg decoder(asset);
  pcm.channels = decoder.GetChannels();
  pcm.frequency = decoder.GetFrequency();
  pcm.bits = decoder.GetBitsPerSample();
  const int bytes = decoder.GetSize() * loops;
  pcm.samples.resize(static_cast<size_t>(bytes) / 2);
  const int got = decoder.Decode(pcm.samples.data(), bytes, loops > 1);
  pcm.samples.resize(got > 0 ? static_cast<size_t>(got) / 2 : 0);
  return pcm;
}

int ScoreFrames(const char* file) {
  std::string stem = file;
  stem = stem.substr(0, stem.rfind('.'));
  int frames = 0;
  std::string error;
  EXPECT_TRUE(
      TarnbyScoreFrames(ReadText(std::string(TARNBY_SCORES) + "/" + stem + ".txt"), frames, error))
      << error;
  return frames;
}

// The largest step between neighbours in samples [from, to).
int LargestStep(const std::vector<int16_t>& s, size_t from, size_t to) {
  int step = 0;
  for (size_t i = from + 1; i < to; ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double energy = 0;
  for (size_t i = from; i < to; ++i) energy += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(energy / static_cast<double>(to - from)) : 0;
}

const double kRate = kTarnbySoundRate;

TEST(TarnbySounds, EachDecodesToItsIntendedLengthAudibleAndUnclipped) {
  const struct {
    const char* file;
    SoundKind kind;
    double shortest, longest;  // seconds
  } cases[] = {
      {"blast.ogg", SoundKind::Effect, 0.2, 0.8},  {"endloop.ogg", SoundKind::Loop, 20, 60},
      {"hello.ogg", SoundKind::Effect, 0.2, 0.8},  {"jump.ogg", SoundKind::Effect, 0.15, 0.5},
      {"loop.ogg", SoundKind::Loop, 20, 60},       {"loop2.ogg", SoundKind::Stretch, 60, 120},
      {"loop3.ogg", SoundKind::Stretch, 60, 120},  {"loop4.ogg", SoundKind::Stretch, 60, 120},
      {"off.ogg", SoundKind::Effect, 0.4, 1.5},    {"pickup.ogg", SoundKind::Effect, 0.2, 1.0},
      {"punch.ogg", SoundKind::Effect, 0.1, 0.5},  {"shield.ogg", SoundKind::Effect, 0.2, 1.0},
      {"shoot.ogg", SoundKind::Effect, 0.15, 0.5}, {"start.ogg", SoundKind::Effect, 1.5, 3.2},
  };
  ASSERT_EQ(TarnbySounds().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.file);
    EXPECT_STREQ(TarnbySounds()[i].file, c.file);
    EXPECT_EQ(TarnbySounds()[i].kind, c.kind);
    const Pcm pcm = Decode(ReadDataFile(std::string("sound/") + c.file));
    // Mono 16-bit at 22050 Hz: the format the streams ask the platform buffers for.
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.frequency, kTarnbySoundRate);
    EXPECT_EQ(pcm.bits, 16);
    const size_t frames = pcm.samples.size();
    if (c.kind == SoundKind::Loop) {
      // Exactly the score's bars: one frame more or less is a click every time it loops.
      EXPECT_EQ(frames, static_cast<size_t>(ScoreFrames(c.file)));
    } else if (c.kind == SoundKind::Stretch) {
      EXPECT_EQ(frames, static_cast<size_t>(ScoreFrames(c.file) + kStretchTailFrames));
    }
    EXPECT_GE(frames / kRate, c.shortest);
    EXPECT_LE(frames / kRate, c.longest);
    ASSERT_GT(frames, 100u);

    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 30000);  // clear of clipping after the codec's overshoot
    EXPECT_GT(peak, 8000);
    EXPECT_GT(Rms(pcm.samples, 0, frames), 1500.0);
    if (c.kind != SoundKind::Loop) {
      // Effects and the in-game pieces start from silence and fade out to it.
      EXPECT_LT(std::abs(pcm.samples.front()), 800);
      EXPECT_LT(Rms(pcm.samples, frames - frames / 50, frames), 300.0);
    }
  }
}

TEST(TarnbySounds, MusicLoopsJoinWithoutAClick) {
  for (const char* file : {"loop.ogg", "endloop.ogg"}) {
    SCOPED_TRACE(file);
    const std::vector<uint8_t> ogg = ReadDataFile(std::string("sound/") + file);
    const size_t frames = Decode(ogg).samples.size();
    // Played as the music stream plays a looping track: the decoder starts over by itself.
    const Pcm twice = Decode(ogg, 2);
    ASSERT_EQ(twice.samples.size(), 2 * frames);
    ASSERT_GT(frames, 1000u);
    const size_t window = 256;
    int local = std::max(LargestStep(twice.samples, frames - window, frames),
                         LargestStep(twice.samples, frames, frames + window));
    const int seam = std::abs(twice.samples[frames] - twice.samples[frames - 1]);
    EXPECT_LE(seam, 1.5 * local + 64) << "local step " << local;
    // Not a pause either: the music runs on through the seam.
    EXPECT_GT(Rms(twice.samples, frames - 2205, frames + 2205), 1000.0);
  }
}

TEST(TarnbySounds, InGamePiecesShareKeyAndTempo) {
  // D natural minor: the chord tones and melody notes of all three pieces stay in it, so a
  // piece that starts over the end of another never clashes with it.
  const bool inKey[12] = {true,  false, true,  false, true, true,
                          false, true,  false, true,  true, false};
  double tempo = 0;
  int beatsPerBar = 0;
  for (const char* stem : {"loop2", "loop3", "loop4"}) {
    SCOPED_TRACE(stem);
    tune_t tune;
    std::string error;
    ASSERT_TRUE(tune_parse(ReadText(std::string(TARNBY_SCORES) + "/" + stem + ".txt"), tune, error))
        << error;
    if (tempo == 0) {
      tempo = tune.tempo;
      beatsPerBar = tune.beats_per_bar;
    }
    EXPECT_EQ(tune.tempo, tempo);
    EXPECT_EQ(tune.beats_per_bar, beatsPerBar);
    for (const tune_chord_t& chord : tune.chords) {
      for (int interval : {0, chord.minor ? 3 : 4, 7}) {
        EXPECT_TRUE(inKey[(chord.root + interval) % 12]) << "chord root " << chord.root;
      }
    }
    for (const tune_note_t& note : tune.melody) {
      EXPECT_TRUE(inKey[note.pitch % 12]) << "note " << note.pitch << " at beat " << note.start;
    }
  }
}

TEST(TarnbySounds, TheGeneratorWritesTheSameBytesAgain) {
  const std::string folder = std::string(TARNBY_TEST_OUTPUT) + "/sound-again";
  std::filesystem::remove_all(folder);
  const std::string command = std::string(TARNBY_SOUND_TOOL) + " " + TARNBY_SCORES + " " + folder;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const SoundEntry& sound : TarnbySounds()) {
    SCOPED_TRACE(sound.file);
    std::vector<uint8_t> again;
    ASSERT_TRUE(tool_read_file(folder + "/" + sound.file, again));
    EXPECT_TRUE(again == ReadDataFile(std::string("sound/") + sound.file));
  }
}

}  // namespace

namespace {

TEST(TarnbySounds, ScoreProblemsAreReportedWithTheScoresName) {
  const std::string folder = std::string(TARNBY_TEST_OUTPUT) + "/bad-scores";
  std::filesystem::create_directories(folder);
  std::vector<uint8_t> bad = {'t', 'e', 'm', 'p', 'o', ' ', '9', '9', '9', '\n'};
  ASSERT_TRUE(tool_write_file(folder + "/loop.txt", bad));
  std::filesystem::remove(folder + "/loop2.txt");
  const struct {
    SoundEntry sound;
    const char* message;
  } cases[] = {
      {{"loop.ogg", SoundKind::Loop}, "bad-scores/loop.txt: line 1: tempo"},
      {{"loop2.ogg", SoundKind::Stretch}, "cannot read"},
      {{"bell.ogg", SoundKind::Effect}, "no effect named bell.ogg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound.file);
    std::vector<float> samples;
    std::string error;
    EXPECT_FALSE(RenderTarnbySound(c.sound, folder, samples, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
