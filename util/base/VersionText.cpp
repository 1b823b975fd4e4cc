// Comparison of dotted version texts.
#include "util/base/VersionText.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace util {

namespace {

// Two zero components, so that "1" and "1.2" still have three.
constexpr std::string_view kSuffix = ".0.0";

// Gives at least one part, and keeps empty ones: "1..2" gives "1", "" and "2". The parts are views
// into the caller's characters.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

}  // namespace

int VersionText::Compare(std::string_view a, std::string_view b) {
  const std::string paddedA = std::string(a) + std::string(kSuffix);
  const std::string paddedB = std::string(b) + std::string(kSuffix);
  const auto partsA = SplitAtDots(paddedA);
  const auto partsB = SplitAtDots(paddedB);
  // The suffix guarantees the three parts. Parsing stops at the first difference, so "2.x" against
  // "1.0" gives 1 without reading the "x".
  for (std::size_t i = 0; i < 3; ++i) {
    const int order = CompareInts(ParseInt(partsA[i]), ParseInt(partsB[i]));
    if (order != 0) return order;
  }
  return 0;
}

int VersionText::ParseInt(std::string_view text) {
  std::string_view digits = text;
  // from_chars accepts no leading '+', so it is taken off here.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // from_chars reads a '-' of its own; after a '+' that would be a second sign.
    if (!digits.empty() && digits.front() == '-') {
      throw std::invalid_argument("version component '" + std::string(text) + "' is not an integer");
    }
  }
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range("version component '" + std::string(text) + "' is out of range");
  }
  // An end before the last character means something followed the number, as in "1a".
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    throw std::invalid_argument("version component '" + std::string(text) + "' is not an integer");
  }
  return value;
}

}  // namespace util
