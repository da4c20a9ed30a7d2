// The PNG reader of the tests, apart from our code's warning flags.
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
