// A frame member's end forces enveloped over the solutions of its frame: per component the value
// of largest magnitude with its sign, possibly from different combinations.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "engine/project/frame/FrameSolutionSet.h"
#include "engine/records/ElementResult.h"
#include "engine/records/InputValues.h"
#include "numeric/Quantity.h"
#include <vector>

namespace numeric {
class UnitPreferences;
}

namespace engine::project {

// An end's forces in the user's units; a component is absent when its bounded value is zero.
struct ForceQuantities {
  std::optional<numeric::Quantity> N;
  std::optional<numeric::Quantity> V;
  std::optional<numeric::Quantity> M;

  [[nodiscard]] static ForceQuantities FromBounded(const records::BoundedTuple3& triple,
                                                   const numeric::UnitPreferences& units);
};

// An end's forces as entered loads at one position: Axial at 0 degrees (along the member),
// Transverse at 90 degrees (across it), Moment without angle; each absent with its component.
struct EndLoadValues {
  std::optional<records::InputValue> Axial;
  std::optional<records::InputValue> Transverse;
  std::optional<records::InputValue> Moment;

  [[nodiscard]] static EndLoadValues At(const numeric::Quantity& position, const ForceQuantities& forces);
  // The present values in the order axial, transverse, moment.
  [[nodiscard]] std::vector<records::InputValue> Present() const;
};

class MemberEndForces {
 public:
  // Per component (N, V, M) the value of largest magnitude (a value within its bound counting as
  // 0); a later triple wins a tie. Absent for an empty list.
  [[nodiscard]] static std::optional<records::BoundedTuple3> Envelope(std::span<const records::BoundedTuple3> triples);
  // The envelopes of the element's start and end actions over solution.Solutions(); both absent
  // when the base model has no solution. An index outside the element results is
  // std::out_of_range naming it.
  [[nodiscard]] static std::pair<std::optional<records::BoundedTuple3>, std::optional<records::BoundedTuple3>> Ends(
      const FrameSolutionSet& solution, std::int32_t index);
  // Six end forces (start N, V, M, end N, V, M) of a member of the length as load values at 0 and
  // at the length, absent components left out.
  [[nodiscard]] static std::vector<records::InputValue> ToLoadValues(const records::BoundedTuple3& start,
                                                                     const records::BoundedTuple3& end,
                                                                     const numeric::BoundedDouble& length,
                                                                     const numeric::UnitPreferences& units);
  // The enveloped end forces of element `index` as load values at 0 and at its length (from the
  // base results); both absent when the base model has no solution.
  [[nodiscard]] static std::pair<std::optional<EndLoadValues>, std::optional<EndLoadValues>> EndLoads(
      const FrameSolutionSet& solution, std::int32_t index, const numeric::UnitPreferences& units);
};

}  // namespace engine::project
