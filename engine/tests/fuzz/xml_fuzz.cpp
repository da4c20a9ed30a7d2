// Fuzz entry point of the XML reader: the bytes as a document read through an Asset over a
// StaticBuffer, by a listener that descends into every child and one that silences some.
#include <cstddef>
#include <cstdint>

#include "Asset.h"
#include "StaticBuffer.h"
#include "XmlListener.h"

namespace {

class Listener : public XmlListener {
 public:
  explicit Listener(int depth) : depth(depth), calls(0) {}
  ~Listener() override { delete child; }

  XmlListener* OnElement(StringId name, const XmlAttributes& attributes) override {
    calls++;
    attributes.Get(name);
    if (depth > 3 || (name.GetHash() & 3) == 0) {
      return nullptr;
    }
    if (!child) {
      child = new Listener(depth + 1);
    }
    return child;
  }
  void OnElementEnd(StringId name) override { calls++; }
  void OnAttribute(StringId name, const Variant& value) override { calls += value.AsInt() & 1; }
  void OnText(StringId elementName, const char* text) override { calls += text[0] != 0; }

 private:
  int depth;
  int calls;
  Listener* child = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) {
    return 0;
  }
  StaticBuffer buffer(data, static_cast<int32_t>(size));
  Asset asset(&buffer);
  Listener listener(0);
  listener.Load(asset);
  XmlListener plain;
  plain.Load(asset);
  return 0;
}
