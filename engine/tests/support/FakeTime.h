#ifndef ZELMO_TESTS_FAKETIME_H
#define ZELMO_TESTS_FAKETIME_H

#include "Platform_Time.h"

// A clock that moves only when the test (or a sleep through FakePlatform) advances it.
class FakeTime : public Platform_Time {
 public:
  FakeTime() : now(0), dateTime() {}

  double GetTime() override { return now; }
  DateTime GetDateTime(bool utc) override { return dateTime; }

  void Advance(double seconds) { now += seconds; }
  void Set(double seconds) { now = seconds; }
  void SetDateTime(const DateTime& value) { dateTime = value; }

 private:
  double now;
  DateTime dateTime;
};

#endif
