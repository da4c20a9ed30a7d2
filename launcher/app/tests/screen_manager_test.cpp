// The screen manager over a table of fake technologies: fall-back order, the final
// message, stop bookkeeping and the present dispatch.
#include <gtest/gtest.h>

#include <string>

#include "app_pure.h"

namespace {

// Which fake technologies start and present successfully, and a log of the calls.
struct fake_t {
  int start_ok[SCREEN_LAST + 1];
  int present_ok[SCREEN_LAST + 1];
  std::string log;
  int busy_seen_in_stop;
};
fake_t fake;

template <int id>
int fake_start(app_t* app) {
  fake.log += "start" + std::to_string(id) + " ";
  return fake.start_ok[id];
}
template <int id>
void fake_stop(app_t* app) {
  fake.log += "stop" + std::to_string(id) + " ";
  fake.busy_seen_in_stop = app->busy;
}
template <int id>
int fake_present(app_t* app, const uint32_t* canvas) {
  fake.log += "present" + std::to_string(id) + " ";
  return fake.present_ok[id];
}

// Ids 2 and 4 have no technology; 1 and 3 are present in the table like any other.
const screen_technology_t fake_table[SCREEN_LAST + 1] = {
    {nullptr, nullptr, nullptr},
    {fake_start<1>, fake_stop<1>, fake_present<1>},
    {nullptr, nullptr, nullptr},
    {fake_start<3>, fake_stop<3>, fake_present<3>},
    {nullptr, nullptr, nullptr},
    {fake_start<5>, fake_stop<5>, fake_present<5>},
    {fake_start<6>, fake_stop<6>, fake_present<6>},
};

app_t make_app(int32_t requested) {
  fake = fake_t{};
  app_t app = {};
  app.self = &app;
  app.screen_table = fake_table;
  app.screen_requested = requested;
  return app;
}

TEST(ScreenManager, FallBackOrderFromEachStart) {
  struct {
    int32_t requested;
    int ok1, ok3, ok5, ok6;
    int32_t active;
    const char* log;
    bool final_message;
  } cases[] = {
      {1, 1, 1, 1, 1, 1, "start1 ", false},
      {1, 0, 1, 1, 1, 3, "start1 start3 ", false},
      {1, 0, 0, 1, 1, 5, "start1 start3 start5 ", false},
      {1, 0, 0, 0, 1, 6, "start1 start3 start5 start6 ", false},
      {1, 0, 0, 0, 0, 0, "start1 start3 start5 start6 ", true},
      {5, 1, 1, 0, 1, 6, "start5 start6 ", false},
      {6, 1, 1, 1, 0, 0, "start6 ", true},
      {2, 1, 1, 1, 1, 3, "start3 ", false},
      {0, 1, 1, 1, 1, 0, "", false},
  };
  for (const auto& c : cases) {
    app_t app = make_app(c.requested);
    fake.start_ok[1] = c.ok1;
    fake.start_ok[3] = c.ok3;
    fake.start_ok[5] = c.ok5;
    fake.start_ok[6] = c.ok6;
    screen_start(&app);
    SCOPED_TRACE(testing::Message() << "from " << c.requested << ": " << fake.log);
    EXPECT_EQ(app.screen_active, c.active);
    EXPECT_EQ(fake.log, c.log);
    EXPECT_EQ(app.busy, 0);
    if (c.final_message) {
      ASSERT_NE(app.last_message, nullptr);
      EXPECT_STREQ(app.last_message,
                   "No screen technology could be initialized on current platform.");
    } else {
      EXPECT_EQ(app.last_message, nullptr);
    }
  }
}

TEST(ScreenManager, StartStopsTheActiveOneFirstWithBusyRaised) {
  app_t app = make_app(5);
  fake.start_ok[5] = 1;
  screen_start(&app);
  screen_start(&app);
  EXPECT_EQ(fake.log, "start5 stop5 start5 ");
  EXPECT_GT(fake.busy_seen_in_stop, 0);
  screen_stop(&app);
  EXPECT_EQ(app.screen_active, 0);
  EXPECT_EQ(app.screen_requested, 5);
  EXPECT_EQ(app.busy, 0);
  // Stopping with none active calls nothing.
  fake.log.clear();
  screen_stop(&app);
  EXPECT_EQ(fake.log, "");
}

TEST(ScreenManager, PresentDispatchAndFail) {
  const uint32_t canvas[1] = {0};
  // No technology yet: success, and the canvas size is recorded.
  app_t idle = make_app(0);
  EXPECT_EQ(screen_present(&idle, canvas), 1);
  EXPECT_EQ(idle.canvas_width, 356);
  EXPECT_EQ(idle.canvas_height, 200);

  app_t app = make_app(5);
  fake.start_ok[5] = 1;
  fake.start_ok[6] = 1;
  fake.present_ok[5] = 0;
  fake.present_ok[6] = 1;
  screen_start(&app);
  EXPECT_EQ(screen_present(&app, canvas), 0);
  screen_fail(&app);
  EXPECT_EQ(screen_present(&app, canvas), 1);
  EXPECT_EQ(fake.log, "start5 present5 stop5 start6 present6 ");
  EXPECT_EQ(app.screen_active, 6);
  // Past the last technology the requested id stops growing without bound and no start runs.
  screen_fail(&app);
  screen_fail(&app);
  EXPECT_EQ(app.screen_active, 0);
  EXPECT_EQ(app.screen_requested, SCREEN_LAST + 1);
  EXPECT_EQ(screen_present(&app, canvas), 1);
}

TEST(ScreenManager, NoTableMeansNoTechnology) {
  app_t app = {};
  app.screen_requested = 1;
  screen_start(&app);
  EXPECT_EQ(app.screen_active, 0);
  EXPECT_EQ(app.screen_requested, SCREEN_LAST + 1);
  ASSERT_NE(app.last_message, nullptr);
}

}  // namespace
