// A wake-up for a key read that waits: another thread (a server telling of
// a new log line) notifies it, and a console waiting for a key returns at
// once, so that a screen showing what others do sleeps until something
// happens instead of looking every few milliseconds.
#pragma once

namespace console {

class WakeUp {
 public:
  // Throws DeviceError (57) when the system has no event descriptor left.
  WakeUp();
  ~WakeUp();
  WakeUp(const WakeUp&) = delete;
  WakeUp& operator=(const WakeUp&) = delete;

  // Safe from any thread; notifications before the next Take are one.
  void Notify();
  // Whether a notification came since the last Take; clears it. Never blocks.
  bool Take();
  // The descriptor that becomes readable when notified, for poll().
  int descriptor() const { return fd_; }

 private:
  int fd_;
};

}  // namespace console
