// Fuzz entry point of the YAML reader: the bytes as a document read through an Asset over a
// StaticBuffer, by a listener that descends into some nodes and silences others.
#include <cstddef>
#include <cstdint>

#include "Asset.h"
#include "StaticBuffer.h"
#include "YamlListener.h"

namespace {

class Listener : public YamlListener {
 public:
  YamlListener* OnBeginNode(StringId key, bool isSequence) override {
    begins++;
    return (key.GetHash() + begins) % 5 == 0 ? nullptr : this;
  }
  void OnEndNode(StringId key, bool isSequence) override { ends++; }
  void OnValue(StringId key, const Variant& value) override { values += value.AsBool(); }

 private:
  int begins = 0;
  int ends = 0;
  int values = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) {
    return 0;
  }
  StaticBuffer buffer(data, static_cast<int32_t>(size));
  Asset asset(&buffer);
  Listener listener;
  listener.Load(asset);
  YamlListener plain;
  plain.Load(asset);
  return 0;
}
