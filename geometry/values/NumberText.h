// The text form of doubles and integers in the documents and debug texts of the drawing layer:
// a point as decimal separator, no grouping, shortest round-trip digits, independent of the C
// locale.
#pragma once

#include <cstdint>
#include <string>

namespace geometry {

// Appends the shortest text that reads back as x: "12.5", "-3", "1e-07", "NaN", "Infinity".
void AppendDouble(std::string& out, double x);
// Appends the decimal text of an integer.
void AppendInt(std::string& out, std::int64_t value);

[[nodiscard]] inline std::string DoubleText(double x) {
  std::string text;
  AppendDouble(text, x);
  return text;
}

}  // namespace geometry
