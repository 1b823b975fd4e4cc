// A frame member's end forces enveloped over the solutions of its frame: per component the value
// of largest magnitude with its sign, possibly from different combinations.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "engine/project/frame/FrameSolutionSet.h"
#include "engine/records/ElementResult.h"

namespace engine::project {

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
};

}  // namespace engine::project
