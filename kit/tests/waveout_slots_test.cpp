// The kit's waveOut output, built natively against a fake device that plays only when told
// and reads each header's bytes as it plays them: every header queued lies inside its own
// slot, the starting silence is silence, and each queued frame is heard once, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fake_winmm.h"

// The output's own translation unit, so that the test sees its headers and their slots.
#include "../win32/ofSoundWaveOut.cpp"

namespace {

// What is wrong with a queued header's place in the output's slots, or "".
std::string SlotFault(const fake_winmm::QueuedHeader& q) {
  const ptrdiff_t i = q.header - g_out->headers;
  if (i < 0 || i >= kHeaderCount) return "a header that is not one of the output's";
  const uintptr_t slot = reinterpret_cast<uintptr_t>(g_out->data[i]);
  const uintptr_t data = reinterpret_cast<uintptr_t>(q.data);
  const uintptr_t slotBytes = sizeof g_out->data[i];
  if (q.bytes == 0 || q.bytes % 4 != 0) {
    return "header " + std::to_string(i) + " queues " + std::to_string(q.bytes) +
           " bytes, not whole frames";
  }
  if (data < slot || data - slot >= slotBytes || q.bytes > slotBytes - (data - slot)) {
    return "header " + std::to_string(i) + " queues " + std::to_string(q.bytes) +
           " bytes from byte " + std::to_string(static_cast<intptr_t>(data - slot)) +
           " of its slot, which holds " + std::to_string(slotBytes);
  }
  return "";
}

void ExpectEveryHeaderInItsSlot() {
  const std::vector<fake_winmm::QueuedHeader>& queued = fake_winmm::Queued();
  for (size_t n = 0; n < queued.size(); n++) {
    EXPECT_EQ(SlotFault(queued[n]), "") << "write " << n;
  }
}

size_t QueuedBytes() {
  size_t bytes = 0;
  for (const fake_winmm::QueuedHeader& q : fake_winmm::Queued()) bytes += q.bytes;
  return bytes;
}

// Numbered samples, never silence, so that a stretch heard twice, early or not at all shows.
std::vector<int16_t> Numbered(int frames, int first) {
  std::vector<int16_t> stereo(2 * static_cast<size_t>(frames));
  for (size_t i = 0; i < stereo.size(); i++) {
    stereo[i] = static_cast<int16_t>(1 + (static_cast<size_t>(first) * 2 + i) % 30000);
  }
  return stereo;
}

std::vector<int16_t> Heard() {
  const std::string& played = fake_winmm::Played();
  std::vector<int16_t> samples(played.size() / 2);
  std::memcpy(samples.data(), played.data(), samples.size() * 2);
  return samples;
}

// Where the sound heard first parts from the sound wanted, or "".
std::string Difference(const std::vector<int16_t>& heard, const std::vector<int16_t>& wanted) {
  for (size_t i = 0; i < heard.size() && i < wanted.size(); i++) {
    if (heard[i] != wanted[i]) {
      return "sample " + std::to_string(i) + " (frame " + std::to_string(i / 2) + ") is " +
             std::to_string(heard[i]) + ", not " + std::to_string(wanted[i]);
    }
  }
  if (heard.size() != wanted.size()) {
    return std::to_string(heard.size()) + " samples heard, not " + std::to_string(wanted.size());
  }
  return "";
}

class KitWaveOutSlots : public ::testing::Test {
 protected:
  void SetUp() override { fake_winmm::Reset(); }
  void TearDown() override {
    ofBackendSoundClose();
    EXPECT_FALSE(fake_winmm::IsOpen());
    EXPECT_EQ(fake_winmm::Misuse(), std::vector<std::string>());
  }
};

TEST_F(KitWaveOutSlots, PrimingAndQueuedFramesStayInTheirSlotsAndAreHeardInOrder) {
  struct Case {
    int frames;  // per ofBackendSoundQueue call
    int calls;
    size_t playedAfter;  // headers the device plays after each call
  };
  const Case cases[] = {
      {1, 1, 0},
      {kHeaderFrames, 1, 0},
      {kHeaderFrames + 1, 1, 0},
      {6000, 1, 0},
      {3 * kHeaderFrames + 7, 2, 0},
      {ofBackendSoundRate / 60, 60, 1},  // a frame's mix at a time, slots taken again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frames " + std::to_string(c.frames) + " x " + std::to_string(c.calls));
    fake_winmm::Reset();
    ofBackendSoundOpen();
    ASSERT_TRUE(fake_winmm::IsOpen());
    EXPECT_EQ(QueuedBytes(), static_cast<size_t>(kPrimeFrames) * 4) << "the starting silence";
    std::vector<int16_t> wanted(2 * static_cast<size_t>(kPrimeFrames), 0);
    for (int call = 0; call < c.calls; call++) {
      const std::vector<int16_t> stereo = Numbered(c.frames, call * c.frames);
      ofBackendSoundQueue(stereo.data(), c.frames);
      wanted.insert(wanted.end(), stereo.begin(), stereo.end());
      fake_winmm::Play(c.playedAfter);
    }
    ExpectEveryHeaderInItsSlot();
    fake_winmm::Play(fake_winmm::InQueue());
    EXPECT_EQ(Difference(Heard(), wanted), "");
    ofBackendSoundClose();
    EXPECT_EQ(fake_winmm::Misuse(), std::vector<std::string>());
  }
}

TEST_F(KitWaveOutSlots, AStalledDeviceDropsWhatNoFreeHeaderHolds) {
  ofBackendSoundOpen();
  const int primeHeaders = (kPrimeFrames + kHeaderFrames - 1) / kHeaderFrames;
  const int frames = (kHeaderCount + 3) * kHeaderFrames;
  const std::vector<int16_t> stereo = Numbered(frames, 0);
  ofBackendSoundQueue(stereo.data(), frames);
  EXPECT_EQ(fake_winmm::InQueue(), static_cast<size_t>(kHeaderCount));
  // Once the device plays again, so does the kit.
  fake_winmm::Play(fake_winmm::InQueue());
  const std::vector<int16_t> later = Numbered(100, frames);
  ofBackendSoundQueue(later.data(), 100);
  ExpectEveryHeaderInItsSlot();
  fake_winmm::Play(fake_winmm::InQueue());
  std::vector<int16_t> wanted(2 * static_cast<size_t>(kPrimeFrames), 0);
  wanted.insert(wanted.end(), stereo.begin(),
                stereo.begin() + 2 * (kHeaderCount - primeHeaders) * kHeaderFrames);
  wanted.insert(wanted.end(), later.begin(), later.end());
  EXPECT_EQ(Difference(Heard(), wanted), "");
}

TEST_F(KitWaveOutSlots, WithoutADeviceTheMixIsDropped) {
  fake_winmm::Reset(true);
  ofBackendSoundOpen();
  const std::vector<int16_t> stereo = Numbered(1000, 0);
  ofBackendSoundQueue(stereo.data(), 1000);
  EXPECT_TRUE(fake_winmm::Queued().empty());
}

}  // namespace
