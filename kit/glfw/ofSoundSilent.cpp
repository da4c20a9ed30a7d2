// The kit's sound output where it has none of its own (native windowed builds): the mix is
// dropped; the players' clock runs as everywhere.
#include "../src/ofBackend.h"

void ofBackendSoundOpen() {}
void ofBackendSoundQueue(const int16_t*, int) {}
void ofBackendSoundClose() {}
