/*
 * Drives the frame timer with a scripted counter, so that each delta can be checked exactly, and
 * then once with the real platform counter. A test fills the script, installs the fake as the
 * timer's source and only then creates the timer, which takes its frequency from that source. Each
 * update consumes one reading, and any wait it asks for is recorded instead of slept. The source
 * is shared by all timers, so it is put back to the platform's after each scripted test.
 */
#include "frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A counter that returns the next value of a script on every read and records the waits.
struct FakeCounter {
  int64_t frequency = 1000;
  std::vector<int64_t> readings;
  size_t next = 0;
  std::vector<int64_t> waits;
};

int64_t fake_frequency(void* context) {
  return static_cast<FakeCounter*>(context)->frequency;
}

int64_t fake_counter(void* context) {
  FakeCounter* f = static_cast<FakeCounter*>(context);
  // at() throws once the script is used up, so an update that reads too often fails instead of
  // running on.
  return f->readings.at(f->next++);
}

// The wait does not move the scripted counter, so the timer itself has to account for the waited
// ticks.
void fake_wait(void* context, frame_timer_t*, int64_t ticks) {
  static_cast<FakeCounter*>(context)->waits.push_back(ticks);
}

class FrameTimerTest : public ::testing::Test {
 protected:
  void install() {
    frame_timer_source_t source = {&fake_, fake_frequency, fake_counter, fake_wait};
    frame_timer_set_source(&source);
  }
  // The installed source points at fake_, which dies with the fixture, so it must not stay in
  // place for a later test.
  void TearDown() override { frame_timer_set_source(nullptr); }
  FakeCounter fake_;
};

float ticks(int64_t n, int64_t frequency) {
  return static_cast<float>(static_cast<double>(n) / static_cast<double>(frequency));
}

TEST_F(FrameTimerTest, DeltaRules) {
  struct Step {
    int64_t reading;
    float expected;
    const char* what;
  };
  // At 1000 ticks a second, 5016 to 6016 is 1.0 s and is cut to 0.2, while 6016 to 6216 is 200
  // ticks, exactly 0.2. From 6216 to 6100 is -116 ticks, which gives the default delta.
  const Step steps[] = {
      {5000, FRAME_TIMER_DEFAULT_DELTA, "first update: no time has passed"},
      {5016, ticks(16, 1000), "a normal frame"},
      {6016, 0.2f, "a one-second pause is capped at a fifth of a second"},
      {6216, 0.2f, "exactly the cap"},
      {6216, FRAME_TIMER_DEFAULT_DELTA, "a counter that did not advance"},
      {6100, FRAME_TIMER_DEFAULT_DELTA, "a counter that went back"},
      {6101, ticks(1, 1000), "measured from the reading that went back"},
  };
  fake_.frequency = 1000;
  for (const Step& s : steps) fake_.readings.push_back(s.reading);
  install();
  frame_timer_t* timer = frame_timer_create();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->frequency, 1000);
  EXPECT_EQ(timer->started, 0);
  int count = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(frame_timer_update(timer), s.expected) << s.what;
    EXPECT_EQ(timer->delta, s.expected) << s.what;
    // The reading is kept even when the delta was capped or replaced; otherwise 6101 would be
    // measured from 6216 and still count as going back.
    EXPECT_EQ(timer->previous, s.reading) << s.what;
    EXPECT_EQ(timer->frame_count, ++count);
  }
  EXPECT_EQ(timer->started, 1);
  EXPECT_EQ(fake_.next, fake_.readings.size()) << "one counter reading per update";
  EXPECT_TRUE(fake_.waits.empty());
  frame_timer_destroy(timer);
}

TEST_F(FrameTimerTest, RateLimitWaitsTheRestOfTheFrameAndDoesNotReadAgain) {
  fake_.frequency = 1000;
  fake_.readings = {100, 125, 200, 200};
  install();
  frame_timer_t* timer = frame_timer_create();
  ASSERT_NE(timer, nullptr);
  timer->rate_limit = 50;  // 20 ticks a frame

  // The first reading, 100, has nothing before it, so all 20 ticks are waited and previous becomes
  // 100 + 20 = 120. The next, 125, is 5 ticks later, so 15 are waited and previous becomes 140.
  EXPECT_EQ(frame_timer_update(timer), ticks(20, 1000));  // waited the whole first frame
  EXPECT_EQ(timer->previous, 120);
  EXPECT_EQ(frame_timer_update(timer), ticks(20, 1000));  // 5 passed, 15 waited
  EXPECT_EQ(timer->previous, 140);
  EXPECT_EQ(frame_timer_update(timer), ticks(60, 1000));  // late already: no wait
  EXPECT_EQ(frame_timer_update(timer), ticks(20, 1000));  // counter stood still: a full wait
  EXPECT_EQ(fake_.waits, (std::vector<int64_t>{20, 15, 20}));
  EXPECT_EQ(fake_.next, 4u);
  frame_timer_destroy(timer);
}

TEST_F(FrameTimerTest, BrokenFrequencyNeverDividesByZero) {
  fake_.frequency = 0;
  fake_.readings = {10, 20};
  install();
  frame_timer_t* timer = frame_timer_create();
  ASSERT_NE(timer, nullptr);
  timer->rate_limit = 60;
  // Ten ticks pass between the two readings, but at frequency 0 they have no length in seconds, so
  // both updates fall back to the default.
  EXPECT_EQ(frame_timer_update(timer), FRAME_TIMER_DEFAULT_DELTA);
  EXPECT_EQ(frame_timer_update(timer), FRAME_TIMER_DEFAULT_DELTA);
  frame_timer_destroy(timer);
}

TEST(FrameTimerPlatform, RealCounterGivesPositiveDeltas) {
  frame_timer_set_source(nullptr);
  frame_timer_t* timer = frame_timer_create();
  ASSERT_NE(timer, nullptr);
  EXPECT_GT(timer->frequency, 0);
#ifdef _WIN32
  EXPECT_NE(timer->timer, nullptr) << "the waitable timer for the cap";
#endif
  // Taken before the limit is set, because a limited first update returns the waited time instead
  // of the default.
  EXPECT_EQ(frame_timer_update(timer), FRAME_TIMER_DEFAULT_DELTA);
  timer->rate_limit = 1000;  // a short real wait through the platform
  float delta = frame_timer_update(timer);
  EXPECT_GT(delta, 0.0f);
  // The cap keeps this bound true even when the machine stalls between the two updates.
  EXPECT_LE(delta, 0.2f);
  frame_timer_destroy(timer);
  frame_timer_destroy(nullptr);
  EXPECT_EQ(frame_timer_update(nullptr), FRAME_TIMER_DEFAULT_DELTA);
}

}  // namespace
