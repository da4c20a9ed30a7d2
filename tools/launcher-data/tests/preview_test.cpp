// The generated preview pictures: decodable the way the launcher decodes them, the size the
// menu's layout is made for, each one different and each carrying its label in white.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace {

struct picture_t {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

picture_t decode(const std::string& name) {
  picture_t p;
  const std::vector<uint8_t> bytes = read_bytes(data_path(name));
  int channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(bytes.data(), (int)bytes.size(), &p.width, &p.height, &channels, 4);
  if (pixels) {
    p.rgba.assign(pixels, pixels + (size_t)p.width * p.height * 4);
    stbi_image_free(pixels);
  }
  return p;
}

TEST(LauncherPreviews, EveryPictureDecodesAtTheMenuSize) {
  std::vector<picture_t> pictures;
  for (const std::string& name : preview_names()) {
    SCOPED_TRACE(name);
    picture_t p = decode(name);
    ASSERT_FALSE(p.rgba.empty());
    // 160 x 120: the carousel steps 140 rows, a picture and its frame take 130.
    EXPECT_EQ(p.width, 160);
    EXPECT_EQ(p.height, 120);
    // The label is drawn white across the middle; the background, seen alone in a band
    // along the border, has no pure white.
    int white_middle = 0, white_border = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const uint8_t* px = &p.rgba[((size_t)y * p.width + x) * 4];
        if (px[0] < 250 || px[1] < 250 || px[2] < 250) continue;
        if (y >= p.height / 3 && y < 2 * p.height / 3) ++white_middle;
        if (x < 8 || y < 8 || x >= p.width - 8 || y >= p.height - 8) ++white_border;
      }
    }
    EXPECT_GT(white_middle, p.width * p.height / 40);
    EXPECT_EQ(white_border, 0);
    pictures.push_back(p);
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(pictures[i].rgba, pictures[j].rgba)
          << preview_names()[i] << " = " << preview_names()[j];
    }
  }
}

}  // namespace
