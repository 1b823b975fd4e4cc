// The RFC 3986 grammar of URLs, percent escapes, file URLs and reading a file URL's contents.
#include "platform/kit/Url.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <istream>
#include <stdexcept>

#include "util/core/ContentSource.h"

namespace platform {

namespace {

// Plain ASCII ranges keep the grammar independent of the process's locale, which std::isalpha
// would consult.
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsUnreserved(char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool IsSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

// Needs a hex digit, which the IsHex check in Matches has established for parsed text. 'B' is
// lowered to 'b' and gives 1 + 10 = 11.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
}

// True when every character is allowed by `allowed` or starts a valid percent escape.
template <class Allowed>
bool Matches(std::string_view text, Allowed allowed) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Two characters must follow the '%'. For "%4", i + 2 is 2, the size of the text, so it is
      // refused before anything past the end is read.
      if (i + 2 >= text.size()) return false;
      if (!IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
      i += 2;
    } else if (!allowed(c)) {
      return false;
    }
  }
  return true;
}

// '%' is in none of these sets: Matches handles it apart, and EncodeSegment therefore writes a
// literal '%' as "%25", which Decode turns back.
bool IsPchar(char c) { return IsUnreserved(c) || IsSubDelim(c) || c == ':' || c == '@'; }
bool IsPathChar(char c) { return IsPchar(c) || c == '/'; }
bool IsQueryChar(char c) { return IsPchar(c) || c == '/' || c == '?'; }

// The text with its percent escapes decoded (the text is known to be well formed).
std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      // Each escape yields one byte: "%C3" is 12 * 16 + 3 = 195. A character of several UTF-8
      // bytes is rebuilt from its escapes one after the other.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// A path segment written for a URL: every byte but the unreserved ones, the sub-delimiters,
// ':' and '@' is escaped.
std::string EncodeSegment(std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : segment) {
    if (IsPchar(c)) {
      out.push_back(c);
    } else {
      // Unsigned, because a negative char would make the shift below index outside kHex.
      const auto byte = static_cast<unsigned char>(c);
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

bool ParseHost(std::string_view host) {
  if (!host.empty() && host.front() == '[') {
    // An IP literal: hex digits, ':' and '.' (IPv6 with an embedded IPv4), or a future form
    // "v<hex>.<chars>".
    if (host.size() < 3 || host.back() != ']') return false;
    const auto inner = host.substr(1, host.size() - 2);
    if (inner.front() == 'v' || inner.front() == 'V') {
      return std::all_of(inner.begin(), inner.end(), [](char c) { return IsUnreserved(c) || IsSubDelim(c) || c == ':'; });
    }
    return std::all_of(inner.begin(), inner.end(), [](char c) { return IsHex(c) || c == ':' || c == '.'; });
  }
  return Matches(host, [](char c) { return IsUnreserved(c) || IsSubDelim(c); });
}

}  // namespace

// Cuts the text down step by step: the scheme from the front, the fragment and query from the end,
// then the authority; what remains is the path. Each failed check returns at once, so a partly
// filled Url never reaches the caller.
std::optional<Url> Url::Parse(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const auto scheme = text.substr(0, colon);
  if (!IsAlpha(scheme.front())) return std::nullopt;
  if (!std::all_of(scheme.begin(), scheme.end(),
                   [](char c) { return IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.'; })) {
    return std::nullopt;
  }
  Url url;
  url.text_ = std::string(text);
  url.scheme_.reserve(scheme.size());
  // Lower case here lets IsFileUrl accept "FILE:" too. text_ keeps the spelling given, and since
  // equality compares text_, URLs that differ only in the scheme's case are unequal.
  for (const char c : scheme) url.scheme_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));

  auto rest = text.substr(colon + 1);
  // The fragment goes first because it may hold a '?' of its own: "s:x?a#b?c" has the query "a"
  // and the fragment "b?c".
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    const auto fragment = rest.substr(hash + 1);
    if (!Matches(fragment, IsQueryChar)) return std::nullopt;
    url.fragment_ = std::string(fragment);
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    const auto query = rest.substr(question + 1);
    if (!Matches(query, IsQueryChar)) return std::nullopt;
    url.query_ = std::string(query);
    rest = rest.substr(0, question);
  }
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const auto slash = rest.find('/');
    const auto authority = rest.substr(0, slash);
    // The path keeps its leading '/'; without a slash the authority takes all the rest and the
    // path is empty.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    auto hostPort = authority;
    // Splits at the last '@'. The user part does not allow an '@', so "a@b@h" is refused.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
      const auto user = authority.substr(0, at);
      if (!Matches(user, [](char c) { return IsUnreserved(c) || IsSubDelim(c) || c == ':'; })) return std::nullopt;
      hostPort = authority.substr(at + 1);
    }
    auto host = hostPort;
    const auto portColon = hostPort.rfind(':');
    // A ']' after the last colon means that the colon belongs to an IPv6 literal: "[::1]" has no
    // port, while "[::1]:80" has port 80.
    if (portColon != std::string_view::npos && hostPort.find(']', portColon) == std::string_view::npos) {
      const auto port = hostPort.substr(portColon + 1);
      if (!std::all_of(port.begin(), port.end(), IsDigit)) return std::nullopt;
      // "h:" is accepted and leaves the port absent. The limit of five digits keeps std::stoi
      // within int; 99999 gets that far and fails the range check.
      if (!port.empty()) {
        if (port.size() > 5) return std::nullopt;
        const int value = std::stoi(std::string(port));
        if (value > 65535) return std::nullopt;
        url.port_ = value;
      }
      host = hostPort.substr(0, portColon);
    }
    if (!ParseHost(host)) return std::nullopt;
    url.authority_ = std::string(authority);
    url.host_ = std::string(host);
  }
  if (!Matches(rest, IsPathChar)) return std::nullopt;
  url.path_ = std::string(rest);
  return url;
}

Url Url::FromFilePath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) throw std::invalid_argument("a file path cannot hold a NUL byte");
  std::filesystem::path absolute = std::filesystem::path(std::string(path));
  if (!absolute.is_absolute()) absolute = std::filesystem::absolute(absolute);
  const std::string generic = absolute.generic_string();
  std::string encoded;
  std::size_t start = 0;
  // Segments are encoded one at a time so that the slashes between them stay unescaped. The bound
  // includes size() because a path ending in '/' leaves start there, for one last empty segment.
  while (start <= generic.size()) {
    const auto slash = generic.find('/', start);
    const auto end = slash == std::string::npos ? generic.size() : slash;
    encoded += EncodeSegment(std::string_view(generic).substr(start, end - start));
    if (slash == std::string::npos) break;
    encoded.push_back('/');
    start = slash + 1;
  }
  auto url = Parse("file://" + encoded);
  // Every byte outside the grammar was escaped above, so the text is a URL.
  if (!url) throw std::logic_error("the file URL of a path did not parse: " + encoded);
  return *url;
}

std::vector<std::string> Url::PathSegments() const {
  std::vector<std::string> segments;
  std::string_view path = path_;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return segments;
  std::size_t start = 0;
  for (;;) {
    const auto slash = path.find('/', start);
    // Splitting comes before decoding, so an escaped slash stays inside its segment: "/a%2Fb"
    // gives the single segment "a/b". A trailing slash adds an empty last segment.
    segments.push_back(Decode(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return segments;
}

std::vector<QueryItem> Url::QueryItems() const {
  std::vector<QueryItem> items;
  if (!query_ || query_->empty()) return items;
  const std::string_view query = *query_;
  std::size_t start = 0;
  for (;;) {
    const auto amp = query.find('&', start);
    const auto item = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    // Empty items are skipped, so "a&&b" gives two items.
    if (!item.empty()) {
      const auto equals = item.find('=');
      if (equals == std::string_view::npos) {
        items.push_back({Decode(item), std::nullopt});
      } else {
        // Only the first '=' separates: "a=b=c" is the name "a" with the value "b=c". "a=" has an
        // empty value, unlike "a", which has none.
        items.push_back({Decode(item.substr(0, equals)), Decode(item.substr(equals + 1))});
      }
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return items;
}

std::optional<std::string> Url::FilePath() const {
  if (!IsFileUrl()) return std::nullopt;
  // An absent host, as in "file:/x", counts as local too.
  if (host_ && !host_->empty() && *host_ != "localhost") return std::nullopt;
  return Decode(path_);
}

std::vector<std::uint8_t> ReadUrlContents(const Url& url, std::size_t maxBytes) {
  if (!url.IsFileUrl()) {
    throw std::invalid_argument("only file URLs can be read, not " + url.Scheme() + " URLs (" + url.Text() + ")");
  }
  const auto path = url.FilePath();
  if (!path) throw std::invalid_argument("the file URL " + url.Text() + " names a file of another host");
  const auto tooLarge = [&] {
    return std::out_of_range("the file " + *path + " is larger than the cap of " + std::to_string(maxBytes) + " bytes");
  };
  const auto stream = util::ContentSource::Current()->OpenFile(*path);
  std::vector<std::uint8_t> bytes;
  char buffer[65536];
  for (;;) {
    stream->read(buffer, sizeof buffer);
    // The count matters, not the stream's state: a short last block sets end-of-file but still
    // holds bytes. The read after it yields zero and ends the loop.
    const auto got = static_cast<std::size_t>(stream->gcount());
    if (got == 0) break;
    // Read at most one block past the cap, so that a huge file is refused without reading it.
    if (bytes.size() + got > maxBytes) throw tooLarge();
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  // A read error also ends the loop with a zero count; this check keeps the bytes read so far from
  // passing as the whole file.
  if (stream->bad()) {
    throw std::filesystem::filesystem_error("cannot read the file", std::filesystem::path(*path),
                                            std::make_error_code(std::errc::io_error));
  }
  return bytes;
}

}  // namespace platform
