/*
 * Holds the table of sounds and sends each one to the renderer for its kind. An effect is made
 * without reading a file. A loop or stretch first has its score read from the score folder, under
 * a name derived from the sound's own, and the text goes on to RenderTarnbyMusic. Errors from the
 * music renderer gain the score's path in front.
 */
#include "TarnbySound.h"

#include <cstdint>

#include "tool_files.h"

const std::vector<SoundEntry>& TarnbySounds() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<SoundEntry> sounds = {
      {"blast.ogg", SoundKind::Effect},  {"endloop.ogg", SoundKind::Loop},
      {"hello.ogg", SoundKind::Effect},  {"jump.ogg", SoundKind::Effect},
      {"loop.ogg", SoundKind::Loop},     {"loop2.ogg", SoundKind::Stretch},
      {"loop3.ogg", SoundKind::Stretch}, {"loop4.ogg", SoundKind::Stretch},
      {"off.ogg", SoundKind::Effect},    {"pickup.ogg", SoundKind::Effect},
      {"punch.ogg", SoundKind::Effect},  {"shield.ogg", SoundKind::Effect},
      {"shoot.ogg", SoundKind::Effect},  {"start.ogg", SoundKind::Effect},
  };
  return sounds;
}

bool RenderTarnbySound(const SoundEntry& sound, const std::string& scoreFolder,
                       std::vector<float>& samples, std::string& error) {
  if (sound.kind == SoundKind::Effect) return RenderTarnbyEffect(sound, samples, error);
  // The score of "loop2.ogg" is "loop2.txt".
  std::string stem = sound.file;
  stem = stem.substr(0, stem.rfind('.'));
  const std::string path = scoreFolder + "/" + stem + ".txt";
  std::vector<uint8_t> text;
  if (!tool_read_file(path, text)) {
    error = "cannot read " + path;
    return false;
  }
  if (!RenderTarnbyMusic(sound, std::string(text.begin(), text.end()), samples, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}
