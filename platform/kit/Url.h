// URLs as RFC 3986 defines them, file URLs as RFC 8089 makes them, and the reading of a file
// URL's contents.
//
// Parse refuses what is not a URL (no scheme, characters outside the grammar such as spaces,
// a '%' not followed by two hex digits) with an absent value rather than guessing. The parts
// keep their percent escapes; PathSegments, QueryItems and FilePath decode them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One name=value pair of a query; a pair without '=' has no value.
struct QueryItem {
  std::string name;
  std::optional<std::string> value;
  friend bool operator==(const QueryItem&, const QueryItem&) = default;
};

class Url {
 public:
  // The URL of an RFC 3986 URI text (a relative reference is not one); absent otherwise.
  static std::optional<Url> Parse(std::string_view text);
  // The file URL of a path (made absolute against the working folder first), each segment
  // percent-encoded: "/docs/a b.json" gives "file:///docs/a%20b.json". A path holding a NUL
  // byte throws std::invalid_argument.
  static Url FromFilePath(std::string_view path);

  // The whole text, as parsed or made.
  [[nodiscard]] const std::string& Text() const { return text_; }
  // The scheme in lower case ("http").
  [[nodiscard]] const std::string& Scheme() const { return scheme_; }
  // The authority ("user@host:80") when the URL has one ("//" after the scheme), even empty.
  [[nodiscard]] const std::optional<std::string>& Authority() const { return authority_; }
  [[nodiscard]] const std::optional<std::string>& Host() const { return host_; }
  [[nodiscard]] const std::optional<int>& Port() const { return port_; }
  // The path as written, escapes kept ("/b/c/d;p").
  [[nodiscard]] const std::string& Path() const { return path_; }
  // The path's segments, decoded, without the empty one before a leading '/' ("b", "c", "d;p").
  [[nodiscard]] std::vector<std::string> PathSegments() const;
  [[nodiscard]] const std::optional<std::string>& Query() const { return query_; }
  // The query's '&'-separated items, decoded ('+' stays '+').
  [[nodiscard]] std::vector<QueryItem> QueryItems() const;
  [[nodiscard]] const std::optional<std::string>& Fragment() const { return fragment_; }

  [[nodiscard]] bool IsFileUrl() const { return scheme_ == "file"; }
  // The decoded path of a file URL whose host is empty or "localhost"; absent otherwise.
  [[nodiscard]] std::optional<std::string> FilePath() const;

  friend bool operator==(const Url& a, const Url& b) { return a.text_ == b.text_; }

 private:
  Url() = default;

  std::string text_;
  std::string scheme_;
  std::optional<std::string> authority_;
  std::optional<std::string> host_;
  std::optional<int> port_;
  std::string path_;
  std::optional<std::string> query_;
  std::optional<std::string> fragment_;
};

// The bytes of the file a file URL names, read only up to `maxBytes`. A URL of another scheme,
// or a file URL of another host, throws std::invalid_argument; a file larger than the cap
// throws std::out_of_range naming the cap (never a silent truncation); a file that cannot be
// read throws std::filesystem::filesystem_error naming it.
std::vector<std::uint8_t> ReadUrlContents(const Url& url, std::size_t maxBytes);

}  // namespace platform
