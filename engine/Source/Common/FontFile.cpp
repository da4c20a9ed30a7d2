// The readers of Font: the two packed formats and the XML definition.

#include <cstdio>
#include <cstring>

#include "Asset.h"
#include "BitmapFile.h"
#include "Bitmap_RLE8.h"
#include "Font.h"
#include "Image.h"
#include "StandardLibrary.h"

namespace {

// A little-endian field; a short read leaves *field as it was.
void ReadI32(Asset& asset, int32_t* field) {
  unsigned char bytes[4];
  if (asset.Read(bytes, 4) != 4) {
    return;
  }
  *field = static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                                uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

void ReadU8(Asset& asset, uint8_t* field) {
  unsigned char byte;
  if (asset.Read(&byte, 1) == 1) {
    *field = byte;
  }
}

bool EndsWithFnt(const char* name) {
  const int length = name ? StandardLibrary::StrLen(name) : 0;
  return length >= 3 && StandardLibrary::StrICmp(name + length - 3, "fnt") == 0;
}

// The width x height rectangle of picture at (x, y) as a glyph cel; pixels outside the picture
// are transparent black.
// The glyph's rectangle cut out of the picture, the parts outside it transparent. The cut is
// no larger than the picture (and at least one pixel): a damaged definition may give any
// rectangle, and cutting and converting it must stay within what the picture holds.
Bitmap_RLE8* CutGlyph(const Image& picture, int x, int y, int width, int height) {
  const int cutWidth = StandardLibrary::Max(1, StandardLibrary::Min(width, picture.GetWidth()));
  const int cutHeight = StandardLibrary::Max(1, StandardLibrary::Min(height, picture.GetHeight()));
  Image cut(cutWidth, cutHeight);
  for (int row = 0; row < cutHeight; row++) {
    for (int column = 0; column < cutWidth; column++) {
      const int64_t px = int64_t(x) + column;
      const int64_t py = int64_t(y) + row;
      if (px >= 0 && py >= 0 && px < picture.GetWidth() && py < picture.GetHeight()) {
        cut.SetPixel(column, row, picture.GetPixel(static_cast<int>(px), static_cast<int>(py)));
      }
    }
  }
  return new Bitmap_RLE8(cut, false);
}

}  // namespace

void Font::Load(const Filename& fileName) {
  if (EndsWithFnt(fileName.GetString())) {
    Asset asset(fileName);
    LoadFromAsset(asset);
    return;
  }
  Asset asset(fileName);
  XmlListener::Load(asset);
  layerCount = layerFiles.GetCount();
  drawnLayers = layerCount;
  CutLayers(fileName.GetString());
  ClearLayerFiles();
}

void Font::LoadFromAsset(Asset& asset) {
  if (!asset.Open()) {
    return;
  }
  char magic[8];
  memset(magic, 0, sizeof(magic));
  asset.Read(magic, 8);
  if (memcmp(magic, "ZELMO_FN", 8) == 0) {
    uint8_t further = 0;
    ReadU8(asset, &further);
    if (further == 'T' && BitmapFile::ReadU32(asset) == 0) {
      ReadBody(asset, true);
    }
  } else if (memcmp(magic, "FNTRLE8B", 8) == 0) {
    if (BitmapFile::ReadU32(asset) == 0) {
      ReadBody(asset, false);
    }
  }
  asset.Close();
}

void Font::ReadBody(Asset& asset, bool oldFormat) {
  // Counts and lengths are cut to what the data can still hold: a record never takes less
  // than one byte, so reading stops where the data ends.
  uint32_t nameLength = BitmapFile::ReadU32(asset);
  const uint32_t left = BitmapFile::BytesLeft(asset);
  if (nameLength > left) {
    nameLength = left;
  }
  if (nameLength > 0) {
    char* text = static_cast<char*>(StandardLibrary::Malloc(static_cast<int>(nameLength) + 1));
    if (text) {
      const int got = asset.Read(text, static_cast<int>(nameLength));
      text[got > 0 ? got : 0] = 0;
      name = StringId(text);
      StandardLibrary::Free(text);
    }
  }
  ReadI32(asset, &size);
  ReadI32(asset, &lineSpacing);
  if (!oldFormat) {
    ReadI32(asset, &reserved);
  }
  ReadI32(asset, &layerCount);
  if (layerCount < 0) {
    layerCount = 0;
  }

  const uint32_t glyphCount = BitmapFile::ReadU32(asset);
  int mostCels = 0;
  for (uint32_t g = 0; g < glyphCount && BitmapFile::BytesLeft(asset) > 0; g++) {
    Glyph record;
    ReadI32(asset, &record.ascii);
    ReadI32(asset, &record.spacing);
    ReadI32(asset, &record.x);
    ReadI32(asset, &record.y);
    ReadI32(asset, &record.width);
    ReadI32(asset, &record.height);
    ReadI32(asset, &record.xoffset);
    ReadI32(asset, &record.yoffset);
    bool hasCels = true;
    if (oldFormat) {
      // Older files store the vertical offset negated.
      record.yoffset = static_cast<int32_t>(0u - static_cast<uint32_t>(record.yoffset));
      uint8_t blank = 0;
      ReadU8(asset, &blank);
      record.blank = blank != 0;
      hasCels = blank == 0;
    }
    for (int l = 0; hasCels && l < layerCount && BitmapFile::BytesLeft(asset) > 0; l++) {
      Bitmap_RLE8* cel = new Bitmap_RLE8();
      cel->ReadData(asset);
      record.layers.Add(cel);
    }
    if (record.ascii < 0 || record.ascii > 255) {
      for (int l = 0; l < record.layers.GetCount(); l++) {
        delete record.layers.Get(l);
      }
      continue;
    }
    Glyph& glyph = glyphs[record.ascii];
    for (int l = 0; l < glyph.layers.GetCount(); l++) {
      delete glyph.layers.Get(l);
    }
    glyph = record;
    if (glyph.layers.GetCount() > mostCels) {
      mostCels = glyph.layers.GetCount();
    }
  }
  // The file's count stays; drawing walks only the layers some glyph has (a damaged count
  // would otherwise be walked for nothing).
  drawnLayers = mostCels;

  if (oldFormat) {
    return;
  }
  const uint32_t kerningCount = BitmapFile::ReadU32(asset);
  for (uint32_t k = 0; k < kerningCount && BitmapFile::BytesLeft(asset) > 0; k++) {
    uint8_t first = 0;
    uint8_t second = 0;
    int32_t amount = 0;
    ReadU8(asset, &first);
    ReadU8(asset, &second);
    ReadI32(asset, &amount);
    if (first < 128) {
      kerning[first].first = static_cast<int8_t>(first);
      kerning[first].second = static_cast<int8_t>(second);
      kerning[first].amount = amount;
    }
  }
}

XmlListener* Font::OnElement(StringId elementName, const XmlAttributes& attributes) {
  static const StringId kCharacter("Character");
  static const StringId kLayer("Layer");
  if (elementName == kCharacter) {
    const int code = attributes.Get(StringId("ascii")).AsInt();
    if (code >= 0 && code <= 255) {
      Glyph& glyph = glyphs[code];
      glyph.ascii = code;
      glyph.spacing = attributes.Get(StringId("spacing")).AsInt();
      glyph.x = attributes.Get(StringId("x")).AsInt();
      glyph.y = attributes.Get(StringId("y")).AsInt();
      glyph.width = attributes.Get(StringId("width")).AsInt();
      glyph.height = attributes.Get(StringId("height")).AsInt();
      glyph.xoffset = attributes.Get(StringId("xoffset")).AsInt();
      glyph.yoffset = attributes.Get(StringId("yoffset")).AsInt();
      glyph.blank = attributes.Get(StringId("blank")).AsBool();
    }
  } else if (elementName == kLayer) {
    if (char* fileName = StandardLibrary::StrDup(attributes.Get(StringId("filename")).AsString())) {
      layerFiles.Add(fileName);
    }
  }
  return nullptr;
}

void Font::OnAttribute(StringId attributeName, const Variant& value) {
  if (attributeName == StringId("name")) {
    name = StringId(value.AsString());
  } else if (attributeName == StringId("size")) {
    size = value.AsInt();
  } else if (attributeName == StringId("lineSpacing")) {
    lineSpacing = value.AsInt();
  }
}

void Font::CutLayers(const char* definitionName) {
  char folder[1024];
  folder[0] = 0;
  if (definitionName) {
    const char* slash = StandardLibrary::StrRChr(definitionName, '/');
    const char* backslash = StandardLibrary::StrRChr(definitionName, '\\');
    const char* last = slash > backslash ? slash : backslash;
    if (last) {
      size_t length = static_cast<size_t>(last - definitionName) + 1;
      if (length >= sizeof(folder)) {
        length = sizeof(folder) - 1;
      }
      memcpy(folder, definitionName, length);
      folder[length] = 0;
    }
  }
  for (int l = 0; l < layerFiles.GetCount(); l++) {
    char path[1024];
    snprintf(path, sizeof(path), "%s%s", folder, layerFiles.Get(l));
    // A picture no decoder reads is the empty image: its glyphs are fully transparent.
    Asset asset(path);
    Image picture(asset);
    for (Glyph& glyph : glyphs) {
      if (glyph.blank || glyph.width < 1 || glyph.height < 1) {
        glyph.blank = true;
        continue;
      }
      glyph.layers.Add(CutGlyph(picture, glyph.x, glyph.y, glyph.width, glyph.height));
    }
  }
}
