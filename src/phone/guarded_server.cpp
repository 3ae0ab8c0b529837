/*
 * Serves connections on a fixed pool of threads, with deadlines on the waits for the peer. A
 * worker takes a socket from the queue into process_and_close_socket, which makes it non-blocking,
 * wraps it in a GuardedStream, does the TLS handshake if there is a context, and lets httplib
 * handle requests over the stream until one side ends it. The stream tries each transfer first and
 * polls only when it would block. StopReading reaches a running stream through the reading_ map,
 * which streams_mutex_ guards.
 */
#include "phone/guarded_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace phone {
namespace {

using Clock = std::chrono::steady_clock;

// `workers` threads; enqueue waits while `queued` connections wait already,
// so the accepting thread stops taking connections from the backlog.
class BoundedQueue : public httplib::TaskQueue {
 public:
  BoundedQueue(std::size_t workers, std::size_t queued) : capacity_(queued) {
    // Started in the body, when the members Work uses, stopped_ among them, are already set up.
    for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~BoundedQueue() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::unique_lock lock(mutex_);
    // stopped_ is part of the condition so that a full queue can't hold the accepting thread for
    // good during shutdown.
    room_.wait(lock, [&] { return tasks_.size() < capacity_ || stopped_; });
    tasks_.push_back(std::move(fn));
    ready_.notify_one();
  }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      // The destructor calls shutdown again after an explicit call; returning here keeps the
      // threads from being joined twice.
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
      // Declared outside the locked block, so the task runs with the mutex free and other workers
      // can go on taking connections.
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !tasks_.empty() || stopped_; });
        // Connections still queued are served before the end: each task
        // closes the socket it was given.
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      room_.notify_one();
      task();
    }
  }

  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  bool stopped_ = false;
};

// Gives poll its timeout: 0 once the time has passed, which makes poll check without waiting, and
// a cap that keeps the cast within int.
int MillisecondsUntil(Clock::time_point due) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

// True also when poll reports an error or hang-up; the read or write that follows then meets it.
// After a signal the wait is worked out anew from `due`, so interruptions don't lengthen it.
bool WaitFor(int fd, short events, Clock::time_point due) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int ready = ::poll(&p, 1, MillisecondsUntil(due));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// For another address family the ip comes back empty and the port keeps the caller's value.
void IpAndPort(const sockaddr_storage& addr, std::string& ip, int& port) {
  char host[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
    ::inet_ntop(AF_INET, &in->sin_addr, host, sizeof host);
    port = ntohs(in->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&addr);
    ::inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof host);
    port = ntohs(in6->sin6_port);
  }
  ip = host;
}

// One connection's bytes, plain or through TLS, each request kept to the
// limits: its headers are counted as they pass to httplib (up to the blank
// line that ends them), its body's bytes against the pace.
class GuardedStream : public httplib::Stream {
 public:
  // Borrows the socket, the SSL object and the limits: it closes and frees nothing, and all three
  // must stay valid while it is in use.
  GuardedStream(int fd, SSL* ssl, const GuardLimits& limits) : fd_(fd), ssl_(ssl), limits_(limits) {
    BeginRequest();
  }

  // A next request on the connection: its headers have their time again.
  void BeginRequest() {
    started_ = Clock::now();
    in_headers_ = true;
    header_bytes_ = 0;
    body_bytes_ = 0;
    tail_ = 0;
  }

  // Waits for the first byte of a next request.
  bool NextRequestComes() {
    if (Buffered()) return true;
    if (!WaitFor(fd_, POLLIN, Clock::now() + limits_.keep_alive_wait)) return false;
    // The clock restarts only once the socket is readable, so the idle wait isn't taken from the
    // time for the headers.
    BeginRequest();
    return true;
  }

  bool Handshake() {
    // Counted from started_, set when the stream was built, so the handshake and the first headers
    // share one allowance: a handshake of 4 s leaves 6 s of the default 10.
    const auto due = started_ + limits_.headers;
    for (;;) {
      const int done = SSL_accept(ssl_);
      if (done == 1) return true;
      const int error = SSL_get_error(ssl_, done);
      // Waits in the direction TLS asks for, which may be either one, and tries again. A timeout
      // or another error ends the handshake.
      if (error == SSL_ERROR_WANT_READ ? !WaitFor(fd_, POLLIN, due)
          : error == SSL_ERROR_WANT_WRITE ? !WaitFor(fd_, POLLOUT, due)
                                          : true)
        return false;
    }
  }

  bool is_readable() const override {
    return Buffered() || WaitFor(fd_, POLLIN, Clock::now() + limits_.read_wait);
  }
  bool is_writable() const override { return WaitFor(fd_, POLLOUT, Clock::now() + limits_.write_wait); }

  std::atomic<bool>& stopped() { return stopped_; }

  ssize_t read(char* out, size_t size) override {
    // The stop flag is looked at on entry, even with bytes still buffered, so after StopReading
    // the next read fails.
    if (stopped_ || (begin_ == end_ && !Fill())) return -1;
    std::size_t take = std::min(size, end_ - begin_);
    if (in_headers_) {
      // Handed on up to the blank line at most, so the count stops there.
      for (std::size_t i = 0; i < take; ++i) {
        // Holds the last four bytes, and keeps them between reads, so a CR LF CR LF split over two
        // reads is still found.
        tail_ = (tail_ << 8) | static_cast<unsigned char>(buffer_[begin_ + i]);
        if (++header_bytes_ > limits_.header_bytes) return -1;
        if (tail_ == 0x0D0A0D0A) {
          in_headers_ = false;
          headers_end_ = Clock::now();
          take = i + 1;
          break;
        }
      }
    } else {
      // Counts bytes as httplib takes them; those still in buffer_ earn no time yet.
      body_bytes_ += take;
    }
    std::copy_n(buffer_.data() + begin_, take, out);
    begin_ += take;
    return static_cast<ssize_t>(take);
  }

  // May send less than `size` and returns how much went; the caller sends the rest. One deadline
  // covers all tries of a call.
  ssize_t write(const char* data, size_t size) override {
    const auto due = Clock::now() + limits_.write_wait;
    for (;;) {
      if (ssl_) {
        const int n = SSL_write(ssl_, data, static_cast<int>(std::min<size_t>(size, 1 << 30)));
        if (n > 0) return n;
        const int error = SSL_get_error(ssl_, n);
        if (error == SSL_ERROR_WANT_WRITE ? !WaitFor(fd_, POLLOUT, due)
            : error == SSL_ERROR_WANT_READ ? !WaitFor(fd_, POLLIN, due)
                                           : true)
          return -1;
      } else {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
        if (n >= 0) return n;
        if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) || !WaitFor(fd_, POLLOUT, due)) return -1;
      }
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) IpAndPort(addr, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) IpAndPort(addr, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  // Bytes in buffer_ or already decrypted inside OpenSSL don't show in poll, so they must be asked
  // for before any wait on the socket.
  bool Buffered() const { return begin_ < end_ || (ssl_ && SSL_pending(ssl_) > 0); }

  // When the next byte is due: the headers within their time from the
  // request's start, a body at its pace from the headers' end.
  Clock::time_point Due() const {
    if (in_headers_) return started_ + limits_.headers;
    // With the defaults, 163840 body bytes earn 10 s on top of the 15 s grace, so the next is due
    // 25 s after the headers' end.
    return headers_end_ + limits_.body_grace +
           std::chrono::milliseconds(body_bytes_ * 1000 / limits_.body_bytes_per_second);
  }

  // Overwrites buffer_ from its start, so it may be called only when all of it has been handed
  // out, as read makes sure.
  bool Fill() {
    // The nearer limit counts: headers begun 8 s ago leave 2 s by default, less than the 5 s
    // allowed for silence.
    const auto due = std::min(Due(), Clock::now() + limits_.read_wait);
    for (;;) {
      if (ssl_) {
        const int n = SSL_read(ssl_, buffer_.data(), static_cast<int>(buffer_.size()));
        if (n > 0) {
          begin_ = 0, end_ = static_cast<std::size_t>(n);
          return true;
        }
        const int error = SSL_get_error(ssl_, n);
        if (error == SSL_ERROR_WANT_READ ? !WaitFor(fd_, POLLIN, due)
            : error == SSL_ERROR_WANT_WRITE ? !WaitFor(fd_, POLLOUT, due)
                                            : true)
          return false;
      } else {
        const ssize_t n = ::recv(fd_, buffer_.data(), buffer_.size(), 0);
        if (n > 0) {
          begin_ = 0, end_ = static_cast<std::size_t>(n);
          return true;
        }
        // 0 means the peer has finished sending; errno says nothing then, so this is tested first.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
        if (!WaitFor(fd_, POLLIN, due)) return false;
      }
    }
  }

  int fd_;
  SSL* ssl_;
  const GuardLimits& limits_;
  std::array<char, 16 * 1024> buffer_{};
  std::size_t begin_ = 0, end_ = 0;
  Clock::time_point started_, headers_end_;
  bool in_headers_ = true;
  std::size_t header_bytes_ = 0, body_bytes_ = 0;
  std::uint32_t tail_ = 0;
  // Atomic, because StopReading sets it through the pointer in reading_ and may do so from another
  // thread.
  std::atomic<bool> stopped_{false};
};

// The key in reading_. It is built from the stream's address on entry and from the request's in
// StopReading, and the two must come out the same.
std::string PeerKey(const std::string& ip, int port) { return ip + " " + std::to_string(port); }

struct SslRelease {
  void operator()(SSL* ssl) const { SSL_free(ssl); }
};

}  // namespace

GuardedServer::GuardedServer(GuardLimits limits, SslContext tls) : limits_(limits), tls_(std::move(tls)) {
  // httplib owns the queue it gets here and deletes it.
  new_task_queue = [this] { return new BoundedQueue(limits_.workers, limits_.queued); };
}

// Owns `sock` and closes it at the end, also after a failed handshake.
bool GuardedServer::process_and_close_socket(socket_t sock) {
  ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
  std::unique_ptr<SSL, SslRelease> ssl;
  if (tls_) {
    ssl.reset(SSL_new(tls_.get()));
    if (ssl) SSL_set_fd(ssl.get(), sock);
  }
  GuardedStream stream(sock, ssl.get(), limits_);
  std::string ip;
  int port = -1;
  stream.get_remote_ip_and_port(ip, port);
  const std::string peer = PeerKey(ip, port);
  {
    std::lock_guard lock(streams_mutex_);
    // Points into the stream on this thread's stack, so the entry must be gone before the stream
    // is.
    reading_[peer] = &stream.stopped();
  }
  // If TLS is wanted but SSL_new failed, the connection ends here and is not served as plain text.
  bool ok = !tls_ || (ssl && stream.Handshake());
  for (std::size_t n = 0; ok && n < limits_.requests_a_connection; ++n) {
    if (n > 0 && !stream.NextRequestComes()) break;
    bool closed = false;
    // The second argument tells httplib to close after this answer: with a limit of 100 it is true
    // at n = 99.
    ok = process_request(stream, n + 1 == limits_.requests_a_connection, closed,
                         [](httplib::Request&) {}) &&
         !closed;
  }
  {
    std::lock_guard lock(streams_mutex_);
    // Taken out while the socket is still open; after the close a new connection could have the
    // same peer key and lose its entry.
    reading_.erase(peer);
  }
  // Sends the TLS close notice, so it must come before the socket is shut down and closed. It
  // doesn't wait for the peer's.
  if (ssl) SSL_shutdown(ssl.get());
  ssl.reset();
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return true;
}

// A peer without an entry is ignored. The lock is held while the flag is set, so the stream can't
// go away in between.
void GuardedServer::StopReading(const httplib::Request& req) {
  std::lock_guard lock(streams_mutex_);
  if (auto found = reading_.find(PeerKey(req.remote_addr, req.remote_port)); found != reading_.end())
    found->second->store(true);
}

// A further listen on the listening socket changes its backlog, so the server must be bound
// already. The kernel may cut 256 to its own maximum.
void GuardedServer::WidenBacklog() { ::listen(svr_sock_, 256); }

// The caller keeps its own references to the certificate and key. Null means a step failed;
// GuardedServer takes a null context as plain HTTP, so check the result before passing it on.
SslContext ServerContext(X509* certificate, EVP_PKEY* key) {
  SslContext context(SSL_CTX_new(TLS_server_method()));
  if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
      SSL_CTX_use_certificate(context.get(), certificate) != 1 || SSL_CTX_use_PrivateKey(context.get(), key) != 1 ||
      SSL_CTX_check_private_key(context.get()) != 1)
    return nullptr;
  SSL_CTX_set_mode(context.get(), SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  return context;
}

}  // namespace phone
