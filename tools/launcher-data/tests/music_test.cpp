// The generated music and its score: the decoder the launcher uses gives back exactly one
// loop, and the loop joins its end to its start without a click.
#include <gtest/gtest.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_files.h"
#include "tune.h"

namespace {

tune_t load_score() {
  const std::vector<uint8_t> text = read_bytes(std::string(LAUNCHER_SOURCES) + "/tune.txt");
  tune_t tune;
  std::string error;
  EXPECT_TRUE(tune_parse(std::string(text.begin(), text.end()), tune, error)) << error;
  return tune;
}

// The jump from the last frame to the first, against the largest jump between neighbours in
// the `window` frames either side of the seam: a click stands out of its surroundings.
template <typename T>
void expect_seamless(const std::vector<T>& stereo, size_t window, double slack) {
  const size_t frames = stereo.size() / 2;
  ASSERT_GT(frames, 2 * window);
  for (int ch = 0; ch < 2; ++ch) {
    auto at = [&](size_t i) { return (double)stereo[2 * (i % frames) + ch]; };
    double local = 0;
    for (size_t i = frames - window; i < frames + window; ++i) {
      if (i == frames - 1) continue;  // the seam itself
      local = std::max(local, std::fabs(at(i + 1) - at(i)));
    }
    const double seam = std::fabs(at(0) - at(frames - 1));
    EXPECT_LE(seam, 1.5 * local + slack) << "channel " << ch;
  }
}

TEST(LauncherMusic, DecodesToExactlyOneLoopAndJoinsWithoutAClick) {
  const tune_t tune = load_score();
  const uint32_t frames = tune_frame_count(tune);
  // Some 20-40 seconds.
  EXPECT_GE(frames, 20u * kTuneSampleRate);
  EXPECT_LE(frames, 40u * kTuneSampleRate);

  const std::vector<uint8_t> ogg = read_bytes(data_path("music.ogg"));
  ASSERT_FALSE(ogg.empty());
  int channels = 0, rate = 0;
  short* samples = nullptr;
  const int decoded =
      stb_vorbis_decode_memory(ogg.data(), (int)ogg.size(), &channels, &rate, &samples);
  ASSERT_NE(samples, nullptr);
  std::vector<short> pcm(samples, samples + (decoded > 0 ? (size_t)decoded * channels : 0));
  std::free(samples);
  // The menu sizes its looping buffer by this count: one frame more or less is a click.
  EXPECT_EQ(decoded, (int)frames);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(rate, 44100);
  ASSERT_EQ(pcm.size(), (size_t)frames * 2);

  // Quiet enough never to clip, loud enough to hear.
  int peak = 0;
  double energy = 0;
  for (short s : pcm) {
    peak = std::max(peak, std::abs((int)s));
    energy += (double)s * s;
  }
  EXPECT_LT(peak, 30000);
  EXPECT_GT(std::sqrt(energy / pcm.size()), 1000.0);
  expect_seamless(pcm, 256, 64.0);
}

TEST(LauncherMusic, SynthesisIsPeriodicOverTheLoop) {
  // Before the codec: notes and echoes that ring past the end come back at the start.
  const tune_t tune = load_score();
  const std::vector<float> stereo = tune_render(tune, 0.5f);
  ASSERT_EQ(stereo.size(), (size_t)tune_frame_count(tune) * 2);
  float peak = 0;
  for (float s : stereo) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.5f, 1e-6);
  expect_seamless(stereo, 64, 1e-6);
}

TEST(LauncherMusic, ScoreErrorsNameTheirLine) {
  const std::string head = "tempo 120\nbar 4\nchords Am3\n";
  const struct {
    std::string score;
    const char* message;  // empty: the score is good
  } cases[] = {
      {head + "melody E5:1 G#5:1 -:1 Bb4:0.5 C5:0.5\n", ""},
      {head + "melody E5:1 G5:1\n", "the melody lasts 2"},
      {head + "melody H5:4\n", "line 4: bad note H5:4"},
      {head + "melody E5:0\n", "line 4: bad note"},
      {head + "melody E5\n", "line 4: bad note"},
      {head + "chorus E5:4\n", "line 4: unknown keyword"},
      {"tempo 0\nbar 4\nchords C4\nmelody C5:4\n", "line 1: tempo"},
      {"tempo 120\nbar 4\nchords Cx4\nmelody C5:4\n", "line 3: bad chord Cx4"},
      {"tempo 120\nmelody C5:4\n", "needs tempo, bar and chords"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    tune_t tune;
    std::string error;
    const bool ok = tune_parse(c.score, tune, error);
    if (*c.message == 0) {
      EXPECT_TRUE(ok) << error;
    } else {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
  // Sharps and flats: "G#5" is MIDI 80, and a "#" inside a word is no comment.
  tune_t tune;
  std::string error;
  ASSERT_TRUE(tune_parse(head + "melody G#5:2 Bb4:2 # a comment\n", tune, error)) << error;
  ASSERT_EQ(tune.melody.size(), 2u);
  EXPECT_EQ(tune.melody[0].pitch, 80);
  EXPECT_EQ(tune.melody[1].pitch, 70);
  EXPECT_EQ(tune.chords[0].root, 57);
  EXPECT_TRUE(tune.chords[0].minor);
}

}  // namespace
