/*
 * Runs the game from start-up to shut-down: the constructor registers the states, mounts the asset
 * archive and chooses the first state, and GameMain then repeats RunFrame until the state manager
 * has finished. Within a frame, the time step and input come first, the states act on them, the
 * sprites are drawn into the back buffer, and the buffer is presented in a colour taken from the
 * state manager's fade.
 */
#include "GameMain.h"

#include "AudioDecoderRegistry.h"
#include "AudioDecoder_Ogg.h"
#include "Bitmap.h"
#include "GameState_EndGame.h"
#include "GameState_Exit.h"
#include "GameState_Ingame.h"
#include "GameState_Loading.h"
#include "GameState_LongFade.h"
#include "GameState_StartGame.h"
#include "GameState_Title.h"
#include "GameState_Win.h"
#include "NamedSoundManager.h"
#include "Platform.h"
#include "StandardLibrary.h"

namespace {

enum { kKeyEnter = 13, kKeyAlt = 18 };

}  // namespace

// Members are built in declaration order and this is the first, so the decoder is registered
// before the audio and music members exist.
GameMainLoop::Prelude::Prelude() {
  if (Platform_OS* os = Platform::GetOS()) {
    os->SetWindowTitle("Tarnby");
  }
  if (Platform_Screen* platformScreen = Platform::GetScreen()) {
    platformScreen->SetCRTMode(true);
  }
  AudioDecoderRegistry::Register(AudioDecoder_Ogg::Test, AudioDecoder_Ogg::Create);
}

GameMainLoop::GameMainLoop()
    : commandLine(static_cast<const char*>(nullptr)),
      screen(320, 200),
      timeStep(0),
      fadeColour(0xFFFF) {
  // Registration comes first because both start-up branches below name a state by its id.
  GameState_Loading::Register();
  GameState_Title::Register();
  GameState_StartGame::Register();
  GameState_Ingame::Register();
  GameState_EndGame::Register();
  GameState_Exit::Register();
  GameState_LongFade::Register();
  GameState_Win::Register();

  Filename archive("data.dat");
  archiveManager.MountArchive(archive);

  if (Platform_OS* os = Platform::GetOS()) {
    if (const char* text = os->GetCommandLine()) {
      commandLine.Parse(text);
    }
  }
  // Quickstart skips the loading state, so the assets are preloaded and the sound player is made
  // here before the level is chosen.
  if (commandLine.IsFlagSet(StringId("quickstart"))) {
    GameState_Loading::PreloadAssets();
    NamedSoundManager::Create();
    stateManager.SetGameState(StringId("GameState_Ingame"));
  } else {
    // The manager runs no fade yet, so this only names the first state and its fade-in; the
    // first frame's update makes it.
    GameStateManager::SwitchGameState(StringId("GameState_Loading"), 0, 0.2f);
  }
  musicPlayer.SetMasterVolume(0.5f);
  frameTime.SetFrameRateLimit(60);

  if (Platform_Screen* platformScreen = Platform::GetScreen()) {
    platformScreen->SetInterpolationMode(false);
    screen.Present(0xFFFF);
  }
}

GameMainLoop::~GameMainLoop() {
  // GameState_EndGame may already have removed the sound player, and destroying it without one is
  // a fatal error, so its presence is tested first.
  if (NamedSoundManager::GetInstanceIfCreated()) {
    NamedSoundManager::Destroy();
  }
  // The back buffer, the command line and then the services go as members, in reverse order
  // of construction.
}

// Packs five bits of red, six of green and five of blue. For t = 0.2 the channels round to 6, 13
// and 6, which gives 0x31A6.
uint16_t GameMainLoop::FadeColour(float t) {
  t = StandardLibrary::Clamp01(t);
  const int r = StandardLibrary::ToNearestInt(t * 31);
  const int g = StandardLibrary::ToNearestInt(t * 63);
  const int b = StandardLibrary::ToNearestInt(t * 31);
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

uint16_t GameMainLoop::FadeColourOf(const GameStateManager& manager) {
  if (manager.IsFadingIn()) {
    return FadeColour(manager.GetFadeLevel());
  }
  // The level counts up in a fade-out too, so it is inverted: 0.75 leaves a brightness of 0.25.
  if (manager.IsFadingOut()) {
    return FadeColour(1.0f - manager.GetFadeLevel());
  }
  return 0xFFFF;
}

void GameMainLoop::RunFrame() {
  timeStep = frameTime.Update();
  input.Update();
  musicPlayer.Update(timeStep);
  audio.Update();
  stateManager.Update(timeStep);
  controllerManager.Update(timeStep);
  spriteManager.UpdateLayers(timeStep);
  spriteManager.RenderLayers(screen.GetBackBuffer());

  if (input.IsKeyDown(kKeyAlt) && input.WasKeyPressed(kKeyEnter)) {
    if (Platform_Screen* platformScreen = Platform::GetScreen()) {
      platformScreen->SetFullscreen(!platformScreen->GetFullscreen());
    }
    input.RestoreCursor();
  }

  fadeColour = FadeColourOf(stateManager);
  // A brightness below about 0.008 rounds to 0 in all three channels, and the drawn picture is
  // then wiped before it is presented.
  if (fadeColour == 0) {
    screen.GetBackBuffer()->Clear();
  }
  screen.Present(fadeColour);

  if (Platform_OS* os = Platform::GetOS()) {
    os->Update();
    // Closing the window goes through the state manager, so the loop ends by its usual test and
    // the destructor still runs.
    if (os->ExitRequested()) {
      stateManager.RequestQuit();
    }
  }
}

void GameMain() {
  GameMainLoop loop;
  while (!loop.IsFinished()) {
    loop.RunFrame();
  }
}
