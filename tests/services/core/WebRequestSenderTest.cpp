// Tests of the web requests against a small HTTP server of the test's own on 127.0.0.1.
#include "services/core/WebRequestSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/ThreadPool.h"
#include "services/core/Log.h"
#include "tests/support/LoopbackServer.h"

namespace services {
namespace {

using testsupport::LoopbackServer;
using testsupport::Recorded;
using testsupport::Reply;

// A port of 127.0.0.1 that refuses every connection while this lives: bound, so no one else
// takes it, and never listening.
class RefusingPort {
 public:
  RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no port could be bound";
    }
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  [[nodiscard]] int Port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

// Keeps the log lines at level 2 and up while it lives.
class LogCapture {
 public:
  LogCapture() {
    Log::SetOutput([this](std::string_view line) {
      const std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~LogCapture() { Log::SetOutput(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> Lines() {
    const std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

std::string Gunzip(std::string_view bytes) {
  z_stream stream{};
  EXPECT_EQ(Z_OK, inflateInit2(&stream, 15 + 16));
  std::string out(1 << 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(Z_STREAM_END, inflate(&stream, Z_FINISH));
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

Reply StatusFromPath(const Recorded& request) {
  return Reply{std::stoi(request.target.substr(1)), {{"X-One", "1"}, {"X-Two", "2"}}, "answer " + request.target};
}

TEST(WebRequestSender, OnlyStatus200CountsAsSuccess) {
  struct Case {
    int status;
    bool success;
  };
  const Case cases[] = {{200, true}, {201, false}, {204, false}, {404, false}, {500, false}};
  LoopbackServer server(&StatusFromPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const std::string url = server.Url("/" + std::to_string(c.status));
    LogCapture log;
    const WebRequestResult result = WebRequestSender::Request(url);
    EXPECT_EQ(c.status, result.Status);
    EXPECT_EQ(c.status == 204 ? "" : "answer /" + std::to_string(c.status), result.Body);
    ASSERT_GE(result.Headers.size(), 2U);
    EXPECT_EQ((std::pair<std::string, std::string>{"X-One", "1"}), result.Headers[0]);
    EXPECT_EQ((std::pair<std::string, std::string>{"X-Two", "2"}), result.Headers[1]);
    const auto lines = log.Lines();
    EXPECT_EQ(c.success ? 0U : 1U, lines.size());  // level 0 is below the default minimum
    const std::string message = "The request to " + url + " ended with status " + std::to_string(c.status);
    if (!c.success && !lines.empty()) {
      EXPECT_NE(std::string::npos, lines[0].find(message));
    }
    try {
      (void)WebRequestSender::RequestOrThrow(url);
      EXPECT_TRUE(c.success);
    } catch (const WebRequestError& e) {
      EXPECT_FALSE(c.success);
      EXPECT_EQ(WebRequestFailure::Status, e.Failure());
      EXPECT_EQ(c.status, e.HttpStatus());
      EXPECT_EQ(message, e.what());
    }
  }
}

TEST(WebRequestSender, SendsBodyHeadersAndCredentialsAsConfigured) {
  LoopbackServer server([](const Recorded&) { return Reply{200, {}, "ok"}; });
  RequestOptions options;
  options.User = "user";
  options.Password = "pass";
  options.HeaderValue = "key-1";
  options.Headers = {{"X-Extra", "extra value"}};
  options.Compress = true;
  const std::string body = R"({"name":"beam","span":6.5})";

  const WebRequestResult result = WebRequestSender::RequestWithBodyOrThrow(server.Url("/upload"), body, options);
  EXPECT_EQ(200, result.Status);
  EXPECT_EQ("ok", result.Body);

  options.Password.reset();  // a user alone sends no credentials
  options.Compress = false;
  (void)WebRequestSender::RequestWithBody(server.Url("/plain"), "text body", options);
  (void)WebRequestSender::Request(server.Url("/get"));  // no options at all

  const auto requests = server.Requests();
  ASSERT_EQ(3U, requests.size());
  const Recorded& zipped = requests[0];
  EXPECT_EQ("POST", zipped.method);
  EXPECT_EQ("/upload", zipped.target);
  EXPECT_EQ("gzip", zipped.Header("Content-Encoding").value_or("none"));
  EXPECT_EQ(body, Gunzip(zipped.body));
  EXPECT_EQ("Basic dXNlcjpwYXNz", zipped.Header("Authorization").value_or("none"));  // base64 of "user:pass"
  EXPECT_EQ("key-1", zipped.Header("X-Client-Key").value_or("none"));
  EXPECT_EQ("extra value", zipped.Header("X-Extra").value_or("none"));
  EXPECT_EQ("application/json", zipped.Header("Content-Type").value_or("none"));
  EXPECT_EQ("application/json", zipped.Header("Accept").value_or("none"));

  const Recorded& plain = requests[1];
  EXPECT_EQ("text body", plain.body);
  EXPECT_FALSE(plain.Header("Authorization").has_value());
  EXPECT_FALSE(plain.Header("Content-Encoding").has_value());

  const Recorded& get = requests[2];
  EXPECT_EQ("GET", get.method);
  EXPECT_FALSE(get.Header("Authorization").has_value());
  EXPECT_FALSE(get.Header("X-Client-Key").has_value());
  EXPECT_EQ("", get.body);
}

TEST(WebRequestSender, TimeOutAndRefusedConnectionAreClearFailures) {
  LoopbackServer server([](const Recorded&) {
    Reply reply;
    reply.hang = true;
    return reply;
  });
  RequestOptions options;
  options.TimeoutMs = 300;
  LogCapture log;
  const std::string slow = server.Url("/slow");
  try {
    (void)WebRequestSender::Request(slow, options);
    ADD_FAILURE() << "no failure";
  } catch (const WebRequestError& e) {
    EXPECT_EQ(WebRequestFailure::TimedOut, e.Failure());
    EXPECT_EQ(0U, std::string(e.what()).find("the request to " + slow + " timed out: ")) << e.what();
  }

  const RefusingPort closed;
  const std::string refused = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/x";
  try {
    (void)WebRequestSender::RequestWithBody(refused, "{}");
    ADD_FAILURE() << "no failure";
  } catch (const WebRequestError& e) {
    EXPECT_EQ(WebRequestFailure::ConnectionFailed, e.Failure());
    EXPECT_EQ(0U, std::string(e.what()).find("the request to " + refused + " failed: ")) << e.what();
  }
  const auto lines = log.Lines();
  ASSERT_EQ(2U, lines.size());  // one level-2 event per transport failure
  EXPECT_NE(std::string::npos, lines[1].find(refused));
}

TEST(WebRequestSender, RefusesAddressesOutsideHttpsAndLoopbackWithoutSending) {
  struct Case {
    const char* url;
    const char* message;
  };
  const Case cases[] = {
      {"", "no server address is set; nothing was sent"},
      {"ftp://files.example.com/a", "'ftp://files.example.com/a' is not an https address; nothing was sent"},
      {"file:///etc/passwd", "'file:///etc/passwd' is not an https address; nothing was sent"},
      {"example.com/path", "'example.com/path' is not an https address; nothing was sent"},
      {"http://api.example.com/v1?key=secret",
       "plain http is allowed only to the loopback host; 'http://api.example.com/v1' must use https; nothing was sent"},
      {"http://127.0.0.1.example.com/", "plain http is allowed only to the loopback host; "
                                        "'http://127.0.0.1.example.com/' must use https; nothing was sent"},
  };
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    try {
      (void)WebRequestSender::RequestWithBody(c.url, "{}");
      ADD_FAILURE() << "no failure";
    } catch (const WebRequestError& e) {
      EXPECT_EQ(WebRequestFailure::AddressRefused, e.Failure());
      EXPECT_STREQ(c.message, e.what());
    }
  }
  EXPECT_TRUE(log.Lines().empty());
}

// The HTTP client reads an address only up to a NUL, while the checks read all of it: an
// address whose check part is loopback could be sent elsewhere. Every control character is
// refused before any check, also in a redirect's address.
TEST(WebRequestSender, RefusesAddressesWithControlCharactersBeforeAnyCheck) {
  LoopbackServer server([](const Recorded& r) {
    if (r.target == "/hop") return Reply{302, {{"Location", "/next\x01"}}, ""};
    return Reply{200, {}, "sent"};
  });
  using namespace std::string_literals;
  const auto refusal = [](const char* byte, std::size_t offset) {
    return "a server address must not hold control characters (byte "s + byte + " at offset " +
           std::to_string(offset) + "); nothing was sent";
  };
  struct Case {
    std::string url;
    std::string message;
  };
  const Case cases[] = {
      {"http://192.0.2.2:18777\0@127.0.0.1/"s, refusal("0x00", 22)},
      {server.Url("") + "\0@127.0.0.1/"s, refusal("0x00", server.Url("").size())},
      {"https://api.example.com/a\r\nX-Injected: 1", refusal("0x0D", 25)},
      {"http://localhost/\t", refusal("0x09", 17)},
      {"https://api.example.com/\x7F", refusal("0x7F", 24)},
  };
  RequestOptions options;
  options.TimeoutMs = 2000;  // bounds the wait should an address get through to the unroutable host
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.url));
    try {
      (void)WebRequestSender::Request(c.url, options);
      ADD_FAILURE() << "no failure";
    } catch (const WebRequestError& e) {
      EXPECT_EQ(WebRequestFailure::AddressRefused, e.Failure());
      EXPECT_EQ(c.message, e.what());
    }
  }
  EXPECT_TRUE(server.Requests().empty());

  options.Limit = 2;
  const std::string hop = server.Url("/hop");
  try {
    (void)WebRequestSender::Request(hop, options);
    ADD_FAILURE() << "no failure";
  } catch (const WebRequestError& e) {
    EXPECT_EQ(WebRequestFailure::AddressRefused, e.Failure());
    EXPECT_STREQ("a redirect's address must not hold control characters (byte 0x01 at offset 5); the redirect was "
                 "not followed",
                 e.what());
  }
  EXPECT_EQ(1U, server.Requests().size()) << "only the first hop was sent";
}

// The rule is checked on the address as the HTTP client itself parses it, and the request goes
// to exactly that: a reading of one's own could find the loopback host where the client finds
// another (here user "001", host [::5] and zone "001@[::1"). Addresses hold no user information;
// hosts are compared as the client decodes them, schemes in any case.
TEST(WebRequestSender, ChecksTheAddressAsTheClientParsesIt) {
  struct Case {
    const char* url;
    const char* message;
  };
  const Case refused[] = {
      {"http://001@[::5%001@[::1]:",
       "'http://[::5%25001@[::1]/' holds user information, which goes in the request's options; nothing was sent"},
      {"http://[::5%25lo]/",
       "plain http is allowed only to the loopback host; 'http://[::5%25lo]/' must use https; nothing was sent"},
      {"http://[fe80::1%25eth0]:8080/x", "plain http is allowed only to the loopback host; "
                                          "'http://[fe80::1%25eth0]:8080/x' must use https; nothing was sent"},
      {"https://user:secret@api.example.com/v1",
       "'https://api.example.com/v1' holds user information, which goes in the request's options; nothing was sent"},
      {"http://@127.0.0.1/",
       "'http://127.0.0.1/' holds user information, which goes in the request's options; nothing was sent"},
      {"http://127.0.0.1:80@192.0.2.1/",
       "'http://192.0.2.1/' holds user information, which goes in the request's options; nothing was sent"},
      {"http://127.0.0.1%2Eexample.com/", "plain http is allowed only to the loopback host; "
                                          "'http://127.0.0.1.example.com/' must use https; nothing was sent"},
      {"HTTP://Api.Example.com/", "plain http is allowed only to the loopback host; 'http://Api.Example.com/' must "
                                  "use https; nothing was sent"},
  };
  RequestOptions options;
  options.TimeoutMs = 2000;  // bounds the wait should an address get through
  for (const Case& c : refused) {
    SCOPED_TRACE(c.url);
    try {
      (void)WebRequestSender::Request(c.url, options);
      ADD_FAILURE() << "no failure";
    } catch (const WebRequestError& e) {
      EXPECT_EQ(WebRequestFailure::AddressRefused, e.Failure());
      EXPECT_STREQ(c.message, e.what());
    }
  }

  // The loopback host however it is written reaches the server.
  LoopbackServer server([](const Recorded&) { return Reply{200, {}, "ok"}; });
  const std::string port = std::to_string(server.Port());
  for (const std::string& url : {"HtTp://LocalHost:" + port + "/mixed-case", "http://%6c%6fcalhost:" + port + "/encoded",
                                 "http://127.0.0.%31:" + port + "/encoded-digit", "http://0x7f.1:" + port + "/hex"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(200, WebRequestSender::Request(url, options).Status);
  }
  EXPECT_EQ(4U, server.Requests().size());
  // A zone does not make the loopback address another host: the address is accepted (whether
  // anything listens there is another matter).
  try {
    (void)WebRequestSender::Request("http://[::1%25lo]:" + std::to_string(RefusingPort().Port()) + "/", options);
  } catch (const WebRequestError& e) {
    EXPECT_NE(WebRequestFailure::AddressRefused, e.Failure()) << e.what();
  }
}

// Every redirect's target is resolved by the same parser and checked like the first address.
TEST(WebRequestSender, ChecksEveryRedirectTargetAsTheClientParsesIt) {
  std::string port;
  LoopbackServer server([&port](const Recorded& r) {
    if (r.target == "/zone") return Reply{302, {{"Location", "http://001@[::5%001@[::1]:/"}}, ""};
    if (r.target == "/user") return Reply{307, {{"Location", "http://user@127.0.0.1:" + port + "/landing"}}, ""};
    if (r.target == "/away") return Reply{301, {{"Location", "//192.0.2.1/x"}}, ""};
    if (r.target == "/encoded") return Reply{302, {{"Location", "http://%6c%6fcalhost:" + port + "/landing"}}, ""};
    return Reply{200, {}, "landed"};
  });
  port = std::to_string(server.Port());
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"/zone", "'http://[::5%25001@[::1]/' holds user information, which goes in the request's options; the "
                "redirect was not followed"},
      {"/away", "plain http is allowed only to the loopback host; 'http://192.0.2.1/x' must use https; the redirect "
                "was not followed"},
  };
  RequestOptions options;
  options.Limit = 3;
  options.TimeoutMs = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      (void)WebRequestSender::Request(server.Url(c.path), options);
      ADD_FAILURE() << "no failure";
    } catch (const WebRequestError& e) {
      EXPECT_EQ(WebRequestFailure::AddressRefused, e.Failure());
      EXPECT_STREQ(c.message, e.what());
    }
  }
  try {
    (void)WebRequestSender::Request(server.Url("/user"), options);
    ADD_FAILURE() << "no failure";
  } catch (const WebRequestError& e) {
    EXPECT_EQ("'http://127.0.0.1:" + port +
                  "/landing' holds user information, which goes in the request's options; the redirect was not "
                  "followed",
              e.what());
  }
  EXPECT_EQ("landed", WebRequestSender::Request(server.Url("/encoded"), options).Body);
  const auto requests = server.Requests();
  ASSERT_EQ(5U, requests.size()) << "no refused target was asked";
  EXPECT_EQ("/landing", requests[4].target);
}

// A header line or credential must reach the server as given, or not at all: the client would
// cut a NUL short and a line break would start a header of its own. A tab in a value is fine.
TEST(WebRequestSender, RefusesHeadersAndCredentialsWithControlCharacters) {
  LoopbackServer server([](const Recorded&) { return Reply{200, {}, "ok"}; });
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::function<void(RequestOptions&)> set;
    std::string message;
  };
  const Case cases[] = {
      {"line break in the key", [](RequestOptions& o) { o.HeaderValue = "key\r\nX-Injected: 1"; },
       "a request header must not hold control characters (byte 0x0D at offset 3)"},
      {"NUL in a value", [](RequestOptions& o) { o.Headers = {{"X-Note", "cut\0here"s}}; },
       "a request header must not hold control characters (byte 0x00 at offset 3)"},
      {"control character in a name", [](RequestOptions& o) { o.Headers = {{"X-\x01Note", "v"}}; },
       "a request header name must not hold control characters (byte 0x01 at offset 2)"},
      {"tab in a name", [](RequestOptions& o) { o.Headers = {{"X-\tNote", "v"}}; },
       "a request header name must not hold control characters (byte 0x09 at offset 2)"},
      {"NUL in the user name",
       [](RequestOptions& o) {
         o.User = "adm\0in"s;
         o.Password = "pass";
       },
       "a user name must not hold control characters (byte 0x00 at offset 3)"},
      {"line break in the password",
       [](RequestOptions& o) {
         o.User = "user";
         o.Password = "pa\nss";
       },
       "a password must not hold control characters (byte 0x0A at offset 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RequestOptions options;
    c.set(options);
    try {
      (void)WebRequestSender::Request(server.Url("/h"), options);
      ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(c.message, e.what());
    }
  }
  EXPECT_TRUE(server.Requests().empty());

  RequestOptions tabbed;
  tabbed.Headers = {{"X-Note", "a\tb"}};
  EXPECT_EQ(200, WebRequestSender::Request(server.Url("/tab"), tabbed).Status);
  ASSERT_EQ(1U, server.Requests().size());
  EXPECT_EQ("a\tb", server.Requests()[0].Header("X-Note").value_or("none"));
}

TEST(WebRequestSender, LoggedAddressesLoseUserInfoQueryAndFragment) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"https://user:secret@api.example.com/v1/events?token=abc#top", "https://api.example.com/v1/events"},
      {"https://api.example.com/v1/a@b", "https://api.example.com/v1/a@b"},
      {"https://api.example.com?x=1", "https://api.example.com"},
      {"http://u@127.0.0.1:8080/", "http://127.0.0.1:8080/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(c.logged, WebRequestSender::LoggedAddress(c.url));
  }
}

TEST(WebRequestSender, RedirectsKeepCredentialsOnlyOnTheirHost) {
  LoopbackServer other([](const Recorded&) { return Reply{200, {}, "elsewhere"}; });
  LoopbackServer server(
      [&other](const Recorded& r) {
        if (r.target == "/away") return Reply{302, {{"Location", other.Url("/landing", "localhost")}}, ""};
        if (r.target == "/here") return Reply{307, {{"Location", "/final"}}, ""};
        return Reply{200, {}, "final"};
      });
  RequestOptions options;
  options.User = "user";
  options.Password = "pass";
  options.HeaderValue = "key-1";

  // Without a redirect limit the redirect is the answer.
  EXPECT_EQ(302, WebRequestSender::Request(server.Url("/away"), options).Status);

  options.Limit = 3;
  const WebRequestResult same = WebRequestSender::RequestWithBody(server.Url("/here"), "{}", options);
  EXPECT_EQ(200, same.Status);
  EXPECT_EQ("final", same.Body);
  const WebRequestResult away = WebRequestSender::Request(server.Url("/away"), options);
  EXPECT_EQ("elsewhere", away.Body);

  const auto requests = server.Requests();
  ASSERT_EQ(4U, requests.size());
  EXPECT_EQ("/final", requests[2].target);
  EXPECT_EQ("POST", requests[2].method);  // 307 keeps the method and body
  EXPECT_EQ("{}", requests[2].body);
  EXPECT_EQ("Basic dXNlcjpwYXNz", requests[2].Header("Authorization").value_or("none"));
  EXPECT_EQ("key-1", requests[2].Header("X-Client-Key").value_or("none"));
  const auto landed = other.Requests();
  ASSERT_EQ(1U, landed.size());
  EXPECT_FALSE(landed[0].Header("Authorization").has_value());
  EXPECT_FALSE(landed[0].Header("X-Client-Key").has_value());
}

TEST(WebRequestSender, CapsResponsesAndTruncatesLoggedBodies) {
  const std::string big(5000, 'x');
  LoopbackServer server([&big](const Recorded& r) { return Reply{r.target == "/big" ? 200 : 404, {}, big}; });
  RequestOptions options;
  options.MaxResponseBytes = 1000;
  try {
    (void)WebRequestSender::Request(server.Url("/big"), options);
    ADD_FAILURE() << "no failure";
  } catch (const WebRequestError& e) {
    EXPECT_EQ(WebRequestFailure::ResponseTooLarge, e.Failure());
    EXPECT_EQ("the response from " + server.Url("/big") + " is larger than 1000 bytes", e.what());
  }
  LogCapture log;
  const WebRequestResult missing = WebRequestSender::Request(server.Url("/missing?token=abc"));
  EXPECT_EQ(big, missing.Body);  // the caller gets it whole
  const auto lines = log.Lines();
  ASSERT_EQ(1U, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find(std::string(1024, 'x') + "... (5000 bytes)"));
  EXPECT_EQ(std::string::npos, lines[0].find(std::string(1025, 'x')));
  EXPECT_EQ(std::string::npos, lines[0].find("token"));
}

TEST(WebRequestSender, AsynchronousFormsFailOnErrorStatusesOnly) {
  // A pool of the test's own, joined at the end, so the TLS library's per-thread state of its
  // workers is released before the leak check.
  const auto pool = std::make_shared<platform::ThreadPool>(2);
  const platform::Runtime::Scope scope(pool, nullptr);
  LoopbackServer server(&StatusFromPath);
  EXPECT_EQ("answer /200", WebRequestSender::RequestWithBodyAsync(server.Url("/200"), "{}").get().Body);
  EXPECT_EQ(204, WebRequestSender::RequestTextAsync(server.Url("/204")).get().Status);
  try {
    (void)WebRequestSender::RequestOrThrowAsync(server.Url("/204")).get();
    ADD_FAILURE() << "no failure";
  } catch (const WebRequestError& e) {
    EXPECT_EQ(204, e.HttpStatus());
  }
  auto raw = WebRequestSender::RequestAsync(server.Url("/404"));
  try {
    (void)raw.get();
    ADD_FAILURE() << "no failure";
  } catch (const WebRequestError& e) {
    EXPECT_EQ(WebRequestFailure::Status, e.Failure());
    EXPECT_EQ(404, e.HttpStatus());
  }
  EXPECT_EQ("NotFound", WebRequestSender::StatusName(404));
  EXPECT_EQ("599", WebRequestSender::StatusName(599));
  pool->Shutdown();
}

TEST(WebRequestSender, CompressesToGzipAndEscapesUrlData) {
  const auto zipped = WebRequestSender::Compress("hello, hello, hello");
  ASSERT_GE(zipped.size(), 2U);
  EXPECT_EQ(0x1F, zipped[0]);  // gzip magic
  EXPECT_EQ(0x8B, zipped[1]);
  EXPECT_EQ("hello, hello, hello", Gunzip(std::string(zipped.begin(), zipped.end())));
  EXPECT_EQ("a%20b%26c%2Fd~e_f.g-h%C3%A9", WebRequestSender::EscapeText("a b&c/d~e_f.g-hé"));
}

}  // namespace
}  // namespace services
