// The tests' own copy of the stb image writer, for pictures made on the fly.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
