#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "FrameTime.h"
#include "Platform.h"

namespace {

TEST(FrameTime, TheLimiterSleepsForTheRestOfTheFrame) {
  FakePlatform platform;
  platform.time->Set(10.0);
  FrameTime frames;
  frames.SetFrameRateLimit(60);
  // First frame: nothing has passed since the start, so the whole 16 ms are slept.
  EXPECT_NEAR(frames.Update(), 0.016, 1e-6);
  ASSERT_EQ(platform.GetSleeps().size(), 1u);
  EXPECT_EQ(platform.GetSleeps()[0], 16u);

  platform.time->Advance(0.005);
  EXPECT_NEAR(frames.Update(), 0.016, 1e-3);
  EXPECT_EQ(platform.GetSleeps().back(), 11u);

  // A frame of 40 ms sleeps nothing and still counts only the target time of ~1/60 s.
  const size_t sleeps = platform.GetSleeps().size();
  platform.time->Advance(0.040);
  const float step = frames.Update();
  EXPECT_EQ(platform.GetSleeps().size(), sleeps);
  EXPECT_NEAR(step, 0.0167, 0.001);
  EXPECT_EQ(frames.GetFrameCount(), 3);
  EXPECT_EQ(frames.GetDeltaTime(), step);
}

TEST(FrameTime, WithoutTheLimiterTheStepIsTheClocksOrOneSixtieth) {
  FakePlatform platform;
  FrameTime frames;
  EXPECT_FLOAT_EQ(frames.Update(), 0.016666668f);  // no time passed: not positive
  struct Case {
    double advance;
    float expected;
  } cases[] = {
      {0.04, 0.04f}, {0.099, 0.099f}, {0.25, 0.016666668f}, {0.0, 0.016666668f}, {0.001, 0.001f}};
  for (const Case& c : cases) {
    platform.time->Advance(c.advance);
    EXPECT_NEAR(frames.Update(), c.expected, 1e-6) << c.advance;
  }
  EXPECT_TRUE(platform.GetSleeps().empty());
}

TEST(FrameTime, KeepsItsPrecisionAfterALongRun) {
  FakePlatform platform;
  platform.time->Set(400000.0);  // several days: a float clock would step by 1/32 s here
  FrameTime frames;
  frames.Update();
  platform.time->Advance(0.02);
  EXPECT_NEAR(frames.Update(), 0.02, 1e-6);
}

TEST(FrameTime, WithoutAClockEveryStepIsOneSixtieth) {
  Platform::DestroyAll();
  FrameTime frames;
  EXPECT_FLOAT_EQ(frames.Update(), 0.016666668f);
  EXPECT_FLOAT_EQ(frames.Update(), 0.016666668f);
  EXPECT_EQ(frames.GetFrameCount(), 2);
}

}  // namespace
