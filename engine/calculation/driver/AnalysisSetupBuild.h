// The analysis of one load case (its own loads, or one combination) prepared for the checks and
// the result screens: the analysed pieces sampled along the member, the series along the whole
// member with the three section-stress series, and the case's node reactions and end actions in
// the user's units.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/records/AnalysisSetup.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {
struct LoadCaseValue;
struct TaggedNodeResult;
}  // namespace engine::records
namespace numeric {
class UnitPreferences;
}

namespace engine::calculation {

struct MemberResolution;

using ResolvedPieces = records::AnalysisSetup::PieceList;

class AnalysisSetupBuilder {
 public:
  // Samples along the member: 50 (coarse) or 600, spread over the pieces by their lengths with a
  // sample just inside each side of every breakpoint. Without pieces only the positions are set
  // (evenly from 0 to the length). The three section-stress series are the shear and the moment
  // times the section profile's factors; absent without a profile or without pieces. The
  // pieces' sample arrays pair with the pieces by index: a breakpoint without its piece fails
  // (std::out_of_range).
  [[nodiscard]] static records::AnalysisSetup Create(const MemberResolution& resolution,
                                                     const records::LoadCaseValue& caseValue,
                                                     const std::shared_ptr<const ResolvedPieces>& pieces,
                                                     const numeric::UnitPreferences& units, bool coarse,
                                                     double length);

  // The series of one sample at the position: the piece that holds it (its start at or before
  // the position and its end beyond it, or at it for the end-point piece) evaluated there, and
  // the three section-stress series when the factors are given. Absent when no piece holds the
  // position.
  [[nodiscard]] static std::optional<records::AnalysisSeries> AtPosition(
      const ResolvedPieces& pieces, const std::optional<std::array<double, 3>>& factors,
      numeric::BoundedDouble position);
};

class ForceValues {
 public:
  // One entry per node result whose support has a source, in order: the node's reactions as
  // entries at its position (along, across and moment, each absent when zero) and its
  // displacement across the member (an exact 0 when zero within its bound), in the user's units.
  [[nodiscard]] static records::AnalysisSetup::NodeReactionList Build(
      std::span<const records::TaggedNodeResult> sources, const numeric::UnitPreferences& units);
};

}  // namespace engine::calculation
