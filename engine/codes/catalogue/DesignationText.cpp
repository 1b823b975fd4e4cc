// Display forms of section designations.
#include "engine/codes/catalogue/DesignationText.h"

#include <optional>

#include "util/base/TextTrim.h"

namespace engine::codes {

namespace {

constexpr std::string_view kSeparator = " ";
constexpr std::string_view kTimes = "\xC3\x97";  // U+00D7 MULTIPLICATION SIGN

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsBodyChar(char c) { return IsDigit(c) || c == '.' || c == ',' || c == '/' || c == '_' || c == ' '; }

// The designation pattern, over ASCII classes only so no locale changes what matches:
//   prefix: an optional count and letters, not beginning with an 'x' (so "18X50" is all body),
//           or nothing;
//   then spaces, tabs or underscores;
//   body:   a digit, then digits and separators (. , / _ space), then any number of 'X' each
//           followed by more of them;
//   suffix: the rest.
// Absent when no body follows the prefix, or nothing when there is no prefix either.
struct Groups {
  std::string_view Prefix, Body, Suffix;
};

std::optional<Groups> Match(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  // The prefix with letters, else none; the body must follow either way.
  for (const bool withPrefix : {true, false}) {
    std::size_t at = start;
    if (withPrefix) {
      while (at < text.size() && IsDigit(text[at])) ++at;
      if (at == text.size() || !IsLetter(text[at]) || text[at] == 'X' || text[at] == 'x') continue;
      while (at < text.size() && IsLetter(text[at])) ++at;
    }
    const std::string_view prefix = text.substr(start, at - start);
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '_')) ++at;
    if (at == text.size() || !IsDigit(text[at])) continue;
    const std::size_t body = at;
    while (at < text.size() && IsBodyChar(text[at])) ++at;
    while (at + 1 < text.size() && text[at] == 'X' && IsBodyChar(text[at + 1])) {
      ++at;
      while (at < text.size() && IsBodyChar(text[at])) ++at;
    }
    return Groups{prefix, text.substr(body, at - body), text.substr(at)};
  }
  return std::nullopt;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

std::string DesignationText::Format(std::string_view text) { return Split(text).Display; }

DesignationParts DesignationText::Split(std::string_view text) {
  const auto match = Match(text);
  if (!match) return {std::string(text), "", std::string(text), ""};
  const auto trimmed = [](std::string_view part) { return std::string(util::TrimWhiteSpace(part)); };
  DesignationParts parts{"", trimmed(match->Prefix), trimmed(match->Body), trimmed(match->Suffix)};
  std::string display;
  if (!parts.Prefix.empty()) display.append(parts.Prefix).append(kSeparator);
  display += ReplaceAll(ReplaceAll(parts.Body, "X", kTimes), "_", " ");
  if (!parts.Suffix.empty()) display.append(kSeparator).append(parts.Suffix);
  parts.Display = std::move(display);
  std::erase(parts.Body, ' ');
  return parts;
}

}  // namespace engine::codes
