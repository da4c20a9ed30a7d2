// Tarnby's Win32 entry: makes the engine's Win32 platform systems, registers them, seeds the
// global generator and runs the game.
#include <windows.h>

#include <ctime>

#include "GameMain.h"
#include "Platform.h"
#include "Platform_Win32_FileSystem.h"
#include "Platform_Win32_Input.h"
#include "Platform_Win32_OS.h"
#include "Platform_Win32_Screen.h"
#include "Platform_Win32_Screen_D3D9_CRT.h"
#include "Platform_Win32_Sound.h"
#include "Platform_Win32_Time.h"
#include "Random.h"
#include "StandardLibrary.h"
#include "TarnbySeed.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand) {
  // Each Set keeps the first object of its slot and deletes a second one offered for it.
  Platform::SetOS(new Platform_Win32_OS(commandLine, instance));
  // Only this entry fills the OS slot, so it holds a Win32 OS object.
  Platform_Win32_OS* os = static_cast<Platform_Win32_OS*>(Platform::GetOS());
  Platform::SetTime(new Platform_Win32_Time());
  Platform::SetSound(new Platform_Win32_Sound(os));
  Platform::SetInput(new Platform_Win32_Input(os));
  Platform::SetScreen(new Platform_Win32_Screen(os));
  Platform::SetFileSystem(new Platform_Win32_FileSystem());

  StandardLibrary::GetRandom().Seed(TarnbySeedFromClock(static_cast<long>(std::clock())));

  // Tarnby shows no mouse pointer: the CRT technology must not draw one of its own.
  g_crtCursorOff = 1;
  GameMain();
  // The registry deletes the platform systems at process exit.
  return 0;
}
