/*
 * Stores a value as a type tag plus an 8-byte union and converts it on demand. The tag decides
 * which member is read, so the two must change together. Only kText owns heap memory: construction
 * and CopyFrom duplicate the text, assignment and the destructor free it. Numbers are turned into
 * text in file-wide buffers without locking, so such a result must be used or copied before the
 * next conversion.
 */
#include "Variant.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "StandardLibrary.h"
#include "SystemSeam.h"

namespace {

char g_integerText[34];
char g_floatText[255];
char g_doubleText[255];

}  // namespace

Variant::Variant() : type(kEmpty) {
  payload.d = 0;
}

Variant::Variant(const char* text) : type(kEmpty) {
  payload.d = 0;
  if (text) {
    payload.text = StandardLibrary::StrDup(text);
    // If the copy fails the value stays empty, so kText never goes with a null pointer.
    if (payload.text) {
      type = kText;
    }
  }
}

Variant::Variant(int8_t value) : type(kInt8) {
  payload.d = 0;
  payload.int8 = value;
}
Variant::Variant(int16_t value) : type(kInt16) {
  payload.d = 0;
  payload.int16 = value;
}
Variant::Variant(int32_t value) : type(kInt32) {
  payload.d = 0;
  payload.int32 = value;
}
Variant::Variant(Long32 value) : type(kLong) {
  payload.d = 0;
  payload.int32 = static_cast<int32_t>(value);
}
Variant::Variant(uint8_t value) : type(kUInt8) {
  payload.d = 0;
  payload.uint8 = value;
}
Variant::Variant(uint16_t value) : type(kUInt16) {
  payload.d = 0;
  payload.uint16 = value;
}
Variant::Variant(uint32_t value) : type(kUInt32) {
  payload.d = 0;
  // Shares the signed member, bits unchanged: 4294967295 is kept as -1, and both AsInt and
  // AsString report -1.
  payload.int32 = static_cast<int32_t>(value);
}
Variant::Variant(ULong32 value) : type(kULong) {
  payload.d = 0;
  payload.int32 = static_cast<int32_t>(static_cast<uint32_t>(value));
}
Variant::Variant(float value) : type(kFloat) {
  payload.d = 0;
  payload.f = value;
}
Variant::Variant(double value) : type(kDouble) {
  payload.d = value;
}
Variant::Variant(bool value) : type(kBool) {
  payload.d = 0;
  payload.b = value;
}

Variant::Variant(const Variant& other) : type(kEmpty) {
  payload.d = 0;
  CopyFrom(other);
}

Variant& Variant::operator=(const Variant& other) {
  // Without this check, self-assignment would free the text before CopyFrom could duplicate it.
  if (this == &other) {
    return *this;
  }
  if (type == kText) {
    StandardLibrary::Free(payload.text);
  }
  type = kEmpty;
  payload.d = 0;
  CopyFrom(other);
  return *this;
}

Variant::~Variant() {
  if (type == kText) {
    StandardLibrary::Free(payload.text);
  }
}

void Variant::CopyFrom(const Variant& other) {
  if (other.type == kText) {
    payload.text = StandardLibrary::StrDup(other.payload.text);
    type = payload.text ? kText : kEmpty;
  } else {
    // Copies all 8 bytes whatever the kind; the constructors clear the payload first, so the bytes
    // beside a narrow member are defined.
    payload = other.payload;
    type = other.type;
  }
}

int32_t Variant::AsInt() const {
  switch (type) {
    case kText:
      return StandardLibrary::AToI(payload.text);
    case kInt8:
      return payload.int8;
    case kInt16:
      return payload.int16;
    case kInt32:
    case kLong:
    case kUInt32:
    case kULong:
      return payload.int32;
    case kUInt8:
      return payload.uint8;
    case kUInt16:
      return payload.uint16;
    case kFloat:
      return StandardLibrary::TruncateToInt32(payload.f);
    case kDouble:
      return StandardLibrary::TruncateToInt32(payload.d);
    case kBool:
      return payload.b ? 1 : 0;
    default:
      return 0;
  }
}

bool Variant::AsBool() const {
  switch (type) {
    case kText:
      return StandardLibrary::StrICmp(payload.text, "TRUE") == 0;
    case kInt8:
    case kInt16:
    case kInt32:
    case kLong:
    case kUInt8:
    case kUInt16:
    case kUInt32:
    case kULong:
      return AsInt() != 0;
    case kFloat:
      // NaN equals nothing and so gives true, while -0.0 equals 0 and gives false.
      return !(payload.f == 0);
    case kDouble:
      return !(payload.d == 0);
    case kBool:
      return payload.b;
    default:
      return false;
  }
}

const char* Variant::AsString() const {
  switch (type) {
    case kText:
      return payload.text;
    case kInt8:
    case kInt16:
    case kInt32:
    case kLong:
    case kUInt8:
    case kUInt16:
    case kUInt32:
    case kULong:
      StandardLibrary::SNPrintf(g_integerText, sizeof(g_integerText), "%d", AsInt());
      return g_integerText;
    case kFloat:
      StandardLibrary::SNPrintf(g_floatText, sizeof(g_floatText), "%g",
                                static_cast<double>(payload.f));
      return g_floatText;
    case kDouble:
      StandardLibrary::SNPrintf(g_doubleText, sizeof(g_doubleText), "%g", payload.d);
      return g_doubleText;
    case kBool:
      return payload.b ? "True" : "False";
    default:
      // Uses the integer buffer too, so converting an empty value also wipes the text an earlier
      // integer conversion returned.
      g_integerText[0] = 0;
      return g_integerText;
  }
}
