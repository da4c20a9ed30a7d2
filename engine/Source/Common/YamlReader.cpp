/*
 * Turns the parser's flat event stream into listener calls with a stack of open nodes. A scalar's
 * role is unknown when it arrives, so it waits on the stack as kPendingScalar until the next event
 * shows whether it was a mapping key or a sequence item. Each entry carries the listener for its
 * level, and a pending scalar borrows that of the entry below it. Read drives the loop and owns
 * the parser and the open asset; the handlers touch only the stack and the listeners.
 */
#include "YamlReader.h"

#include <yaml.h>

#include <cstring>

#include "Asset.h"
#include "YamlListener.h"

namespace {

// The parser's read handler over an asset: fills as much of the parser's buffer as the asset
// gives, zero-fills the rest, and always reports success (0 bytes at the end).
int ReadHandler(void* data, unsigned char* buffer, size_t size, size_t* sizeRead) {
  Asset* asset = static_cast<Asset*>(data);
  // Capped so that a larger size_t request still fits the int that Read takes; the parser simply
  // asks again for the rest.
  const int wanted = size > 0x40000000u ? 0x40000000 : static_cast<int>(size);
  int read = wanted > 0 ? asset->Read(reinterpret_cast<char*>(buffer), wanted) : 0;
  if (read < 0) {
    read = 0;
  }
  if (read < wanted) {
    std::memset(buffer + read, 0, static_cast<size_t>(wanted - read));
  }
  *sizeRead = static_cast<size_t>(read);
  return 1;
}

StringId AsId(const Variant& value) {
  return value.GetType() == Variant::kText ? StringId(value.AsString()) : StringId();
}

}  // namespace

YamlReader::YamlReader(YamlListener* root) : stack(64) {
  stack.Add(YamlStackEntry(YamlStackEntry::kRoot, Variant(), root));
}

bool YamlReader::Read(Asset& asset, YamlListener* root) {
  if (!asset.Open()) {
    return false;
  }
  yaml_parser_t parser;
  if (!yaml_parser_initialize(&parser)) {
    asset.Close();
    return false;
  }
  yaml_parser_set_input(&parser, ReadHandler, &asset);
  YamlReader reader(root);
  bool ended = false;
  bool sawCollection = false;
  while (!ended) {
    yaml_event_t event;
    // A parse error leaves ended false, so Read returns false after the same cleanup as a full
    // read.
    if (!yaml_parser_parse(&parser, &event)) {
      break;
    }
    switch (event.type) {
      case YAML_SCALAR_EVENT:
        reader.OnScalar(reinterpret_cast<const char*>(event.data.scalar.value));
        break;
      case YAML_ALIAS_EVENT:
        reader.OnAlias();
        break;
      case YAML_SEQUENCE_START_EVENT:
        sawCollection = true;
        reader.OnCollectionStart(true);
        break;
      case YAML_MAPPING_START_EVENT:
        sawCollection = true;
        reader.OnCollectionStart(false);
        break;
      case YAML_SEQUENCE_END_EVENT:
        reader.OnSequenceEnd();
        break;
      case YAML_MAPPING_END_EVENT:
        reader.OnMappingEnd();
        break;
      case YAML_STREAM_END_EVENT:
        ended = true;
        break;
      default:
        break;
    }
    // Frees the scalar text too, which is fine by now because OnScalar has put its own copy into a
    // Variant.
    yaml_event_delete(&event);
  }
  yaml_parser_delete(&parser);
  asset.Close();
  return ended && sawCollection;
}

YamlStackEntry& YamlReader::Top() {
  if (stack.GetCount() == 0) {
    static YamlStackEntry empty;
    // Reset on each call, so nothing written through an earlier reference carries over.
    empty = YamlStackEntry();
    return empty;
  }
  return stack.Get(stack.GetCount() - 1);
}

void YamlReader::Pop() {
  if (stack.GetCount() > 0) {
    stack.RemoveAt(stack.GetCount() - 1);
  }
}

bool YamlReader::InMapping() {
  // Starts below the top, which is the pending scalar itself: with root, mapping, scalar on the
  // stack, the search begins at index 1 and finds the mapping.
  for (int32_t i = stack.GetCount() - 2; i >= 0; i--) {
    const int32_t kind = stack.Get(i).kind;
    if (kind == YamlStackEntry::kSequence || kind == YamlStackEntry::kMapping) {
      return kind == YamlStackEntry::kMapping;
    }
  }
  return false;
}

StringId YamlReader::SequenceKey() {
  for (int32_t i = stack.GetCount() - 2; i >= 0; i--) {
    const YamlStackEntry& entry = stack.Get(i);
    if (entry.kind == YamlStackEntry::kMapping) {
      return StringId();
    }
    if (entry.kind == YamlStackEntry::kSequence) {
      return AsId(entry.value);
    }
  }
  return StringId();
}

void YamlReader::FlushItem() {
  // The key and the item must be read before Pop, which removes the entry that item refers to.
  const StringId key = SequenceKey();
  YamlStackEntry& item = Top();
  if (item.listener) {
    item.listener->OnValue(key, item.value);
  }
  Pop();
}

void YamlReader::OnScalar(const char* text) {
  const Variant value(text ? text : "");
  YamlListener* listener = Top().listener;
  if (Top().kind == YamlStackEntry::kPendingScalar) {
    // In "a: 1" the pending "a" is the key and this scalar its value, so both are consumed. In
    // "[x, y]" the arrival of "y" reports "x", and "y" then waits in its place.
    if (InMapping()) {
      const StringId key = AsId(Top().value);
      Pop();
      if (listener) {
        listener->OnValue(key, value);
      }
      return;
    }
    FlushItem();
  }
  stack.Add(YamlStackEntry(YamlStackEntry::kPendingScalar, value, listener));
}

void YamlReader::OnAlias() {
  // For "a: *x" this drops the key "a" without a call; left pending, it would take the next key as
  // its value.
  if (Top().kind == YamlStackEntry::kPendingScalar) {
    Pop();
  }
}

void YamlReader::OnCollectionStart(bool isSequence) {
  StringId key;
  Variant value;
  YamlListener* parent = Top().listener;
  if (Top().kind == YamlStackEntry::kPendingScalar) {
    if (InMapping()) {
      key = AsId(Top().value);
      value = Top().value;
      Pop();
    } else {
      FlushItem();
    }
  } else {
    // A sequence opened directly inside another inherits its key: in "k: [[1]]" the inner node
    // begins with an empty key, yet the item 1 is reported under "k".
    value = Top().value;
  }
  // Under a null listener the child is null as well, but its entry is still pushed so that the end
  // events find their match.
  YamlListener* child = parent ? parent->OnBeginNode(key, isSequence) : nullptr;
  if (isSequence) {
    stack.Add(YamlStackEntry(YamlStackEntry::kSequence, value, child));
  } else {
    stack.Add(YamlStackEntry(YamlStackEntry::kMapping, Variant(key.GetString()), child));
  }
}

void YamlReader::OnSequenceEnd() {
  bool first = true;
  // The count check ends the loop on an empty stack, where Top gives a blank entry that Pop cannot
  // remove.
  while (Top().kind == YamlStackEntry::kPendingScalar && stack.GetCount() > 0) {
    if (first) {
      FlushItem();
      first = false;
    } else {
      Pop();
    }
  }
  if (Top().kind != YamlStackEntry::kSequence) {
    return;
  }
  // Key and listener are copied out before Pop destroys the entry. The call goes to the node's own
  // listener, not to the parent that chose it.
  const StringId key = AsId(Top().value);
  YamlListener* listener = Top().listener;
  Pop();
  if (listener) {
    listener->OnEndNode(key, true);
  }
}

void YamlReader::OnMappingEnd() {
  while (Top().kind == YamlStackEntry::kPendingScalar && stack.GetCount() > 0) {
    // A key still waiting here never got a value and is dropped without a call.
    Pop();
  }
  if (Top().kind != YamlStackEntry::kMapping) {
    return;
  }
  const StringId key = AsId(Top().value);
  YamlListener* listener = Top().listener;
  Pop();
  if (listener) {
    listener->OnEndNode(key, false);
  }
}
