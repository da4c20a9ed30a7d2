#ifndef TARNBY_DATA_SPRITE_ART_H
#define TARNBY_DATA_SPRITE_ART_H

// The pieces of the sprite drawings shared by their files.

#include <functional>
#include <string>

#include "PixelArt.h"
#include "TarnbyArt.h"

// World sprites are placed by the picture point (100, 144): the feet of a figure standing on
// its floor end on row 143, centred on column 100. The frame leaves room above and on both
// sides; the cropped pictures store only what is drawn.
constexpr int kFrameWidth = 200;
constexpr int kFrameHeight = 160;
constexpr int kAnchorX = 100;
constexpr int kFeetRow = 143;

using CelDrawer = std::function<void(Canvas& canvas, int cel)>;

// cels cels of width x height, each drawn by draw on a clear cel.
Image DrawStrip(int width, int height, int cels, const CelDrawer& draw);
// A strip in the world frame, drawn facing right, mirrored about the anchor when facingLeft;
// nothing is drawn below the feet row unless the drawing lowers that limit itself.
Image DrawFacingStrip(int cels, bool facingLeft, const CelDrawer& draw);
// stem + "_left.zlm" and stem + "_right.zlm" from one drawing facing right.
void AddFacingPair(PictureSet& set, const std::string& stem, int cels, const CelDrawer& draw);
// stem + ".zlm", in the world frame, as drawn.
void AddWorldStrip(PictureSet& set, const std::string& stem, int cels, const CelDrawer& draw);

// Lays cel srcCel of source over the canvas (same frame) with its colours mixed towards tint
// by amount, its alpha scaled by opacity, and only rows from firstRow to lastRow.
void Composite(Canvas& canvas, const Image& source, int srcCel, uint32_t tint, float amount,
               float opacity, int firstRow, int lastRow);

// Portraits hang from the top middle of their frame, beside the text box: the framed picture
// is kPortraitWidth wide in the middle of a frame twice as wide.
constexpr int kPortraitWidth = 56;
constexpr int kPortraitHeight = 64;
// draw paints the portrait with its frame's left edge at x 0.
Image DrawPortrait(const std::function<void(Canvas& canvas)>& draw);
// The frame and the banded panel behind a face, in the character's colours, over the whole
// portrait width.
void DrawPortraitPanel(Canvas& canvas, uint32_t top, uint32_t bottom);

void DrawPlayerArt(PictureSet& set);
void DrawRobotArt(PictureSet& set);
void DrawCharacterArt(PictureSet& set);
void DrawPropArt(PictureSet& set);

#endif
