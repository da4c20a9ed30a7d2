#ifndef TARNBY_ASSETLIST_H
#define TARNBY_ASSETLIST_H

// Every file of the game, in the order the loading state reads them: the font, then the
// pictures (loaded as strips of one cel), then the sounds and tunes (whole files in memory,
// which the players stream from). The data tool's checker reads the same list.
const int kAssetFontCount = 1;
const int kAssetPictureCount = 88;
const int kAssetSoundCount = 14;
const int kAssetCount = kAssetFontCount + kAssetPictureCount + kAssetSoundCount;

extern const char* const kAssetNames[kAssetCount];

#endif
