// Whether the collected inputs of a member can be calculated at all.
//
// A calculation of inputs that fail here would divide by a zero length or stiffness, or read a
// load in the wrong unit kind, so the load case of such inputs is never made; the text of the
// first failing test tells the user why.
#pragma once

#include <optional>
#include <string>

namespace engine::records {
struct CalculationInputBlock;
}

namespace engine::calculation {

class InputCheck {
 public:
  // True when every test below holds; never throws on a strange unit (a unit without a kind
  // fails its test).
  [[nodiscard]] static bool IsValid(const records::CalculationInputBlock& inputs);

  // The text of the first failing test, in this order, or none when the inputs are valid:
  //   1. the member length is finite and above 0;
  //   2. E of the member model and A and I of the member summary are present, finite and above 0;
  //   3. every distributed load has start and end positions of a length unit and start and end
  //      values of a force-per-length unit;
  //   4. every point load has a force value (a point moment a moment value) and a position of a
  //      length unit;
  //   5. every position along the member has a position of a length unit.
  // A quantity's unit kind is that of its display unit. Empty load and position lists pass.
  [[nodiscard]] static std::optional<std::string> Validate(const records::CalculationInputBlock& inputs);
};

}  // namespace engine::calculation
