#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HeadlessLoop.h"
#include "HeadlessTestSupport.h"
#include "MusicStream.h"
#include "OggFixture.h"

namespace {

typedef Platform_Headless_SoundEvent Event;

std::vector<Event> EventsOf(const Platform_Headless_Sound* sound, Event::Kind kind) {
  std::vector<Event> found;
  for (const Event& event : sound->GetLog()) {
    if (event.kind == kind) {
      found.push_back(event);
    }
  }
  return found;
}

// A 2-second tune in the game's data folder, played by the music player without looping:
// it plays to its end in virtual time, and the log shows the buffer's life.
TEST(HeadlessSoundTest, AMusicTrackFromTheDataFolderPlaysToItsEndInVirtualTime) {
  ScratchFolder folder;
  const std::vector<uint8_t> ogg = MakeOgg(2, 44100, 2 * 44100);
  const std::vector<uint8_t> pcm = ReferencePcm(ogg);
  ASSERT_EQ(pcm.size(), 2u * 44100 * 4);
  folder.Write("data/music/tune.ogg", ogg);
  HeadlessLoop loop;
  Platform_Headless_Sound* sound = loop.platform.sound;

  loop.music.Play(Filename("data/music/tune.ogg"), false, 1.0f, 0);
  MusicStream* stream = loop.music.GetCurrentStream();
  ASSERT_TRUE(stream);
  ASSERT_TRUE(stream->IsPlaying());
  int frames = 0;
  while (stream->IsPlaying() && frames < 1000) {
    loop.Frame();
    frames++;
  }
  // The clock reaches 2 s in the 121st frame: 16 ms, then 1/60 s a frame.
  EXPECT_EQ(frames, 121);
  SCOPED_TRACE(sound->FormatLog());

  const std::vector<Event> creates = EventsOf(sound, Event::kCreate);
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].channels, 2);
  EXPECT_EQ(creates[0].frequency, 44100);
  EXPECT_EQ(creates[0].bitsPerSample, 16);
  EXPECT_EQ(creates[0].size, MusicStream::kRingSize);
  const std::vector<Event> plays = EventsOf(sound, Event::kPlay);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].time, 0);
  EXPECT_EQ(plays[0].position, 0);
  // The music player's master volume of 0.5 applies.
  const std::vector<Event> volumes = EventsOf(sound, Event::kSetVolume);
  ASSERT_FALSE(volumes.empty());
  EXPECT_FLOAT_EQ(volumes.back().volume, 0.5f);

  // The whole ring at Play, then one refill of the first half once the cursor left it: the
  // rest of the tune and silence after it.
  const std::vector<Event> writes = EventsOf(sound, Event::kWrite);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].position, 0);
  EXPECT_EQ(writes[0].bytes, MusicStream::kRingSize);
  EXPECT_EQ(writes[1].position, 0);
  EXPECT_EQ(writes[1].bytes, static_cast<int64_t>(pcm.size()) - MusicStream::kRingSize);
  EXPECT_GE(writes[1].time, MusicStream::kRingSize / 2 / 176400.0);
  // The checksums tell that the buffer holds this tune.
  EXPECT_EQ(writes[0].checksum,
            Platform_Headless_Sound::Checksum(pcm.data(), MusicStream::kRingSize));
  EXPECT_EQ(writes[1].checksum,
            Platform_Headless_Sound::Checksum(pcm.data() + MusicStream::kRingSize,
                                              pcm.size() - MusicStream::kRingSize));
  const std::vector<Event> clears = EventsOf(sound, Event::kClear);
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].position, writes[1].bytes);
  EXPECT_EQ(clears[0].bytes, MusicStream::kRingSize / 2 - writes[1].bytes);

  // It stopped once the cursor passed the last byte: 2 s after Play, within a frame.
  const std::vector<Event> stops = EventsOf(sound, Event::kStop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_GE(stops[0].time, 2.0);
  EXPECT_LT(stops[0].time, 2.0 + 1 / 60.0);
  EXPECT_GE(stops[0].bytes, static_cast<int64_t>(pcm.size()));
  EXPECT_LT(stops[0].bytes, static_cast<int64_t>(pcm.size()) + 44100 * 4 / 60 + 4);
  EXPECT_EQ(sound->GetPlayingCount(), 0);

  // The ring holds the tune's last part, decoded from the file.
  ASSERT_EQ(sound->GetBuffers().size(), 1u);
  const std::vector<uint8_t>& ring = sound->GetBuffers()[0]->GetData();
  EXPECT_TRUE(std::equal(pcm.begin() + MusicStream::kRingSize, pcm.end(), ring.begin()));

  // The file came from the data folder.
  bool opened = false;
  for (const Platform_Headless_FileOpen& open : loop.platform.fileSystem->GetOpenedFiles()) {
    opened = opened || (open.path == "data/music/tune.ogg" && !open.write);
  }
  EXPECT_TRUE(opened);
}

TEST(HeadlessSoundTest, ALoopingTrackPlaysOnUntilStoppedAndItsBufferGoes) {
  ScratchFolder folder;
  folder.Write("data/loop.ogg", MakeOgg(1, 22050, 22050 / 2));
  HeadlessLoop loop;
  Platform_Headless_Sound* sound = loop.platform.sound;
  loop.music.Play(Filename("data/loop.ogg"), true, 1.0f, 0);
  for (int i = 0; i < 300; i++) {
    loop.Frame();
  }
  ASSERT_TRUE(loop.music.GetCurrentStream());
  EXPECT_TRUE(loop.music.GetCurrentStream()->IsPlaying());
  ASSERT_EQ(sound->GetBuffers().size(), 1u);
  // 0.016 s and 300 frame steps of 22050 Hz mono 16-bit.
  const double seconds = 0.016 + 300 / 60.0;
  EXPECT_NEAR(static_cast<double>(sound->GetBuffers()[0]->GetPlayedBytes()), seconds * 44100, 2);
  EXPECT_TRUE(EventsOf(sound, Event::kStop).empty());
  loop.music.Stop(0);
  EXPECT_EQ(EventsOf(sound, Event::kStop).size(), 1u);
  EXPECT_EQ(EventsOf(sound, Event::kDestroy).size(), 1u);
  EXPECT_TRUE(sound->GetBuffers().empty());
}

TEST(HeadlessSoundTest, TheCursorMovesWithTheClockWhilePlaying) {
  HeadlessPlatform platform;
  Platform_Headless_Time* time = platform.time;
  // 8000 Hz mono 16-bit: 16 bytes a millisecond; a ring of 1000 bytes.
  Platform_SoundBuffer* buffer = platform.sound->CreateSoundBuffer(1, 8000, 16, 1000);
  ASSERT_TRUE(buffer);
  struct Step {
    const char* what;
    int expected;
  };
  const auto run = [&](const char* what) {
    const std::string step(what);
    if (step == "play") buffer->Play();
    if (step == "stop") buffer->Stop();
    if (step == "+10ms") time->Advance(0.010);
    if (step == "+60ms") time->Advance(0.060);
    if (step == "seek 500") buffer->SetPosition(500);
    if (step == "seek 1000") buffer->SetPosition(1000);
    if (step == "seek -1") buffer->SetPosition(-1);
  };
  const Step steps[] = {
      {"+10ms", 0},                                         // stopped: nothing moves
      {"play", 0},      {"+10ms", 160},    {"+60ms", 120},  // wrapped at 1000
      {"stop", 120},    {"+60ms", 120},    {"seek 500", 500},
      {"play", 500},    {"+10ms", 660},    {"seek 1000", 660},  // outside the ring: ignored
      {"seek -1", 660}, {"seek 500", 500}, {"+10ms", 660},
  };
  for (const Step& step : steps) {
    run(step.what);
    EXPECT_EQ(buffer->GetPosition(), step.expected) << step.what;
  }
  // Since the last Play: 10 ms before the seek and 10 ms after it.
  EXPECT_EQ(static_cast<Platform_Headless_SoundBuffer*>(buffer)->GetPlayedBytes(), 2 * 160);
  delete buffer;
  EXPECT_EQ(platform.sound->GetLog().back().kind, Event::kDestroy);
}

TEST(HeadlessSoundTest, VolumesStayInRangeWritesAreCutAndBadFormatsGetNoBuffer) {
  HeadlessPlatform platform;
  Platform_Headless_Sound* sound = platform.sound;
  Platform_Headless_SoundBuffer* buffer =
      static_cast<Platform_Headless_SoundBuffer*>(sound->CreateSoundBuffer(2, 44100, 16, 16));
  ASSERT_TRUE(buffer);
  const float volumes[][2] = {{0.25f, 0.25f}, {2, 1}, {-1, 0}, {NAN, 0}, {1, 1}};
  for (const auto& volume : volumes) {
    buffer->SetVolume(volume[0]);
    EXPECT_EQ(buffer->GetVolume(), volume[1]);
  }
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  buffer->WriteData(12, bytes, 8);  // the last four fall outside
  buffer->WriteData(-2, bytes, 4);  // the first two fall outside
  buffer->WriteData(40, bytes, 8);
  buffer->Clear(13, 100);
  EXPECT_EQ(buffer->GetData(),
            (std::vector<uint8_t>{3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
  sound->SetLogWrites(false);
  const size_t logged = sound->GetLog().size();
  buffer->WriteData(0, bytes, 8);
  EXPECT_EQ(sound->GetLog().size(), logged);

  const int formats[][4] = {{0, 44100, 16, 100},
                            {2, 0, 16, 100},
                            {2, 44100, 12, 100},
                            {2, 44100, 16, 0},
                            {-1, 44100, 8, 100}};
  for (const auto& format : formats) {
    EXPECT_EQ(sound->CreateSoundBuffer(format[0], format[1], format[2], format[3]), nullptr);
  }
  EXPECT_EQ(sound->GetCreatedCount(), 1);
  EXPECT_NE(sound->FormatLog().find("buffer 1 create"), std::string::npos);
  delete buffer;
}

// A buffer the engine still holds when the platform goes keeps working, without a log.
TEST(HeadlessSoundTest, ABufferMayOutliveItsSound) {
  Platform_SoundBuffer* buffer = nullptr;
  {
    HeadlessPlatform platform;
    buffer = platform.sound->CreateSoundBuffer(1, 8000, 8, 100);
    ASSERT_TRUE(buffer);
    buffer->Play();
  }
  const uint8_t bytes[4] = {1, 2, 3, 4};
  buffer->WriteData(0, bytes, 4);
  EXPECT_EQ(buffer->GetPosition(), 0);  // no clock any more
  buffer->Stop();
  delete buffer;
}

}  // namespace
