// The solution of a plane frame under a design code's load combinations, and the equilibrium
// tests that judge each solved model.
//
// A combination keeps only the loads whose identity (LoadRecord Id) it names, each scaled by its
// term's effective factor; a load it does not name is dropped. Unsolvable models are no failure:
// their status has HasSolution false and the set's flags say why (unsupported or unstable).
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"
#include "engine/project/frame/FrameSolutionSet.h"
#include "engine/records/FrameModel.h"
#include "engine/records/LoadRecords.h"

namespace engine::project {

// The one rule by which a calculation chooses its load combinations.
class CombinationSelection {
 public:
  // The combinations of `designCode` (one of the three DesignCodeKey keys; std::out_of_range
  // naming it otherwise) for the loads; none when there is no load. Strength design gives its
  // factored combinations followed by the allowable-stress combinations of the same loads, the
  // service-level ones its deflection check reads (codes::CombinationUses).
  [[nodiscard]] static std::vector<codes::LoadCombination> Select(std::span<const codes::CategorizedLoad> loads,
                                                                  std::string_view designCode);
};

using FactorLookup = std::map<std::string, double, std::less<>>;

class FrameAnalysis {
 public:
  // Normalises the design code (absent: allowable stress; unknown: allowable stress and a note
  // naming the text), makes its combinations for the loads, solves the unfactored model and every
  // combination (together, LoadSystem::SolveEach: each as SolveModel would alone) and sets the
  // flags. LoadOffMember stays absent (the assembly knows it).
  [[nodiscard]] static FrameSolutionSet Solve(const records::FrameModel& model,
                                              std::span<const codes::CategorizedLoad> loads,
                                              const std::optional<std::string>& designCode);

  // Solves the model and tests the solution's equilibrium at its nodes and along its elements.
  [[nodiscard]] static SolveOutcome SolveModel(const records::FrameModel& model);
  // The status of a solved model: whether it has a solution and whether that fails the
  // equilibrium tests.
  [[nodiscard]] static records::SolveStatus StatusOf(const records::FrameModel& model,
                                                     const std::optional<records::FrameSolution>& results);
  // The model with every element's loads scaled by the combination (same nodes and elements).
  [[nodiscard]] static records::FrameModel ApplyCombination(const records::FrameModel& model,
                                                            const codes::LoadCombination& combination);
  [[nodiscard]] static CombinationOutcome EvaluateCombination(const records::FrameModel& model,
                                                              const codes::LoadCombination& combination);

  // Load identity -> effective factor of the combination's terms (a later term of the same load
  // replaces an earlier one).
  [[nodiscard]] static FactorLookup MakeLookup(const codes::LoadCombination& combination);
  [[nodiscard]] static std::vector<records::LoadRecord> ScaleElementLoads(const FactorLookup& lookup,
                                                                          std::span<const records::LoadRecord> loads);
  // The load with its value(s) times the factor, the factor entering as (f, |f|).
  [[nodiscard]] static records::LoadRecord ScaleLoad(const FactorLookup& lookup, const records::LoadRecord& load);
  [[nodiscard]] static bool IsInCombination(const FactorLookup& lookup, const records::LoadRecord& load);
};

struct ElementBalance {
  bool ForcesDiffer = false;
  bool MomentsDiffer = false;

  friend bool operator==(const ElementBalance&, const ElementBalance&) = default;
};

class FrameEquilibrium {
 public:
  // Whether some node's reactions, applied node loads and element end actions fail to sum to
  // zero within their bounds.
  [[nodiscard]] static bool NodesUnbalanced(const records::FrameModel& model, const records::FrameSolution& results);
  // Whether the element's own loads and its end shears and moments fail to balance. Index
  // failures (std::out_of_range) name the index and the array.
  [[nodiscard]] static ElementBalance Balance(const records::FrameModel& model, const records::FrameSolution& results,
                                              std::int32_t index);
  // Whether any element has either flag of Balance set.
  [[nodiscard]] static bool AnyElementUnbalanced(const records::FrameModel& model,
                                                 const records::FrameSolution& results);
  // The local (N, V, M) of an element end in global axes (X, Y, M).
  [[nodiscard]] static records::BoundedTuple3 ToGlobal(const records::FrameModel& model,
                                                       const records::FrameElement& element,
                                                       const records::BoundedTuple3& local);
};

}  // namespace engine::project
