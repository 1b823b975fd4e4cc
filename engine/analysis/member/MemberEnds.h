// A frame member's geometry from its two end nodes in the project's sketch: length and direction
// angle, shown in the user's units.
#pragma once

#include <optional>
#include <string_view>

#include "engine/records/ProjectDocument.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"

namespace numeric {
class UnitPreferences;
}

namespace engine::analysis {

struct MemberGeometry {
  numeric::Quantity Length;
  // atan2(dy, dx) of the segment from the start node to the end node, in (-pi, pi].
  numeric::Quantity Angle;
};

class MemberEnds {
 public:
  // The geometry of the first member with the id; absent when it or one of its nodes is missing.
  [[nodiscard]] static std::optional<MemberGeometry> Resolve(const records::ProjectDocument& project,
                                                             std::string_view memberId);
  [[nodiscard]] static std::optional<MemberGeometry> ResolvePair(const records::ProjectDocument& project,
                                                                 const records::SketchMember& member);
  // The first node with the id, or null.
  [[nodiscard]] static const records::SketchNode* FindNode(const std::optional<std::string>& id,
                                                           const records::ProjectDocument& project);
  [[nodiscard]] static MemberGeometry Combine(const records::SketchNode& start, const records::SketchNode& end,
                                              const numeric::UnitPreferences& units);
  // From the first point (SI coordinates) to the second; coincident points give length 0, angle 0.
  [[nodiscard]] static MemberGeometry Distance(const numeric::DoubleVector& start, const numeric::DoubleVector& end,
                                               const numeric::UnitPreferences& units);
};

}  // namespace engine::analysis
