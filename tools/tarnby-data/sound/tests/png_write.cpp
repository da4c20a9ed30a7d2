// The PNG writer's implementation, apart from our code's warning flags.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
