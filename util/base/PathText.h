// Cutting and cleaning of path-like and address-like texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace util {

class PathText {
 public:
  // The marker that ends the address part of an address-like text.
  static constexpr char kMarker = '?';

  // The text after the last '/' or '\'; the whole text when it holds neither.
  static std::string FileName(std::string_view path);
  // The text before the last '/' or '\'; the whole text when it holds neither.
  static std::string DirectoryPart(std::string_view path);
  // The text before the first marker; the whole text when there is none.
  static std::string BeforeMarker(std::string_view text);
  // The text after the first marker; empty when there is none.
  static std::string AfterMarker(std::string_view text);
  // The longest name a file system takes, in bytes.
  static constexpr std::size_t kMaxNameBytes = 255;

  // A document name made safe as a file name: characters that paths forbid and control
  // characters (C0, DEL and C1) become '_', white-space controls a space, malformed UTF-8 U+FFFD;
  // the ends are trimmed of spaces and the name is cut to kMaxNameBytes at a character
  // boundary. Never empty, "." or "..": those become "_", "_" and "__".
  static std::string Clean(std::string_view name);
  // Every '\' as '/'.
  static std::string NormalizeSeparators(std::string_view path);
  // Creates the directory (and its parents) when it does not exist. Throws
  // std::filesystem::filesystem_error when it cannot be made.
  static void EnsureExists(std::string_view directory);
};

}  // namespace util
