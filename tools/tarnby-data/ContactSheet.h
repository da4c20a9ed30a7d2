#ifndef TARNBY_DATA_CONTACT_SHEET_H
#define TARNBY_DATA_CONTACT_SHEET_H

// Pictures to look at: every written picture file read back through the engine's strip reader
// and drawn by the engine over a checkerboard (so clear pixels show), and a map of the level
// with its floors, walls and climbing points drawn over it.

#include <string>

#include "TarnbyArt.h"

namespace contactsheet {

// contact-sheet-N.png in the build folder: every cel of every picture of the set, labelled.
bool WriteContactSheets(const PictureSet& set, const std::string& dataFolder,
                        const std::string& buildFolder, std::string* error);

// level-map.png (half size, in bands, with the geometry drawn over it) and level.png (the level
// as drawn, full size) in the build folder, from data/level.zlm under the data folder.
bool WriteLevelMap(const std::string& dataFolder, const std::string& buildFolder,
                   std::string* error);

// views.png: screens as the game composes them (black, the sky with its parallax, the level
// under the camera, the dialogue box and a hint icon) at a few places of the level, twice the
// size.
bool WriteViews(const std::string& dataFolder, const std::string& buildFolder, std::string* error);

}  // namespace contactsheet

#endif
