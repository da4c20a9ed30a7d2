// app_pure.cpp - key table, options, window and module-path arithmetic, first technologies.
#include "app_pure.h"

#include <string.h>

/*
================================================================================
  Key table
================================================================================
*/

// Virtual-key codes that have no key code of the layer.
static int app_key_unmapped(int32_t vk) {
  // Each value listed here takes no number in the table, so adding or removing one shifts the code
  // of every mapped key above it.
  if (vk == 0x07 || vk == 0x0A || vk == 0x0B || vk == 0x0E || vk == 0x0F || vk == 0x16 ||
      vk == 0x1A || vk == 0x5E || vk == 0xB8 || vk == 0xB9 || vk == 0xE0 || vk == 0xE1 ||
      vk == 0xE3 || vk == 0xE4 || vk == 0xFF) {
    return 1;
  }
  return (vk >= 0x3A && vk <= 0x40) || (vk >= 0x88 && vk <= 0x8F) || (vk >= 0x92 && vk <= 0x9F) ||
         (vk >= 0xC1 && vk <= 0xDA) || (vk >= 0xE6 && vk <= 0xF5);
}

// Numbers the mapped virtual keys densely in ascending order. Codes 0x00 to 0x06 keep their value,
// 0x07 gives -1, 0x08 gives 7, and 'A' (0x41 = 65), with 14 unmapped values below it, gives 51.
struct app_key_table_t {
  int16_t codes[256];
  app_key_table_t() {
    int16_t next = 0;
    for (int32_t vk = 0; vk < 256; vk++) {
      codes[vk] = app_key_unmapped(vk) ? int16_t(-1) : next++;
    }
  }
};

int32_t app_key_code(int32_t virtual_key) {
  // Built once, on the first call, and only read afterwards.
  static const app_key_table_t table;
  if (virtual_key < 0 || virtual_key > 255) {
    return -1;
  }
  return table.codes[virtual_key];
}

/*
================================================================================
  Options
================================================================================
*/

static int app_equal_blind(const char* a, const char* b) {
  // Folds ASCII capitals only. A word that is a prefix of the other fails where its terminator
  // meets a letter, so both strings must end together for a match.
  for (;; a++, b++) {
    char ca = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
    char cb = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
    if (ca != cb) {
      return 0;
    }
    if (ca == 0) {
      return 1;
    }
  }
}

void app_parse_options(app_t* app, const char* command_line) {
  char buffer[256];
  size_t length = command_line ? strlen(command_line) : 0;
  if (length > sizeof(buffer) - 1) {
    length = sizeof(buffer) - 1;
  }
  if (length > 0) {
    memcpy(buffer, command_line, length);
  }
  // A null or empty command line leaves an empty buffer, so the loop below is skipped and the
  // flags keep their values.
  buffer[length] = 0;

  char* word = buffer;
  while (*word) {
    while (*word == ' ') {
      word++;
    }
    char* end = word;
    while (*end && *end != ' ') {
      end++;
    }
    // Must be read before the blank is overwritten with 0; afterwards the end of a word and the
    // end of the buffer look the same, and stepping past the latter would leave the text.
    int last = (*end == 0);
    *end = 0;
    // Words that match nothing, such as the program's own name, are ignored. A flag can only be
    // switched one way here, so repeats and order do not matter.
    if (app_equal_blind(word, "-window")) {
      app->fullscreen = 0;
    } else if (app_equal_blind(word, "-showfps")) {
      app->showfps = 1;
    } else if (app_equal_blind(word, "-forcedx9")) {
      app->forcedx9 = 1;
    } else if (app_equal_blind(word, "-forceddraw")) {
      app->forceddraw = 1;
    } else if (app_equal_blind(word, "-forcegdi")) {
      app->forcegdi = 1;
    } else if (app_equal_blind(word, "-forcewmm")) {
      app->forcewmm = 1;
    } else if (app_equal_blind(word, "-nosound")) {
      app->nosound = 1;
    }
    if (last) {
      break;
    }
    word = end + 1;
  }
}

/*
================================================================================
  Window and module path
================================================================================
*/

app_rect_t app_windowed_rect_for_desktop(int32_t width, int32_t height) {
  // Integer division throughout: 1920 x 1080 gives 1600 x 900 at 160, 90. For a width of 1366,
  // 1366 / 6 is 227, so x is 113, the width 1139 and the right gap 114.
  app_rect_t rect;
  rect.x = width / 6 / 2;
  rect.y = height / 6 / 2;
  rect.width = width - width / 6;
  rect.height = height - height / 6;
  return rect;
}

void app_split_module_path(const char* path, char folder[260], char file[260]) {
  char whole[260];
  size_t length = path ? strlen(path) : 0;
  if (length > sizeof(whole) - 1) {
    length = sizeof(whole) - 1;
  }
  size_t slash = length;  // position of the last separator, length = none
  for (size_t i = 0; i < length; i++) {
    whole[i] = path[i] == '\\' ? '/' : path[i];
    if (whole[i] == '/') {
      slash = i;
    }
  }
  whole[length] = 0;
  if (slash == length) {
    folder[0] = 0;
    memcpy(file, whole, length + 1);
  } else {
    memcpy(folder, whole, slash);
    folder[slash] = 0;
    // The count includes the terminator: in "C:/games/a.exe" length is 14 and slash is 8, so 6
    // bytes are copied, "a.exe" and its 0.
    memcpy(file, whole + slash + 1, length - slash);
  }
}

int32_t app_weekday_from_windows(int32_t day_of_week) {
  // Adding 6 instead of subtracting 1 keeps the operand from going negative: Sunday 0 becomes 6,
  // Monday 1 becomes 0.
  return (day_of_week + 6) % 7;
}

/*
================================================================================
  First technologies
================================================================================
*/

int32_t screen_first_technology(const app_t* app, int is_wine) {
  // The order decides between conflicting options: DirectDraw wins over GDI, GDI over Direct3D 9,
  // and Wine gets DirectDraw whatever the options say.
  if (app->forceddraw || is_wine) {
    return SCREEN_DDRAW;
  }
  if (app->forcegdi) {
    return SCREEN_GDI;
  }
  if (app->forcedx9) {
    return SCREEN_D3D9;
  }
  return SCREEN_CRT;
}

int32_t sound_first_technology(const app_t* app) {
  // Tested first, so -nosound wins over -forcewmm.
  if (app->nosound) {
    return SOUND_NONE;
  }
  return app->forcewmm ? SOUND_WAVEOUT : SOUND_DSOUND;
}
