// app_message.cpp - the layer's failure texts: kept in last_message and sent to the
// debugger output, one line each.
#include <string.h>

#include "app.h"

#ifdef _WIN32
#include <windows.h>
#endif

void app_message(app_t* app, const char* text) {
  if (app) {
    app->last_message = text;
  }
#ifdef _WIN32
  char line[256];
  size_t length = strlen(text);
  if (length > sizeof(line) - 2) {
    length = sizeof(line) - 2;
  }
  memcpy(line, text, length);
  line[length] = '\n';
  line[length + 1] = 0;
  OutputDebugStringA(line);
#endif
}
