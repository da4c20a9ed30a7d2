// The world's pictures: the level and its sky, the rain, the title and ending pages, the hint
// icons and the dialogue box.
#include <cstdio>
#include <cstdlib>

#include "LevelGeometry.h"
#include "TarnbyArt.h"
#include "WorldParts.h"

using namespace worldart;

namespace {

// Ends the process with status 1 when the font cannot be loaded, so code after a call can rely on
// the face being loaded and needs no check of its own.
void LoadFace(TextFace& face, const char* file) {
  if (!face.Load(FontFolder() + "/" + file)) {
    std::fprintf(
        stderr, "tarnby_pictures: the pictures' text needs %s (package fonts-dejavu-core)\n", file);
    std::exit(1);
  }
}

}  // namespace

void DrawWorldArt(PictureSet& set) {
  // All three faces are loaded before the first picture is drawn. As main calls this function
  // ahead of the sprites and the writer, a missing font stops the run before a .zlm file is
  // written.
  Faces faces;
  LoadFace(faces.bold, "DejaVuSans-Bold.ttf");
  LoadFace(faces.regular, "DejaVuSans.ttf");
  LoadFace(faces.mono, "DejaVuSansMono.ttf");

  Canvas icon(32, 32);
  DrawGunIcon(icon);
  // Add stores its own copy of the image, so passing the temporary from ToImage is fine.
  set.Add("data/gun_icon.zlm", PictureKind::AlphaCrop, icon.ToImage());

  Canvas level(levelgeometry::kWidth, levelgeometry::kHeight);
  DrawLevel(level, faces.bold);
  set.Add("data/level.zlm", PictureKind::RunLength, level.ToImage());

  // The rain has several cels, which must become one stacked Image before Add can take them.
  set.Add("data/rain.zlm", PictureKind::AlphaCrop, StackCels(DrawRain()));

  Canvas sky(640, 200);
  DrawSky(sky);
  set.Add("data/sky.zlm", PictureKind::Plain16, sky.ToImage());

  Canvas speech(32, 32);
  DrawSpeechIcon(speech);
  set.Add("data/speech_icon.zlm", PictureKind::AlphaCrop, speech.ToImage());

  Canvas lever(32, 32);
  DrawSwitchIcon(lever);
  set.Add("data/switch_icon.zlm", PictureKind::AlphaCrop, lever.ToImage());

  Canvas box(240, 66);
  DrawTextBox(box);
  set.Add("data/textbox.zlm", PictureKind::AlphaCrop, box.ToImage());

  Canvas title(320, 200);
  DrawTitle(title, faces);
  set.Add("data/title.zlm", PictureKind::Plain16, title.ToImage());

  Canvas win(320, 200);
  DrawWin(win, faces);
  set.Add("data/win.zlm", PictureKind::Plain16, win.ToImage());
}
