#pragma once
// A TCP listener on 127.0.0.1 and an ephemeral port, on a thread of its own, that misbehaves
// on purpose where a real HTTP server would not: it hangs, hangs up, answers garbage or
// answers late. Connections are served one after another, as the ping makes them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gl::testing {

class RawTcpServer {
 public:
  // What the server does with one connection.
  struct Behaviour {
    bool readRequest = true;     // read the whole request before anything else
    double delaySeconds = 0;     // then wait this long (infinite: until the client gives up)
    std::string reply;           // then write these bytes
    double byteGapSeconds = 0;   // with this long between bytes (0: all at once)
    bool endless = false;        // and keep writing the reply's last byte afterwards
    bool hangAfter = false;      // or else keep the connection open until the client gives up
  };

  static Behaviour Hang() { return {.delaySeconds = std::numeric_limits<double>::infinity()}; }
  static Behaviour HangUp() { return {.readRequest = false}; }
  static Behaviour Answer(std::string bytes, double delaySeconds = 0) {
    return {.delaySeconds = delaySeconds, .reply = std::move(bytes)};
  }
  static Behaviour AnswerThenHang(std::string bytes) { return {.reply = std::move(bytes), .hangAfter = true}; }
  static Behaviour Trickle(std::string bytes, double byteGapSeconds, bool endless = false) {
    return {.reply = std::move(bytes), .byteGapSeconds = byteGapSeconds, .endless = endless};
  }
  static std::string Ok() { return "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok"; }

  RawTcpServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 16) != 0 ||
        pipe(wake_) != 0)
      std::abort();
    socklen_t size = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &size);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawTcpServer() {
    const char stop = 1;
    (void)!write(wake_[1], &stop, 1);  // never drained: every later poll sees it
    thread_.join();
    close(listen_);
    close(wake_[0]);
    close(wake_[1]);
  }
  RawTcpServer(const RawTcpServer&) = delete;
  RawTcpServer& operator=(const RawTcpServer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // The behaviours of the next connections, in order; `otherwise` after them.
  void Script(std::vector<Behaviour> next, Behaviour otherwise) {
    std::lock_guard lock(mutex_);
    next_.assign(next.begin(), next.end());
    otherwise_ = std::move(otherwise);
  }
  void Always(Behaviour b) { Script({}, std::move(b)); }

  // Connections accepted so far.
  std::size_t connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
  }
  // Connections whose handling is over (answered, hung up on, or given up by the client).
  std::size_t finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
  }
  // The bodies of the requests read in full, in order.
  std::vector<std::string> bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
  }

 private:
  enum class Wake { Timeout, Stop, ClientGone };

  // Waits up to `seconds` for the stop signal or for the client to hang up.
  Wake Pause(int client, double seconds) {
    pollfd fds[2] = {{wake_[0], POLLIN, 0}, {client, POLLIN, 0}};
    const int ms = seconds == std::numeric_limits<double>::infinity() ? -1 : static_cast<int>(seconds * 1000);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    for (;;) {
      int left = -1;
      if (ms >= 0)
        left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
      if (ms >= 0 && left <= 0) return Wake::Timeout;
      if (poll(fds, 2, left) <= 0) continue;
      if (fds[0].revents) return Wake::Stop;
      if (fds[1].revents) {
        // Whatever else the client sends is drained; only its end counts.
        char scratch[512];
        if (recv(client, scratch, sizeof scratch, 0) <= 0) return Wake::ClientGone;
      }
    }
  }

  // Reads the request head and its Content-Length body; false when the client or the test
  // ended first.
  bool ReadRequest(int client, std::string& body) {
    std::string data;
    pollfd fds[2] = {{wake_[0], POLLIN, 0}, {client, POLLIN, 0}};
    for (;;) {
      const std::size_t head = data.find("\r\n\r\n");
      if (head != std::string::npos) {
        std::size_t length = 0;
        const std::size_t at = data.find("Content-Length: ");
        if (at != std::string::npos && at < head) length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
        if (data.size() >= head + 4 + length) {
          body = data.substr(head + 4, length);
          return true;
        }
      }
      if (poll(fds, 2, -1) <= 0) continue;
      if (fds[0].revents) return false;
      char chunk[1024];
      const ssize_t n = recv(client, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      data.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // False when the test stops or the client has gone.
  bool Send(int client, const Behaviour& b) {
    if (b.byteGapSeconds <= 0) {
      if (!b.reply.empty() && send(client, b.reply.data(), b.reply.size(), MSG_NOSIGNAL) < 0) return false;
      return !b.endless || SendForever(client, b);
    }
    for (char c : b.reply) {
      if (send(client, &c, 1, MSG_NOSIGNAL) < 0) return false;
      if (Pause(client, b.byteGapSeconds) != Wake::Timeout) return false;
    }
    return !b.endless || SendForever(client, b);
  }
  bool SendForever(int client, const Behaviour& b) {
    const char c = b.reply.empty() ? 'x' : b.reply.back();
    for (;;) {
      if (send(client, &c, 1, MSG_NOSIGNAL) < 0) return false;
      if (Pause(client, b.byteGapSeconds > 0 ? b.byteGapSeconds : 0.001) != Wake::Timeout) return false;
    }
  }

  void Handle(int client, const Behaviour& b) {
    if (b.readRequest) {
      std::string body;
      if (!ReadRequest(client, body)) return;
      std::lock_guard lock(mutex_);
      bodies_.push_back(std::move(body));
    }
    if (b.delaySeconds > 0 && Pause(client, b.delaySeconds) != Wake::Timeout) return;
    if (Send(client, b) && b.hangAfter) Pause(client, std::numeric_limits<double>::infinity());
  }

  void Serve() {
    pollfd fds[2] = {{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
    for (;;) {
      if (poll(fds, 2, -1) <= 0) continue;
      if (fds[0].revents) return;
      const int client = accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      Behaviour b;
      {
        std::lock_guard lock(mutex_);
        ++connections_;
        if (next_.empty()) {
          b = otherwise_;
        } else {
          b = next_.front();
          next_.pop_front();
        }
      }
      Handle(client, b);
      close(client);
      std::lock_guard lock(mutex_);
      ++finished_;
    }
  }

  int listen_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::deque<Behaviour> next_;
  Behaviour otherwise_ = Answer(Ok());
  std::size_t connections_ = 0;
  std::size_t finished_ = 0;
  std::vector<std::string> bodies_;
};

}  // namespace gl::testing
