// The one text of a double: shortest round trip, independent of the C locale.
//
// Every text that shows a double to a reader (messages, ToString() forms, records, the numbers of
// written documents) goes through here, so that one value has one spelling everywhere. Finite
// values are std::to_chars' shortest form that reads back as the same double: "12.5", "-3",
// "1e-07", "1.7976931348623157e+308". The values without digits follow one rule:
//
//   NaN (any sign or payload)   "NaN"
//   +infinity                   "Infinity"
//   -infinity                   "-Infinity"
//   -0                          "0"
//
// A sign on zero tells a reader nothing and would make equal values print differently. The
// culture-aware formatter above writes its own symbols in other cultures; its invariant culture
// uses the three texts below.
#pragma once

#include <string>
#include <string_view>

namespace services {

inline constexpr std::string_view kNaNText = "NaN";
inline constexpr std::string_view kInfinityText = "Infinity";
inline constexpr std::string_view kNegativeInfinityText = "-Infinity";

// Appends the text of x under the rule above.
void AppendDouble(std::string& out, double x);
// The same rule with a float's own shortest digits (0.1f is "0.1", not the double's digits).
void AppendFloat(std::string& out, float x);

[[nodiscard]] std::string DoubleText(double x);

}  // namespace services
