// The solution of a frame under a design code: the unfactored model with its results, one
// solved model per load combination, and the status flags the screens read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/FrameModel.h"
#include "engine/records/SolveStatus.h"

namespace engine::project {

// One solved model; Results is absent when the model has no solution.
struct ModelSolution {
  records::FrameModel Model;
  std::optional<records::FrameSolution> Results;
};

// The model of one load combination (only the loads it names, each scaled) and its results.
struct CombinationSolution {
  codes::LoadCombination Combination;
  records::FrameModel Model;
  std::optional<records::FrameSolution> Results;
};

struct SolveOutcome {
  std::optional<records::FrameSolution> Results;
  records::SolveStatus Status;
};

struct CombinationOutcome {
  codes::LoadCombination Combination;
  records::FrameModel Model;
  std::optional<records::FrameSolution> Results;
  records::SolveStatus Status;
};

struct FrameSolutionSet {
  ModelSolution Base;
  // One per load combination, in the generator's order.
  std::vector<CombinationSolution> Combinations;
  records::CombinationSetStatus Flags;
  // Notes for the results, e.g. an unknown design-code text replaced by the default code.
  std::vector<std::string> Notes;
  // Per element, in member order: that member had a load off it, left out of the model. Set with
  // the frame's HasRejectedLoad by the frame calculation (empty otherwise): the frame's flag says
  // some member had one, this says which.
  std::vector<bool> ElementLoadOffMember;

  // The (model, results) of the combinations the strength checks read (codes::CombinationUses),
  // in order, or [Base] when there is none, so an envelope of forces over all
  // solutions reads the same with and without combinations.
  [[nodiscard]] std::vector<ModelSolution> Solutions() const;
};

}  // namespace engine::project
