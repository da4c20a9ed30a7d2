#ifndef TARNBY_TARNBYSEED_H
#define TARNBY_TARNBYSEED_H

#include <cstdint>

// The seed of the global generator from the processor-clock value at start: a clock value of
// 1 gives the generator's default seed, any other value is the seed itself.
inline uint32_t TarnbySeedFromClock(long clockValue) {
  return clockValue == 1 ? 1591974964u : static_cast<uint32_t>(clockValue);
}

#endif
