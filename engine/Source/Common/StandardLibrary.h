#ifndef ZELMO_STANDARDLIBRARY_H
#define ZELMO_STANDARDLIBRARY_H

#include <cstddef>
#include <cstdint>

class Random;

// Thin named wrappers over the run-time library, the engine's math helpers and the global
// random generator. Floats are 32-bit throughout.
//
// Conversions from floating point to integers are defined for every input: NaN gives 0 and
// values beyond the integer's range saturate at its limits.
namespace StandardLibrary {

float Clamp01(float x);
float Clamp(float value, float min, float max);
int32_t Clamp(int32_t value, int32_t min, int32_t max);
int32_t Min(int32_t a, int32_t b);
float Min(float a, float b);
int32_t Max(int32_t a, int32_t b);
float Max(float a, float b);
void Swap(float& a, float& b);
void Swap(int32_t& a, int32_t& b);
// The absolute value; the most negative integer gives the largest one.
int32_t Abs(int32_t x);

float RadiansToDegrees(float x);
float DegreesToRadians(float x);
// b - a moved into -pi <= d < pi.
float AngleDifference(float a, float b);
float SmoothStep(float edge0, float edge1, float x);
float SmootherStep(float edge0, float edge1, float x);
// The nearest integer, ties to even.
int32_t ToNearestInt(float x);
// base to the power exponent by square-and-multiply in float; a negative exponent gives
// 1 / the power. Truncated to int32.
int32_t IntegerPower(int32_t base, int32_t exponent);
// Truncation toward zero.
int32_t TruncateToInt32(double x);

float Pow(float x, float y);
float Sqrt(float x);
float FAbs(float x);
float Floor(float x);
float FMod(float x, float y);
float Sin(float x);
float Cos(float x);
float Tan(float x);
float ASin(float x);
float ACos(float x);
float Atan2(float y, float x);
float Atan(float y);
float Log(float x);
float Log10(float x);
float Exp(float x);

void QSort(void* data, int count, int size, int (*compare)(const void*, const void*));

// Heap blocks, through the system seam; null on failure or for a negative size.
void* Malloc(int bytes);
void* Realloc(void* block, int bytes);
void Free(void* block);
void MemSet(void* target, int value, int bytes);
void MemCopy(void* target, const void* source, int bytes);
// -1, 0 or 1.
int MemCompare(const void* a, const void* b, int bytes);

int32_t StrLen(const char* text);
char* StrCpy(char* target, const char* source);
char* StrNCpy(char* target, const char* source, int count);
char* StrNCat(char* target, const char* source, int count);
// A heap copy (free with Free), null when memory ran out.
char* StrDup(const char* text);
// Each -1, 0 or 1, bytes compared as unsigned; the I forms ignore ASCII case.
int StrCmp(const char* a, const char* b);
int StrNCmp(const char* a, const char* b, int count);
int StrICmp(const char* a, const char* b);
int StrNICmp(const char* a, const char* b, int count);
const char* StrChr(const char* text, int character);
char* StrChr(char* text, int character);
const char* StrRChr(const char* text, int character);
char* StrRChr(char* text, int character);
const char* StrStr(const char* text, const char* part);
char* StrStr(char* text, const char* part);
char* StrTok(char* text, const char* delimiters);
// In place, ASCII letters only; returns text.
char* StrLwr(char* text);
char* StrUpr(char* text);
int ToLower(int character);
int ToUpper(int character);

// Formats with the run-time library's size-limited formatter and returns its result. Unlike
// it, the buffer always ends with a NUL when size is above 0, also when the output was cut;
// with a null buffer or a size of 0 or below nothing is written.
int SNPrintf(char* buffer, int size, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// value in radix 2 to 36 (a '-' only in radix 10); the buffer must hold 34 characters.
char* IToA(int32_t value, char* buffer, int radix);
// Decimal text to integer, saturating at the limits.
int32_t AToI(const char* text);
int32_t AToL(const char* text);
float AToF(const char* text);

// The process's generator, made with the default seed before main.
Random& GetRandom();
// A seed of 1 means the default seed 1591974964.
void SeedRandom(int32_t seed);
void SeedRandomFromTime();
uint32_t RandomInteger();

}  // namespace StandardLibrary

#endif
