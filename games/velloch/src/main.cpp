// The program's entry: a 600 x 600 window, then the application's run loop.
#include "ofApp.h"
#include "ofMain.h"

#ifdef _WIN32
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ofSetupOpenGL(600, 600, OF_WINDOW);
  FreeConsole();
  return ofRunApp(new ofApp());
}
#else
int main() {
  ofSetupOpenGL(600, 600, OF_WINDOW);
  return ofRunApp(new ofApp());
}
#endif
