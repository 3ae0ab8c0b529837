// The bounds on the server's connections: a fixed number of worker
// threads with a bounded queue in front of them (further connections wait
// in the kernel's backlog until one is free), and a watchdog that cuts a
// connection whose request does not arrive in time (a client that sends
// its headers or a form's body a byte at a time). Uploads keep their
// connection only while their body comes at a fair pace (BodyPace).
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace phone {

using GuardClock = std::chrono::steady_clock;

struct GuardLimits {
  std::size_t workers = 16;
  std::size_t queued = 64;
  // From a connection's start (or the end of its last answer) to the end
  // of the next request's headers.
  std::chrono::milliseconds headers{10000};
  // From the headers to the end of a request that is not an upload.
  std::chrono::milliseconds request{30000};
};

// A body that must come at least at `bytes_per_second` after `grace`.
struct BodyPace {
  GuardClock::time_point start;
  std::chrono::milliseconds grace{15000};
  std::size_t bytes_per_second = 16 * 1024;
  // Whether `received` bytes by `now` are on time.
  bool OnTime(std::size_t received, GuardClock::time_point now) const;
  // When the next byte is due at the latest, with `received` in.
  GuardClock::time_point Due(std::size_t received) const;
};

class ConnectionGuard {
 public:
  explicit ConnectionGuard(GuardLimits limits = {});
  ~ConnectionGuard();
  ConnectionGuard(const ConnectionGuard&) = delete;
  ConnectionGuard& operator=(const ConnectionGuard&) = delete;

  // Hooks the guard into `server` (before it listens): its socket options,
  // its task queue, its logger.
  void Attach(httplib::Server& server);

  // The request of the connection from `peer` has its headers: it now has
  // until `due` (the watchdog's deadline moves there).
  void HeadersIn(const std::string& peer, GuardClock::time_point due);
  void MoveDue(const std::string& peer, GuardClock::time_point due);

  // Stops the watchdog; the task queue stops with the server.
  void Stop();

  // "127.0.0.1:5123", as httplib's Request names its peer.
  static std::string PeerKey(const std::string& address, int port);

 private:
  class Queue;
  struct Watched {
    int socket = -1;
    std::uint64_t id = 0;
    GuardClock::time_point due;
  };

  void Register(int socket);
  void Forget(const std::string& peer, std::uint64_t id);
  void Watch();

  const GuardLimits limits_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, Watched> watched_;
  std::uint64_t next_id_ = 0;
  // Set by the accepting thread in Register, read by it in the queue's
  // enqueue right after: the connection being handed to a worker.
  std::string accepted_peer_;
  std::uint64_t accepted_id_ = 0;
  bool stopping_ = false;
  std::thread watchdog_;
};

}  // namespace phone
