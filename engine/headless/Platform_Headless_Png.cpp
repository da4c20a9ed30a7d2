// The stb PNG writer, compiled here with its functions static and without our warning flags.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "Platform_Headless_Png.h"

#include "stb_image_write.h"

int Platform_Headless_EncodePng(Platform_Headless_PngWriter writer, void* context, int width,
                                int height, const uint8_t* rgb) {
  return stbi_write_png_to_func(writer, context, width, height, 3, rgb, width * 3);
}
