// Date and time of day, replaceable in tests.
#pragma once

#include <string>

namespace console {

struct DateTime {
  int year = 1989, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
};

class SystemClock : public Clock {
 public:
  DateTime Now() override;
};

// A clock that always tells the time it was set to.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : time_(t) {}
  void Set(DateTime t) { time_ = t; }
  DateTime Now() override { return time_; }

 private:
  DateTime time_;
};

}  // namespace console
