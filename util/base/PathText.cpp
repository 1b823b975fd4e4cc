// Cutting and cleaning of path-like and address-like texts.
#include "util/base/PathText.h"

#include <algorithm>
#include <filesystem>

#include "util/base/Utf8.h"

namespace util {

// Cuts path and address texts at a separator or marker, turns document names into usable file
// names, and creates directories. The cutting functions search for single ASCII bytes, which never
// occur inside a multi-byte UTF-8 character, so they need no decoding; Clean works character by
// character. EnsureExists alone touches the file system.
std::string PathText::FileName(std::string_view path) {
  const auto at = path.find_last_of("/\\");
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

// The separator itself is dropped: "a/b/" gives "a/b", and "/a" gives an empty text.
std::string PathText::DirectoryPart(std::string_view path) {
  const auto at = path.find_last_of("/\\");
  return std::string(at == std::string_view::npos ? path : path.substr(0, at));
}

std::string PathText::BeforeMarker(std::string_view text) {
  return std::string(text.substr(0, text.find(kMarker)));
}

std::string PathText::AfterMarker(std::string_view text) {
  const auto at = text.find(kMarker);
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at + 1));
}

std::string PathText::Clean(std::string_view name) {
  constexpr std::u32string_view kForbidden = U"\\/:*?\"<>|";
  std::string text;
  text.reserve(name.size());
  // Decode moves i past the character it read, so the loop has no step of its own.
  for (std::size_t i = 0; i < name.size();) {
    const char32_t c = Utf8::Decode(name, i);  // malformed UTF-8 becomes U+FFFD
    // Tested before the control range below, which would otherwise turn tabs and line breaks into
    // '_'.
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      text += ' ';
    } else if (kForbidden.find(c) != std::u32string_view::npos || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      text += '_';
    } else {
      Utf8::Append(text, c);
    }
  }
  const auto trimmed = [](std::string_view t) {
    const auto first = t.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : t.substr(first, t.find_last_not_of(' ') - first + 1);
  };
  std::string_view kept = trimmed(text);
  // The first trim keeps outer spaces from using up the byte limit; the second removes a space
  // that the cut may have left at the end.
  kept = trimmed(kept.substr(0, Utf8::PrefixLength(kept, kMaxNameBytes)));
  // Nothing, "." and ".." are not names of a file of their own.
  if (kept.empty()) return "_";
  if (kept == "." || kept == "..") return std::string(kept.size(), '_');
  return std::string(kept);
}

std::string PathText::NormalizeSeparators(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

void PathText::EnsureExists(std::string_view directory) {
  const std::filesystem::path path(directory);
  if (!std::filesystem::is_directory(path)) std::filesystem::create_directories(path);
}

}  // namespace util
