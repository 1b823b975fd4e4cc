// Comparison of dotted version texts such as "2.10.1".
#pragma once

#include <string_view>

namespace util {

class VersionText {
 public:
  // -1, 0 or 1 by the first three numeric components ("1.2" < "1.10"); missing components count
  // as 0 and components after the third are ignored. A component that is not an integer
  // (including an empty one) throws std::invalid_argument naming it.
  static int Compare(std::string_view a, std::string_view b);
  // A 32-bit integer in decimal with at most one sign; anything else ("+-5" too) throws
  // std::invalid_argument, out of range std::out_of_range.
  static int ParseInt(std::string_view text);
  static int CompareInts(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
};

}  // namespace util
