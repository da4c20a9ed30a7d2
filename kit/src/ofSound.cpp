// The kit's sound players: WAV files read whole, mixed in software into 16-bit stereo.
//
// Every player's position advances by the seconds the run loop reports, whether or not a
// device takes the mix: the kit's clock, not the device, decides when a sound has ended.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ofBackend.h"
#include "ofMain.h"

// A decoded sound. A frame is one sample per channel, so 88200 stereo samples are 44100 frames.
// channels must not be 0; ofParseWav sets it to 1 or 2.
struct ofSoundData {
  std::vector<float> samples;  // interleaved
  int channels = 1;
  int sampleRate = 44100;
  size_t frames() const { return samples.size() / size_t(channels); }
};

namespace {

// Head of a list linked through nextPlayer, which players join when constructed and leave when
// destroyed.
ofSoundPlayer* g_players = nullptr;  // constant-initialised: safe for static players
double g_pendingFrames = 0.0;        // output frames owed to the device, fractional

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}

float DecodeSample(const uint8_t* p, int bits, bool isFloat) {
  // Reads four bytes whatever bits says; ofParseWav admits float samples only at 32 bits. NaN and
  // infinity become silence so that they cannot spoil the whole mix.
  if (isFloat) {
    float v;
    std::memcpy(&v, p, 4);
    return std::isfinite(v) ? v : 0.0f;
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 128 gives 0.
      return (float(p[0]) - 128.0f) / 128.0f;
    case 16:
      return float(int16_t(ReadU16(p))) / 32768.0f;
    case 24: {
      // Puts the three bytes at the top of the word so the sample's sign bit becomes the word's,
      // then shifts back down: FF FF FF becomes -256, then -1.
      int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24);
      return float(v >> 8) / 8388608.0f;
    }
    default:
      return float(int32_t(ReadU32(p))) / 2147483648.0f;
  }
}

}  // namespace

// Walks the RIFF chunks, skipping unknown ones, and decodes the first data chunk, which must
// follow a fmt chunk. The output arguments change only on success.
bool ofParseWav(const uint8_t* bytes, size_t size, std::vector<float>& samples, int& channels,
                int& sampleRate) {
  if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
      std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool haveFormat = false;
  int format = 0, fileChannels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* chunk = bytes + pos;
    uint32_t length = ReadU32(chunk + 4);
    size_t bodyStart = pos + 8;
    size_t available = size - bodyStart;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || available < 16) return false;
      const uint8_t* f = bytes + bodyStart;
      format = ReadU16(f);
      fileChannels = ReadU16(f + 2);
      rate = ReadU32(f + 4);
      blockAlign = ReadU16(f + 12);
      bits = ReadU16(f + 14);
      // The extensible format keeps the real format tag in the first two bytes of its sub-format
      // field, 24 bytes into the chunk.
      if (format == 0xFFFE && length >= 40 && available >= 40) format = ReadU16(f + 24);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      bool isFloat = format == 3;
      bool validBits = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      if ((format != 1 && format != 3) || !validBits) return false;
      if (fileChannels < 1 || fileChannels > 8 || rate < 1000 || rate > 384000) return false;
      int bytesPerSample = bits / 8;
      // Only tightly packed frames pass. This also keeps blockAlign above zero for the division
      // below.
      if (blockAlign != bytesPerSample * fileChannels) return false;
      // A data chunk longer than the file (a truncated or still-growing file) reads what is there.
      size_t dataBytes = length < available ? length : available;
      // Rounds down, dropping a partial last frame: 10 bytes of 4-byte frames give 2 frames.
      size_t frames = dataBytes / size_t(blockAlign);
      // Channels beyond the first two are left out, not mixed down.
      int outChannels = fileChannels >= 2 ? 2 : 1;
      std::vector<float> out;
      out.reserve(frames * size_t(outChannels));
      const uint8_t* d = bytes + bodyStart;
      for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = d + i * size_t(blockAlign);
        for (int c = 0; c < outChannels; ++c) {
          out.push_back(DecodeSample(frame + c * bytesPerSample, bits, isFloat));
        }
      }
      samples.swap(out);
      channels = outChannels;
      sampleRate = int(rate);
      return true;
    }
    // RIFF pads chunks to an even length, so a 5-byte chunk takes 6 bytes. Without the pad byte,
    // each later chunk header would be read one byte early.
    size_t padded = size_t(length) + (length & 1u);
    if (padded > available) return false;
    pos = bodyStart + padded;
  }
  return false;
}

//==========================================================================================
// Players
//==========================================================================================

ofSoundPlayer::ofSoundPlayer() {
  nextPlayer = g_players;
  g_players = this;
}

ofSoundPlayer::~ofSoundPlayer() {
  unload();
  // Walks the links themselves rather than the players, so removing the head needs no special
  // case.
  for (ofSoundPlayer** p = &g_players; *p; p = &(*p)->nextPlayer) {
    if (*p == this) {
      *p = nextPlayer;
      break;
    }
  }
}

bool ofSoundPlayer::load(const std::string& fileName, bool stream) {
  // Done before anything can fail, so after a failed load the player is empty, not still holding
  // the old sound.
  unload();
  name_ = fileName;
  std::string path = ofToDataPath(fileName);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    ofLog(OF_LOG_WARNING, "sound: cannot open " + path);
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  ofSoundData* data = new ofSoundData();
  if (!ofParseWav(bytes.data(), bytes.size(), data->samples, data->channels, data->sampleRate)) {
    delete data;
    ofLog(OF_LOG_WARNING, "sound: not a WAV file the kit reads: " + path);
    return false;
  }
  data_ = data;
  return true;
}

// Volume, loop and speed are kept for the next sound.
void ofSoundPlayer::unload() {
  delete data_;
  data_ = nullptr;
  playing_ = false;
  position_ = 0.0;
}

bool ofSoundPlayer::isLoaded() const {
  return data_ != nullptr;
}

void ofSoundPlayer::play() {
  // An empty sound never starts, so mixInto need not handle a length of 0, where fmod would give
  // NaN.
  if (!data_ || data_->frames() == 0) return;
  position_ = 0.0;
  playing_ = true;
}

void ofSoundPlayer::stop() {
  // Leaves position_ alone, so the position can still be read; play starts from the beginning
  // again.
  playing_ = false;
}

bool ofSoundPlayer::isPlaying() const {
  return playing_;
}

void ofSoundPlayer::setVolume(float volume) {
  // No upper limit: loud results are clipped in ofSoundAdvance.
  volume_ = std::isfinite(volume) && volume > 0.0f ? volume : 0.0f;
}

void ofSoundPlayer::setLoop(bool loop) {
  loop_ = loop;
}

void ofSoundPlayer::setSpeed(float speed) {
  // At speed 0 a playing sound holds its position and still counts as playing.
  speed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

float ofSoundPlayer::getPosition() const {
  if (!data_ || data_->frames() == 0) return 0.0f;
  // Can reach or pass 1 at the end of a sound, as the last step may overshoot its length.
  return float(position_ / double(data_->frames()));
}

double ofSoundPlayer::getPositionSeconds() const {
  return data_ ? position_ / data_->sampleRate : 0.0;
}

// Adds this player to the buffer, which other players share, so the caller must clear it first.
// With a null buffer only the position advances.
void ofSoundPlayer::mixInto(float* stereo, int frames, int outputRate) {
  if (!playing_ || !data_) return;
  const size_t length = data_->frames();
  // Source frames per output frame: a 22050 Hz file at speed 1 on a 44100 Hz output moves 0.5 each
  // time.
  const double step = double(data_->sampleRate) / outputRate * speed_;
  const int ch = data_->channels;
  const float* s = data_->samples.data();
  for (int i = 0; i < frames; ++i) {
    if (position_ >= double(length)) {
      if (!loop_) {
        playing_ = false;
        return;
      }
      // Keeps the overshoot so loops stay in time: with length 100, position 100.5 becomes 0.5. It
      // also copes with a step longer than the sound.
      position_ = std::fmod(position_, double(length));
    }
    if (stereo) {
      size_t i0 = size_t(position_);
      // The last frame blends into the first when looping, else into itself, so nothing is read
      // past the end.
      size_t i1 = i0 + 1 < length ? i0 + 1 : (loop_ ? 0 : i0);
      float frac = float(position_ - double(i0));
      for (int c = 0; c < 2; ++c) {
        int sc = ch == 2 ? c : 0;
        float a = s[i0 * size_t(ch) + size_t(sc)];
        float b = s[i1 * size_t(ch) + size_t(sc)];
        stereo[2 * i + c] += (a + (b - a) * frac) * volume_;
      }
    }
    position_ += step;
  }
  // Catches a sound that ends exactly with the block; otherwise isPlaying would stay true until
  // the next mix.
  if (position_ >= double(length) && !loop_) playing_ = false;
}

//==========================================================================================
// Mixer
//==========================================================================================

void ofSoundAdvance(double seconds) {
  // Written as a negation so that NaN is turned away too.
  if (!(seconds > 0.0)) return;
  // Carries the fraction between calls. At 1/64 s a call 689.0625 frames are due: 689 are mixed,
  // and the rest adds up to one extra frame every 16 calls.
  g_pendingFrames += seconds * ofBackendSoundRate;
  int frames = int(g_pendingFrames);
  g_pendingFrames -= frames;
  // Static, so the buffers' memory is reused from call to call; calls must therefore not overlap.
  static std::vector<float> mix;
  static std::vector<int16_t> out;
  const int kBlock = 4096;
  while (frames > 0) {
    int n = frames < kBlock ? frames : kBlock;
    mix.assign(size_t(n) * 2, 0.0f);
    for (ofSoundPlayer* p = g_players; p; p = p->nextPlayer)
      p->mixInto(mix.data(), n, ofBackendSoundRate);
    out.resize(size_t(n) * 2);
    for (size_t i = 0; i < out.size(); ++i) {
      float v = mix[i] * 32767.0f;
      // Limits before narrowing, so loud sums clip instead of wrapping: 1.5 becomes 32767.
      out[i] = int16_t(v > 32767.0f ? 32767 : (v < -32768.0f ? -32768 : int(v)));
    }
    ofBackendSoundQueue(out.data(), n);
    frames -= n;
  }
}

void ofSoundResetMixer() {
  g_pendingFrames = 0.0;
}
