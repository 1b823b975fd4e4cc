// WebRequestSender: the application's one way of talking to its servers over HTTP.
//
// One request per call: a method, an address, an optional body and options; the answer's body,
// headers and status come back, and every exchange is logged. Only status 200 counts as
// success. The servers' addresses and credentials come from the callers' settings; nothing is
// built in, and an empty address sends nothing.
//
// Safety: addresses must be https (plain http only to the loopback host, for local tools and
// tests) and hold no user information (credentials go in the options); an address, header or
// credential holding a control character (a NUL, a line break, ...) is refused before anything
// reads it. An address is parsed once, by the HTTP client's own URL parser: the rule is checked on
// what it parsed and the request goes to exactly that. TLS peer and host verification stay on;
// redirects are followed only when the options allow it, each target is resolved and checked
// like the first address, and credentials and the caller's headers are dropped when a hop leaves
// the original host. Responses larger than the options' cap are cut off with a failure. Logged
// addresses lose their user info, query and fragment, and logged bodies are truncated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

struct RequestOptions {
  // Basic credentials, sent with the first request; used only when both are present.
  std::optional<std::string> User;
  std::optional<std::string> Password;
  // Sent as the value of the kHeaderName header when present.
  std::optional<std::string> HeaderValue;
  // gzip the body and declare it with Content-Encoding.
  bool Compress = false;
  // When above 0, redirects are followed, at most this many.
  std::int32_t Limit = 0;
  // Extra request headers, in the map's order.
  std::map<std::string, std::string> Headers;
  // 30000 ms when absent.
  std::optional<std::int32_t> TimeoutMs;
  // A longer response body fails the request.
  std::size_t MaxResponseBytes = std::size_t{16} << 20;
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct WebRequestResult {
  std::string Body;
  HeaderList Headers;  // in the response's order
  std::int32_t Status = 0;
};

struct RawWebRequestResult {
  std::vector<std::uint8_t> Body;
  HeaderList Headers;
  std::int32_t Status = 0;
};

// Why a request failed.
enum class WebRequestFailure {
  AddressRefused,    // empty, malformed, holding a control character or user information, not
                     // http(s), or plain http to another host than loopback
  ConnectionFailed,  // no connection (refused, unreachable, name not resolved, TLS failure)
  TimedOut,
  ResponseTooLarge,
  Status,  // an answer other than 200 (raising forms) or an error status (asynchronous forms)
};

class WebRequestError : public std::runtime_error {
 public:
  WebRequestError(WebRequestFailure failure, const std::string& message, std::int32_t status = 0)
      : std::runtime_error(message), failure_(failure), status_(status) {}
  [[nodiscard]] WebRequestFailure Failure() const { return failure_; }
  // The HTTP status of a Status failure, else 0.
  [[nodiscard]] std::int32_t HttpStatus() const { return status_; }

 private:
  WebRequestFailure failure_;
  std::int32_t status_;
};

class WebRequestSender {
 public:
  static constexpr std::string_view kMethodWithoutBody = "GET";
  static constexpr std::string_view kMethodWithBody = "POST";
  static constexpr std::string_view kMediaType = "application/json";
  static constexpr std::string_view kHeaderName = "X-Client-Key";
  static constexpr int kDefaultTimeoutMs = 30000;
  // Logged response bodies are cut to this many bytes (at a character boundary).
  static constexpr std::size_t kLoggedBodyBytes = 1024;

  // ---- Synchronous: each blocks until the response has been read. A body is sent as given
  // (UTF-8); a record goes as its JSON text (util::JsonText::Serialize). Transport failures and
  // refused addresses throw WebRequestError (logged at level 2 first, except a refused address,
  // for which nothing is sent); the OrThrow forms also throw it for a status other than 200. A
  // header name or value or a credential with a control character (a tab is allowed in a value),
  // or a header name that is empty or holds ':', is a std::invalid_argument; nothing is sent.
  static WebRequestResult Request(std::string_view url, const std::optional<RequestOptions>& options = std::nullopt);
  static WebRequestResult RequestOrThrow(std::string_view url,
                                         const std::optional<RequestOptions>& options = std::nullopt);
  static WebRequestResult RequestWithBody(std::string_view url, std::string_view body,
                                          const std::optional<RequestOptions>& options = std::nullopt);
  static WebRequestResult RequestWithBodyOrThrow(std::string_view url, std::string_view body,
                                                 const std::optional<RequestOptions>& options = std::nullopt);
  static WebRequestResult Send(std::string_view method, std::string_view url, const std::optional<std::string>& body,
                               const std::optional<RequestOptions>& options, bool raise);

  // ---- Asynchronous: the work runs on the platform's task pool. Success is not logged; an
  // error status (400 and up) and a transport failure fail the future without a log entry;
  // another status other than 200 is logged at level 2 (with its symbolic name) and fails the
  // future only in the raising forms.
  static std::future<RawWebRequestResult> SendAsync(std::string method, std::string url,
                                                    std::optional<std::string> body,
                                                    std::optional<RequestOptions> options, bool raise);
  static std::future<RawWebRequestResult> RequestAsync(std::string url, std::optional<RequestOptions> options = {});
  static std::future<WebRequestResult> RequestTextAsync(std::string url, std::optional<RequestOptions> options = {});
  static std::future<WebRequestResult> RequestOrThrowAsync(std::string url,
                                                           std::optional<RequestOptions> options = {});
  static std::future<WebRequestResult> RequestWithBodyAsync(std::string url, std::string body,
                                                            std::optional<RequestOptions> options = {});
  static std::future<WebRequestResult> RequestWithBodyOrThrowAsync(std::string url, std::string body,
                                                                   std::optional<RequestOptions> options = {});

  // ---- Supporting operations.
  // The gzip stream (RFC 1952) of the bytes.
  [[nodiscard]] static std::vector<std::uint8_t> Compress(std::string_view bytes);
  // The body as UTF-8 text, headers and status copied.
  [[nodiscard]] static WebRequestResult DecodeResult(const RawWebRequestResult& raw);
  // The text percent-encoded for use as URL data (every byte but A-Z a-z 0-9 - . _ ~).
  [[nodiscard]] static std::string EscapeText(std::string_view text);
  // WebRequestError (AddressRefused) for an address a request would refuse (see above); settings
  // that hold an address check it when it is set.
  static void RequireAcceptedAddress(std::string_view url);
  // The address as logged: no user info, query or fragment.
  [[nodiscard]] static std::string LoggedAddress(std::string_view url);
  // The symbolic name of a status ("NotFound"), or its decimal text when it has none.
  [[nodiscard]] static std::string StatusName(std::int32_t status);
};

}  // namespace services
