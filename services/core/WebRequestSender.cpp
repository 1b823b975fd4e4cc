// WebRequestSender: HTTP exchanges over the HTTP client library, gzip bodies through Gzip.
//
// The client library is loaded when it is first needed (an address to check or a request to
// send), not when the program starts: a program that sends nothing (a batch calculation) then
// never maps it and the two dozen libraries it needs.
#include "services/core/WebRequestSender.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/runtime/Runtime.h"
#include "services/core/DiagnosticEvent.h"
#include "services/core/Gzip.h"
#include "services/core/Log.h"

namespace services {

namespace {

// ---- Addresses.
//
// An address is parsed once, by the HTTP client's own URL parser; the rule is checked on the
// parsed parts, and the parsed handle is what the request is sent to. A checker that read the
// text its own way could pass one host while the client connects to another.

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Control characters: below 0x20, and 0x7F. The HTTP client reads its texts only up to a NUL,
// and a line break starts a new header line: a text holding either would be checked as one
// thing and sent as another.
bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

std::string ByteText(char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto u = static_cast<unsigned char>(c);
  return std::string("0x") + kHex[u >> 4] + kHex[u & 0x0F];
}

// ---- The HTTP client library.

// The library's ABI name, the one its headers here describe.
constexpr const char* kClientLibrary = "libcurl.so.4";

// The functions of the client library this sender calls.
struct HttpClient {
  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&curl_easy_setopt) EasySetOption = nullptr;
  decltype(&curl_easy_perform) EasyPerform = nullptr;
  decltype(&curl_easy_getinfo) EasyGetInfo = nullptr;
  decltype(&curl_easy_strerror) EasyErrorText = nullptr;
  decltype(&curl_slist_append) ListAppend = nullptr;
  decltype(&curl_slist_free_all) ListFree = nullptr;
  decltype(&curl_url) UrlNew = nullptr;
  decltype(&curl_url_cleanup) UrlCleanup = nullptr;
  decltype(&curl_url_get) UrlGet = nullptr;
  decltype(&curl_url_set) UrlSet = nullptr;
  decltype(&curl_free) Free = nullptr;
};

struct LoadedClient {
  std::optional<HttpClient> Client;
  std::string Failure;
};

LoadedClient LoadClient() {
  // Kept for the rest of the process: the functions are used from any thread until it ends.
  void* library = dlopen(kClientLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    return {std::nullopt, std::string("the HTTP client library ") + kClientLibrary + " cannot be loaded: " +
                              (reason != nullptr ? reason : "unknown reason")};
  }
  HttpClient client;
  std::string missing;
  const auto bind = [library, &missing](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    if (function == nullptr && missing.empty()) missing = name;
  };
  bind(client.GlobalInit, "curl_global_init");
  bind(client.EasyInit, "curl_easy_init");
  bind(client.EasyCleanup, "curl_easy_cleanup");
  bind(client.EasySetOption, "curl_easy_setopt");
  bind(client.EasyPerform, "curl_easy_perform");
  bind(client.EasyGetInfo, "curl_easy_getinfo");
  bind(client.EasyErrorText, "curl_easy_strerror");
  bind(client.ListAppend, "curl_slist_append");
  bind(client.ListFree, "curl_slist_free_all");
  bind(client.UrlNew, "curl_url");
  bind(client.UrlCleanup, "curl_url_cleanup");
  bind(client.UrlGet, "curl_url_get");
  bind(client.UrlSet, "curl_url_set");
  bind(client.Free, "curl_free");
  if (!missing.empty()) {
    return {std::nullopt, std::string("the HTTP client library ") + kClientLibrary + " has no " + missing};
  }
  if (client.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    return {std::nullopt, std::string("the HTTP client library ") + kClientLibrary + " could not be initialised"};
  }
  return {client, {}};
}

// The client, loaded and initialised once. A library that cannot be loaded fails every request
// as a connection failure naming it.
const HttpClient& Client() {
  static const LoadedClient loaded = LoadClient();
  if (!loaded.Client) throw WebRequestError(WebRequestFailure::ConnectionFailed, loaded.Failure);
  return *loaded.Client;
}

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// One address as the HTTP client parsed it.
class ParsedAddress {
 public:
  explicit ParsedAddress(UrlHandle handle) : handle_(std::move(handle)) {}

  [[nodiscard]] CURLU* Handle() const { return handle_.get(); }
  // The part as the client holds it (percent-decoded where the client decodes it); absent when
  // the address has none.
  [[nodiscard]] std::optional<std::string> Part(CURLUPart part, unsigned int flags = 0) const {
    char* text = nullptr;
    if (Client().UrlGet(handle_.get(), part, &text, flags) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    Client().Free(text);
    return value;
  }
  [[nodiscard]] std::string Scheme() const { return Lower(Part(CURLUPART_SCHEME).value_or("")); }
  // Lower case, an IPv6 address in its brackets, without its zone.
  [[nodiscard]] std::string Host() const { return Lower(Part(CURLUPART_HOST).value_or("")); }
  // The address as logged: no user info, query or fragment.
  [[nodiscard]] std::string Logged() const {
    ParsedAddress copy = Copy();
    for (const CURLUPart part :
         {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT}) {
      Client().UrlSet(copy.Handle(), part, nullptr, 0);
    }
    return copy.Part(CURLUPART_URL).value_or("");
  }
  // A handle of its own with the same parts. The client's own copy loses an IPv6 zone, so the
  // address is parsed again from its full text, which gives the same parts.
  [[nodiscard]] ParsedAddress Copy() const {
    UrlHandle copy(Client().UrlNew(), Client().UrlCleanup);
    if (!copy) throw std::bad_alloc();
    const std::optional<std::string> text = Part(CURLUPART_URL);
    if (!text || Client().UrlSet(copy.get(), CURLUPART_URL, text->c_str(), 0) != CURLUE_OK) {
      throw std::logic_error("the HTTP client could not read back an address it parsed");
    }
    return ParsedAddress(std::move(copy));
  }
  // Scheme, host with its zone, and port (the scheme's own when none is given).
  [[nodiscard]] bool SameOrigin(const ParsedAddress& other) const {
    return Scheme() == other.Scheme() && Host() == other.Host() &&
           Part(CURLUPART_ZONEID) == other.Part(CURLUPART_ZONEID) &&
           Part(CURLUPART_PORT, CURLU_DEFAULT_PORT) == other.Part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  }

 private:
  UrlHandle handle_;
};

// "localhost", [::1] or an IPv4 address in 127.0.0.0/8 as the client wrote it out (it writes
// every IPv4 form, 0x7f.1 or 2130706433, as four decimals); a name that only starts like one
// ("127.0.0.1.example.com") is not.
bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  in_addr v4{};
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// What a refusal says happened: nothing at all was sent, or a redirect was not followed.
constexpr std::string_view kNothingSent = "nothing was sent";
constexpr std::string_view kNotFollowed = "the redirect was not followed";

[[noreturn]] void Refuse(const std::string& why, std::string_view outcome) {
  throw WebRequestError(WebRequestFailure::AddressRefused, why + "; " + std::string(outcome));
}

void RefuseControlCharacters(std::string_view text, std::string_view what, std::string_view outcome) {
  if (const auto at = std::find_if(text.begin(), text.end(), IsControl); at != text.end()) {
    // The address itself is not repeated: it may carry credentials.
    Refuse(std::string(what) + " must not hold control characters (byte " + ByteText(*at) + " at offset " +
               std::to_string(at - text.begin()) + ")",
           outcome);
  }
}

// The rule on a parsed address: http or https; no user information (credentials go in the
// request's options, never in an address the application builds); plain http only to the
// loopback host.
ParsedAddress Checked(ParsedAddress address, std::string_view outcome) {
  const std::string scheme = address.Scheme();
  if (scheme != "https" && scheme != "http") Refuse("'" + address.Logged() + "' is not an https address", outcome);
  if (address.Part(CURLUPART_USER) || address.Part(CURLUPART_PASSWORD) || address.Part(CURLUPART_OPTIONS)) {
    Refuse("'" + address.Logged() + "' holds user information, which goes in the request's options", outcome);
  }
  if (scheme == "http" && !IsLoopback(address.Host())) {
    Refuse("plain http is allowed only to the loopback host; '" + address.Logged() + "' must use https", outcome);
  }
  return address;
}

// The checked address of a request; nothing is sent to a refused one. Control characters are
// refused before anything else reads the address.
ParsedAddress CheckAddress(std::string_view url) {
  if (url.empty()) Refuse("no server address is set", kNothingSent);
  RefuseControlCharacters(url, "a server address", kNothingSent);
  UrlHandle handle(Client().UrlNew(), Client().UrlCleanup);
  if (!handle) throw std::bad_alloc();
  if (Client().UrlSet(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
    Refuse("'" + WebRequestSender::LoggedAddress(url) + "' is not an https address", kNothingSent);
  }
  return Checked(ParsedAddress(std::move(handle)), kNothingSent);
}

// The address a Location header points to, resolved against the current one by the same parser
// and checked like the first.
ParsedAddress CheckRedirect(const ParsedAddress& current, std::string_view location) {
  RefuseControlCharacters(location, "a redirect's address", kNotFollowed);
  ParsedAddress next = current.Copy();
  if (Client().UrlSet(next.Handle(), CURLUPART_URL, std::string(location).c_str(), 0) != CURLUE_OK) {
    Refuse("the redirect's address '" + WebRequestSender::LoggedAddress(location) + "' is not an https address",
           kNotFollowed);
  }
  return Checked(std::move(next), kNotFollowed);
}

// ---- Bodies and logging.

std::string Truncated(std::string_view body) {
  if (body.size() <= WebRequestSender::kLoggedBodyBytes) return std::string(body);
  std::size_t cut = WebRequestSender::kLoggedBodyBytes;
  while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return std::string(body.substr(0, cut)) + "... (" + std::to_string(body.size()) + " bytes)";
}

std::string FailureMessage(std::int32_t status, std::string_view url) {
  return "The request to " + WebRequestSender::LoggedAddress(url) + " ended with status " + std::to_string(status);
}

// What goes into a header line (names, values, credentials) holds no control character; a
// header value may hold a tab.
void CheckHeaderText(std::string_view what, std::string_view text, bool tabAllowed) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsControl(text[i]) && !(tabAllowed && text[i] == '\t')) {
      throw std::invalid_argument(std::string(what) + " must not hold control characters (byte " + ByteText(text[i]) +
                                  " at offset " + std::to_string(i) + ")");
    }
  }
}

// The header lines of one request, owned from the first line on.
using HeaderLines = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void AddLine(HeaderLines& lines, const std::string& line) {
  curl_slist* head = Client().ListAppend(lines.get(), line.c_str());
  if (head == nullptr) throw std::bad_alloc();  // the list given is left as it was
  if (!lines) lines.reset(head);
}

// ---- One exchange with the HTTP client.

struct Exchange {
  std::int32_t status = 0;
  HeaderList headers;
  std::vector<std::uint8_t> body;
};

struct Receiver {
  Exchange* exchange;
  std::size_t cap;
  bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* r = static_cast<Receiver*>(user);
  const std::size_t n = size * count;
  if (r->exchange->body.size() + n > r->cap) {
    r->tooLarge = true;
    return 0;  // aborts the transfer
  }
  r->exchange->body.insert(r->exchange->body.end(), data, data + n);
  return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* r = static_cast<Receiver*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.rfind("HTTP/", 0) == 0) {
    r->exchange->headers.clear();  // a new response (after an interim one) starts
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    r->exchange->headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return n;
}

struct Hop {
  std::string method;
  ParsedAddress address;
  const std::vector<std::uint8_t>* body = nullptr;
  bool withCredentials = true;
  bool withCallerHeaders = true;
  bool declareGzip = false;
};

Exchange Perform(const Hop& hop, const RequestOptions& options) {
  const HttpClient& client = Client();
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(client.EasyInit(), client.EasyCleanup);
  if (!curl) throw WebRequestError(WebRequestFailure::ConnectionFailed, "the HTTP client could not start");
  CURL* h = curl.get();

  HeaderLines headers(nullptr, client.ListFree);
  const auto add = [&headers](const std::string& line) { AddLine(headers, line); };
  add("Accept: " + std::string(WebRequestSender::kMediaType));
  add("Content-Type: " + std::string(WebRequestSender::kMediaType));
  if (hop.withCallerHeaders && options.HeaderValue) {
    CheckHeaderText("a request header", *options.HeaderValue, true);
    add(std::string(WebRequestSender::kHeaderName) + ": " + *options.HeaderValue);
  }
  if (hop.withCallerHeaders) {
    for (const auto& [name, value] : options.Headers) {
      CheckHeaderText("a request header name", name, false);
      CheckHeaderText("a request header", value, true);
      if (name.empty() || name.find(':') != std::string::npos) {
        throw std::invalid_argument("'" + name + "' is not a request header name");
      }
      add(name + ": " + value);
    }
  }
  if (hop.declareGzip) add("Content-Encoding: gzip");
  add("Expect:");  // no waiting for an interim answer before the body

  Exchange exchange;
  Receiver receiver{&exchange, options.MaxResponseBytes};
  std::array<char, CURL_ERROR_SIZE> error{};
  client.EasySetOption(h, CURLOPT_CURLU, hop.address.Handle());  // exactly what was checked
  client.EasySetOption(h, CURLOPT_PROTOCOLS_STR, "http,https");
  client.EasySetOption(h, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked and followed here
  client.EasySetOption(h, CURLOPT_SSL_VERIFYPEER, 1L);
  client.EasySetOption(h, CURLOPT_SSL_VERIFYHOST, 2L);
  client.EasySetOption(h, CURLOPT_NOSIGNAL, 1L);
  client.EasySetOption(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.TimeoutMs.value_or(WebRequestSender::kDefaultTimeoutMs)));
  client.EasySetOption(h, CURLOPT_ACCEPT_ENCODING, "");  // compressed answers are accepted and decoded
  client.EasySetOption(h, CURLOPT_HTTPHEADER, headers.get());
  client.EasySetOption(h, CURLOPT_ERRORBUFFER, error.data());
  client.EasySetOption(h, CURLOPT_WRITEFUNCTION, &OnBody);
  client.EasySetOption(h, CURLOPT_WRITEDATA, &receiver);
  client.EasySetOption(h, CURLOPT_HEADERFUNCTION, &OnHeader);
  client.EasySetOption(h, CURLOPT_HEADERDATA, &receiver);
  if (hop.withCredentials && options.User && options.Password) {
    CheckHeaderText("a user name", *options.User, false);
    CheckHeaderText("a password", *options.Password, false);
    client.EasySetOption(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));  // sent with the first request
    client.EasySetOption(h, CURLOPT_USERNAME, options.User->c_str());
    client.EasySetOption(h, CURLOPT_PASSWORD, options.Password->c_str());
  }
  if (hop.body != nullptr) {
    client.EasySetOption(h, CURLOPT_POST, 1L);
    client.EasySetOption(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(hop.body->size()));
    client.EasySetOption(h, CURLOPT_POSTFIELDS, hop.body->data());
    if (hop.method != WebRequestSender::kMethodWithBody) client.EasySetOption(h, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
  } else if (hop.method == WebRequestSender::kMethodWithBody) {
    client.EasySetOption(h, CURLOPT_POST, 1L);
    client.EasySetOption(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    client.EasySetOption(h, CURLOPT_POSTFIELDS, "");
  } else if (hop.method != WebRequestSender::kMethodWithoutBody) {
    client.EasySetOption(h, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
  }

  const CURLcode code = client.EasyPerform(h);
  const std::string where = hop.address.Logged();
  if (receiver.tooLarge) {
    throw WebRequestError(WebRequestFailure::ResponseTooLarge, "the response from " + where + " is larger than " +
                                                                   std::to_string(options.MaxResponseBytes) + " bytes");
  }
  if (code != CURLE_OK) {
    const std::string detail = error[0] != '\0' ? std::string(error.data()) : std::string(client.EasyErrorText(code));
    if (code == CURLE_OPERATION_TIMEDOUT) {
      throw WebRequestError(WebRequestFailure::TimedOut, "the request to " + where + " timed out: " + detail);
    }
    throw WebRequestError(WebRequestFailure::ConnectionFailed, "the request to " + where + " failed: " + detail);
  }
  long status = 0;
  client.EasyGetInfo(h, CURLINFO_RESPONSE_CODE, &status);
  exchange.status = static_cast<std::int32_t>(status);
  return exchange;
}

std::optional<std::string> HeaderOf(const HeaderList& headers, std::string_view name) {
  for (const auto& [n, v] : headers) {
    if (Lower(n) == name) return v;
  }
  return std::nullopt;
}

// The whole exchange with its redirects; throws WebRequestError for a refused address or a
// transport failure.
Exchange Run(std::string_view method, std::string_view url, const std::optional<std::string>& body,
             const RequestOptions& options) {
  ParsedAddress checked = CheckAddress(url);
  const ParsedAddress origin = checked.Copy();  // what later hops are compared with
  std::vector<std::uint8_t> bytes;
  if (body) {
    bytes = options.Compress ? WebRequestSender::Compress(*body) : std::vector<std::uint8_t>(body->begin(), body->end());
  }
  // The first request goes to the very handle that was checked.
  Hop hop{std::string(method), std::move(checked), body ? &bytes : nullptr, true, true, options.Compress};
  int redirectsLeft = std::max(options.Limit, 0);
  for (;;) {
    Exchange exchange = Perform(hop, options);
    const bool redirect = exchange.status == 301 || exchange.status == 302 || exchange.status == 303 ||
                          exchange.status == 307 || exchange.status == 308;
    const auto location = redirect ? HeaderOf(exchange.headers, "location") : std::nullopt;
    if (!location || redirectsLeft == 0) return exchange;
    --redirectsLeft;
    hop.address = CheckRedirect(hop.address, *location);
    // Credentials and the caller's headers stay with the host they were meant for.
    hop.withCredentials = hop.withCallerHeaders = origin.SameOrigin(hop.address);
    if (exchange.status == 303 || ((exchange.status == 301 || exchange.status == 302) && hop.body != nullptr)) {
      hop.method = std::string(WebRequestSender::kMethodWithoutBody);
      hop.body = nullptr;
      hop.declareGzip = false;
    }
  }
}

const std::pair<std::int32_t, const char*> kStatusNames[] = {
    {100, "Continue"},         {200, "OK"},           {201, "Created"},
    {202, "Accepted"},         {204, "NoContent"},    {206, "PartialContent"},
    {301, "MovedPermanently"}, {302, "Found"},        {303, "SeeOther"},
    {304, "NotModified"},      {307, "TemporaryRedirect"}, {308, "PermanentRedirect"},
    {400, "BadRequest"},       {401, "Unauthorized"}, {403, "Forbidden"},
    {404, "NotFound"},         {405, "MethodNotAllowed"}, {408, "RequestTimeout"},
    {409, "Conflict"},         {413, "RequestEntityTooLarge"}, {429, "TooManyRequests"},
    {500, "InternalServerError"}, {502, "BadGateway"}, {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
};

// The asynchronous core on the calling worker.
RawWebRequestResult RunAsyncCore(const std::string& method, const std::string& url, const std::optional<std::string>& body,
                                 const RequestOptions& options, bool raise) {
  Exchange exchange = Run(method, url, body, options);
  if (exchange.status >= 400) {
    throw WebRequestError(WebRequestFailure::Status, FailureMessage(exchange.status, url), exchange.status);
  }
  if (exchange.status != 200) {
    DiagnosticEvent event;
    event.httpStatus = WebRequestSender::StatusName(exchange.status);
    event.message = FailureMessage(exchange.status, url);
    event.response = Truncated(std::string_view(reinterpret_cast<const char*>(exchange.body.data()), exchange.body.size()));
    Log::Level2Event(event);
    if (raise) throw WebRequestError(WebRequestFailure::Status, event.message, exchange.status);
  }
  return RawWebRequestResult{std::move(exchange.body), std::move(exchange.headers), exchange.status};
}

template <class T, class Work>
std::future<T> PostWork(Work work) {
  auto promise = std::make_shared<std::promise<T>>();
  std::future<T> future = promise->get_future();
  platform::Runtime::Pool()->Post([promise, work = std::move(work)]() mutable {
    try {
      promise->set_value(work());
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  return future;
}

}  // namespace

void WebRequestSender::RequireAcceptedAddress(std::string_view url) { (void)CheckAddress(url); }

WebRequestResult WebRequestSender::Request(std::string_view url, const std::optional<RequestOptions>& options) {
  return Send(kMethodWithoutBody, url, std::nullopt, options, false);
}

WebRequestResult WebRequestSender::RequestOrThrow(std::string_view url, const std::optional<RequestOptions>& options) {
  return Send(kMethodWithoutBody, url, std::nullopt, options, true);
}

WebRequestResult WebRequestSender::RequestWithBody(std::string_view url, std::string_view body,
                                                   const std::optional<RequestOptions>& options) {
  return Send(kMethodWithBody, url, std::string(body), options, false);
}

WebRequestResult WebRequestSender::RequestWithBodyOrThrow(std::string_view url, std::string_view body,
                                                          const std::optional<RequestOptions>& options) {
  return Send(kMethodWithBody, url, std::string(body), options, true);
}

WebRequestResult WebRequestSender::Send(std::string_view method, std::string_view url,
                                        const std::optional<std::string>& body,
                                        const std::optional<RequestOptions>& options, bool raise) {
  const RequestOptions settings = options.value_or(RequestOptions{});
  Exchange exchange;
  try {
    exchange = Run(method, url, body, settings);
  } catch (const WebRequestError& e) {
    if (e.Failure() != WebRequestFailure::AddressRefused) {
      DiagnosticEvent event;
      event.url = LoggedAddress(url);
      event.message = e.what();
      Log::Level2Event(event);
    }
    throw;
  }
  WebRequestResult result{std::string(exchange.body.begin(), exchange.body.end()), std::move(exchange.headers),
                          exchange.status};
  DiagnosticEvent event;
  event.url = LoggedAddress(url);
  event.httpStatus = std::to_string(result.Status);
  if (result.Status == 200) {
    Log::Level0Event(event);
    return result;
  }
  event.message = FailureMessage(result.Status, url);
  event.response = Truncated(result.Body);
  Log::Level2Event(event);
  if (raise) throw WebRequestError(WebRequestFailure::Status, event.message, result.Status);
  return result;
}

std::future<RawWebRequestResult> WebRequestSender::SendAsync(std::string method, std::string url,
                                                             std::optional<std::string> body,
                                                             std::optional<RequestOptions> options, bool raise) {
  return PostWork<RawWebRequestResult>([method = std::move(method), url = std::move(url), body = std::move(body),
                                        options = options.value_or(RequestOptions{}), raise] {
    return RunAsyncCore(method, url, body, options, raise);
  });
}

std::future<RawWebRequestResult> WebRequestSender::RequestAsync(std::string url, std::optional<RequestOptions> options) {
  return SendAsync(std::string(kMethodWithoutBody), std::move(url), std::nullopt, std::move(options), false);
}

namespace {

std::future<WebRequestResult> DecodedAsync(std::string_view method, std::string url, std::optional<std::string> body,
                                           std::optional<RequestOptions> options, bool raise) {
  return PostWork<WebRequestResult>([method = std::string(method), url = std::move(url), body = std::move(body),
                                     options = options.value_or(RequestOptions{}), raise] {
    return WebRequestSender::DecodeResult(RunAsyncCore(method, url, body, options, raise));
  });
}

}  // namespace

std::future<WebRequestResult> WebRequestSender::RequestTextAsync(std::string url, std::optional<RequestOptions> options) {
  return DecodedAsync(kMethodWithoutBody, std::move(url), std::nullopt, std::move(options), false);
}

std::future<WebRequestResult> WebRequestSender::RequestOrThrowAsync(std::string url,
                                                                    std::optional<RequestOptions> options) {
  return DecodedAsync(kMethodWithoutBody, std::move(url), std::nullopt, std::move(options), true);
}

std::future<WebRequestResult> WebRequestSender::RequestWithBodyAsync(std::string url, std::string body,
                                                                     std::optional<RequestOptions> options) {
  return DecodedAsync(kMethodWithBody, std::move(url), std::move(body), std::move(options), false);
}

std::future<WebRequestResult> WebRequestSender::RequestWithBodyOrThrowAsync(std::string url, std::string body,
                                                                            std::optional<RequestOptions> options) {
  return DecodedAsync(kMethodWithBody, std::move(url), std::move(body), std::move(options), true);
}

std::vector<std::uint8_t> WebRequestSender::Compress(std::string_view bytes) {
  const std::string compressed = Gzip::Compress(bytes);
  return std::vector<std::uint8_t>(compressed.begin(), compressed.end());
}

WebRequestResult WebRequestSender::DecodeResult(const RawWebRequestResult& raw) {
  return WebRequestResult{std::string(raw.Body.begin(), raw.Body.end()), raw.Headers, raw.Status};
}

std::string WebRequestSender::EscapeText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0x0F];
    }
  }
  return out;
}

std::string WebRequestSender::LoggedAddress(std::string_view url) {
  std::string_view rest = url.substr(0, url.find_first_of("?#"));
  const std::size_t schemeEnd = rest.find("://");
  if (schemeEnd == std::string_view::npos) return std::string(rest);
  const std::size_t authorityStart = schemeEnd + 3;
  const std::size_t authorityEnd = std::min(rest.find('/', authorityStart), rest.size());
  const std::size_t at = rest.substr(0, authorityEnd).rfind('@');
  if (at == std::string_view::npos || at < authorityStart) return std::string(rest);
  return std::string(rest.substr(0, authorityStart)) + std::string(rest.substr(at + 1));
}

std::string WebRequestSender::StatusName(std::int32_t status) {
  for (const auto& [code, name] : kStatusNames) {
    if (code == status) return name;
  }
  return std::to_string(status);
}

}  // namespace services
