// Cutting and cleaning of path-like and address-like texts.
#include "util/base/PathText.h"

#include <algorithm>
#include <filesystem>

namespace util {

std::string PathText::FileName(std::string_view path) {
  const auto at = path.find_last_of("/\\");
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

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
  // Byte-wise is safe on UTF-8: every byte replaced here is ASCII, and no byte of a multi-byte
  // sequence is.
  constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  std::string text(name);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      c = ' ';
    } else if (kForbidden.find(c) != std::string_view::npos || byte < 0x20 || byte == 0x7f) {
      c = '_';
    }
  }
  const auto first = text.find_first_not_of(" ");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" ");
  return text.substr(first, last - first + 1);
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
