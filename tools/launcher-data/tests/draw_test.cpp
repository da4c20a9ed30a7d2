// The generated data read and drawn by the launcher's own code: data.dat mounted at "/data",
// the fonts checked and drawn by its text renderer, the previews loaded by its picture
// loader, laid out where the menu puts them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "font_text.h"
#include "menu_draw.h"
#include "test_files.h"
#include "vfs.h"

namespace {

struct ink_rect_t {
  int left = CANVAS_WIDTH, top = CANVAS_HEIGHT, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// Mounts data.dat alone at "/data" from the folder that holds it.
class LauncherDataDrawn : public testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    const std::string archive = LAUNCHER_ARCHIVE;
    const size_t slash = archive.find_last_of('/');
    ASSERT_EQ(chdir(archive.substr(0, slash).c_str()), 0);
    vfs_create(nullptr);
    ASSERT_EQ(vfs_mount(archive.substr(slash + 1).c_str(), "/data"), 0);
    load_font("/data/font.fnt", small_bytes_, &small_);
    load_font("/data/fontbig.fnt", big_bytes_, &big_);
    ramp_fade_in(white_, 1.0f);
  }

  void TearDown() override {
    vfs_destroy();
    EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
  }

  void load_font(const char* path, std::vector<uint8_t>& bytes, font_t* font) {
    vfs_file_t file;
    ASSERT_EQ(vfs_find(&file, path), 0) << path;
    bytes.resize((size_t)vfs_size(&file));
    ASSERT_EQ(vfs_load(bytes.data(), &file), 0) << path;
    ASSERT_EQ(font_validate(bytes.data(), bytes.size(), font), FONT_OK) << path;
    EXPECT_EQ(font->bad_glyph_count, 0) << path;
  }

  // Draws one text in white on a black canvas and returns the box of the pixels it lit.
  ink_rect_t draw_alone(const font_t* font, const std::string& text, int x, int y) {
    std::vector<uint8_t> canvas(CANVAS_BYTES, 0);
    text_draw(font, text.c_str(), x, y, white_, canvas.data(), 0);
    ink_rect_t r;
    for (int py = 0; py < CANVAS_HEIGHT; ++py) {
      for (int px = 0; px < CANVAS_WIDTH; ++px) {
        if (canvas[((size_t)py * CANVAS_WIDTH + px) * 4] == 0) continue;
        r.left = std::min(r.left, px);
        r.right = std::max(r.right, px);
        r.top = std::min(r.top, py);
        r.bottom = std::max(r.bottom, py);
      }
    }
    return r;
  }

  std::string old_cwd_;
  std::vector<uint8_t> small_bytes_, big_bytes_;
  font_t small_{}, big_{};
  uint32_t white_[RAMP_SIZE];
};

TEST_F(LauncherDataDrawn, EpisodeTextsStayLeftOfTheSelectedPreviewFrame) {
  preview_t preview = preview_load("/data/ep1.png");
  ASSERT_NE(preview.pixels, nullptr);
  // The selected entry's centre is at x = 258; its frame lies 5 pixels outside the picture.
  const int frame_left = 258 - preview.width / 2 - 5;
  preview_free(&preview);
  const char* const longest[] = {
      "EPISODE 20B\nAn Ostravel episode\n\nSPACE to advance text,\nmouse to move.",
      "EPISODE 2\nAn Ostravel episode\n\nLeft/right to move while\nno element is selected,\n"
      "click to select element,\nleft/right to change\ndescriptor, up/down to\nchange element.",
      "EPISODE 6\nAn Ostravel episode\n\nWASD/CURSOR keys and\nmouse to move, left-click\nor E to "
      "move time\nforward, right-click or\nQ to move time backward.",
      "EPISODE 10\nAn Ostravel episode\n\nCURSOR keys or WASD\nto move, can use Z to\njump as "
      "well. Press R to\nrestart a level if stuck.",
      "EPISODE 24\nAn Ostravel episode\n\nCURSOR keys to move.\nHold SPACE while on top\nof a "
      "bubble and press\nCURSOR keys to\nredirect it.",
  };
  for (const char* text : longest) {
    SCOPED_TRACE(text);
    const ink_rect_t r = draw_alone(&small_, text, 10, 40);
    ASSERT_FALSE(r.empty());
    EXPECT_GE(r.left, 10);
    EXPECT_LT(r.right, frame_left - 2);
    EXPECT_LT(r.bottom, CANVAS_HEIGHT - 1) << "the text's last line is cut by the canvas";
  }
}

TEST_F(LauncherDataDrawn, TitleSitsAboveTheInstruction) {
  const ink_rect_t title = draw_alone(&big_, "Ostravel", 100, 70);
  const ink_rect_t line =
      draw_alone(&small_, "  Use UP/DOWN keys and\n ENTER to select episode.", 98, 90);
  ASSERT_FALSE(title.empty());
  ASSERT_FALSE(line.empty());
  EXPECT_GT(title.top, 0);
  EXPECT_LT(title.right, CANVAS_WIDTH - 1);
  EXPECT_LT(title.bottom, line.top);
  // Roughly centred over each other: the title's middle within 20 pixels of the line's.
  EXPECT_NEAR((title.left + title.right) / 2, (line.left + line.right) / 2, 20);
}

TEST_F(LauncherDataDrawn, EveryPreviewLoadsAtTheCarouselSize) {
  for (const std::string& name : preview_names()) {
    preview_t p = preview_load(("/data/" + name).c_str());
    EXPECT_NE(p.pixels, nullptr) << name;
    EXPECT_EQ(p.width, 160) << name;
    EXPECT_EQ(p.height, 120) << name;
    preview_free(&p);
  }
}

}  // namespace
