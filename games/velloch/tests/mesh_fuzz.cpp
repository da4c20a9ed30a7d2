// Fuzz entry point of the game's mesh loading: the input is written as an OBJ file, read as
// the balloon and the bullet meshes are, and the game's graphics are set up over the kit's
// headless back end, which builds the vertex and index buffers from both meshes.
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "Render.h"
#include "VellochState.h"
#include "ofHeadless.h"

namespace {

const std::string& InputPath() {
  static const std::string path =
      "velloch_mesh_fuzz_" + std::to_string(static_cast<long>(getpid())) + ".obj";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = fopen(InputPath().c_str(), "wb");
  if (!f) return 0;
  if (size > 0) fwrite(data, 1, size, f);
  fclose(f);
  velloch::resetFileLevelValues();
  ofHeadlessConfigure(ofHeadlessConfig());
  velloch::setMemPtr();
  velloch::loadMesh(velloch::g_balloonMesh, InputPath().c_str());
  velloch::loadMesh(velloch::g_bulletMesh, InputPath().c_str());
  velloch::setupGraphics();
  remove(InputPath().c_str());
  return 0;
}
