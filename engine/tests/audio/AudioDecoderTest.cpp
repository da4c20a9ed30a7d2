/*
 * Checks the path from an encoded asset to samples: the registry picks a decoder class by asking
 * each one's test, the decoder hands out PCM in pieces, and SoundData collects a whole sound.
 * Expected samples come from ReferencePcm over the same Ogg bytes, so results are compared byte
 * for byte and not within a tolerance. Sizes and positions are counted in bytes, and a frame is
 * one 16-bit sample for each channel. The last tests take away the memory or damage the data,
 * where the sizes must still agree with what was decoded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AudioDecoder.h"
#include "AudioDecoderRegistry.h"
#include "AudioDecoder_Ogg.h"
#include "AudioTestSupport.h"
#include "FailingAllocator.h"
#include "SoundData.h"

namespace {

// Goes by the string's length, so zero bytes inside it are kept.
std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Decodes everything in chunks of the given size.
std::vector<uint8_t> DecodeAll(AudioDecoder* decoder, int chunk) {
  // Ends at the first decode that gives less than a whole chunk, as well as at zero. A decoder
  // that returned short pieces in the middle of a stream would therefore come out too short here
  // and fail the comparison.
  std::vector<uint8_t> pcm;
  std::vector<uint8_t> part(static_cast<size_t>(chunk));
  int got;
  while ((got = decoder->Decode(part.data(), chunk, false)) > 0) {
    pcm.insert(pcm.end(), part.begin(), part.begin() + got);
    if (got < chunk) {
      break;
    }
  }
  return pcm;
}

// A decoder class of the registry tests: accepts assets whose first byte is its letter.
std::vector<char> g_tested;

// Reports its letter as the channel count, which lets a test tell through the plain decoder
// interface which creator made it.
class LetterDecoder : public AudioDecoder {
 public:
  explicit LetterDecoder(char letter) : letter(letter) {}
  int GetChannels() override { return letter; }
  int GetFrequency() override { return 0; }
  int GetBitsPerSample() override { return 8; }
  int GetSize() override { return 0; }
  int GetPosition() override { return 0; }
  void SetPosition(int) override {}
  int Decode(void*, int, bool) override { return 0; }
  char letter;
};

template <char kLetter>
bool LetterTest(Asset& asset) {
  // The question is noted before the asset is looked at, so refusals show up in the order too.
  g_tested.push_back(kLetter);
  // An empty asset leaves this at zero, which matches none of the registered letters.
  char first = 0;
  asset.Open();
  asset.Read(&first, 1);
  asset.Close();
  return first == kLetter;
}

template <char kLetter>
AudioDecoder* LetterCreate(Asset&) {
  return new LetterDecoder(kLetter);
}

}  // namespace

class AudioDecoderTest : public AudioTest {};

TEST_F(AudioDecoderTest, RegistryAsksTheClassesInOrderAndTheFirstTakerCreates) {
  // Drops the classes registered before, so that only the four below are asked.
  AudioDecoderRegistry::Clear();
  AudioDecoderRegistry::Register(LetterTest<'a'>, LetterCreate<'a'>);
  AudioDecoderRegistry::Register(LetterTest<'b'>, LetterCreate<'b'>);
  AudioDecoderRegistry::Register(LetterTest<'B'>, LetterCreate<'B'>);
  // Has the same test as the second class but another creator. It is asked only when the data is
  // refused by the earlier ones, which is why z gives abBb; with b the second class takes the
  // asset first and c never creates anything.
  AudioDecoderRegistry::Register(LetterTest<'b'>, LetterCreate<'c'>);
  struct Case {
    const char* data;
    int createdBy;  // 0: none
    const char* asked;
  } cases[] = {
      {"a...", 'a', "a"},
      {"b...", 'b', "ab"},  // the later class with the same test never gets
                            // there
      {"B...", 'B', "abB"},
      {"z...", 0, "abBb"},
      {"", 0, "abBb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    g_tested.clear();
    MemoryAsset memory(Bytes(c.data));
    std::unique_ptr<AudioDecoder> decoder(AudioDecoderRegistry::Create(memory.Get()));
    EXPECT_EQ(std::string(g_tested.begin(), g_tested.end()), c.asked);
    // The channel count is the creator's letter, and no decoder counts as 0.
    EXPECT_EQ(decoder ? decoder->GetChannels() : 0, c.createdBy);
  }
}

TEST_F(AudioDecoderTest, OggTestAcceptsOnlyTheCapturePatternWithVersionZero) {
  // Texts with a zero byte are built with their length, as a plain literal would end at the zero.
  // That makes the bare OggS a text of four bytes, refused because its version byte is missing,
  // while five bytes are enough to be accepted.
  struct Case {
    std::string data;
    bool accepted;
  } cases[] = {
      {std::string("OggS\0\x02", 6), true},
      {std::string("OggS\0", 5), true},
      {std::string("OggS\1\x02", 6), false},
      {"OggS", false},
      {"oggs\0", false},
      {"RIFF....WAVE", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.data));
    MemoryAsset memory(Bytes(c.data));
    EXPECT_EQ(AudioDecoder_Ogg::Test(memory.Get()), c.accepted);
  }
  // A named file that does not exist does not open.
  Asset missing("data/sound/missing.ogg");
  EXPECT_FALSE(AudioDecoder_Ogg::Test(missing));
}

TEST_F(AudioDecoderTest, DecodesExactlyTheFramesWritten) {
  struct Case {
    int channels;
    int rate;
    int frames;
  } cases[] = {{1, 22050, 22050}, {2, 44100, 44100}, {2, 8000, 1}, {1, 11025, 4097}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.channels << " channels, " << c.rate << " Hz, " << c.frames << " frames");
    MemoryAsset memory(MakeOgg(c.channels, c.rate, c.frames));
    const std::vector<uint8_t> reference = ReferencePcm(memory.GetBytes());
    ASSERT_EQ(reference.size(), static_cast<size_t>(c.frames * 2 * c.channels));
    std::unique_ptr<AudioDecoder> decoder(AudioDecoderRegistry::Create(memory.Get()));
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->GetChannels(), c.channels);
    EXPECT_EQ(decoder->GetFrequency(), c.rate);
    EXPECT_EQ(decoder->GetBitsPerSample(), 16);
    EXPECT_EQ(decoder->GetSize(), c.frames * 2 * c.channels);
    EXPECT_EQ(decoder->GetPosition(), 0);
    // The buffer is 100 bytes larger than the sound, so the decoder has to stop by itself and
    // return the true length, not the length asked for.
    std::vector<uint8_t> pcm(reference.size() + 100, 0xAA);
    EXPECT_EQ(decoder->Decode(pcm.data(), static_cast<int>(pcm.size()), false),
              static_cast<int>(reference.size()));
    pcm.resize(reference.size());
    EXPECT_EQ(pcm, reference);
    EXPECT_EQ(decoder->GetPosition(), decoder->GetSize());
    // At the end a decode without looping gives 0, which is how callers notice that the sound is
    // over.
    EXPECT_EQ(decoder->Decode(pcm.data(), 4, false), 0);
  }
}

TEST_F(AudioDecoderTest, LoopingDecodeFillsTheBufferWithRepeats) {
  MemoryAsset memory(MakeOgg(1, 8000, 8000));
  const std::vector<uint8_t> once = ReferencePcm(memory.GetBytes());
  std::unique_ptr<AudioDecoder> decoder(AudioDecoderRegistry::Create(memory.Get()));
  ASSERT_TRUE(decoder);
  std::vector<uint8_t> pcm(once.size() * 3);
  // One call has to pass the end twice: 8000 mono frames are 16000 bytes, and 48000 are asked for.
  ASSERT_EQ(decoder->Decode(pcm.data(), static_cast<int>(pcm.size()), true),
            static_cast<int>(pcm.size()));
  for (int copy = 0; copy < 3; copy++) {
    EXPECT_TRUE(std::equal(once.begin(), once.end(), pcm.begin() + copy * once.size()))
        << "copy " << copy;
  }
  // The last repeat ends exactly with the buffer, and the position stays at the end instead of
  // going back to 0 before more is asked for.
  EXPECT_EQ(decoder->GetPosition(), decoder->GetSize());
}

TEST_F(AudioDecoderTest, SetPositionSeeksToTheFrameHoldingTheByte) {
  MemoryAsset memory(MakeOgg(2, 22050, 20000));
  const std::vector<uint8_t> reference = ReferencePcm(memory.GetBytes());
  std::unique_ptr<AudioDecoder> decoder(AudioDecoderRegistry::Create(memory.Get()));
  ASSERT_TRUE(decoder);
  // Stereo frames are 4 bytes, so a position is rounded down to a multiple of 4: byte 7 lies in
  // the frame starting at 4, and 79999 in the one at 79996. 80000 is the end of the 20000 frames
  // and still a valid position. -8 and 80004 lie outside, so the 400 set beforehand remains.
  struct Case {
    int bytes;
    int frameStart;
  } cases[] = {{0, 0},         {4, 4},         {7, 4},    {40001, 40000},
               {79999, 79996}, {80000, 80000}, {-8, 400}, {80004, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Positions outside the stream leave the decoder where it was.
    decoder->SetPosition(400);
    decoder->SetPosition(c.bytes);
    EXPECT_EQ(decoder->GetPosition(), c.frameStart);
    const int left = static_cast<int>(reference.size()) - c.frameStart;
    std::vector<uint8_t> part(64);
    const int got = decoder->Decode(part.data(), 64, false);
    // Near the end less than the 64 bytes come out: 4 from 79996 and none from 80000.
    ASSERT_EQ(got, std::min(64, left));
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + got, reference.begin() + c.frameStart));
  }
}

// Two decoders over the same in-memory file, decoding in turns, each see the whole stream:
// the copies of a buffer asset share its position, so each decoder must keep its own.
TEST_F(AudioDecoderTest, DecodersOverOneFileDoNotDisturbEachOther) {
  MemoryAsset memory(MakeOgg(2, 22050, 30000));
  const std::vector<uint8_t> reference = ReferencePcm(memory.GetBytes());
  std::unique_ptr<AudioDecoder> first(AudioDecoderRegistry::Create(memory.Get()));
  std::unique_ptr<AudioDecoder> second(AudioDecoderRegistry::Create(memory.Get()));
  ASSERT_TRUE(first && second);
  std::vector<uint8_t> a, b;
  std::vector<uint8_t> part(5000);
  for (;;) {
    const int gotA = first->Decode(part.data(), 5000, false);
    a.insert(a.end(), part.begin(), part.begin() + gotA);
    // The file's owner reads it meanwhile too.
    memory.Get().Open();
    // Takes smaller pieces than the first decoder, so the two positions drift apart. Of the 120000
    // bytes the first is through after 24 rounds and the second after 40, hence the loop runs
    // until both give nothing.
    const int gotB = second->Decode(part.data(), 3000, false);
    b.insert(b.end(), part.begin(), part.begin() + gotB);
    if (gotA == 0 && gotB == 0) {
      break;
    }
  }
  EXPECT_EQ(a, reference);
  EXPECT_EQ(b, reference);
}

TEST_F(AudioDecoderTest, ReadsANamedFileInShortReads) {
  const std::vector<uint8_t> ogg = MakeOgg(1, 16000, 10000);
  platform.fileSystem->AddFile("data/sound/tone.ogg", ogg);
  // With reads limited to 100 bytes the decoder has to go on asking until it has what it needs; a
  // short read must not be taken for the end of the file.
  platform.fileSystem->SetReadLimit(100);
  Asset named("data/sound/tone.ogg");
  std::unique_ptr<AudioDecoder> decoder(AudioDecoderRegistry::Create(named));
  ASSERT_TRUE(decoder);
  // 10000 mono frames are 20000 bytes: six chunks of 3000 and a last one of 2000, which ends the
  // loop.
  EXPECT_EQ(DecodeAll(decoder.get(), 3000), ReferencePcm(ogg));
}

TEST_F(AudioDecoderTest, DecodeSoundHoldsTheWholeSound) {
  MemoryAsset memory(MakeOgg(2, 11025, 5000));
  SoundData sound;
  sound.DecodeSound(memory.Get());
  EXPECT_EQ(sound.GetChannels(), 2);
  EXPECT_EQ(sound.GetFrequency(), 11025);
  EXPECT_EQ(sound.GetBitsPerSample(), 16);
  // 5000 frames of two channels with 2 bytes each.
  ASSERT_EQ(sound.GetSize(), 20000);
  const std::vector<uint8_t> reference = ReferencePcm(memory.GetBytes());
  EXPECT_TRUE(std::equal(reference.begin(), reference.end(), sound.GetSamples()));

  // Decoding again replaces it; data no decoder takes leaves it empty.
  MemoryAsset text(Bytes("not a sound"));
  // The same object is used again on purpose: the first sound's samples and format must not remain
  // after a failed decode.
  sound.DecodeSound(text.Get());
  EXPECT_EQ(sound.GetSize(), 0);
  EXPECT_EQ(sound.GetSamples(), nullptr);
  EXPECT_EQ(sound.GetChannels(), 0);
}

TEST_F(AudioDecoderTest, DecodeSoundWithoutMemoryStaysEmpty) {
  MemoryAsset memory(MakeOgg(1, 8000, 8000));
  SoundData sound;
  {
    // The decoder itself is made with new; only the sample block goes through the seam.
    FailingAllocator failing(0);
    sound.DecodeSound(memory.Get());
  }
  // Failing to get the block looks the same as data that no decoder takes: size 0 and no samples.
  EXPECT_EQ(sound.GetSize(), 0);
  EXPECT_EQ(sound.GetSamples(), nullptr);
}

// Damaged files: each gives a decoder without a stream, or one whose decodes end; a
// looping decode over them never spins, and a sound decoded whole is only as long as the
// samples that came out.
TEST_F(AudioDecoderTest, DamagedDataNeverCrashesOrSpins) {
  const std::vector<uint8_t> good = MakeOgg(2, 22050, 22050);
  std::vector<std::vector<uint8_t>> cases;
  cases.push_back(Bytes(std::string("OggS\0", 5)));
  cases.push_back(Bytes(std::string("OggS\0", 5) + std::string(200, '\xff')));
  // The cuts range from 28 bytes to all but the last 10, so the stream breaks off near its start,
  // in the middle and just before its end.
  for (size_t cut : {size_t(28), size_t(60), good.size() / 3, good.size() - 10}) {
    cases.push_back(std::vector<uint8_t>(good.begin(), good.begin() + cut));
  }
  for (size_t at : {size_t(30), size_t(120), good.size() / 2}) {
    std::vector<uint8_t> damaged = good;
    for (size_t i = at; i < at + 40 && i < damaged.size(); i++) {
      // Combining with a value other than zero changes every byte it touches, so all 40 bytes are
      // sure to be damaged.
      damaged[i] ^= 0x5A;
    }
    cases.push_back(damaged);
  }
  {
    // A header page that claims a huge length: the last page's granule position.
    std::vector<uint8_t> lying = good;
    // Searches backwards for the last page. Its granule position is the 8 bytes at offset 6, after
    // the pattern, the version and the type byte; filling them with 0x7f gives a huge number that
    // is still positive.
    for (size_t i = lying.size() - 4; i > 0; i--) {
      if (std::memcmp(&lying[i], "OggS", 4) == 0) {
        std::memset(&lying[i + 6], 0x7f, 8);
        break;
      }
    }
    cases.push_back(lying);
  }
  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE(::testing::Message() << "case " << i << ", " << cases[i].size() << " bytes");
    MemoryAsset memory(cases[i]);
    std::unique_ptr<AudioDecoder> decoder(AudioDecoderRegistry::Create(memory.Get()));
    ASSERT_TRUE(decoder);  // every case starts with the capture pattern
    AudioDecoder_Ogg* ogg = static_cast<AudioDecoder_Ogg*>(decoder.get());
    // Damaged headers still give a decoder, because the test that picks the class looks only at
    // the first bytes. Without a stream it has to behave as an empty sound, and setting a position
    // does nothing.
    if (!ogg->HasStream()) {
      EXPECT_EQ(decoder->GetSize(), 0);
      EXPECT_EQ(decoder->GetChannels(), 0);
      EXPECT_EQ(decoder->GetFrequency(), 0);
      EXPECT_EQ(decoder->GetBitsPerSample(), 16);
      decoder->SetPosition(100);
      EXPECT_EQ(decoder->GetPosition(), 0);
    }
    EXPECT_GE(decoder->GetSize(), 0);
    // Larger than the undamaged sound, which has 22050 * 4 = 88200 bytes, so a plain decode can
    // reach the end and a looping one has to start over several times to fill it.
    std::vector<uint8_t> pcm(300000);
    const int once = decoder->Decode(pcm.data(), static_cast<int>(pcm.size()), false);
    EXPECT_GE(once, 0);
    // The plain decode has moved the position, so the looping one is started from the beginning
    // again.
    decoder->SetPosition(0);
    const int looped = decoder->Decode(pcm.data(), static_cast<int>(pcm.size()), true);
    // A looping decode either fills the whole buffer or gives nothing; if a pass yields no samples
    // it has to give up instead of starting over for ever.
    EXPECT_TRUE(looped == 0 || looped == static_cast<int>(pcm.size())) << looped;

    // What really comes out of the data, against what its pages claim.
    std::unique_ptr<AudioDecoder> fresh(AudioDecoderRegistry::Create(memory.Get()));
    // The claim is taken from the decoder before decoding, while the real length is counted from
    // the bytes that come out.
    const int claimed = fresh->GetSize();
    const int real = static_cast<int>(DecodeAll(fresh.get(), 65536).size());
    SoundData sound;
    sound.DecodeSound(memory.Get());
    // (A block as large as a false claim may not be had in a 32-bit process.)
    if (sound.GetSamples() || real == 0 || claimed == 0) {
      // The smaller of the two counts: samples beyond the claimed size are not kept, and a claim
      // beyond the real samples is shortened to them.
      EXPECT_EQ(sound.GetSize(), std::min(claimed, real)) << claimed << " claimed";
    }
    // Size and samples go together, so a caller may test either one to see whether there is a
    // sound.
    EXPECT_EQ(sound.GetSize() > 0, sound.GetSamples() != nullptr);
  }
}
