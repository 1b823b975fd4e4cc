// What the screens lay the member diagram out with: the placed section, the sample stations along
// the member as fractions of its length with the range of the deflection, and the check selection
// of the member's load case.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "engine/analysis/results/CheckSelection.h"
#include "numeric/DoubleVector.h"
#include "numeric/ValueRange.h"

namespace engine::codes {
class ParametricShape;
}
namespace engine::records {
struct CalculationInputBlock;
class ShapeModel;
}  // namespace engine::records
namespace numeric {
class UnitPreferences;
}

namespace engine::analysis {

struct DiagramScale {
  // The sample positions divided by the last one: 0 at the start, 1 at the end.
  numeric::DoubleVector Stations;
  // The smallest and largest deflection (metres).
  numeric::ValueRange Range;
};

struct DiagramFrame {
  // The resolved section with its rotation in whole degrees.
  std::optional<std::pair<std::shared_ptr<const codes::ParametricShape>, std::int32_t>> Section;
  // Absent when the case does not select deflection or the member has no length.
  std::optional<DiagramScale> Scale;
  CheckSelection Options;
};

class MemberDiagrams {
 public:
  // The member's own loads analysed at the interactive resolution. None when the inputs give no
  // load case.
  [[nodiscard]] static std::optional<DiagramFrame> Prepare(const records::CalculationInputBlock& inputs,
                                                           const std::shared_ptr<const records::ShapeModel>& context,
                                                           const numeric::UnitPreferences& units);
};

}  // namespace engine::analysis
