// Fuzz entry point of the Ogg Vorbis decoder and the music stream over it.
//
// The first byte chooses the input: even, the rest is the file itself; odd, the second byte
// picks one of a few valid files encoded here at start, the third cuts it short (0: whole),
// and the rest are patches {offset low, offset high, xor} applied to it, so the mutations
// reach deep into real pages and packets without any committed audio.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Asset.h"
#include "Audio.h"
#include "AudioDecoder.h"
#include "AudioDecoderRegistry.h"
#include "AudioDecoder_Ogg.h"
#include "FakeSound.h"
#include "MusicStream.h"
#include "OggFixture.h"
#include "Platform.h"
#include "SoundData.h"
#include "StaticBuffer.h"

namespace {

struct Setup {
  std::vector<uint8_t> bases[3];
  FakeSound* sound;
  Setup() : sound(new FakeSound()) {
    RegisterOggDecoder();
    Platform::SetSound(sound);
    new Audio();
    bases[0] = MakeOgg(1, 8000, 3000);
    bases[1] = MakeOgg(2, 22050, 9000);
    bases[2] = MakeOgg(2, 44100, 70000);  // longer than a music ring
  }
};

Setup& GetSetup() {
  static Setup setup;
  return setup;
}

std::vector<uint8_t> MakeInput(const uint8_t* data, size_t size) {
  if (size == 0 || (data[0] & 1) == 0) {
    return size ? std::vector<uint8_t>(data + 1, data + size) : std::vector<uint8_t>();
  }
  const std::vector<uint8_t>& base = GetSetup().bases[size > 1 ? data[1] % 3 : 0];
  std::vector<uint8_t> file = base;
  if (size > 2 && data[2] != 0) {
    file.resize(file.size() * data[2] / 256);
  }
  for (size_t i = 3; i + 2 < size && !file.empty(); i += 3) {
    const size_t at = (data[i] | (data[i + 1] << 8)) % file.size();
    file[at] ^= data[i + 2];
  }
  return file;
}

void Exercise(AudioDecoder* decoder, uint8_t seed) {
  decoder->GetChannels();
  decoder->GetFrequency();
  const int size = decoder->GetSize();
  std::vector<uint8_t> pcm(65536);
  int total = 0;
  int got;
  while (total < (1 << 20) && (got = decoder->Decode(pcm.data(), 65536, false)) > 0) {
    total += got;
  }
  decoder->SetPosition(size > 0 ? size / 256 * seed : seed);
  decoder->GetPosition();
  decoder->Decode(pcm.data(), 65536, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup& setup = GetSetup();
  if (size > (1u << 20)) {
    return 0;
  }
  const std::vector<uint8_t> file = MakeInput(data, size);
  const uint8_t seed = size > 1 ? data[size - 1] : 0;
  StaticBuffer buffer(file.data(), static_cast<int32_t>(file.size()));
  Asset asset(&buffer);

  if (AudioDecoder* decoder = AudioDecoderRegistry::Create(asset)) {
    Exercise(decoder, seed);
    const bool small = decoder->GetSize() <= (8 << 20);
    delete decoder;
    if (small) {
      SoundData sound;
      sound.DecodeSound(asset);
    }
  }

  MusicStream stream(&asset);
  stream.SetLoop(seed & 1);
  stream.Play();
  for (int frame = 0; frame < 24 && stream.IsPlaying(); frame++) {
    for (FakeSoundBuffer* ring : setup.sound->GetBuffers()) {
      ring->Advance(0x3000 + seed * 64);
      ring->ClearHeard();
    }
    Audio::GetInstance()->Update();
    stream.GetPosition();
  }
  stream.Stop();
  return 0;
}
