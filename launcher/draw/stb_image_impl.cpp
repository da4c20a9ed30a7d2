// The one compiled copy of the stb image decoder in the launcher. Built without our warning
// flags: it is a library we call, not our code.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
