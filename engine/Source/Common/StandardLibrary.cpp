#include "StandardLibrary.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "Random.h"
#include "SystemSeam.h"

namespace {

Random g_random;

int Sign(int value) {
  return value < 0 ? -1 : value > 0 ? 1 : 0;
}

int Fold(int c) {
  return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

int32_t SaturatedLong(const char* text) {
  if (!text) {
    return 0;
  }
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX) {
    return INT32_MAX;
  }
  if (value < INT32_MIN) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

namespace StandardLibrary {

float Clamp01(float x) {
  return x < 0 ? 0.0f : x > 1 ? 1.0f : x;
}
float Clamp(float value, float min, float max) {
  return value < min ? min : value > max ? max : value;
}
int32_t Clamp(int32_t value, int32_t min, int32_t max) {
  return value < min ? min : value > max ? max : value;
}
int32_t Min(int32_t a, int32_t b) {
  return a < b ? a : b;
}
float Min(float a, float b) {
  return a < b ? a : b;
}
int32_t Max(int32_t a, int32_t b) {
  return a > b ? a : b;
}
float Max(float a, float b) {
  return a > b ? a : b;
}

void Swap(float& a, float& b) {
  const float t = a;
  a = b;
  b = t;
}

void Swap(int32_t& a, int32_t& b) {
  const int32_t t = a;
  a = b;
  b = t;
}

int32_t Abs(int32_t x) {
  if (x == INT32_MIN) {
    return INT32_MAX;
  }
  return x < 0 ? -x : x;
}

float RadiansToDegrees(float x) {
  return x * 180.0f * 0.31830987f;
}
float DegreesToRadians(float x) {
  return x * 3.1415927f * 0.0055555557f;
}

float AngleDifference(float a, float b) {
  float d = std::fmod(b - a, 6.2831855f);
  if (d < -3.1415927f) {
    d += 6.2831855f;
  } else if (d >= 3.1415927f) {
    d -= 6.2831855f;
  }
  return d;
}

float SmoothStep(float edge0, float edge1, float x) {
  const float t = (x - edge0) / (edge1 - edge0);
  if (t < 0) return 0.0f;
  if (t > 1) return 1.0f;
  return t * t * (3.0f - 2.0f * t);
}

float SmootherStep(float edge0, float edge1, float x) {
  const float t = (x - edge0) / (edge1 - edge0);
  if (t < 0) return 0.0f;
  if (t > 1) return 1.0f;
  return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

int32_t TruncateToInt32(double x) {
  if (std::isnan(x)) {
    return 0;
  }
  if (x >= 2147483647.0) {
    return INT32_MAX;
  }
  if (x <= -2147483648.0) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(x);
}

int32_t ToNearestInt(float x) {
  return TruncateToInt32(std::nearbyint(static_cast<double>(x)));
}

int32_t IntegerPower(int32_t base, int32_t exponent) {
  uint32_t remaining =
      exponent < 0 ? 0u - static_cast<uint32_t>(exponent) : static_cast<uint32_t>(exponent);
  float result = 1.0f;
  float square = static_cast<float>(base);
  while (remaining) {
    if (remaining & 1) {
      result *= square;
    }
    square *= square;
    remaining >>= 1;
  }
  if (exponent < 0) {
    result = 1.0f / result;
  }
  return TruncateToInt32(result);
}

float Pow(float x, float y) {
  return std::pow(x, y);
}
float Sqrt(float x) {
  return std::sqrt(x);
}
float FAbs(float x) {
  return std::fabs(x);
}
float Floor(float x) {
  return std::floor(x);
}
float FMod(float x, float y) {
  return std::fmod(x, y);
}
float Sin(float x) {
  return std::sin(x);
}
float Cos(float x) {
  return std::cos(x);
}
float Tan(float x) {
  return std::tan(x);
}
float ASin(float x) {
  return std::asin(x);
}
float ACos(float x) {
  return std::acos(x);
}
float Atan2(float y, float x) {
  return std::atan2(y, x);
}
float Atan(float y) {
  return Atan2(y, 1.0f);
}
float Log(float x) {
  return std::log(x);
}
float Log10(float x) {
  return std::log10(x);
}
float Exp(float x) {
  return std::exp(x);
}

void QSort(void* data, int count, int size, int (*compare)(const void*, const void*)) {
  if (data && count > 1 && size > 0) {
    std::qsort(data, static_cast<size_t>(count), static_cast<size_t>(size), compare);
  }
}

void* Malloc(int bytes) {
  return bytes < 0 ? nullptr : SystemSeam::Allocate(static_cast<size_t>(bytes), 1);
}
void* Realloc(void* block, int bytes) {
  return bytes < 0 ? nullptr : SystemSeam::Reallocate(block, static_cast<size_t>(bytes), 1);
}
void Free(void* block) {
  SystemSeam::Free(block);
}

void MemSet(void* target, int value, int bytes) {
  if (bytes > 0) std::memset(target, value, static_cast<size_t>(bytes));
}
void MemCopy(void* target, const void* source, int bytes) {
  if (bytes > 0) std::memcpy(target, source, static_cast<size_t>(bytes));
}
int MemCompare(const void* a, const void* b, int bytes) {
  return bytes > 0 ? Sign(std::memcmp(a, b, static_cast<size_t>(bytes))) : 0;
}

int32_t StrLen(const char* text) {
  return static_cast<int32_t>(std::strlen(text));
}
char* StrCpy(char* target, const char* source) {
  return std::strcpy(target, source);
}
char* StrNCpy(char* target, const char* source, int count) {
  return count > 0 ? std::strncpy(target, source, static_cast<size_t>(count)) : target;
}
char* StrNCat(char* target, const char* source, int count) {
  return count > 0 ? std::strncat(target, source, static_cast<size_t>(count)) : target;
}

char* StrDup(const char* text) {
  const size_t length = std::strlen(text);
  char* copy = static_cast<char*>(SystemSeam::Allocate(length + 1, 1));
  if (copy) {
    std::memcpy(copy, text, length + 1);
  }
  return copy;
}

int StrCmp(const char* a, const char* b) {
  return Sign(std::strcmp(a, b));
}
int StrNCmp(const char* a, const char* b, int count) {
  return count > 0 ? Sign(std::strncmp(a, b, static_cast<size_t>(count))) : 0;
}

int StrNICmp(const char* a, const char* b, int count) {
  for (int i = 0; i < count; i++) {
    const int x = Fold(static_cast<unsigned char>(a[i]));
    const int y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) {
      return x < y ? -1 : 1;
    }
    if (x == 0) {
      return 0;
    }
  }
  return 0;
}

int StrICmp(const char* a, const char* b) {
  return StrNICmp(a, b, INT32_MAX);
}

const char* StrChr(const char* text, int character) {
  return std::strchr(text, character);
}
char* StrChr(char* text, int character) {
  return std::strchr(text, character);
}
const char* StrRChr(const char* text, int character) {
  return std::strrchr(text, character);
}
char* StrRChr(char* text, int character) {
  return std::strrchr(text, character);
}
const char* StrStr(const char* text, const char* part) {
  return std::strstr(text, part);
}
char* StrStr(char* text, const char* part) {
  return std::strstr(text, part);
}
char* StrTok(char* text, const char* delimiters) {
  return std::strtok(text, delimiters);
}

char* StrLwr(char* text) {
  for (char* c = text; *c; c++) *c = static_cast<char>(ToLower(static_cast<unsigned char>(*c)));
  return text;
}

char* StrUpr(char* text) {
  for (char* c = text; *c; c++) *c = static_cast<char>(ToUpper(static_cast<unsigned char>(*c)));
  return text;
}

int ToLower(int character) {
  return Fold(character);
}
int ToUpper(int character) {
  return character >= 'a' && character <= 'z' ? character - 32 : character;
}

int SNPrintf(char* buffer, int size, const char* format, ...) {
  // Without room nothing is written, and the result is still the length of the whole output.
  if (!buffer || size <= 0) {
    buffer = nullptr;
    size = 0;
  }
  va_list arguments;
  va_start(arguments, format);
  const int result = std::vsnprintf(buffer, static_cast<size_t>(size), format, arguments);
  va_end(arguments);
  if (!buffer) {
    return result;
  }
  if (result < 0 || result >= size) {
    buffer[size - 1] = 0;
  }
  return result;
}

char* IToA(int32_t value, char* buffer, int radix) {
  if (radix < 2 || radix > 36) {
    buffer[0] = 0;
    return buffer;
  }
  const bool negative = value < 0 && radix == 10;
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char digits[33];
  int n = 0;
  do {
    const uint32_t digit = magnitude % static_cast<uint32_t>(radix);
    digits[n++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    magnitude /= static_cast<uint32_t>(radix);
  } while (magnitude);
  int at = 0;
  if (negative) {
    buffer[at++] = '-';
  }
  while (n > 0) {
    buffer[at++] = digits[--n];
  }
  buffer[at] = 0;
  return buffer;
}

int32_t AToI(const char* text) {
  return SaturatedLong(text);
}
int32_t AToL(const char* text) {
  return SaturatedLong(text);
}
float AToF(const char* text) {
  return text ? static_cast<float>(std::atof(text)) : 0.0f;
}

Random& GetRandom() {
  return g_random;
}

void SeedRandom(int32_t seed) {
  g_random.Seed(seed == 1 ? static_cast<uint32_t>(Random::kDefaultSeed)
                          : static_cast<uint32_t>(seed));
}

void SeedRandomFromTime() {
  g_random.Seed(static_cast<uint32_t>(std::time(nullptr)));
}

uint32_t RandomInteger() {
  return g_random.RandomInteger();
}

}  // namespace StandardLibrary
