#include "TarnbyArt.h"

void DrawWorldArt(PictureSet& set) { (void)set; }
