/*
 * Checks the Singleton base class: how the instance pointer is set and cleared, and which fatal
 * errors misuse reports. The fake platform records those errors and lets the program continue, so
 * one test can make several mistakes in a row and compare the whole list at the end.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "Singleton.h"

namespace {

class Service : public Singleton<Service> {
 public:
  int value = 0;
};

// A service whose singleton base is not its first base, so the instance pointer needs
// adjusting.
struct Padding {
  virtual ~Padding() {}
  int pad[3] = {1, 2, 3};
};
class OffsetService : public Padding, public Singleton<OffsetService> {
 public:
  int value = 42;
};

// Deletes an instance a test left behind, because the pointer is static and would carry over into
// the next test.
class SingletonTest : public ::testing::Test {
 protected:
  void TearDown() override {
    while (Service::GetInstanceIfCreated()) {
      delete Service::GetInstanceIfCreated();
    }
  }
};

TEST_F(SingletonTest, LifetimeSetsAndClearsTheInstance) {
  FakePlatform platform;
  EXPECT_EQ(Service::GetInstanceIfCreated(), nullptr);
  Service::Create();
  ASSERT_NE(Service::GetInstance(), nullptr);
  Service::GetInstance()->value = 3;
  Service::Destroy();
  EXPECT_EQ(Service::GetInstanceIfCreated(), nullptr);
  OffsetService offset;
  // The Singleton part lies behind Padding inside the object, so its own address differs from
  // &offset; the comparison holds only if the pointer is converted back to the full type.
  EXPECT_EQ(OffsetService::GetInstance(), &offset);
  EXPECT_EQ(OffsetService::GetInstance()->value, 42);
  EXPECT_TRUE(platform.os->GetFatalErrors().empty());
}

TEST_F(SingletonTest, MisuseIsFatalWithItsTextAndLine) {
  FakePlatform platform;
  const char* multiple = "Attempt to create multiple instances of a singleton system.";
  const char* destroyNothing =
      "Attempt to destroy singleton instance when it has not been created.";
  const char* early = "Attempt to access a singleton instance before it's been created.";

  EXPECT_EQ(Service::GetInstance(), nullptr);
  Service::Destroy();
  Service* first = new Service();
  Service* second = new Service();  // replaces the first as the instance
  // Reports twice: Create complains at 43, then still constructs the object, whose constructor
  // complains at 16.
  Service::Create();                // a third, through Create
  delete Service::GetInstance();
  delete second;  // the instance is already gone
  delete first;

  struct Expected {
    const char* message;
    int line;
  } expected[] = {{early, 72},    {destroyNothing, 57}, {multiple, 16},      {multiple, 43},
                  {multiple, 16}, {destroyNothing, 30}, {destroyNothing, 30}};
  const std::vector<FakeOS::Report>& fatal = platform.os->GetFatalErrors();
  ASSERT_EQ(fatal.size(), sizeof(expected) / sizeof(expected[0]));
  for (size_t i = 0; i < fatal.size(); i++) {
    EXPECT_EQ(fatal[i].message, expected[i].message) << i;
    EXPECT_EQ(fatal[i].file, "Singleton") << i;
    EXPECT_EQ(fatal[i].line, expected[i].line) << i;
  }
}

// With no OS object the reports are skipped, but the newer object still takes over as the
// instance.
TEST_F(SingletonTest, WithoutAnOSObjectASecondInstanceReplacesTheFirst) {
  Platform::DestroyAll();
  Service first;
  Service second;
  EXPECT_EQ(Service::GetInstance(), &second);
}

}  // namespace
