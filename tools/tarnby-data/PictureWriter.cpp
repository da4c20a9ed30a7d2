/*
 * Checks each drawn picture of a set, encodes it in memory and writes it to disk. WriteAll
 * resolves the name through PathInDataFolder, refuses repeats and pictures without pixels, then
 * calls Encode, which gets an engine bitmap for each cel from MakeCel and has it write itself into
 * a memory buffer. Work stops at the first failure, so files written before it stay on disk.
 */
#include "PictureWriter.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "Asset.h"
#include "BitmapFile.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlphaCrop.h"
#include "Bitmap_RLE16.h"
#include "DynamicBuffer.h"

namespace picturefile {

namespace {

// Each tag is exactly eight characters long, matching the fixed count that Encode writes.
const char* Magic(PictureKind kind) {
  switch (kind) {
    case PictureKind::AlphaCrop:
      return "ZLM16BAC";
    case PictureKind::Plain16:
      return "ZLM16BIT";
    case PictureKind::RunLength:
      return "ZLMRLE16";
  }
  return "";
}

}  // namespace

Bitmap* MakeCel(const Picture& picture, int cel) {
  const Image& image = picture.image;
  const int w = image.GetWidth(), h = image.GetHeight();
  Image one(w, h);
  if (one.GetPixels() && image.GetPixels()) {
    // Cels lie one after another, so cel 2 of a 200 x 160 picture starts at pixel 2 x 200 x 160 =
    // 64000. The caller must pass a cel index that the picture has.
    std::memcpy(one.GetPixels(), image.GetPixels() + size_t(cel) * size_t(w) * size_t(h),
                size_t(w) * size_t(h) * sizeof(uint32_t));
  }
  // Framed sprites keep their exact colours; the opaque pages and the level are dithered, so
  // their gradients do not band (flat colours already in RGB565 stay as they are).
  switch (picture.kind) {
    case PictureKind::AlphaCrop:
      return new Bitmap_16bitAlphaCrop(one, false);
    case PictureKind::Plain16:
      return new Bitmap_16bit(one, true);
    case PictureKind::RunLength:
      return new Bitmap_RLE16(one, true);
  }
  return nullptr;
}

std::vector<uint8_t> Encode(const Picture& picture) {
  const int cels = picture.image.GetCelCount() < 1 ? 1 : picture.image.GetCelCount();
  DynamicBuffer buffer(1 << 16);
  Asset asset(&buffer);
  if (cels == 1) {
    Bitmap* bitmap = MakeCel(picture, 0);
    bitmap->Save(asset);
    delete bitmap;
  } else {
    asset.Create();
    asset.Write(Magic(picture.kind), 8);
    BitmapFile::WriteU32(asset, 0);
    BitmapFile::WriteU32(asset, uint32_t(cels));
    for (int c = 0; c < cels; c++) {
      Bitmap* bitmap = MakeCel(picture, c);
      bitmap->WriteData(asset);
      delete bitmap;
    }
    asset.Close();
  }
  // The bytes are copied out because buffer ends with this call.
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

std::string PathInDataFolder(const std::string& dataFolder, const std::string& name) {
  const std::string prefix = "data/";
  // A bare "data/" is refused too, so rest holds at least one character and rest.back() below is
  // defined.
  if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) return "";
  const std::string rest = name.substr(prefix.size());
  for (const auto& part : std::filesystem::path(rest)) {
    if (part == ".." || part == "." || part.empty()) return "";
  }
  if (rest.find('\\') != std::string::npos || rest.back() == '/') return "";
  return (std::filesystem::path(dataFolder) / rest).string();
}

bool WriteAll(const PictureSet& set, const std::string& dataFolder, std::string* error) {
  std::set<std::string> seen;
  for (const Picture& picture : set.All()) {
    const std::string path = PathInDataFolder(dataFolder, picture.name);
    if (path.empty()) {
      *error = "picture name outside data/: " + picture.name;
      return false;
    }
    if (!seen.insert(picture.name).second) {
      *error = "picture drawn twice: " + picture.name;
      return false;
    }
    // This has to come before Encode: MakeCel skips its copy when there are no pixels and would
    // still build a bitmap.
    if (!picture.image.GetPixels() || picture.image.GetWidth() < 1 ||
        picture.image.GetHeight() < 1) {
      *error = "picture without pixels: " + picture.name;
      return false;
    }
    const std::vector<uint8_t> bytes = Encode(picture);
    std::error_code code;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), code);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so the test below catches a late write failure as
    // well as a file that could not be opened.
    out.close();
    if (!out) {
      *error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace picturefile
