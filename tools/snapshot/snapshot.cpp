// Renders the launcher's menu pages from the generated data into PNG pictures, running the
// real menu code over the fake application layer with a fixed time step, so a person can
// look at what the launcher shows without Windows.
//
//   snapshot <assets folder> <output folder>
//
// The assets folder is laid out as the installed one (data.dat and/or data/); it is mounted
// at "/data" the way the launcher mounts it. Writes title.png, episode.png (after Down,
// Down) and moving.png (in the middle of a move). Exits nonzero when a page shows nothing
// where the menu must have drawn text or a preview, or when its text is not readable:
// letters drawn over each other, or words without the blank between them.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dir_ops.h"
#include "episode_menu.h"
#include "fake_app.h"
#include "stb_image_write.h"
#include "vfs.h"

static const float kStep = 1.0f / 60.0f;

static void run_frame(episode_menu_t* menu, FakeApp* fake, std::vector<app_event_t> events) {
  fake->Frame(events);
  app_yield(&fake->app);
  episode_menu_write_music(menu);
  episode_menu_input(menu);
  episode_menu_draw(menu, kStep);
  episode_menu_present(menu);
}

static void run_still(episode_menu_t* menu, FakeApp* fake, int frames) {
  for (int i = 0; i < frames; ++i) run_frame(menu, fake, {});
}

static void press(episode_menu_t* menu, FakeApp* fake, int key) {
  run_frame(menu, fake, {FakeApp::Down(key)});
  run_frame(menu, fake, {FakeApp::Up(key)});
}

// Writes the canvas opaque (the menu leaves alpha as it comes) and three times enlarged.
static bool write_png(const std::string& path, const uint32_t* canvas) {
  const int scale = 3;
  const int w = APP_CANVAS_WIDTH * scale;
  const int h = APP_CANVAS_HEIGHT * scale;
  std::vector<uint8_t> rgba((size_t)w * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = (const uint8_t*)&canvas[(y / scale) * APP_CANVAS_WIDTH + x / scale];
      uint8_t* q = &rgba[((size_t)y * w + x) * 4];
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
      q[3] = 255;
    }
  }
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// Pixels in the rectangle whose colour sum is above threshold.
static int bright_pixels(const uint32_t* canvas, int x0, int y0, int x1, int y1, int threshold) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = (const uint8_t*)&canvas[y * APP_CANVAS_WIDTH + x];
      count += p[0] + p[1] + p[2] > threshold;
    }
  }
  return count;
}

static bool bright(const uint32_t* canvas, int x, int y) {
  if (x < 0 || y < 0 || x >= APP_CANVAS_WIDTH || y >= APP_CANVAS_HEIGHT) return false;
  const uint8_t* p = (const uint8_t*)&canvas[y * APP_CANVAS_WIDTH + x];
  return p[0] + p[1] + p[2] > 300;
}

// Text ink: a bright pixel with a bright neighbour (a star is a single dot).
static bool ink_at(const uint32_t* canvas, int x, int y) {
  if (!bright(canvas, x, y)) return false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx || dy) && bright(canvas, x + dx, y + dy)) return true;
  return false;
}

// The ink of one text line in rows y0..y1-1, column by column.
struct line_ink_t {
  int first = -1, last = -1;  // first and last ink column; -1 for none
  int runs = 0;               // groups of adjacent ink columns (letters, or touching letters)
  int word_gaps = 0;          // blank stretches of at least `gap` columns between ink
};

static line_ink_t line_ink(const uint32_t* canvas, int x0, int x1, int y0, int y1, int gap) {
  line_ink_t ink;
  int blank = 0;
  bool in_run = false;
  for (int x = x0; x < x1; ++x) {
    bool column = false;
    for (int y = y0; y < y1 && !column; ++y) column = ink_at(canvas, x, y);
    if (column) {
      if (!in_run) {
        ink.runs += 1;
        if (ink.first >= 0 && blank >= gap) ink.word_gaps += 1;
      }
      if (ink.first < 0) ink.first = x;
      ink.last = x;
      blank = 0;
    } else {
      blank += 1;
    }
    in_run = column;
  }
  return ink;
}

// Rows y0, y1 of text line `line` (0 = first) drawn with the font at baseline position y.
static void line_rows(const font_t* font, int y, int line, int* y0, int* y1) {
  const int height = font->bytes[4];
  const int top = y - font->bytes[5] + line * (height + 1);
  *y0 = top < 0 ? 0 : top;
  *y1 = top + height > APP_CANVAS_HEIGHT ? APP_CANVAS_HEIGHT : top + height;
}

// How far the pen moves over a blank (lead + trail of ' '); 0 when the font has none.
static int space_advance(const font_t* font) {
  if (!font->glyph_ok[' ']) return 0;
  const uint8_t* b = font->bytes;
  const size_t at = FONT_HEADER_SIZE + (size_t)(b[6 + 2 * ' '] | b[7 + 2 * ' '] << 8);
  const size_t width = b[at + 1];
  return b[at] + b[at + 2 + width * b[4]];
}

static int check(bool ok, const char* what) {
  if (!ok) fprintf(stderr, "snapshot: %s\n", what);
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: snapshot <assets folder> <output folder>\n");
    return 2;
  }
  std::string out = argv[2];
  mkdir(out.c_str(), 0755);
  if (out[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 2;
    out = std::string(cwd) + "/" + out;
  }
  // The file system takes relative paths only: mount from inside the assets folder.
  if (chdir(argv[1]) != 0) {
    fprintf(stderr, "snapshot: cannot enter %s\n", argv[1]);
    return 2;
  }
  vfs_create(dir_ops_table());
  vfs_mount("./data", "/data");
  const int archive = vfs_mount("data.dat", "/data");

  int failures = check(archive == 0, "data.dat does not mount");
  FakeApp fake;
  fake.sound_available = 0;
  launch_state_t state = {-1, 0};
  episode_menu_t* menu = (episode_menu_t*)calloc(1, sizeof(episode_menu_t));
  episode_menu_open(menu, &fake.app, &state);

  // Title page: the carousel has slid up and the title has faded in.
  run_still(menu, &fake, 60);
  failures += check(write_png(out + "/title.png", menu->canvas), "cannot write title.png");
  failures += check(bright_pixels(menu->canvas, 100, 50, 260, 80, 300) > 50, "no title");
  failures += check(bright_pixels(menu->canvas, 90, 80, 300, 115, 300) > 50, "no instruction");
  // Readable text: the eight letters of "Ostravel" stand apart (a pair may touch) and span
  // some 8 letters' width; each instruction line shows its words apart ("  Use UP/DOWN keys
  // and", " ENTER to select episode.": three blanks each, wider than any letter spacing).
  const font_t* big = &menu->font_big.font;
  const font_t* small = &menu->font_small.font;
  failures += check(big->usable && small->usable, "a font is missing");
  if (big->usable && small->usable) {
    int y0, y1;
    line_rows(big, 70, 0, &y0, &y1);
    const line_ink_t title = line_ink(menu->canvas, 90, 300, y0, y1, 1000);
    const int letter = big->bytes[4] / 2;  // a letter is about half as wide as it is high
    printf("snapshot: title ink from %d to %d, %d letters apart\n", title.first, title.last,
           title.runs);
    failures += check(title.runs >= 6 && title.runs <= 8, "the title's letters run together");
    failures += check(title.last - title.first >= 6 * letter, "the title is squeezed");
    const int gap = space_advance(small) + 1;
    failures += check(gap > 1, "the small font has no blank");
    for (int line = 0; line < 2; ++line) {
      line_rows(small, 90, line, &y0, &y1);
      const line_ink_t words = line_ink(menu->canvas, 90, 300, y0, y1, gap);
      printf("snapshot: instruction line %d: ink from %d to %d, %d word gaps\n", line + 1,
             words.first, words.last, words.word_gaps);
      failures += check(words.word_gaps == 3, "the instruction's words run together");
    }
  }

  // Episode 2 after Down, Down: in the middle of the second move, then at rest.
  press(menu, &fake, APP_KEY_DOWN);
  run_still(menu, &fake, 30);
  press(menu, &fake, APP_KEY_DOWN);
  run_still(menu, &fake, 6);
  failures += check(write_png(out + "/moving.png", menu->canvas), "cannot write moving.png");
  run_still(menu, &fake, 60);
  failures += check(write_png(out + "/episode.png", menu->canvas), "cannot write episode.png");
  failures += check(menu->current == 1, "Down, Down did not select episode 2");
  failures += check(bright_pixels(menu->canvas, 10, 25, 150, 60, 300) > 50, "no episode text");
  const preview_t* preview = &menu->previews[1];
  failures += check(preview->pixels != NULL, "no preview of episode 2");
  if (preview->pixels) {
    const int x = 258 - preview->width / 2;
    const int y = 80 - preview->height / 2;
    failures += check(bright_pixels(menu->canvas, x, y + preview->height / 2, x + preview->width,
                                    y + preview->height, 30) > 0,
                      "the preview of episode 2 is not drawn");
  }

  episode_menu_close(menu);
  free(menu);
  vfs_dismount("data.dat", "/data");
  vfs_dismount("./data", "/data");
  vfs_destroy();
  if (!failures) printf("snapshot: wrote %s/{title,moving,episode}.png\n", out.c_str());
  return failures ? 1 : 0;
}
