#include "HeadlessPlatform.h"

#include "Platform.h"

HeadlessPlatform::HeadlessPlatform(const char* commandLine, const char* executablePath)
    : os(nullptr),
      time(nullptr),
      sound(nullptr),
      input(nullptr),
      screen(nullptr),
      fileSystem(nullptr) {
  Platform::DestroyAll();
  // Each object is registered as soon as it is made, so that the later ones find the earlier.
  os = new Platform_Headless_OS(commandLine, executablePath);
  Platform::SetOS(os);
  time = new Platform_Headless_Time();
  Platform::SetTime(time);
  sound = new Platform_Headless_Sound();
  Platform::SetSound(sound);
  input = new Platform_Headless_Input();
  Platform::SetInput(input);
  screen = new Platform_Headless_Screen();
  Platform::SetScreen(screen);
  fileSystem = new Platform_Headless_FileSystem();
  Platform::SetFileSystem(fileSystem);
}

HeadlessPlatform::~HeadlessPlatform() {
  Platform::DestroyAll();
}
