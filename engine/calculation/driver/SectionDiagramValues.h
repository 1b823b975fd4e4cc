// The curves of a member's section profile scaled by its governing forces, as the result screens
// draw them beside the section: the shear-stress curve under the shear of largest magnitude, and
// the bending-stress curves under the smallest and the largest moment.
#pragma once

#include <utility>

#include "numeric/BoundedVector.h"

namespace engine::analysis {
struct CheckSelection;
}
namespace engine::records {
struct AnalysisSeries;
}

namespace engine::calculation {

struct SectionProfile;

// First: a curve scaled by the member's forces; Second: the profile itself (factor 1), drawn as
// a shape only.
enum class CurveStyle { First, Second };

// One curve: Values (a profile times a factor) drawn against Levels (across the section).
struct DiagramCurve {
  CurveStyle Style = CurveStyle::Second;
  numeric::BoundedVector Levels;
  numeric::BoundedVector Values;

  friend bool operator==(const DiagramCurve&, const DiagramCurve&) = default;
};

struct SectionDiagramValues {
  DiagramCurve ShearCurve;
  // Under the smallest and under the largest moment.
  std::pair<DiagramCurve, DiagramCurve> MomentCurves;

  friend bool operator==(const SectionDiagramValues&, const SectionDiagramValues&) = default;

  // The shear profile times the shear of largest magnitude (the largest when two are equal), and
  // the bending profile times the smallest and the largest moment, each only when its check is
  // selected and its series present; otherwise times an exact 1.
  [[nodiscard]] static SectionDiagramValues Build(const records::AnalysisSeries& vectors,
                                                  const analysis::CheckSelection& selection,
                                                  const SectionProfile& profile);
};

}  // namespace engine::calculation
