/*
 * Reads and writes the framing around a picture's data: the start of the file, single little
 * values and length-limited byte streams. ReadStart identifies the form before a kind reads its
 * data, and Save writes the container form that ReadStart recognises.
 */
#include "BitmapFile.h"

#include <cstring>

#include "Asset.h"
#include "Bitmap.h"
#include "SystemSeam.h"

namespace BitmapFile {

Form ReadStart(Asset& asset, const char* magic, const char* oldMagic, const char* further,
               int furtherCount, uint32_t* celCount) {
  char start[8] = {};
  // A start shorter than 8 bytes returns before celCount is written, so callers may use the count
  // only after another result.
  if (asset.Read(start, 8) != 8) {
    return kNotRead;
  }
  *celCount = 0;
  if (std::memcmp(start, magic, 8) == 0) {
    if (ReadU32(asset) != 0) {
      return kNotRead;
    }
    *celCount = ReadU32(asset);
    return kContainer;
  }
  // A null oldMagic means that only the container form is accepted.
  if (!oldMagic || std::memcmp(start, oldMagic, 8) != 0) {
    return kNotRead;
  }
  if (furtherCount > 0) {
    char bytes[8] = {};
    if (furtherCount > 8 || asset.Read(bytes, furtherCount) != furtherCount) {
      return kNotRead;
    }
    // With a null further the extra bytes are consumed but not compared.
    if (further && std::memcmp(bytes, further, static_cast<size_t>(furtherCount)) != 0) {
      return kNotRead;
    }
  }
  return ReadU32(asset) == 0 ? kOldForm : kNotRead;
}

void Save(Asset& asset, const char* magic, uint32_t celCount, Bitmap& bitmap) {
  if (!asset.Create()) {
    return;
  }
  // The start takes 16 bytes: 8 of magic, a zero and the cel count at 4 each. The bitmap's data
  // follows directly.
  asset.Write(magic, 8);
  WriteU32(asset, 0);
  WriteU32(asset, celCount);
  bitmap.WriteData(asset);
  asset.Close();
}

uint32_t ReadU32(Asset& asset) {
  unsigned int value = 0;
  // A failed read gives 0, which callers cannot tell from a stored 0.
  return asset.Read(&value, 1) == 1 ? value : 0;
}

uint16_t ReadU16(Asset& asset) {
  unsigned short value = 0;
  return asset.Read(&value, 1) == 1 ? value : 0;
}

uint8_t ReadU8(Asset& asset) {
  unsigned char value = 0;
  return asset.Read(&value, 1) == 1 ? value : 0;
}

void WriteU32(Asset& asset, uint32_t value) {
  const unsigned int v = value;
  asset.Write(&v, 1);
}

void WriteU16(Asset& asset, uint16_t value) {
  const unsigned short v = value;
  asset.Write(&v, 1);
}

void WriteU8(Asset& asset, uint8_t value) {
  const unsigned char v = value;
  asset.Write(&v, 1);
}

uint8_t* ReadStream(Asset& asset, uint32_t declared, uint32_t* size) {
  *size = 0;
  // Limiting the declared length keeps a damaged one from causing a huge allocation: 4000000000
  // declared with 100 bytes left allocates 100.
  const uint32_t left = BytesLeft(asset);
  const uint32_t wanted = declared < left ? declared : left;
  if (wanted == 0) {
    return nullptr;
  }
  uint8_t* stream = static_cast<uint8_t*>(SystemSeam::Allocate(wanted, 1));
  if (!stream) {
    return nullptr;
  }
  const int read = asset.Read(reinterpret_cast<unsigned char*>(stream), static_cast<int>(wanted));
  if (read <= 0) {
    SystemSeam::Free(stream);
    return nullptr;
  }
  *size = static_cast<uint32_t>(read);
  return stream;
}

uint32_t BytesLeft(Asset& asset) {
  // Signed 64-bit arithmetic lets a position past the end come out negative, and so as 0.
  const int64_t left = static_cast<int64_t>(asset.GetSize()) - asset.GetPosition();
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

}  // namespace BitmapFile
