/*
 * Decodes Ogg Vorbis to 16-bit PCM with libvorbisfile, which reads the data through the four
 * functions of OggCallbacks. The constructor opens its own copy of the asset and hands the library
 * a pointer to the decoder, so the decoder must stay at its address while the file is open.
 * readPosition is the library's place in the compressed data, whereas the public positions and
 * sizes count decoded bytes and are converted through GetFrameBytes. A null vorbisFile marks a
 * decoder that did not open.
 */
#include "AudioDecoder_Ogg.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "Asset.h"
#include "AudioDecoderRegistry.h"

struct OggCallbacks {
  static size_t Read(void* target, size_t size, size_t count, void* source) {
    AudioDecoder_Ogg* decoder = static_cast<AudioDecoder_Ogg*>(source);
    if (size == 0 || count == 0) {
      return 0;
    }
    size_t wanted = size * count;
    // Dividing back detects a product that wrapped. The request is then cut to the largest
    // multiple of size that fits an int32: for size 4 that is 2147483644.
    if (wanted / size != count || wanted > INT32_MAX) {
      wanted = INT32_MAX - INT32_MAX % size;
    }
    if (decoder->readPosition >= decoder->sourceSize) {
      return 0;
    }
    Asset* asset = decoder->asset;
    const int32_t at = static_cast<int32_t>(decoder->readPosition);
    // Seeks only when the asset is not already where the library expects it, so sequential reads
    // go straight through.
    if (asset->GetPosition() != at) {
      asset->Seek(at, 0);
    }
    const int got = asset->Read(static_cast<unsigned char*>(target), static_cast<int>(wanted));
    if (got <= 0) {
      return 0;
    }
    decoder->readPosition += got;
    return static_cast<size_t>(got) / size;
  }

  static int Seek(void* source, ogg_int64_t offset, int origin) {
    AudioDecoder_Ogg* decoder = static_cast<AudioDecoder_Ogg*>(source);
    int64_t base = 0;
    if (origin == SEEK_CUR) {
      base = decoder->readPosition;
    } else if (origin == SEEK_END) {
      base = decoder->sourceSize;
    }
    // Checking the offset first keeps the 64-bit sum below from overflowing.
    if (offset > INT32_MAX || offset < INT32_MIN) {
      return -1;
    }
    // The offset is added for the end as well, so size 1000 and offset -10 give 990. Asset
    // subtracts it for buffers, which is why the target is worked out here and passed on with
    // origin 0. A target past the end is accepted; Read then returns 0.
    const int64_t target = base + offset;
    if (target < 0 || target > INT32_MAX) {
      return -1;
    }
    decoder->readPosition = target;
    decoder->asset->Seek(static_cast<int32_t>(target), 0);
    return 0;
  }

  static int Close(void* source) {
    static_cast<AudioDecoder_Ogg*>(source)->asset->Close();
    return 0;
  }

  static long Tell(void* source) {
    return static_cast<long>(static_cast<AudioDecoder_Ogg*>(source)->readPosition);
  }
};

AudioDecoder_Ogg::AudioDecoder_Ogg(Asset& source)
    : vorbisFile(nullptr), asset(new Asset(source)), readPosition(0), sourceSize(0) {
  if (!asset->Open()) {
    delete asset;
    asset = nullptr;
    return;
  }
  const int32_t size = asset->GetSize();
  sourceSize = size > 0 ? size : 0;
  asset->Seek(0, 0);

  ov_callbacks callbacks;
  callbacks.read_func = OggCallbacks::Read;
  callbacks.seek_func = OggCallbacks::Seek;
  callbacks.close_func = OggCallbacks::Close;
  callbacks.tell_func = OggCallbacks::Tell;
  OggVorbis_File* file = new OggVorbis_File();
  // Both calls clear the state themselves when they fail, without closing the source.
  if (ov_test_callbacks(this, file, nullptr, 0, callbacks) != 0 || ov_test_open(file) != 0) {
    delete file;
    delete asset;
    asset = nullptr;
    return;
  }
  vorbisFile = file;
}

AudioDecoder_Ogg::~AudioDecoder_Ogg() {
  if (vorbisFile) {
    // ov_clear calls the Close callback, which uses the asset, so the asset must be deleted after
    // it.
    ov_clear(vorbisFile);
    delete vorbisFile;
  }
  delete asset;
}

int AudioDecoder_Ogg::GetChannels() {
  if (!vorbisFile) {
    return 0;
  }
  vorbis_info* info = ov_info(vorbisFile, -1);
  return info && info->channels > 0 ? info->channels : 0;
}

int AudioDecoder_Ogg::GetFrequency() {
  if (!vorbisFile) {
    return 0;
  }
  vorbis_info* info = ov_info(vorbisFile, -1);
  if (!info || info->rate <= 0 || info->rate > INT32_MAX) {
    return 0;
  }
  return static_cast<int>(info->rate);
}

int AudioDecoder_Ogg::GetFrameBytes() {
  return 2 * GetChannels();
}

namespace {

// frames x frameBytes, clamped to the whole frames that fit an int; negative counts give 0.
int FramesToBytes(ogg_int64_t frames, int frameBytes) {
  if (frames <= 0 || frameBytes <= 0) {
    return 0;
  }
  // For stereo a frame is 4 bytes, so the limit is 536870911 frames and the largest result
  // 2147483644.
  const int64_t limit = INT32_MAX / frameBytes;
  return static_cast<int>((frames < limit ? frames : limit) * frameBytes);
}

}  // namespace

int AudioDecoder_Ogg::GetSize() {
  if (!vorbisFile) {
    return 0;
  }
  return FramesToBytes(ov_pcm_total(vorbisFile, -1), GetFrameBytes());
}

int AudioDecoder_Ogg::GetPosition() {
  if (!vorbisFile) {
    return 0;
  }
  return FramesToBytes(ov_pcm_tell(vorbisFile), GetFrameBytes());
}

void AudioDecoder_Ogg::SetPosition(int bytes) {
  const int frameBytes = GetFrameBytes();
  if (!vorbisFile || frameBytes <= 0 || bytes < 0) {
    return;
  }
  // The division rounds down to a whole frame: in stereo, byte 10 becomes frame 2, which starts at
  // byte 8.
  ov_pcm_seek(vorbisFile, bytes / frameBytes);
}

int AudioDecoder_Ogg::Decode(void* buffer, int bytes, bool loop) {
  if (!vorbisFile || !buffer || bytes <= 0) {
    return 0;
  }
  char* target = static_cast<char*>(buffer);
  int written = 0;
  bool rewound = false;
  int writtenAtRewind = 0;
  while (written < bytes) {
    int bitstream = 0;
    // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. One call may deliver
    // less than was asked for, hence the loop.
    const long got = ov_read(vorbisFile, target + written, bytes - written, 0, 2, 1, &bitstream);
    if (got > 0) {
      written += got < bytes - written ? static_cast<int>(got) : bytes - written;
      continue;
    }
    // A gap in the data is not the end; the next read carries on behind it.
    if (got == OV_HOLE) {
      continue;
    }
    // The end of the stream, or an error that ends it here.
    if (!loop) {
      break;
    }
    // A stream that gives nothing from its start would make a looping decode spin forever.
    if (rewound && written == writtenAtRewind) {
      break;
    }
    if (ov_pcm_seek(vorbisFile, 0) != 0) {
      break;
    }
    // Remembers how much was written at this rewind, so that the next end can tell whether the
    // pass gave anything. A looping request for 1000 bytes from a 400-byte stereo stream is filled
    // as 400, 400 and 200, with two rewinds.
    rewound = true;
    writtenAtRewind = written;
  }
  return written;
}

// Checks only the start of an Ogg page: the capture pattern and the version byte 0. An Ogg file
// holding another codec passes too, and the constructor then ends without a vorbisFile.
bool AudioDecoder_Ogg::Test(Asset& asset) {
  if (!asset.Open()) {
    return false;
  }
  unsigned char magic[5] = {0, 0, 0, 0, 0};
  const int got = asset.Read(magic, 5);
  asset.Close();
  return got == 5 && magic[0] == 'O' && magic[1] == 'g' && magic[2] == 'g' && magic[3] == 'S' &&
         magic[4] == 0;
}

AudioDecoder* AudioDecoder_Ogg::Create(Asset& asset) {
  return new AudioDecoder_Ogg(asset);
}

void RegisterOggDecoder() {
  AudioDecoderRegistry::Register(AudioDecoder_Ogg::Test, AudioDecoder_Ogg::Create);
}
