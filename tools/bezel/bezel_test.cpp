/*
 * Checks the run-length encoder and the drawn bezel picture against each other. The encoder tests
 * feed small synthetic planes through bezel_encode and expand the tables with Decode, so a table
 * has to have the right size and also reproduce its plane. The picture tests share one drawn pair
 * of planes, encode them at the fixed pair counts, and probe single pixels for the shape of the
 * opening and the shading.
 */
#include "bezel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expands a table back into a plane, checking the pair format on the way.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& table) {
  std::vector<uint8_t> plane;
  for (size_t i = 0; i + 1 < table.size(); i += 2) {
    // A zero count would add no pixels, so comparing planes alone would not notice it.
    EXPECT_GE(table[i], 1) << "pair " << i / 2;
    plane.insert(plane.end(), table[i], table[i + 1]);
  }
  return plane;
}

struct EncodeCase {
  const char* name;
  std::vector<uint8_t> plane;
  size_t pairs;
  bool ok;
};

// Values wrap at 256, but neighbouring runs still differ by one step, so they never merge:
// Ramp(999, 3) has 333 runs although its last value is 332 - 256 = 76.
std::vector<uint8_t> Ramp(size_t size, size_t run) {
  std::vector<uint8_t> plane(size);
  for (size_t i = 0; i < size; ++i) plane[i] = static_cast<uint8_t>(i / run);
  return plane;
}

TEST(BezelEncode, GivesExactlyThePairsAskedAndDecodesBack) {
  const std::vector<uint8_t> flat(1000, 7);
  // In the uneven case the runs are seven of 700 and one of 100. Pieces of at most 140 give 7 x 5
  // + 1 = 36 pairs, and the 37th comes from cutting the 100 into 50 + 50.
  const EncodeCase cases[] = {
      {"flat, fewest", flat, 4, true},  // 255 + 255 + 255 + 235
      {"flat, one too few", flat, 3, false},
      {"flat, a few more", flat, 9, true},
      {"flat, one pixel per pair", flat, 1000, true},
      {"flat, more pairs than pixels", flat, 1001, false},
      {"single pixel", std::vector<uint8_t>(1, 3), 1, true},
      {"runs of 3", Ramp(999, 3), 333, true},
      {"runs of 3, split", Ramp(999, 3), 700, true},
      {"runs of 3, too few", Ramp(999, 3), 332, false},
      {"long runs split unevenly", Ramp(5000, 700), 37, true},
      {"whole picture", std::vector<uint8_t>(1024 * 1024, 0), kBezelAlphaPairs, true},
  };
  for (const EncodeCase& c : cases) {
    std::vector<uint8_t> table;
    std::string error;
    bool ok = bezel_encode(c.plane, c.pairs, &table, &error);
    EXPECT_EQ(ok, c.ok) << c.name << ": " << error;
    if (!ok) {
      EXPECT_FALSE(error.empty()) << c.name;
      // The encoder clears the table before it checks the pair count, so a refusal leaves it
      // empty.
      EXPECT_TRUE(table.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(table.size(), c.pairs * 2) << c.name;
    EXPECT_EQ(Decode(table), c.plane) << c.name;
  }
}

TEST(BezelEncode, SplitsAreSpreadRatherThanPiledAtTheStart) {
  // 4 runs of 200 into 8 pairs: every run is cut once, none twice.
  std::vector<uint8_t> table;
  std::string error;
  ASSERT_TRUE(bezel_encode(Ramp(800, 200), 8, &table, &error)) << error;
  // Counts sit at the even indices; 200 cut in two gives 100 and 100.
  for (size_t i = 0; i < table.size(); i += 2) EXPECT_EQ(table[i], 100) << i / 2;
}

// The planes are static and drawn once for the whole suite, as each holds over a million pixels.
// Tests must only read them, or they would depend on the order they run in.
class BezelPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bezel_draw(&grey_, &alpha_); }
  static uint8_t Grey(int x, int y) { return grey_[static_cast<size_t>(y) * kBezelSize + x]; }
  static uint8_t Alpha(int x, int y) { return alpha_[static_cast<size_t>(y) * kBezelSize + x]; }
  static std::vector<uint8_t> grey_;
  static std::vector<uint8_t> alpha_;
};
std::vector<uint8_t> BezelPicture::grey_;
std::vector<uint8_t> BezelPicture::alpha_;

TEST_F(BezelPicture, FitsTheFixedTableSizes) {
  ASSERT_EQ(grey_.size(), 1024u * 1024u);
  ASSERT_EQ(alpha_.size(), 1024u * 1024u);
  EXPECT_LE(bezel_min_pairs(grey_), kBezelGreyPairs);
  EXPECT_LE(bezel_min_pairs(alpha_), kBezelAlphaPairs);
  std::vector<uint8_t> table;
  std::string error;
  ASSERT_TRUE(bezel_encode(grey_, kBezelGreyPairs, &table, &error)) << error;
  EXPECT_EQ(Decode(table), grey_);
  ASSERT_TRUE(bezel_encode(alpha_, kBezelAlphaPairs, &table, &error)) << error;
  EXPECT_EQ(Decode(table), alpha_);
}

TEST_F(BezelPicture, OpaqueFrameAroundAClearRoundedOpening) {
  struct Probe {
    const char* where;
    int x, y;
    int alpha;  // exact alpha expected
  };
  // At (70, 70) each coordinate alone lies within the opening's half axes, but the superellipse
  // combines them to about 1.08, past the edge at 1. That probe is therefore opaque because of the
  // rounding, while (80, 512) is clear.
  const Probe probes[] = {
      {"centre", 512, 512, 0},
      {"near left of opening", 80, 512, 0},
      {"near top of opening", 512, 80, 0},
      {"left frame", 20, 512, 255},
      {"top frame", 512, 20, 255},
      {"right frame", 1003, 512, 255},
      {"bottom frame", 512, 1003, 255},
      {"top-left corner", 8, 8, 255},
      {"rounded corner", 70, 70, 255},
      {"bottom-right corner", 1015, 1015, 255},
  };
  for (const Probe& p : probes) EXPECT_EQ(Alpha(p.x, p.y), p.alpha) << p.where;
  for (int i = 0; i < kBezelSize; ++i) {
    EXPECT_EQ(Alpha(i, 0), 255);
    EXPECT_EQ(Alpha(0, i), 255);
    EXPECT_EQ(Alpha(i, 1023), 255);
    EXPECT_EQ(Alpha(1023, i), 255);
    // The OR is 0 only if all four border pixels are 0.
    EXPECT_EQ(Grey(i, 0) | Grey(0, i) | Grey(i, 1023) | Grey(1023, i), 0);
  }
  // The frame is shaded, not one flat grey, and lit from above.
  EXPECT_NE(Grey(512, 30), Grey(512, 990));
  EXPECT_GT(Grey(512, 30), Grey(512, 990));
  EXPECT_GT(Grey(20, 512), 0);
  // The edge of the opening is smooth: some alpha values between 0 and 255 occur.
  int partial = 0;
  // Row 512 crosses the opening's left and right edges, hence at least two partial pixels.
  for (int x = 0; x < kBezelSize; ++x) partial += (Alpha(x, 512) > 0 && Alpha(x, 512) < 255);
  EXPECT_GE(partial, 2);
}

}  // namespace
