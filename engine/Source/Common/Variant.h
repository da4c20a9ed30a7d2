#ifndef ZELMO_VARIANT_H
#define ZELMO_VARIANT_H

#include <cstdint>

#include "Types.h"

// The typed value of a document attribute or scalar: a kind and an 8-byte payload. A text
// value owns its copy of the text (copies duplicate it). The conversions accept every kind;
// a kind they do not know converts as the empty value.
class Variant {
 public:
  enum Type : int32_t {
    kText = 0,
    kInt8 = 1,
    kInt16 = 2,
    kInt32 = 3,
    kLong = 4,
    kUInt8 = 5,
    kUInt16 = 6,
    kUInt32 = 7,
    kULong = 8,
    kFloat = 9,
    kDouble = 10,
    kBool = 11,
    kEmpty = 255
  };

  Variant();
  // A copy of text; a null text gives the empty value.
  explicit Variant(const char* text);
  explicit Variant(int8_t value);
  explicit Variant(int16_t value);
  explicit Variant(int32_t value);
  explicit Variant(Long32 value);
  explicit Variant(uint8_t value);
  explicit Variant(uint16_t value);
  explicit Variant(uint32_t value);
  explicit Variant(ULong32 value);
  explicit Variant(float value);
  explicit Variant(double value);
  explicit Variant(bool value);
  Variant(const Variant& other);
  Variant& operator=(const Variant& other);
  ~Variant();

  int32_t GetType() const { return type; }

  // Text: the run-time library's decimal reading (saturating); small kinds sign- or
  // zero-extended; float and double truncated toward zero (NaN gives 0, values beyond int32
  // saturate); other kinds 0.
  int32_t AsInt() const;
  // Text: true only for "TRUE" in any letter case; numbers: not 0 (NaN is true); other: false.
  bool AsBool() const;
  // Text: the text itself; integers with "%d", float and double with "%g", each kind into its
  // own static buffer that the next conversion of that kind overwrites; bool "True"/"False";
  // other kinds the empty text.
  const char* AsString() const;

 private:
  void CopyFrom(const Variant& other);

  int32_t type;
  union {
    char* text;
    int8_t int8;
    int16_t int16;
    int32_t int32;
    uint8_t uint8;
    uint16_t uint16;
    float f;
    double d;
    bool b;
  } payload;
};

#endif
