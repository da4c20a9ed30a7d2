// Fuzz entry point of decoded sounds played through sound streams and the shared buffer
// pool. Three sounds are decoded at start from Ogg files encoded here (shorter than half a
// ring, about a ring, several rings); the input is a program of steps, each a byte choosing
// the step and the bytes it takes:
//   0 create a stream (sound, priority, loop)      1 a frame (the cursors move by the next
//   two bytes x 4, then the audio update)           2 stop, 3 reset, 4 set the position of,
//   5 play again the stream the next byte picks     6 change the volume of a picked stream
// Every position a stream reports lies within its sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Asset.h"
#include "Audio.h"
#include "AudioDecoderRegistry.h"
#include "AudioDecoder_Ogg.h"
#include "FakeSound.h"
#include "OggFixture.h"
#include "Platform.h"
#include "SoundData.h"
#include "SoundStream.h"
#include "StaticBuffer.h"

namespace {

struct Setup {
  FakeSound* sound;
  SoundData sounds[3];
  Setup() : sound(new FakeSound()) {
    RegisterOggDecoder();
    Platform::SetSound(sound);
    const std::vector<uint8_t> files[3] = {MakeOgg(1, 8000, 1500), MakeOgg(2, 22050, 4000),
                                           MakeOgg(2, 44100, 12000)};
    for (int i = 0; i < 3; i++) {
      StaticBuffer buffer(files[i].data(), static_cast<int32_t>(files[i].size()));
      Asset asset(&buffer);
      sounds[i].DecodeSound(asset);
    }
  }
};

Setup& GetSetup() {
  static Setup* setup = new Setup();
  return *setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup& setup = GetSetup();
  std::unique_ptr<Audio> audio(new Audio());
  std::vector<int> handles;
  size_t at = 0;
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  auto picked = [&]() -> SoundStream* {
    const uint8_t which = next();
    return handles.empty() ? nullptr : audio->FindSoundStream(handles[which % handles.size()]);
  };
  for (int step = 0; at < size && step < 400; step++) {
    const uint8_t op = next() % 7;
    if (op == 0) {
      if (handles.size() >= 40) continue;
      SoundData* sound = &setup.sounds[next() % 3];
      const float priority = next() / 255.0f;
      handles.push_back(audio->CreateSoundStream(sound, priority, next() & 1));
    } else if (op == 1) {
      const int bytes = (next() | (next() << 8)) * 4;
      for (FakeSoundBuffer* buffer : setup.sound->GetBuffers()) {
        buffer->Advance(bytes);
        buffer->ClearHeard();
      }
      audio->Update();
    } else if (SoundStream* stream = picked()) {
      if (op == 2) stream->Stop();
      if (op == 3) stream->Reset();
      if (op == 4) stream->SetPosition(next() / 16.0f - 2.0f);
      if (op == 5) stream->Play();
      if (op == 6) stream->SetVolume(next() / 128.0f);
    }
    for (int handle : handles) {
      SoundStream* stream = audio->FindSoundStream(handle);
      const float position = stream->GetPosition();
      if (!(position >= 0) || position > stream->GetLength() + 1e-3f) abort();
      stream->IsPlaying();
      stream->GetVolume();
    }
  }
  return 0;
}
