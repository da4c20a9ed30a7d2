// The stb decoders the tests read the generated files with, built once here.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_vorbis.h>
