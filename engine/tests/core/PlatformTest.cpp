#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePlatform.h"
#include "Platform.h"

namespace {

// Global because the entries are written by destructors and read after the objects are gone.
std::vector<std::string> g_deleted;

class NamedTime : public Platform_Time {
 public:
  explicit NamedTime(const char* name) : name(name) {}
  ~NamedTime() override { g_deleted.push_back(name); }
  double GetTime() override { return 0; }
  DateTime GetDateTime(bool) override { return DateTime(); }

 private:
  const char* name;
};

// Builds on the fake OS object, so only the deletion has to be added. The name is kept as a bare
// pointer and read in the destructor, so it must live at least as long as the object; string
// literals do.
class NamedOS : public FakeOS {
 public:
  explicit NamedOS(const char* name) : name(name) {}
  ~NamedOS() override { g_deleted.push_back(name); }

 private:
  const char* name;
};

class NamedInput : public FakeInput {
 public:
  ~NamedInput() override { g_deleted.push_back("Input"); }
};
class NamedFileSystem : public FakeFileSystem {
 public:
  ~NamedFileSystem() override { g_deleted.push_back("FileSystem"); }
};
// Derives from the interface itself, so the pure functions need bodies; returning no buffer is
// enough, as no test here plays a sound.
class NamedSound : public Platform_Sound {
 public:
  ~NamedSound() override { g_deleted.push_back("Sound"); }
  Platform_SoundBuffer* CreateSoundBuffer(int, int, int, int) override { return nullptr; }
};
class NamedAuxiliary : public Platform_Auxiliary {
 public:
  explicit NamedAuxiliary(const char* name) : name(name) {}
  ~NamedAuxiliary() override { g_deleted.push_back(name); }
  void SetExclusiveMode(bool) override {}

 private:
  const char* name;
};

// The order in SetUp matters: destroying leftovers may itself write names to g_deleted, so the
// list is cleared afterwards.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::DestroyAll();
    g_deleted.clear();
  }
  void TearDown() override { Platform::DestroyAll(); }
};

// The registry takes ownership even of an object it turns down, so the caller must not use or
// delete the second one after the call.
TEST_F(RegistryTest, SecondObjectForAFilledSlotIsDeletedAndTheFirstStays) {
  NamedOS* first = new NamedOS("first");
  Platform::SetOS(first);
  Platform::SetOS(new NamedOS("second"));
  EXPECT_EQ(Platform::GetOS(), first);
  EXPECT_EQ(g_deleted, std::vector<std::string>({"second"}));
}

// The stored pointer has to be recognised before the rule for filled slots applies, otherwise the
// registry would delete the object it still holds.
TEST_F(RegistryTest, OfferingTheStoredObjectAgainDoesNothing) {
  NamedTime* time = new NamedTime("time");
  Platform::SetTime(time);
  Platform::SetTime(time);
  EXPECT_EQ(Platform::GetTime(), time);
  EXPECT_TRUE(g_deleted.empty());
}

TEST_F(RegistryTest, NullLeavesASlotEmptyForALaterObject) {
  Platform::SetTime(nullptr);
  EXPECT_EQ(Platform::GetTime(), nullptr);
  NamedTime* time = new NamedTime("time");
  Platform::SetTime(time);
  EXPECT_EQ(Platform::GetTime(), time);
}

// The objects are registered in a different order from the one expected at deletion, so the result
// cannot come from registration order. The OS object goes last and is still there while the others
// shut down. No screen is set, so its slot is null throughout.
TEST_F(RegistryTest, DestroyAllDeletesInShutDownOrderAndClearsEverySlot) {
  Platform::SetOS(new NamedOS("OS"));
  Platform::SetTime(new NamedTime("Time"));
  Platform::SetSound(new NamedSound());
  Platform::SetInput(new NamedInput());
  Platform::SetAuxiliary2(new NamedAuxiliary("Auxiliary2"));
  Platform::SetFileSystem(new NamedFileSystem());
  Platform::SetAuxiliary1(new NamedAuxiliary("Auxiliary1"));
  Platform::DestroyAll();
  EXPECT_EQ(g_deleted, std::vector<std::string>({"Time", "Input", "FileSystem", "Auxiliary1",
                                                 "Sound", "Auxiliary2", "OS"}));
  EXPECT_EQ(Platform::GetOS(), nullptr);
  EXPECT_EQ(Platform::GetTime(), nullptr);
  EXPECT_EQ(Platform::GetSound(), nullptr);
  EXPECT_EQ(Platform::GetInput(), nullptr);
  EXPECT_EQ(Platform::GetFileSystem(), nullptr);
  EXPECT_EQ(Platform::GetScreen(), nullptr);
  EXPECT_EQ(Platform::GetAuxiliary1(), nullptr);
  EXPECT_EQ(Platform::GetAuxiliary2(), nullptr);
}

TEST_F(RegistryTest, FatalReportGoesToTheOSObjectOrIsSkipped) {
  // SetUp has emptied the registry, so there is no OS object to take this report and it is
  // dropped.
  Platform::ReportFatalError("nobody hears this", "Nowhere", 1);  // must not crash
  FakePlatform platform;
  Platform::ReportFatalError("Something broke", "Thing", 12);
  ASSERT_EQ(platform.os->GetFatalErrors().size(), 1u);
  const FakeOS::Report& report = platform.os->GetFatalErrors()[0];
  EXPECT_EQ(report.message, "Something broke");
  EXPECT_EQ(report.file, "Thing");
  EXPECT_EQ(report.line, 12);
  EXPECT_EQ(report.text,
            "FATAL ERROR!\n\nSomething broke\n\nIt is not possible to recover from this error. "
            "The program will now terminate.\n\nThing(12)\n");
}

// Holds a pointer to the test's log, so several recorders can share it and their calls appear in
// one sequence. Copies share it too, which the test with 64 listeners uses.
struct Recorder : PlatformEventListener {
  explicit Recorder(std::vector<std::string>* log, const char* name) : log(log), name(name) {}
  void OnUpdate() override { log->push_back(std::string(name) + ":update"); }
  void OnEvent(const char* eventName, void* data) override {
    log->push_back(std::string(name) + ":" + eventName);
    // Runs inside the loop that is calling the listeners, so the list changes under that walk.
    if (removeSelfOnEvent) {
      Platform::RemoveEventListener(this);
    }
  }
  std::vector<std::string>* log;
  const char* name;
  bool removeSelfOnEvent = false;
};

class ListenerTest : public ::testing::Test {
 protected:
  // Takes listeners out from the back until the registry is empty. This works only while added
  // names the same listeners as the registry, so a test that removes one directly must also erase
  // it here; otherwise added could run out while the count is still above zero.
  void TearDown() override {
    while (Platform::GetEventListenerCount() > 0) {
      Platform::RemoveEventListener(added.back());
      added.pop_back();
    }
  }
  void Add(Recorder* recorder) {
    Platform::AddEventListener(recorder);
    added.push_back(recorder);
  }
  std::vector<PlatformEventListener*> added;
  std::vector<std::string> log;
};

TEST_F(ListenerTest, EventsGoToListenersInOrder) {
  Recorder a(&log, "a"), b(&log, "b");
  Add(&a);
  Add(&b);
  Platform::SendEvent("OnGainFocus", nullptr);
  Platform::SendUpdate();
  EXPECT_EQ(log,
            std::vector<std::string>({"a:OnGainFocus", "b:OnGainFocus", "a:update", "b:update"}));
}

// Removal fills the gap with the last listener instead of shifting the rest: a b c d without b
// becomes a d c. Calling order is therefore registration order only until something is removed.
TEST_F(ListenerTest, RemovingFromTheMiddleMovesTheLastIntoItsPlace) {
  Recorder a(&log, "a"), b(&log, "b"), c(&log, "c"), d(&log, "d");
  Add(&a);
  Add(&b);
  Add(&c);
  Add(&d);
  Platform::RemoveEventListener(&b);
  added.erase(added.begin() + 1);
  Platform::RemoveEventListener(&b);  // unknown now: ignored
  Platform::SendEvent("OnWmSize", nullptr);
  EXPECT_EQ(log, std::vector<std::string>({"a:OnWmSize", "d:OnWmSize", "c:OnWmSize"}));
}

// The list holds 63 listeners and drops a further one silently. Only the first 63 are put into
// added, since the last was never registered.
TEST_F(ListenerTest, ASixtyFourthListenerIsIgnored) {
  std::vector<Recorder> many(64, Recorder(&log, "x"));
  for (Recorder& recorder : many) {
    Platform::AddEventListener(&recorder);
  }
  for (int i = 0; i < 63; i++) added.push_back(&many[i]);
  EXPECT_EQ(Platform::GetEventListenerCount(), 63);
  Platform::SendUpdate();
  EXPECT_EQ(log.size(), 63u);
}

// When a removes itself from index 0, c moves there, and the walk goes on with index 1, which is
// b. So c misses this event but receives the next one, now ahead of b.
TEST_F(ListenerTest, AListenerRemovingItselfMakesTheWalkSkipTheOneMovedIntoItsPlace) {
  Recorder a(&log, "a"), b(&log, "b"), c(&log, "c");
  Add(&a);
  Add(&b);
  Add(&c);
  a.removeSelfOnEvent = true;
  Platform::SendEvent("OnLoseFocus", nullptr);
  added.erase(added.begin());
  EXPECT_EQ(log, std::vector<std::string>({"a:OnLoseFocus", "b:OnLoseFocus"}));
  log.clear();
  Platform::SendEvent("OnRestore", nullptr);
  EXPECT_EQ(log, std::vector<std::string>({"c:OnRestore", "b:OnRestore"}));
}

TEST(FakePlatformTest, OSUpdateDeliversOnUpdateAndFocusGatesTheKeyboard) {
  FakePlatform platform("-window");
  EXPECT_STREQ(platform.os->GetCommandLine(), "-window");
  FakeKeyboard* keyboard = platform.input->GetFakeKeyboard();
  keyboard->Press(0x20);
  EXPECT_TRUE(Platform::GetInput()->GetKeyboard()->IsKeyDown(0x20));
  // The key is still held, but without focus the keyboard reports it as up.
  platform.os->SetFocus(false);
  EXPECT_FALSE(Platform::GetInput()->GetKeyboard()->IsKeyDown(0x20));
  platform.os->Update();
  EXPECT_EQ(platform.os->GetUpdateCount(), 1);
}

}  // namespace
