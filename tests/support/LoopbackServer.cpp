// The loopback HTTP server of the web tests.
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace testsupport {

// The first header that matches wins when a name was sent twice.
std::optional<std::string> Recorded::Header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    // The sizes must agree first, because std::equal takes as many characters from `name` as `n`
    // has.
    if (n.size() == name.size() &&
        std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          // tolower is undefined for a negative char, hence the casts.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return v;
    }
  }
  return std::nullopt;
}

LoopbackServer::LoopbackServer(std::function<Reply(const Recorded&)> handler) : handler_(std::move(handler)) {
  listen_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, and getsockname below reads it back for Url.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (pipe(stop_) != 0 || bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listen_, 8) != 0 || getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ADD_FAILURE() << "the loopback server could not listen";
  }
  port_ = ntohs(address.sin_port);
  // Started last, since Serve uses the socket and the pipe. A client can connect even before the
  // thread accepts, as the socket already listens.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  // The pipe stays readable from now on, so every wait of the server ends.
  if (write(stop_[1], "x", 1) != 1) ADD_FAILURE() << "the loopback server could not be stopped";
  // Joined before the descriptors close, so the thread never polls a closed or reused one.
  thread_.join();
  close(listen_);
  close(stop_[0]);
  close(stop_[1]);
}

std::string LoopbackServer::Url(std::string_view path, std::string_view host) const {
  return "http://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

std::vector<Recorded> LoopbackServer::Requests() {
  const std::lock_guard lock(mutex_);
  return requests_;
}

// Waits until the socket is readable (true) or the server is stopped (false).
bool LoopbackServer::WaitReadable(int fd) const {
  pollfd p[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  for (;;) {
    // Stopping wins when both descriptors are ready. A wait interrupted by a signal starts again.
    if (poll(p, 2, -1) >= 0) return p[1].revents == 0;
    if (errno != EINTR) return false;
  }
}

void LoopbackServer::Serve() {
  while (WaitReadable(listen_)) {
    const int fd = accept(listen_, nullptr, nullptr);
    if (fd < 0) continue;
    Handle(fd);
    close(fd);
  }
}

void LoopbackServer::Handle(int fd) {
  std::string data;
  std::size_t headerEnd = std::string::npos;
  std::size_t contentLength = 0;
  char buffer[4096];
  for (;;) {
    // Reads until the blank line that ends the headers, then until the body is complete. With
    // headerEnd at 50 and a length of 10, that takes 50 + 4 + 10 = 64 bytes. Without a length the
    // body counts as empty.
    if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      const auto lengthAt = data.find("Content-Length: ");
      if (lengthAt != std::string::npos && lengthAt < headerEnd) contentLength = std::stoul(data.substr(lengthAt + 16));
    }
    if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
    if (!WaitReadable(fd)) return;
    const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
    // The client closed or the read failed, so the incomplete request is dropped without being
    // recorded.
    if (n <= 0) return;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  Recorded request;
  const std::string head = data.substr(0, headerEnd);
  std::size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  request.method = requestLine.substr(0, requestLine.find(' '));
  // The target lies between the first and the last space: "GET /a HTTP/1.1" has them at 3 and 6,
  // so two characters are taken from 4, "/a".
  request.target = requestLine.substr(request.method.size() + 1, requestLine.rfind(' ') - request.method.size() - 1);
  // lineEnd stands on the line break before the header to be read. The last header has no break
  // after it, so `next` becomes npos and ends the loop.
  while (lineEnd != std::string::npos && lineEnd < head.size()) {
    const std::size_t next = head.find("\r\n", lineEnd + 2);
    const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) request.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
    lineEnd = next;
  }
  request.body = data.substr(headerEnd + 4, contentLength);
  {
    // Recorded before the answer goes out, so a client that has its reply finds the request in
    // Requests(). The lock ends before the handler runs, which may therefore call Requests()
    // itself.
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  const Reply reply = handler_(request);
  if (reply.hang) {
    // Reads and discards until the client closes or the server stops. No other connection is
    // served meanwhile.
    while (WaitReadable(fd)) {
      if (recv(fd, buffer, sizeof(buffer), 0) <= 0) return;  // the client gave up
    }
    return;
  }
  std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " Reason\r\n";
  for (const auto& [name, value] : reply.headers) response += name + ": " + value + "\r\n";
  response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
  for (std::size_t sent = 0; sent < response.size();) {
    // send may take only part of the data, so the loop goes on from `sent`. MSG_NOSIGNAL turns a
    // client that has left into an error return instead of a SIGPIPE that ends the test program.
    const ssize_t n = send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace testsupport
