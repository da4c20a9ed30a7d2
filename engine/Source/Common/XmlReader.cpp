#include "XmlReader.h"

#include <irrlicht/irrXML.h>

#include <climits>
#include <cstring>

#include "Asset.h"
#include "SystemSeam.h"
#include "XmlAttributes.h"
#include "XmlListener.h"

#if defined(_IRR_STATIC_LIB_)
#include <irrlicht/fast_atof.h>

// The static parser is built from its one source file, whose number reading refers to the
// decimal-point characters that the rest of the graphics library would define.
namespace irr {
namespace core {
irr::core::stringc LOCALE_DECIMAL_POINTS(".");
}  // namespace core
}  // namespace irr
#endif

namespace {

// The parser's scans for the end of a tag, a comment or a processing instruction look only
// for their closing characters, not for the end of its buffer, so a document cut short would
// send them past it. Every document is therefore followed by a tail that closes whatever is
// open: groups of eight '>' and eight blanks, one more than the document has '<' (each '<'
// inside a comment asks for one more '>'). Runs of eight keep the characters whole when the
// parser reads the bytes as 16- or 32-bit units. After a well-formed document the tail is
// text outside the root element, which ends the reading.
const int32_t kTailGroup = 16;

// The parser's read callback over a document already read into memory, with its tail. The
// parser asks for everything at once; what a read leaves is zero-filled.
class DocumentReadCallback : public irr::io::IFileReadCallBack {
 public:
  DocumentReadCallback(const char* bytes, int32_t size) : bytes(bytes), size(size), position(0) {}

  int read(void* buffer, int sizeToRead) override {
    if (sizeToRead <= 0) {
      return 0;
    }
    int32_t count = size - position;
    if (count > sizeToRead) {
      count = sizeToRead;
    }
    std::memcpy(buffer, bytes + position, static_cast<size_t>(count));
    if (count < sizeToRead) {
      std::memset(static_cast<char*>(buffer) + count, 0, static_cast<size_t>(sizeToRead - count));
    }
    position += count;
    return count;
  }

  long getSize() const override { return size; }

 private:
  const char* bytes;
  int32_t size;
  int32_t position;
};

// The byte at index, or 0 beyond the buffer (the parser's own terminators are zeros).
char At(const char* bytes, int64_t size, int64_t index) {
  return index < size ? bytes[index] : 0;
}

// The parser copies the text of "<!" constructs with lengths it computes from where their
// ends are found; a construct that ends too early gives a negative length, which it turns
// into a huge allocation or copy. Such constructs ("<!>", "<!-->", "<![CDAx]]>" ...) never
// occur in a well-formed document; they are blanked out, so the parser sees text there.
void BlankShortDeclarations(char* bytes, int64_t size) {
  for (int64_t i = 0; i + 1 < size; i++) {
    if (bytes[i] != '<' || bytes[i + 1] != '!') {
      continue;
    }
    const int64_t bang = i + 1;
    int64_t end = -1;
    if (At(bytes, size, bang + 1) == '[') {
      // A character section: its text starts 8 characters after the '!', and its end is
      // the first "]]>" whose '>' lies at or after that start.
      const int64_t begin = bang + 8;
      bool cut = false;
      for (int64_t k = bang; k < begin; k++) {
        cut = cut || At(bytes, size, k) == 0;
      }
      for (int64_t p = begin; !cut && p < begin + 2; p++) {
        if (At(bytes, size, p) == 0) {
          break;
        }
        if (At(bytes, size, p) == '>' && At(bytes, size, p - 1) == ']' &&
            At(bytes, size, p - 2) == ']') {
          end = p;
          break;
        }
      }
    } else {
      // A comment ends at the '>' that balances its '<'s; its text needs at least four
      // characters after the '!'.
      int32_t depth = 1;
      for (int64_t p = bang + 1; p <= bang + 4 && p < size; p++) {
        if (bytes[p] == '>') {
          depth--;
        } else if (bytes[p] == '<') {
          depth++;
        }
        if (depth == 0) {
          end = p;
          break;
        }
      }
    }
    if (end >= 0) {
      std::memset(bytes + i, ' ', static_cast<size_t>(end - i + 1));
    }
  }
}

// The width of the units of a document that starts with a byte-order mark of 16 or 32 bits
// (2 or 4), else 0. A 16-bit little-endian mark followed by a NUL is the 32-bit one: XML
// holds no NUL.
int WideUnitBytes(const uint8_t* bytes, int32_t size, bool* bigEndian) {
  if (size >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0xFE && bytes[3] == 0xFF) {
    *bigEndian = true;
    return 4;
  }
  if (size >= 4 && bytes[0] == 0xFF && bytes[1] == 0xFE && bytes[2] == 0 && bytes[3] == 0) {
    *bigEndian = false;
    return 4;
  }
  if (size >= 2 && (bytes[0] == 0xFE || bytes[0] == 0xFF) && bytes[1] == (bytes[0] ^ 1)) {
    *bigEndian = bytes[0] == 0xFE;
    return 2;
  }
  return 0;
}

uint32_t WideUnit(const uint8_t* at, int unitBytes, bool bigEndian) {
  uint32_t value = 0;
  for (int i = 0; i < unitBytes; i++) {
    const int shift = 8 * (bigEndian ? unitBytes - 1 - i : i);
    value |= static_cast<uint32_t>(at[i]) << shift;
  }
  return value;
}

int PutUtf8(uint32_t code, char* out) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    code = 0xFFFD;
  }
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

// A document in 16- or 32-bit units (after its byte-order mark) rewritten in UTF-8 without
// the mark, which is what the reading below handles; unpaired surrogates and values outside
// Unicode become U+FFFD, a last incomplete unit is dropped. Replaces *bytes (freeing it) and
// returns the new size, or -1 when memory ran out (*bytes is then freed and null).
int32_t ConvertWideDocument(char** bytes, int32_t size, int unitBytes, bool bigEndian) {
  const uint8_t* in = reinterpret_cast<const uint8_t*>(*bytes);
  // At most 4 bytes for every 2 bytes in: a pair of 16-bit units gives one 4-byte character.
  const int64_t most = static_cast<int64_t>(size) * 2;
  char* out =
      most <= INT32_MAX
          ? static_cast<char*>(SystemSeam::Allocate(static_cast<size_t>(most > 0 ? most : 1), 1))
          : nullptr;
  if (!out) {
    SystemSeam::Free(*bytes);
    *bytes = nullptr;
    return -1;
  }
  int32_t written = 0;
  for (int32_t at = unitBytes; at + unitBytes <= size; at += unitBytes) {
    uint32_t code = WideUnit(in + at, unitBytes, bigEndian);
    if (unitBytes == 2 && code >= 0xD800 && code <= 0xDBFF && at + 4 <= size) {
      const uint32_t low = WideUnit(in + at + 2, 2, bigEndian);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += 2;
      }
    }
    written += PutUtf8(code, out + written);
  }
  SystemSeam::Free(*bytes);
  *bytes = out;
  return written;
}

// Reads the whole asset (a short read leaves zeros) and appends the tail; null when the
// asset is empty or the document would not fit. Free with SystemSeam::Free.
char* ReadDocument(Asset& asset, int32_t* documentSize) {
  const int32_t size = asset.GetSize();
  if (size <= 0) {
    return nullptr;
  }
  char* bytes = static_cast<char*>(SystemSeam::Allocate(static_cast<size_t>(size), 1));
  if (!bytes) {
    return nullptr;
  }
  int read = asset.Read(bytes, size);
  if (read < 0) {
    read = 0;
  }
  std::memset(bytes + read, 0, static_cast<size_t>(size - read));
  bool bigEndian = false;
  const int unitBytes = WideUnitBytes(reinterpret_cast<const uint8_t*>(bytes), read, &bigEndian);
  int32_t documentBytes = size;
  if (unitBytes > 0) {
    read = ConvertWideDocument(&bytes, read, unitBytes, bigEndian);
    if (read < 0) {
      return nullptr;
    }
    documentBytes = read;
  }
  int64_t openings = 0;
  for (int32_t i = 0; i < read; i++) {
    openings += bytes[i] == '<';
  }
  const int64_t total = documentBytes + (openings + 2) * kTailGroup;
  // The parser adds room for its terminators to the size.
  if (total > INT32_MAX - 16) {
    SystemSeam::Free(bytes);
    return nullptr;
  }
  char* document = static_cast<char*>(SystemSeam::Reallocate(bytes, static_cast<size_t>(total), 1));
  if (!document) {
    SystemSeam::Free(bytes);
    return nullptr;
  }
  for (int64_t at = documentBytes; at < total; at += kTailGroup) {
    std::memset(document + at, '>', kTailGroup / 2);
    std::memset(document + at + kTailGroup / 2, ' ', kTailGroup / 2);
  }
  BlankShortDeclarations(document, total);
  *documentSize = static_cast<int32_t>(total);
  return document;
}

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
  int32_t size = 0;
  char* document = ReadDocument(asset, &size);
  if (!document) {
    asset.Close();
    return;
  }
  DocumentReadCallback callback(document, size);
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
  SystemSeam::Free(document);
  asset.Close();
}
