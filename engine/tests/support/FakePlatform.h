#ifndef ZELMO_TESTS_FAKEPLATFORM_H
#define ZELMO_TESTS_FAKEPLATFORM_H

#include <cstdint>
#include <vector>

#include "FakeFileSystem.h"
#include "FakeInput.h"
#include "FakeOS.h"
#include "FakeTime.h"
#include "Platform.h"

// The null platform of the tests: makes the fakes and registers them in Platform in the
// program entry's order (OS, time, input, file system; sound and screen stay empty), and
// installs a sleep that advances the fake clock instead of waiting. The destructor empties the
// registry with Platform::DestroyAll (which deletes the fakes) and restores the real sleep.
//
// Keep one alive per test; the pointers are valid while it lives.
class FakePlatform {
 public:
  explicit FakePlatform(const char* commandLine = nullptr);
  ~FakePlatform();

  FakeOS* os;
  FakeTime* time;
  FakeInput* input;
  FakeFileSystem* fileSystem;

  // Every sleep asked for, in milliseconds, oldest first.
  const std::vector<uint32_t>& GetSleeps() const;

 private:
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;
};

#endif
