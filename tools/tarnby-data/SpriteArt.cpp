#include "TarnbyArt.h"

void DrawSpriteArt(PictureSet& set) { (void)set; }
