/*
 * Puts the fakes into the Platform registry for the life of one object and turns sleeps into steps
 * of the fake clock. The clock pointer and the list of sleeps are shared by the whole file, so a
 * second FakePlatform alive at once would take them over.
 */
#include "FakePlatform.h"

#include "Platform.h"
#include "SystemSeam.h"

namespace {

FakeTime* g_clock = nullptr;
std::vector<uint32_t> g_sleeps;

void FakeSleep(uint32_t milliseconds) {
  g_sleeps.push_back(milliseconds);
  if (g_clock) {
    // Milliseconds to seconds: a sleep of 250 moves the clock by 0.25.
    g_clock->Advance(milliseconds * 0.001);
  }
}

}  // namespace

FakePlatform::FakePlatform(const char* commandLine)
    : os(new FakeOS(commandLine)),
      time(new FakeTime()),
      input(new FakeInput()),
      fileSystem(new FakeFileSystem()) {
  Platform::DestroyAll();
  Platform::SetOS(os);
  Platform::SetTime(time);
  Platform::SetInput(input);
  Platform::SetFileSystem(fileSystem);
  g_clock = time;
  g_sleeps.clear();
  SystemSeam::SetSleepFunction(FakeSleep);
}

FakePlatform::~FakePlatform() {
  // The hook and the clock pointer go before DestroyAll, so no later sleep reaches a deleted
  // clock.
  SystemSeam::SetSleepFunction(nullptr);
  g_clock = nullptr;
  Platform::DestroyAll();
}

const std::vector<uint32_t>& FakePlatform::GetSleeps() const {
  return g_sleeps;
}
