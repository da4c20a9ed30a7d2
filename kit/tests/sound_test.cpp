// The kit's WAV reader and its players' clock, mix and saturation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ofHeadless.h"
#include "ofMain.h"

namespace {

// Builds a WAV file in memory: a 44-byte header, then data. Nothing is checked, so the tests can
// also ask for headers that make no sense. A negative blockAlign means channels * bits / 8, so 2
// channels of 8 bits give 2.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits,
                         const std::vector<uint8_t>& data, int blockAlign = -1) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto tag = [&](const char* s) { out.insert(out.end(), s, s + 4); };
  if (blockAlign < 0) blockAlign = channels * bits / 8;
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  u32(uint32_t(36 + data.size()));
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(uint16_t(format));
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * blockAlign));
  u16(uint16_t(blockAlign));
  u16(uint16_t(bits));
  tag("data");
  u32(uint32_t(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& v) {
  std::vector<uint8_t> out;
  for (int16_t s : v) {
    out.push_back(uint8_t(s));
    // Low byte first: -32768 is 0x8000 and becomes 00 80. The cast makes the shift work on an
    // unsigned value.
    out.push_back(uint8_t(uint16_t(s) >> 8));
  }
  return out;
}

TEST(WavReader, ReadsTheFormatsItOffers) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int channels;
    std::vector<float> samples;
  };
  float f[2] = {0.25f, -1.0f};
  std::vector<uint8_t> floatBytes(8);
  std::memcpy(floatBytes.data(), f, 8);
  // Samples are expected in -1..1: 16384 / 32768 = 0.5, the unsigned 8-bit 192 gives (192 - 128) /
  // 128 = 0.5, and 24-bit 0x400000 is half of 0x800000. These values are exact in a float, so they
  // are compared for equality.
  const Case cases[] = {
      {"pcm16 mono", Wav(1, 1, 22050, 16, Pcm16({0, 16384, -32768})), 1, {0.0f, 0.5f, -1.0f}},
      {"pcm8 stereo", Wav(1, 2, 8000, 8, {128, 0, 192, 128}), 2, {0.0f, -1.0f, 0.5f, 0.0f}},
      {"pcm24 mono", Wav(1, 1, 44100, 24, {0x00, 0x00, 0x40}), 1, {0.5f}},
      {"float stereo", Wav(3, 2, 48000, 32, floatBytes), 2, {0.25f, -1.0f}},
      {"four channels keep the first two", Wav(1, 4, 8000, 8, {128, 192, 0, 0}), 2, {0.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    std::vector<float> samples;
    int channels = 0, rate = 0;
    ASSERT_TRUE(ofParseWav(c.bytes.data(), c.bytes.size(), samples, channels, rate)) << c.name;
    EXPECT_EQ(channels, c.channels) << c.name;
    EXPECT_EQ(samples, c.samples) << c.name;
  }
}

TEST(WavReader, RejectsWhatItDoesNotRead) {
  auto good = Wav(1, 1, 22050, 16, Pcm16({1, 2}));
  auto notRiff = good;
  notRiff[0] = 'X';
  auto noFormat = good;
  std::memcpy(noFormat.data() + 12, "junk", 4);  // the fmt chunk becomes an unknown one
  // The zero-channel case passes a block align of 2, since the derived one would be 0 as well. The
  // last case ends right after the fmt chunk's size field, 12 + 8 = 20 bytes in.
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"not RIFF", notRiff},
      {"data before fmt", noFormat},
      {"adpcm", Wav(2, 1, 22050, 4, {1, 2})},
      {"12-bit", Wav(1, 1, 22050, 12, {1, 2})},
      {"zero channels", Wav(1, 0, 22050, 16, {1, 2}, 2)},
      {"block align wrong", Wav(1, 1, 22050, 16, {1, 2}, 4)},
      {"rate zero", Wav(1, 1, 0, 16, {1, 2})},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
  };
  for (const auto& c : cases) {
    // Marked values show that a failed parse leaves samples and channels as they were.
    std::vector<float> samples = {9.0f};
    int channels = 5, rate = 5;
    EXPECT_FALSE(ofParseWav(c.second.data(), c.second.size(), samples, channels, rate)) << c.first;
    EXPECT_EQ(samples.size(), 1u) << c.first;
    EXPECT_EQ(channels, 5) << c.first;
  }
  std::vector<float> samples;
  int channels = 0, rate = 0;
  EXPECT_FALSE(ofParseWav(nullptr, 0, samples, channels, rate));
}

TEST(WavReader, AShortDataChunkReadsWhatIsThere) {
  auto bytes = Wav(1, 1, 22050, 16, Pcm16({100, 200, 300}));
  // Three of the six sample bytes remain while the header still claims six; the odd byte makes no
  // sample.
  bytes.resize(bytes.size() - 3);  // half of the second sample and the third are gone
  std::vector<float> samples;
  int channels = 0, rate = 0;
  ASSERT_TRUE(ofParseWav(bytes.data(), bytes.size(), samples, channels, rate));
  EXPECT_EQ(samples.size(), 1u);
}

// A scratch folder with data/ in it, the working directory while a test runs.
class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ofkit-sound-XXXXXX";
    // mkdtemp writes the folder's name over the X's, so the pattern has to be a writable array.
    ASSERT_TRUE(mkdtemp(pattern));
    dir_ = pattern;
    // The old working directory is saved before chdir, for TearDown to go back to before it
    // removes the folder.
    ASSERT_TRUE(getcwd(previous_, sizeof previous_));
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    ASSERT_EQ(system("mkdir data"), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(previous_), 0);
    std::string cmd = "rm -rf " + dir_;
    ASSERT_EQ(system(cmd.c_str()), 0);
  }
  // Writes into data/, where the players find the bare name given to load. A failed ASSERT here
  // leaves this helper, not the test that called it.
  void WriteWav(const char* name, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen((std::string("data/") + name).c_str(), "wb");
    ASSERT_TRUE(f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  // A constant mono tone of the given length at 22050 Hz.
  void WriteConstant(const char* name, double seconds, int16_t value) {
    // The length is cut to whole samples: 0.99 s gives 21829 of 21829.5.
    WriteWav(name,
             Wav(1, 1, 22050, 16, Pcm16(std::vector<int16_t>(size_t(seconds * 22050), value))));
  }
  std::string dir_;
  char previous_[4096];
};

// Runs frames of a kit program whose update calls body with the frame number.
struct Stepper : ofBaseApp {
  std::function<void()> onSetup;
  std::function<void(int)> onUpdate;
  int frame = 0;
  void setup() override { onSetup(); }
  void update() override { onUpdate(frame++); }
};

// The callbacks may capture the test's locals by reference, because the run is over when ofRunApp
// returns. Frame numbers passed to update start at 0.
int RunFrames(uint64_t frames, std::function<void()> setup, std::function<void(int)> update,
              bool capture = false) {
  ofHeadlessConfig config;
  config.maxFrames = frames;
  config.captureSound = capture;
  ofHeadlessConfigure(config);
  EXPECT_TRUE(ofSetupOpenGL(600, 600, OF_WINDOW));
  Stepper* app = new Stepper;
  app->onSetup = std::move(setup);
  app->onUpdate = std::move(update);
  return ofRunApp(app);
}

TEST_F(SoundTest, ASoundEndsWhenItsLengthHasPassedInRealTime) {
  WriteConstant("one.wav", 1.0, 1000);
  ofSoundPlayer player;
  int lastPlaying = -1;
  RunFrames(
      90,
      [&] {
        ASSERT_TRUE(player.load("one.wav"));
        player.play();
      },
      [&](int frame) {
        // Keeps the last frame that still played; the 90 frames run past the end of the sound.
        if (player.isPlaying()) lastPlaying = frame;
      });
  // The clock has advanced frame times 0, 1/60, ... before each update: the second of sound
  // is over at the update of frame 60.
  EXPECT_EQ(lastPlaying, 59);
}

// 0.99 s at half speed lasts 118.8 frames, and the 30 halted frames bring the end to 148.8, so
// frame 148 is the last one playing. The end falls between two updates, so a tiny rounding error
// in the clock does not change the result.
TEST_F(SoundTest, SpeedScalesTheClockAndZeroHaltsIt) {
  WriteConstant("one.wav", 0.99, 1000);
  ofSoundPlayer player;
  int lastPlaying = -1;
  RunFrames(
      200,
      [&] {
        player.load("one.wav");
        player.play();
        player.setSpeed(0.5f);
      },
      [&](int frame) {
        if (frame == 30) player.setSpeed(0.0f);  // halted for 30 frames
        if (frame == 60) player.setSpeed(0.5f);
        if (player.isPlaying()) lastPlaying = frame;
      });
  // 1.98 seconds at half speed plus the half second halted.
  EXPECT_EQ(lastPlaying, 148);
}

TEST_F(SoundTest, LoopingNeverEndsAndStopDoes) {
  WriteConstant("loop.wav", 0.1, 1000);
  ofSoundPlayer player;
  bool alwaysPlaying = true;
  RunFrames(
      60,
      [&] {
        player.load("loop.wav");
        player.setLoop(true);
        player.play();
      },
      [&](int frame) {
        // Frame 49 is about 0.82 s in, so a sound of 0.1 s has started over eight times by the
        // last check.
        if (frame < 50) alwaysPlaying = alwaysPlaying && player.isPlaying();
        if (frame == 50) player.stop();
      });
  EXPECT_TRUE(alwaysPlaying);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(SoundTest, AMissingOrBrokenFileLeavesThePlayerSilent) {
  WriteWav("broken.wav", {'R', 'I', 'F', 'F'});
  ofSoundPlayer missing, broken;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(missing.load("nothing.wav"));
  EXPECT_FALSE(broken.load("broken.wav"));
  testing::internal::GetCapturedStdout();
  // Play after a failed load must not make the player count as playing.
  missing.play();
  broken.play();
  EXPECT_FALSE(missing.isPlaying());
  EXPECT_FALSE(broken.isPlaying());
}

TEST_F(SoundTest, VolumeAboveOneAmplifiesAndSaturates) {
  WriteConstant("quiet.wav", 1.0, 8192);  // a quarter of full scale
  WriteConstant("loud.wav", 1.0, 16384);
  ofSoundPlayer quiet, loud;
  RunFrames(
      10,
      [&] {
        quiet.load("quiet.wav");
        quiet.setVolume(3.0f);
        quiet.play();
      },
      [&](int frame) {
        if (frame == 5) {
          // The quiet sound's 0.25 * 3 = 0.75 stays in range, but this one adds 0.5 * 3 = 1.5, and
          // the sum of 2.25 must stop at the largest sample, 32767, not wrap round.
          loud.load("loud.wav");
          loud.setVolume(3.0f);
          loud.play();
        }
      },
      true);
  const std::vector<int16_t>& out = ofHeadlessSound();
  // The output is interleaved stereo at 44100 Hz, 735 pairs a frame, so this asks for more than 8
  // frames and keeps the indexes below in range. Pair 1470 starts frame 2.
  ASSERT_GT(out.size(), 44100u / 60 * 2 * 8);
  // Frame 2: the quiet sound alone at three quarters; after frame 5 both, clipped.
  EXPECT_NEAR(out[2 * 1470], 24575, 2);
  EXPECT_NEAR(out[2 * 1470 + 1], 24575, 2);
  EXPECT_EQ(out.back(), 32767);
}

TEST_F(SoundTest, PlayRestartsFromTheBeginning) {
  WriteConstant("one.wav", 1.0, 1000);
  ofSoundPlayer player;
  double before = 0, after = 0;
  RunFrames(
      40,
      [&] {
        player.load("one.wav");
        player.play();
      },
      [&](int frame) {
        if (frame == 30) {
          before = player.getPositionSeconds();
          player.play();
          // The clock stands still within an update, so the position is exactly 0 here, while 30
          // frames at 60 a second put the earlier one at 0.5 s.
          after = player.getPositionSeconds();
        }
      });
  EXPECT_NEAR(before, 0.5, 1e-3);
  EXPECT_EQ(after, 0.0);
}

}  // namespace
