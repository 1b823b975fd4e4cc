// Cutting and cleaning of path-like and address-like texts.
#pragma once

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
  // A document name made safe as a file name: characters that paths forbid and control
  // characters become '_' (white-space controls a space), then the ends are trimmed of spaces. Callers put their default
  // name in place of an empty result.
  static std::string Clean(std::string_view name);
  // Every '\' as '/'.
  static std::string NormalizeSeparators(std::string_view path);
  // Creates the directory (and its parents) when it does not exist. Throws
  // std::filesystem::filesystem_error when it cannot be made.
  static void EnsureExists(std::string_view directory);
};

}  // namespace util
