/*
 * Checks music streams and sound streams against a fake sound output that records the bytes it
 * plays. A typical test builds an Ogg file in memory, takes its decoded PCM as the reference,
 * starts a stream and steps Frame, which moves the fake cursor and then lets Audio refill the ring
 * buffer. The bytes heard are compared with the PCM, so a late, missing or repeated refill shows
 * up as a difference. Tests of sound streams drop Audio before they return, because the SoundData
 * being played is local to the test body while Audio belongs to the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "MusicStream.h"
#include "SoundData.h"
#include "SoundStream.h"

namespace {

// The size check comes first, so std::equal cannot read past the end of whole. A part that would
// run over the end is a mismatch, and an empty part matches at any offset up to whole.size().
bool IsPrefix(const std::vector<uint8_t>& part, const std::vector<uint8_t>& whole, size_t at) {
  return at + part.size() <= whole.size() &&
         std::equal(part.begin(), part.end(), whole.begin() + at);
}

// The PCM repeated to n bytes.
std::vector<uint8_t> Repeated(const std::vector<uint8_t>& pcm, size_t n) {
  // The last copy is cut to fit: 264600 bytes of PCM repeated to 882000 give three whole copies
  // and 88200 bytes of a fourth. The PCM must not be empty unless n is 0, or the loop would add
  // nothing and not end.
  std::vector<uint8_t> out;
  while (out.size() < n) {
    out.insert(out.end(), pcm.begin(), pcm.begin() + std::min(pcm.size(), n - out.size()));
  }
  return out;
}

class AudioStreamTest : public AudioTest {
 protected:
  // One frame: the platform plays dt seconds, then the frame loop refills.
  void Frame(double dt) {
    // Playing comes before the refill, so Update sees the cursor where this frame left it. A
    // stream whose last byte was played in this frame therefore already reports its end when Frame
    // returns.
    sound->AdvanceAll(dt);
    audio->Update();
  }
};

}  // namespace

// Covers both ways to have no decoder: an asset whose bytes are not a sound, and no asset at all.
// The setters and Play must leave such a stream as it was, so even the volume reads 0 after
// SetVolume(0.5f).
TEST_F(AudioStreamTest, StreamOverDataNoDecoderTakesIsInert) {
  MemoryAsset text(std::vector<uint8_t>(100, 'x'));
  MusicStream* streams[] = {new MusicStream(&text.Get()), new MusicStream(nullptr)};
  for (MusicStream* stream : streams) {
    EXPECT_FALSE(stream->HasDecoder());
    stream->SetLoop(true);
    stream->Play();
    stream->SetPosition(3);
    stream->SetVolume(0.5f);
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(stream->GetPosition(), 0);
    EXPECT_EQ(stream->GetLength(), 0);
    EXPECT_EQ(stream->GetVolume(), 0);
  }
  // A stream without a decoder does not register with Audio, and its Play asked the platform for
  // no buffer.
  EXPECT_EQ(audio->GetMusicStreamCount(), 0);
  EXPECT_EQ(sound->GetCreatedCount(), 0);
  for (MusicStream* stream : streams) {
    delete stream;
  }
}

TEST_F(AudioStreamTest, StreamWithoutSoundOutputNeverPlays) {
  // Set before the stream is made, so that any buffer it asks for is refused. The decoder does not
  // depend on the output: the stream still registers and knows its length, 8000 frames at 8000 Hz,
  // or 1 second.
  sound->SetCreateFails(true);
  MemoryAsset ogg(MakeOgg(1, 8000, 8000));
  MusicStream stream(&ogg.Get());
  EXPECT_TRUE(stream.HasDecoder());
  EXPECT_EQ(audio->GetMusicStreamCount(), 1);
  EXPECT_FLOAT_EQ(stream.GetLength(), 1.0f);
  stream.Play();
  Frame(0.1);
  EXPECT_FALSE(stream.IsPlaying());
  EXPECT_EQ(stream.GetVolume(), 0);
}

// A 1-second effect fits the ring: Play decodes it whole, and the stream ends in the frame
// in which the cursor passes its last byte.
TEST_F(AudioStreamTest, ShortEffectIsDecodedWholeAndEndsWithItsLastByte) {
  // 44100 stereo frames of 16-bit samples are 176400 bytes, or 2940 bytes for each of the 60 steps
  // below.
  MemoryAsset ogg(MakeOgg(2, 44100, 44100));
  const std::vector<uint8_t> pcm = ReferencePcm(ogg.GetBytes());
  MusicStream stream(&ogg.Get());
  stream.Play();
  FakeSoundBuffer* buffer = LastBuffer();
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->GetSize(), MusicStream::kRingSize);
  EXPECT_TRUE(IsPrefix(pcm, buffer->GetData(), 0));
  // The byte after the PCM must be silence, since the buffer is larger than the effect and the
  // cursor may run on past its end.
  EXPECT_EQ(buffer->GetData()[pcm.size()], 0);
  // Taken after Play has filled the ring, so the comparison below counts only writes made while
  // the effect is playing.
  const int writes = buffer->GetWriteCount();
  // 60 frames of 1/60 s are exactly the 176400 bytes.
  for (int frame = 1; frame <= 60; frame++) {
    Frame(1.0 / 60);
    EXPECT_EQ(stream.IsPlaying(), frame < 60) << "frame " << frame;
  }
  EXPECT_EQ(buffer->GetWriteCount(), writes);  // nothing more to decode
  // Full equality, not just a prefix: the last frame ends exactly on the last byte, so no silence
  // may have been heard either.
  EXPECT_EQ(buffer->GetHeard(), pcm);
  EXPECT_FALSE(buffer->IsPlaying());
  EXPECT_EQ(stream.GetPosition(), 0);
  EXPECT_EQ(buffer->GetBadWriteCount(), 0);
}

// Streams longer than the ring, played to their end: what the platform plays is exactly
// the decoded PCM, the refills always write the half the cursor is not in, and the
// position follows the bytes played.
TEST_F(AudioStreamTest, LongStreamIsRefilledAndHeardExactly) {
  struct Case {
    int channels;
    int rate;
    int frames;
    double dt;
  } cases[] = {
      {2, 22050, 4 * 22050, 0.02},      // 352800 bytes, 1764 per frame
      {1, 44100, 5 * 44100 + 7, 0.05},  // ends mid-frame, in the first half of the ring
      {2, 44100, 3 * 44100, 1.0 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.channels << " x " << c.rate << " Hz");
    MemoryAsset ogg(MakeOgg(c.channels, c.rate, c.frames));
    const std::vector<uint8_t> pcm = ReferencePcm(ogg.GetBytes());
    MusicStream stream(&ogg.Get());
    stream.Play();
    FakeSoundBuffer* buffer = LastBuffer();
    ASSERT_TRUE(buffer);
    const int bytesPerSecond = buffer->GetBytesPerSecond();
    int frames = 0;
    // The cap on frames turns a stream that fails to end into a failed check instead of a test
    // that hangs.
    while (stream.IsPlaying() && frames < 10000) {
      Frame(c.dt);
      frames++;
      // The position is compared only while the stream plays, because it goes back to 0 at the end
      // while the count of bytes heard stays.
      if (stream.IsPlaying()) {
        const size_t heard = buffer->GetHeard().size();
        ASSERT_NEAR(stream.GetPosition(), static_cast<double>(heard) / bytesPerSecond, 1e-4)
            << "after " << frames << " frames";
      }
    }
    const std::vector<uint8_t>& heard = buffer->GetHeard();
    // This has to be an ASSERT: with fewer bytes heard than decoded, the unsigned subtraction
    // below would wrap and heard.begin() + pcm.size() would lie past the end.
    ASSERT_GE(heard.size(), pcm.size());
    EXPECT_TRUE(IsPrefix(pcm, heard, 0));
    // It stopped in the frame that passed the last byte: the rest heard is silence.
    EXPECT_LT(heard.size() - pcm.size(), static_cast<size_t>(c.dt * bytesPerSecond) + 4);
    EXPECT_TRUE(
        std::all_of(heard.begin() + pcm.size(), heard.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(buffer->GetBadWriteCount(), 0);
    EXPECT_EQ(stream.GetPosition(), 0);
  }
}

TEST_F(AudioStreamTest, LoopingStreamNeverEnds) {
  struct Case {
    int channels;
    int rate;
    int frames;
    double seconds;
  } cases[] = {
      {1, 8000, 8000, 5},         // 16 copies fit the ring
      {2, 22050, 3 * 22050, 10},  // longer than the ring
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.channels << " x " << c.rate << " Hz");
    MemoryAsset ogg(MakeOgg(c.channels, c.rate, c.frames));
    const std::vector<uint8_t> pcm = ReferencePcm(ogg.GetBytes());
    MusicStream stream(&ogg.Get());
    stream.SetLoop(true);
    stream.Play();
    FakeSoundBuffer* buffer = LastBuffer();
    ASSERT_TRUE(buffer);
    const int steps = static_cast<int>(c.seconds * 50);
    for (int i = 0; i < steps; i++) {
      Frame(0.02);
      ASSERT_TRUE(stream.IsPlaying()) << "frame " << i;
      const size_t heard = buffer->GetHeard().size();
      // The position counts within the current round: after 50 steps of the first case 16000 bytes
      // are heard, 16000 % 16000 is 0, and the position is back at 0.
      ASSERT_NEAR(stream.GetPosition(),
                  static_cast<double>(heard % pcm.size()) / buffer->GetBytesPerSecond(), 1e-4);
    }
    EXPECT_EQ(buffer->GetHeard(), Repeated(pcm, buffer->GetHeard().size()));
    EXPECT_EQ(buffer->GetBadWriteCount(), 0);
  }
}

TEST_F(AudioStreamTest, PauseKeepsThePlaceAndPlayGoesOnFromIt) {
  MemoryAsset ogg(MakeOgg(2, 22050, 4 * 22050));
  const std::vector<uint8_t> pcm = ReferencePcm(ogg.GetBytes());
  MusicStream stream(&ogg.Get());
  stream.Play();
  FakeSoundBuffer* buffer = LastBuffer();
  for (int i = 0; i < 90; i++) {  // 1.8 s: past two refills
    Frame(0.02);
  }
  // A copy rather than a reference, because the record is cleared below while its size is still
  // needed. 90 frames of 1764 bytes make 158760.
  const std::vector<uint8_t> before = buffer->GetHeard();
  stream.Pause();
  EXPECT_FALSE(stream.IsPlaying());
  EXPECT_NEAR(stream.GetPosition(), 1.8, 1e-4);
  Frame(0.5);  // nothing plays meanwhile
  EXPECT_EQ(buffer->GetHeard().size(), before.size());
  // With the record emptied, what follows holds only bytes played after the resume and can be
  // looked up in the PCM at one offset.
  buffer->ClearHeard();
  stream.Play();
  for (int i = 0; i < 20; i++) {
    Frame(0.02);
  }
  // Rounded down to a whole stereo frame of 4 bytes. 1.8f is slightly below 1.8, so the conversion
  // may land a byte short of 158760 and round down to 158756, which is why the next check allows a
  // difference of 4.
  const size_t resumedAt = static_cast<size_t>(stream.SecondsToBytes(1.8f)) / 4 * 4;
  EXPECT_NEAR(static_cast<double>(resumedAt), static_cast<double>(before.size()), 4);
  EXPECT_TRUE(IsPrefix(buffer->GetHeard(), pcm, resumedAt));
}

// Play on a playing stream goes back to the first byte, unlike Play after Pause. The 40 frames
// before it move the cursor 35280 bytes on, so a Play that merely continued would fail the prefix
// check.
TEST_F(AudioStreamTest, PlayWhilePlayingStartsAgainAndSetPositionClamps) {
  MemoryAsset ogg(MakeOgg(1, 22050, 3 * 22050));
  const std::vector<uint8_t> pcm = ReferencePcm(ogg.GetBytes());
  MusicStream stream(&ogg.Get());
  stream.Play();
  FakeSoundBuffer* buffer = LastBuffer();
  for (int i = 0; i < 40; i++) {
    Frame(0.02);
  }
  buffer->ClearHeard();
  stream.Play();
  Frame(0.02);
  EXPECT_TRUE(IsPrefix(buffer->GetHeard(), pcm, 0));

  struct Case {
    float asked;
    float expected;
  } cases[] = {{-1, 0}, {1.5f, 1.5f}, {7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    stream.SetPosition(c.asked);
    EXPECT_TRUE(stream.IsPlaying());
    EXPECT_NEAR(stream.GetPosition(), c.expected, 1e-4);
    buffer->ClearHeard();
    Frame(0.02);
    // Rounded down to a whole 16-bit mono sample. For the request of 7 the offset is 132300, the
    // size of the PCM, so no sound is left to compare and the check is skipped.
    const size_t at = static_cast<size_t>(stream.SecondsToBytes(c.expected)) / 2 * 2;
    if (at < pcm.size()) {
      EXPECT_TRUE(IsPrefix(buffer->GetHeard(), pcm, at));
    }
  }
  stream.Stop();
  // On a stopped stream SetPosition moves the place but does not start playback.
  stream.SetPosition(2);
  EXPECT_FALSE(stream.IsPlaying());
  EXPECT_FLOAT_EQ(stream.GetPosition(), 2);
}

// A sound stream made before a music stream keeps filling correctly after the music stream
// has grown the shared scratch block.
TEST_F(AudioStreamTest, SoundStreamPlaysItsSamplesAndReturnsItsBuffer) {
  MemoryAsset ogg(MakeOgg(2, 22050, 22050));
  SoundData data;
  data.DecodeSound(ogg.Get());
  const std::vector<uint8_t> pcm(data.GetSamples(), data.GetSamples() + data.GetSize());
  const int handle = audio->CreateSoundStream(&data, 0.5f, false);
  SoundStream* stream = audio->FindSoundStream(handle);
  ASSERT_TRUE(stream);
  EXPECT_EQ(audio->FindSoundStream(handle + 1), nullptr);
  EXPECT_TRUE(stream->IsPlaying());
  FakeSoundBuffer* buffer = LastBuffer();
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->GetSize(), SoundStream::kRingSize);

  MemoryAsset music(MakeOgg(1, 8000, 8000));
  // It is never played; making it is enough for this test. It comes after the sound stream has
  // started, so the refills below run with the changed block.
  MusicStream grower(&music.Get());

  int frames = 0;
  while (stream->IsPlaying() && frames < 1000) {
    Frame(0.02);  // 1764 bytes
    frames++;
    if (stream->IsPlaying()) {
      ASSERT_NEAR(stream->GetPosition(),
                  static_cast<double>(buffer->GetHeard().size()) / buffer->GetBytesPerSecond(),
                  1e-4);
    }
  }
  EXPECT_EQ(frames, 50);  // 88200 bytes
  EXPECT_EQ(buffer->GetHeard(), pcm);
  EXPECT_EQ(buffer->GetBadWriteCount(), 0);
  EXPECT_EQ(stream->GetPosition(), 0);
  // At its end the stream hands its buffer back to Audio, which keeps it idle for reuse. That is
  // also why buffer can still be read here.
  EXPECT_EQ(audio->GetPlayingBufferCount(), 0);
  EXPECT_EQ(audio->GetIdleBufferCount(), 1);
  // The SoundData is destroyed when this body returns, before the fixture's destructor would drop
  // Audio, so Audio and its sound stream have to go first.
  audio.reset();
}

TEST_F(AudioStreamTest, LoopingSoundShorterThanHalfTheRingRepeats) {
  MemoryAsset ogg(MakeOgg(1, 8000, 800));  // 1600 bytes
  SoundData data;
  data.DecodeSound(ogg.Get());
  const std::vector<uint8_t> pcm(data.GetSamples(), data.GetSamples() + data.GetSize());
  SoundStream* stream = audio->FindSoundStream(audio->CreateSoundStream(&data, 1, true));
  FakeSoundBuffer* buffer = LastBuffer();
  // 100 frames of 320 bytes are 32000 bytes, or 20 rounds of the 1600-byte sound, so a single
  // refill has to write the sound several times over.
  for (int i = 0; i < 100; i++) {
    Frame(0.02);
    ASSERT_TRUE(stream->IsPlaying());
  }
  EXPECT_EQ(buffer->GetHeard(), Repeated(pcm, buffer->GetHeard().size()));
  EXPECT_NEAR(stream->GetPosition(), (buffer->GetHeard().size() % pcm.size()) / 16000.0, 1e-4);
  EXPECT_EQ(buffer->GetBadWriteCount(), 0);
  audio.reset();  // its streams go before the sound they play
}

// A new sound of priority 0.5 arrives while sixteen others play. The search runs in order of
// creation and stops at the first stream with priority 0.5 or less; it does not look for the
// lowest. In the last case 0.6 at index 1 is passed over and 0.2 at index 2 gives way, although
// index 4 has 0.1.
TEST_F(AudioStreamTest, SeventeenthSoundTakesTheFirstBufferOfLowerOrEqualPriority) {
  MemoryAsset ogg(MakeOgg(1, 8000, 4000));
  SoundData data;
  data.DecodeSound(ogg.Get());
  struct Case {
    const char* name;
    std::vector<float> playing;  // priorities of the sixteen
    int displaced;               // index of the stream that gives way, -1 none
  } cases[] = {
      {"all higher", std::vector<float>(16, 0.8f), -1},
      {"one equal",
       {0.9f, 0.9f, 0.9f, 0.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f,
        0.9f},
       3},
      {"first lower wins",
       {0.9f, 0.6f, 0.2f, 0.9f, 0.1f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f,
        0.9f},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty reset destroys the old Audio before the next one is made. With reset(new Audio())
    // alone, the new one would be constructed while the old one still existed.
    audio.reset();
    audio.reset(new Audio());
    std::vector<SoundStream*> streams;
    for (float priority : c.playing) {
      streams.push_back(audio->FindSoundStream(audio->CreateSoundStream(&data, priority, true)));
    }
    ASSERT_EQ(audio->GetPlayingBufferCount(), 16);
    // The fake output lives through all the cases and its count keeps growing, so the check
    // compares with this value and not with 16.
    const int created = sound->GetCreatedCount();
    // Moves the streams 0.1 s into their 0.5 s loop, so that the position of 0 checked for the
    // displaced stream cannot just be its starting value.
    Frame(0.1);
    SoundStream* late = audio->FindSoundStream(audio->CreateSoundStream(&data, 0.5f, false));
    EXPECT_EQ(sound->GetCreatedCount(), created);
    EXPECT_EQ(audio->GetPlayingBufferCount(), 16);
    // When no stream gives way, a stream object is still made and can be found by its handle, but
    // it does not play.
    EXPECT_EQ(late->IsPlaying(), c.displaced >= 0);
    for (int i = 0; i < 16; i++) {
      EXPECT_EQ(streams[i]->IsPlaying(), i != c.displaced) << "stream " << i;
    }
    if (c.displaced >= 0) {
      EXPECT_EQ(streams[c.displaced]->GetPosition(), 0);
    }
  }
  audio.reset();
}

TEST_F(AudioStreamTest, PooledBufferOfAnotherFormatIsReplaced) {
  MemoryAsset monoOgg(MakeOgg(1, 8000, 400));
  MemoryAsset stereoOgg(MakeOgg(2, 8000, 400));
  SoundData mono, otherMono, stereo;
  mono.DecodeSound(monoOgg.Get());
  otherMono.DecodeSound(monoOgg.Get());
  stereo.DecodeSound(stereoOgg.Get());
  SoundStream* first = audio->FindSoundStream(audio->CreateSoundStream(&mono, 1, false));
  FakeSoundBuffer* pooled = LastBuffer();
  first->Stop();
  EXPECT_EQ(audio->GetIdleBufferCount(), 1);

  audio->CreateSoundStream(&otherMono, 1, false);
  EXPECT_EQ(sound->GetCreatedCount(), 1);
  EXPECT_EQ(LastBuffer(), pooled);  // same format: reused
  // The sound lasts 400 / 8000 = 0.05 s, so the first frame leaves it playing and the second
  // carries it past the end.
  Frame(0.03);
  Frame(0.03);  // it ends and goes back to the pool
  EXPECT_EQ(audio->GetIdleBufferCount(), 1);

  SoundStream* wide = audio->FindSoundStream(audio->CreateSoundStream(&stereo, 1, false));
  EXPECT_TRUE(wide->IsPlaying());
  EXPECT_EQ(sound->GetCreatedCount(), 2);
  // From here on the pointer pooled is dangling and must not be used.
  ASSERT_EQ(sound->GetBuffers().size(), 1u);  // the mono buffer was deleted
  EXPECT_EQ(LastBuffer()->GetChannels(), 2);
  audio.reset();
}

// A first frame that carries the cursor past a short stream's end and past the middle of the
// ring: the stream ends there and its start is not heard again after the wrap.
TEST_F(AudioStreamTest, LongFirstFramePastTheEndHearsTheStreamOnce) {
  struct Case {
    const char* name;
    bool music;
    int frames;         // 16-bit stereo at 44100 Hz
    double firstFrame;  // seconds
  } cases[] = {
      {"effect of 0.25 s, frame of 0.8 s", true, 11025, 0.8},
      {"effect of 1 s, frame of 0.8 s", true, 44100, 0.8},
      {"sound of 4000 bytes, frame of 60 ms", false, 1000, 0.06},
      {"sound of 12000 bytes, frame of 60 ms", false, 3000, 0.06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case uses the fixture's Audio. Each case drops Audio at its end, before its
    // SoundData goes out of scope, so the later ones make their own.
    if (!audio) {
      audio.reset(new Audio());
    }
    MemoryAsset ogg(MakeOgg(2, 44100, c.frames));
    SoundData data;
    std::unique_ptr<MusicStream> music;
    SoundStream* effect = nullptr;
    std::vector<uint8_t> pcm;
    if (c.music) {
      pcm = ReferencePcm(ogg.GetBytes());
      music.reset(new MusicStream(&ogg.Get()));
      music->Play();
    } else {
      data.DecodeSound(ogg.Get());
      pcm.assign(data.GetSamples(), data.GetSamples() + data.GetSize());
      effect = audio->FindSoundStream(audio->CreateSoundStream(&data, 1, false));
    }
    auto playing = [&] { return c.music ? music->IsPlaying() : effect->IsPlaying(); };
    FakeSoundBuffer* buffer = LastBuffer();
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(playing());
    Frame(c.firstFrame);
    for (int frames = 0; playing() && frames < 200; frames++) {
      Frame(0.02);
    }
    EXPECT_FALSE(playing());
    const std::vector<uint8_t>& heard = buffer->GetHeard();
    ASSERT_GE(heard.size(), pcm.size());
    EXPECT_TRUE(IsPrefix(pcm, heard, 0));
    EXPECT_TRUE(
        std::all_of(heard.begin() + pcm.size(), heard.end(), [](uint8_t b) { return b == 0; }));
    // Allows the longer of stream and first frame, plus one 0.02 s frame of overrun. For the
    // 12000-byte sound that is 15528, and 10584 + 3528 = 14112 bytes are heard.
    EXPECT_LE(heard.size(), std::max(pcm.size(), static_cast<size_t>(c.firstFrame * 176400)) +
                                static_cast<size_t>(0.02 * 176400));
    EXPECT_EQ(buffer->GetBadWriteCount(), 0);
    music.reset();
    audio.reset();
  }
}
