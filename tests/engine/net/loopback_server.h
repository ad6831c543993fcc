#pragma once
// A real HTTP server on 127.0.0.1 and an ephemeral port, on a thread of its own. It answers
// POSTs with scripted statuses (then 200) and keeps what it was sent.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gl::testing {

class LoopbackServer {
 public:
  struct Received {
    std::string path;
    std::string contentType;
    std::string body;
  };

  LoopbackServer() {
    // One request per connection, so stopping never waits on an idle kept-alive socket.
    server_.set_keep_alive_max_count(1);
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      received_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
      int status = 200;
      if (!statuses_.empty()) {
        status = statuses_.front();
        statuses_.pop_front();
      }
      // A held answer waits until the test lets it go (or the server stops).
      released_.wait(lock, [this] { return !hold_ || stopping_; });
      res.status = status;
      res.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  // The statuses of the next answers, in order; 200 after them.
  void Script(std::vector<int> statuses) {
    std::lock_guard lock(mutex_);
    statuses_.assign(statuses.begin(), statuses.end());
  }
  void AlwaysAnswer(int status) { Script(std::vector<int>(1000, status)); }
  // While held, answers wait.
  void Hold(bool hold) {
    {
      std::lock_guard lock(mutex_);
      hold_ = hold;
    }
    released_.notify_all();
  }
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::deque<int> statuses_;
  std::vector<Received> received_;
  bool hold_ = false;
  bool stopping_ = false;
};

}  // namespace gl::testing
