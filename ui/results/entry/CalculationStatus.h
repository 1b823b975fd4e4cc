// CalculationStatus: the flags of the last calculation that the status message of the main
// calculation screen chooses its message from.
//
// The calculation screen fills the value from its result; the status message reads the flags in
// the order they are declared here, which is the order of their priority (the first flag that is
// set picks the message). The fields are named after their place in the calculation's status
// record, because the screen that fills them, not this value, gives them their meaning.
#pragma once

#include <cstdint>

namespace ui::results {

struct CalculationStatus {
  bool Flag14 = false;
  bool Flag8 = false;
  // Picks its message only together with Code10 == 1.
  bool Flag9 = false;
  std::uint8_t Code10 = 0;
  bool Flag11 = false;
  bool Flag12 = false;
  bool Flag13 = false;
  bool Flag6 = false;
  bool Flag7 = false;

  friend constexpr bool operator==(const CalculationStatus&, const CalculationStatus&) = default;
};

}  // namespace ui::results
