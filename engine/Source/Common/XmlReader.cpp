#include "XmlReader.h"

#include <irrlicht/irrXML.h>

#include <climits>
#include <cstring>

#include "Asset.h"
#include "XmlAttributes.h"
#include "XmlListener.h"

namespace {

// The parser's read callback over an asset. The parser asks for the whole size at once and
// parses whatever lies in its buffer, so what a short read leaves is zero-filled.
class AssetReadCallback : public irr::io::IFileReadCallBack {
 public:
  explicit AssetReadCallback(Asset* asset) : asset(asset) {}

  int read(void* buffer, int sizeToRead) override {
    if (sizeToRead <= 0) {
      return 0;
    }
    int read = asset->Read(static_cast<char*>(buffer), sizeToRead);
    if (read < 0) {
      read = 0;
    }
    if (read < sizeToRead) {
      std::memset(static_cast<char*>(buffer) + read, 0, static_cast<size_t>(sizeToRead - read));
    }
    return read;
  }

  long getSize() const override {
    // The parser adds room for its terminators to the size; keep that sum in range.
    const int32_t size = asset->GetSize();
    if (size < 0) {
      return 0;
    }
    return size > INT32_MAX - 16 ? INT32_MAX - 16 : size;
  }

 private:
  Asset* asset;
};

XmlStackEntry& Top(Array<XmlStackEntry>& stack) {
  return stack.Get(stack.GetCount() - 1);
}

XmlListener* TopListener(Array<XmlStackEntry>& stack) {
  return stack.GetCount() > 0 ? Top(stack).listener : nullptr;
}

void EndElement(Array<XmlStackEntry>& stack, StringId name) {
  if (stack.GetCount() == 0) {
    return;
  }
  XmlStackEntry& entry = Top(stack);
  XmlListener* listener = entry.listener;
  if (listener && entry.text.GetSize() > 0) {
    const char terminator = 0;
    entry.text.SetPosition(entry.text.GetSize());
    entry.text.Write(&terminator, 1);
    listener->OnText(name, reinterpret_cast<const char*>(entry.text.GetData()));
    entry.text.SetSize(0);
    entry.text.SetPosition(0);
  }
  if (listener) {
    listener->OnElementEnd(name);
  }
  stack.RemoveAt(stack.GetCount() - 1);
  if (XmlListener* parent = TopListener(stack)) {
    parent->OnElementEnd(name);
  }
}

}  // namespace

void XmlReader::Read(Asset& asset, Array<XmlStackEntry>& stack, XmlListener* root) {
  stack.Clear();
  stack.Add(XmlStackEntry(root, StringId()));
  if (!asset.Open()) {
    return;
  }
  AssetReadCallback callback(&asset);
  irr::io::IrrXMLReader* reader = irr::io::createIrrXMLReader(&callback, false);
  bool first = true;
  bool reading = reader != nullptr;
  while (reading && reader->read()) {
    switch (reader->getNodeType()) {
      case irr::io::EXN_ELEMENT: {
        const StringId name(reader->getNodeName());
        XmlAttributes attributes;
        const int count = static_cast<int>(reader->getAttributeCount());
        for (int i = 0; i < count; i++) {
          const char* value = reader->getAttributeValue(i);
          attributes.Add(StringId(reader->getAttributeName(i)), Variant(value ? value : ""));
        }
        if (!first) {
          XmlListener* parent = TopListener(stack);
          stack.Add(XmlStackEntry(parent ? parent->OnElement(name, attributes) : nullptr, name));
        }
        first = false;
        if (XmlListener* listener = TopListener(stack)) {
          for (int32_t i = 0; i < attributes.GetCount(); i++) {
            listener->OnAttribute(attributes.GetName(i), attributes.GetValue(i));
          }
        }
        if (reader->isEmptyElement()) {
          EndElement(stack, name);
        }
        break;
      }
      case irr::io::EXN_ELEMENT_END:
        EndElement(stack, StringId(reader->getNodeName()));
        break;
      case irr::io::EXN_TEXT: {
        const char* text = reader->getNodeData();
        if (!text || !text[0] || stack.GetCount() == 0) {
          reading = false;
          break;
        }
        DynamicBuffer& buffer = Top(stack).text;
        buffer.SetPosition(buffer.GetSize());
        buffer.Write(text, static_cast<int>(std::strlen(text)));
        break;
      }
      default:
        break;
    }
  }
  delete reader;
  asset.Close();
}
