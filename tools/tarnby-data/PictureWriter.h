#ifndef TARNBY_DATA_PICTURE_WRITER_H
#define TARNBY_DATA_PICTURE_WRITER_H

// Turns the drawn pictures into the engine's picture files, with the engine's own bitmap kinds
// and writers: one cel is the kind's Save (cel count 0); several cels are the container with
// the kind's magic, version 0, the cel count and each cel's data block in order.

#include <cstdint>
#include <string>
#include <vector>

#include "TarnbyArt.h"

class Bitmap;

namespace picturefile {

// The engine bitmap of one cel of the picture in its kind; the caller deletes it.
Bitmap* MakeCel(const Picture& picture, int cel);

// The bytes of the picture's file.
std::vector<uint8_t> Encode(const Picture& picture);

// The path of an asset name ("data/player/idle_left.zlm") under the data folder; empty when the
// name does not begin with "data/" or climbs out of it.
std::string PathInDataFolder(const std::string& dataFolder, const std::string& name);

// Writes every picture of the set under the data folder, making its sub-folders. False with a
// message for a name outside "data/", a name given twice, a picture without pixels or a file
// that cannot be written.
bool WriteAll(const PictureSet& set, const std::string& dataFolder, std::string* error);

}  // namespace picturefile

#endif
