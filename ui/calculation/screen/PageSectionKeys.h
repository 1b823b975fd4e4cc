// PageSectionKeys: the keys of the ten page sections, compared by exact text. The main calculation
// screen emphasises the diagram of the section a key opens, and the page-section controller picks
// its section by the same key, so both read this one list.
#pragma once

#include <array>
#include <string_view>

namespace ui::calculation {

// The deflection and flexure pages use the kind tags of the quantities they show, which is how the
// result diagrams name them too.
struct PageSectionKeys {
  static constexpr std::string_view Shear = "Shear";
  static constexpr std::string_view Tension = "Tension";
  static constexpr std::string_view Compression = "Compression";
  static constexpr std::string_view Flexure = "Moment";
  static constexpr std::string_view Slope = "Slope";
  static constexpr std::string_view Deflection = "SecondaryLength";
  static constexpr std::string_view LengthFormula = "LengthFormula";
  static constexpr std::string_view StressC = "StressC";
  static constexpr std::string_view StressA = "StressA";
  static constexpr std::string_view StressB = "StressB";
  // In the order of the page-section controller's section fields.
  static constexpr std::array<std::string_view, 10> All{Shear,      Tension,       Compression, Flexure, Slope,
                                                        Deflection, LengthFormula, StressC,     StressA, StressB};
};

}  // namespace ui::calculation
