/*
 * Puts a text in the middle of a 320 x 200 box and, on the first update outside a fade, loads the
 * whole asset list in one blocking pass before asking for GameState_Title. Waiting for the fade
 * means the screen is fully shown while the load holds up the frame. Register enters Create under
 * the state's name.
 */
#include "GameState_Loading.h"

#include <new>

#include "AssetList.h"
#include "Font.h"
#include "GameStateManager.h"
#include "OldResourceManager.h"

namespace {

const char* const kFontName = "data/fonts/sci_stroke.fnt";

}  // namespace

GameState_Loading::GameState_Loading() {
  background.SetSize(320, 200);
  background.SetColor(0x0861);
  background.SetPosition(0, 0);
  text.SetFont(FontHandle(kFontName));
  int width = 0;
  int height = 0;
  text.GetFont().GetFont()->GetTextSize(text.GetText(), 0, &width, &height);
  text.SetPosition(static_cast<float>(160 - width / 2), static_cast<float>(100 - height / 2));
}

void GameState_Loading::Update(float deltaTime) {
  GameStateManager* manager = GameStateManager::GetInstance();
  if (!manager || manager->IsFadingIn() || manager->IsFadingOut()) {
    return;
  }
  PreloadAssets();
  GameStateManager::SwitchGameState(StringId("GameState_Title"), 0.2f, 0.1f);
}

void GameState_Loading::PreloadAssets() {
  OldResourceManager* resources = OldResourceManager::GetInstance();
  if (!resources) {
    return;
  }
  // One index runs on through all three loops, so kAssetNames must list fonts first, then
  // pictures, then plain files, in step with the counts.
  int index = 0;
  for (; index < kAssetFontCount; index++) {
    resources->AcquireFont(Filename(kAssetNames[index]));
  }
  for (; index < kAssetFontCount + kAssetPictureCount; index++) {
    resources->AcquireBitmapStrip(Filename(kAssetNames[index]), 1);
  }
  for (; index < kAssetCount; index++) {
    resources->AcquireFile(Filename(kAssetNames[index]));
  }
}

void GameState_Loading::Register() {
  if (GameStateManager* manager = GameStateManager::GetInstance()) {
    manager->RegisterGameState(StringId("GameState_Loading"), Create);
  }
}

GameState* GameState_Loading::Create() {
  return new (std::nothrow) GameState_Loading();
}
