#include "phone/connection_guard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace phone {

bool BodyPace::OnTime(std::size_t received, GuardClock::time_point now) const { return now <= Due(received); }

GuardClock::time_point BodyPace::Due(std::size_t received) const {
  const auto earned = std::chrono::milliseconds(received * 1000 / bytes_per_second);
  return start + grace + earned;
}

// The bounded task queue: `workers` threads; enqueue waits while `queued`
// connections are waiting already, so the accepting thread stops taking
// connections from the backlog.
class ConnectionGuard::Queue : public httplib::TaskQueue {
 public:
  Queue(ConnectionGuard& guard, std::size_t workers, std::size_t queued) : guard_(guard), capacity_(queued) {
    for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~Queue() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    const std::string peer = guard_.accepted_peer_;
    const std::uint64_t id = guard_.accepted_id_;
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return tasks_.size() < capacity_ || stopped_; });
    tasks_.push_back([this, fn = std::move(fn), peer, id] {
      fn();
      guard_.Forget(peer, id);
    });
    ready_.notify_one();
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      stopped_ = true;
    }
    ready_.notify_all();
    room_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !tasks_.empty() || stopped_; });
        // The connections still queued are served before the end, so that
        // each socket is closed by the task that owns it.
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      room_.notify_one();
      task();
    }
  }

  ConnectionGuard& guard_;
  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  bool stopped_ = false;
};

ConnectionGuard::ConnectionGuard(GuardLimits limits) : limits_(limits), watchdog_([this] { Watch(); }) {}

ConnectionGuard::~ConnectionGuard() { Stop(); }

void ConnectionGuard::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (watchdog_.joinable()) watchdog_.join();
}

std::string ConnectionGuard::PeerKey(const std::string& address, int port) {
  return address + ":" + std::to_string(port);
}

void ConnectionGuard::Attach(httplib::Server& server) {
  server.set_socket_options([this](socket_t socket) {
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    Register(socket);
  });
  server.new_task_queue = [this] { return new Queue(*this, limits_.workers, limits_.queued); };
  // After each answer the connection may carry a next request, whose
  // headers have the same time again.
  server.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    MoveDue(PeerKey(req.remote_addr, req.remote_port), GuardClock::now() + limits_.headers);
  });
}

namespace {

// The peer of a connected socket, as PeerKey writes it ("" when unknown).
std::string PeerOf(int socket) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
  char host[INET6_ADDRSTRLEN] = {};
  int port = 0;
  if (addr.ss_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
    ::inet_ntop(AF_INET, &in->sin_addr, host, sizeof host);
    port = ntohs(in->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&addr);
    ::inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof host);
    port = ntohs(in6->sin6_port);
  } else {
    return {};
  }
  return ConnectionGuard::PeerKey(host, port);
}

}  // namespace

void ConnectionGuard::Register(int socket) {
  const std::string peer = PeerOf(socket);
  std::lock_guard lock(mutex_);
  accepted_peer_ = peer;
  accepted_id_ = ++next_id_;
  if (!peer.empty()) watched_[peer] = Watched{socket, accepted_id_, GuardClock::now() + limits_.headers};
}

void ConnectionGuard::HeadersIn(const std::string& peer, GuardClock::time_point due) { MoveDue(peer, due); }

void ConnectionGuard::MoveDue(const std::string& peer, GuardClock::time_point due) {
  std::lock_guard lock(mutex_);
  if (auto found = watched_.find(peer); found != watched_.end()) found->second.due = due;
}

void ConnectionGuard::Forget(const std::string& peer, std::uint64_t id) {
  std::lock_guard lock(mutex_);
  if (auto found = watched_.find(peer); found != watched_.end() && found->second.id == id) watched_.erase(found);
}

// Cuts what is overdue: shutdown wakes the worker blocked reading it, which
// then closes the socket itself. The watchdog never closes one, and it
// checks that the descriptor still leads to the peer it was registered
// for: a connection that ended just now may have left its number to a
// new one before its entry went.
void ConnectionGuard::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::milliseconds(250));
    const auto now = GuardClock::now();
    for (auto& [peer, w] : watched_) {
      if (w.due <= now && w.socket >= 0) {
        if (PeerOf(w.socket) == peer) ::shutdown(w.socket, SHUT_RDWR);
        w.socket = -1;
      }
    }
  }
}

}  // namespace phone
