// Renders the launcher's menu pages from the generated data into PNG pictures, running the
// real menu code over the fake application layer with a fixed time step, so a person can
// look at what the launcher shows without Windows.
//
//   snapshot <assets folder> <output folder>
//
// The assets folder is laid out as the installed one (data.dat and/or data/); it is mounted
// at "/data" the way the launcher mounts it. Writes title.png, episode.png (after Down,
// Down) and moving.png (in the middle of a move). Exits nonzero when a page shows nothing
// where the menu must have drawn text or a preview.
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
