#ifndef ZELMO_BITMAPFILE_H
#define ZELMO_BITMAPFILE_H

#include <cstdint>

class Asset;
class Bitmap;

// The picture container that every bitmap kind saves and loads: an 8-byte magic naming the
// kind, uint32 version 0, uint32 cel count and the cels' data blocks (little-endian). Older
// files begin with another magic, sometimes followed by further magic bytes, then the version.
namespace BitmapFile {

enum Form {
  kNotRead,    // not this kind's file, a wrong further byte, or a version other than 0
  kContainer,  // the container magic; the cel count has been read
  kOldForm,    // the kind's older magic and its further bytes; the version has been read
};

// Reads the start of a picture file at the asset's position: the magic, then for the
// container magic version and cel count, for oldMagic its furtherCount further bytes
// (compared with further unless further is null) and the version.
Form ReadStart(Asset& asset, const char* magic, const char* oldMagic, const char* further,
               int furtherCount, uint32_t* celCount);

// Opens the asset for writing, writes magic, version 0, celCount and the bitmap's data block,
// and closes the asset; nothing when it cannot be opened for writing.
void Save(Asset& asset, const char* magic, uint32_t celCount, Bitmap& bitmap);

// Little-endian fields; a short read gives 0.
uint32_t ReadU32(Asset& asset);
uint16_t ReadU16(Asset& asset);
uint8_t ReadU8(Asset& asset);
void WriteU32(Asset& asset, uint32_t value);
void WriteU16(Asset& asset, uint16_t value);
void WriteU8(Asset& asset, uint8_t value);

// A block of the declared size at the asset's position, cut to what the asset still holds
// (so a damaged size never asks for more memory than the file has); *size gets the bytes read.
// Null when nothing was read. Free with SystemSeam::Free.
uint8_t* ReadStream(Asset& asset, uint32_t declared, uint32_t* size);

// Bytes between the asset's position and its end (0 when past it).
uint32_t BytesLeft(Asset& asset);

}  // namespace BitmapFile

#endif
