/*
 * Looks up a member and its two nodes in the project and turns their positions into a length and a
 * direction angle. Resolve searches the member list, ResolvePair finds both nodes and picks the
 * units, and Combine hands the coordinates to Distance, which does the arithmetic. An absent list,
 * id or node ends the lookup with an empty result instead of an error.
 */
#include "engine/analysis/member/MemberEnds.h"

#include <cmath>

#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"

namespace engine::analysis {

using numeric::Quantity;
using numeric::QuantityKind;
using numeric::QuantityKindTags;

std::optional<MemberGeometry> MemberEnds::Resolve(const records::ProjectDocument& project,
                                                  std::string_view memberId) {
  if (!project.Members) return std::nullopt;
  for (const auto& m : *project.Members) {
    // The first match decides: if one of its nodes is missing, the result is empty even when a
    // later member has the same id.
    if (m.Id && *m.Id == memberId) return ResolvePair(project, m);
  }
  return std::nullopt;
}

std::optional<MemberGeometry> MemberEnds::ResolvePair(const records::ProjectDocument& project,
                                                      const records::SketchMember& member) {
  const auto* start = FindNode(member.StartNodeId, project);
  const auto* end = FindNode(member.EndNodeId, project);
  if (!start || !end) return std::nullopt;
  const auto units = project.Settings.Units ? numeric::UnitPreferences::FromMap(project.Settings.Units)
                                            : numeric::UnitPreferences::Create();
  return Combine(*start, *end, units);
}

const records::SketchNode* MemberEnds::FindNode(const std::optional<std::string>& id,
                                                const records::ProjectDocument& project) {
  if (!id || !project.Nodes) return nullptr;
  for (const auto& n : *project.Nodes) {
    // The pointer refers into the project's own node list, so it must not outlive that list or a
    // change to it.
    if (n.Id == id) return &n;
  }
  return nullptr;
}

MemberGeometry MemberEnds::Combine(const records::SketchNode& start, const records::SketchNode& end,
                                   const numeric::UnitPreferences& units) {
  return Distance(start.Position.ToDoubleVector(), end.Position.ToDoubleVector(), units);
}

MemberGeometry MemberEnds::Distance(const numeric::DoubleVector& start, const numeric::DoubleVector& end,
                                    const numeric::UnitPreferences& units) {
  const auto d = end - start;
  // A missing component counts as 0 for the angle, while the length uses the dot product over the
  // whole difference. From (0, 0) to (3, 4) the length is sqrt(9 + 16) = 5 and the angle atan2(4,
  // 3), about 0.927 rad.
  const double dx = d.Count() > 0 ? d[0] : 0.0;
  const double dy = d.Count() > 1 ? d[1] : 0.0;
  const double length = std::sqrt(numeric::DoubleVector::Dot(d, d));
  return {Quantity::FromBaseValue(QuantityKind::Length, length).WithPreferredDisplayUnit(QuantityKindTags::Length, units),
          Quantity::FromBaseValue(QuantityKind::Angle, std::atan2(dy, dx))
              .WithPreferredDisplayUnit(QuantityKindTags::Angle, units)};
}

}  // namespace engine::analysis
