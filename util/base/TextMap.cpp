// A text-to-text map with a one-line text form.
#include "util/base/TextMap.h"

namespace util {

namespace {

// Turns an ordered map of texts into one query line and back. ToText escapes names and values
// before it adds the separators, and ReadPairs splits at the separators before it unescapes, so an
// '&' or '=' inside a value survives the round trip. The hex helper answers -1 for a character
// that is no hex digit, which is how Unescape recognises a '%' to leave alone.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::optional<std::string> TextMap::TryGet(const std::string& key) const {
  if (const std::string* value = entries_.Find(key)) return *value;
  return std::nullopt;
}

void TextMap::Set(const std::string& key, std::string value) { entries_.Set(key, std::move(value)); }

std::string TextMap::ToText() const {
  std::string text;
  for (const auto& [key, value] : entries_) {
    if (!text.empty()) text += '&';
    text += Escape(key);  // reading decodes names as well as values
    text += '=';
    text += Escape(value);
  }
  return text;
}

TextMap TextMap::FromSource(std::string_view text) {
  TextMap map;
  map.entries_ = ReadPairs(text);
  return map;
}

TextMap::Dictionary TextMap::ReadPairs(std::string_view text) {
  Dictionary pairs;
  if (!text.empty() && text.front() == '?') text.remove_prefix(1);
  while (!text.empty()) {
    const auto end = text.find('&');
    const std::string_view pair = text.substr(0, end);
    // The last pair leaves the rest empty, which ends the loop; so does a trailing '&'.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Searched in the still encoded pair: "a=b=c" gives the name "a" and the value "b=c".
    const auto equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    std::string name = Unescape(pair.substr(0, equals));
    if (name.empty()) continue;
    pairs.Set(name, Unescape(pair.substr(equals + 1)));
  }
  return pairs;
}

std::string TextMap::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (IsUnreserved(c)) {
      escaped += c;
    } else {
      // Where char is signed, a byte from 0x80 up is negative and its shift would index before
      // kHex. Byte 0xC3 is written as "%C3".
      const auto byte = static_cast<unsigned char>(c);
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}

std::string TextMap::Unescape(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      plain += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      plain += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // Passes the two digits; the loop's own step passes the '%'. Text is decoded once only:
      // "%2541" gives "%41".
      i += 2;
    } else {
      plain += c;
    }
  }
  return plain;
}

}  // namespace util
