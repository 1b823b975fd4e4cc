// A small HTTP server of a test's own on 127.0.0.1: it records every request and answers as the
// test's handler says. Web tests talk only to it.
//
// It serves one request at a time, from its own thread, for as long as it lives; every wait is
// for the client or for the end of the server, never for a time.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One request as the server read it.
struct Recorded {
  std::string method;
  std::string target;
  HttpHeaders headers;
  std::string body;

  // The value of the header, its name compared without case.
  [[nodiscard]] std::optional<std::string> Header(std::string_view name) const;
};

// What the server answers.
struct Reply {
  int status = 200;
  HttpHeaders headers;
  std::string body;
  bool hang = false;  // answer nothing until the client gives up
};

class LoopbackServer {
 public:
  explicit LoopbackServer(std::function<Reply(const Recorded&)> handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] int Port() const { return port_; }
  // "http://<host>:<port><path>".
  [[nodiscard]] std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;
  // The requests read so far, in order.
  [[nodiscard]] std::vector<Recorded> Requests();

 private:
  bool WaitReadable(int fd) const;
  void Serve();
  void Handle(int fd);

  std::function<Reply(const Recorded&)> handler_;
  int listen_ = -1;
  int stop_[2] = {-1, -1};  // a pipe: written once to stop the server
  int port_ = 0;
  std::mutex mutex_;  // guards requests_
  std::vector<Recorded> requests_;
  std::thread thread_;
};

}  // namespace testsupport
