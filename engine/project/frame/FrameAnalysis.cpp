/*
 * Solves a plane frame once unfactored and once for each load combination of a design code, then
 * judges each solution by equilibrium. Solve picks the combinations, builds a scaled copy of the
 * model for each, solves all models in one batch and folds their statuses into one set of flags. A
 * combination reaches a load by its Id, through a lookup from Id to factor. The equilibrium tests
 * read the model and its results side by side by index, so the node, element and load arrays must
 * stay in the same order from assembly to status. The functions are static and share no state.
 */
#include "engine/project/frame/FrameAnalysis.h"

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/analysis/member/LoadEffects.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/codes/combinations/CombinationGenerators.h"
#include "engine/codes/combinations/CombinationUse.h"
#include "engine/loads/LoadSystem.h"

namespace engine::project {

using numeric::BoundedDouble;
using records::BoundedTuple3;
using records::FrameModel;
using records::FrameSolution;
using records::LoadRecord;

namespace {

const std::optional<std::string>& IdOf(const LoadRecord& load) {
  return std::visit([](const auto& l) -> const std::optional<std::string>& { return l.Id; }, load);
}

// The second part takes the magnitude of the factor, so a reversing factor of -0.6 enters as
// (-0.6, 0.6) and not with a negative second part.
BoundedDouble Scaled(BoundedDouble value, double factor) {
  return BoundedDouble(factor, std::fabs(factor)) * value;
}

[[noreturn]] void IndexFailure(std::int32_t index, const char* array, std::size_t size) {
  // The size is made signed before 1 is taken off, so an empty array reads "0 to -1" instead of
  // wrapping round to a huge number.
  throw std::out_of_range("index " + std::to_string(index) + " lies outside " + array + " (0 to " +
                          std::to_string(static_cast<long long>(size) - 1) + ")");
}

// Checked read for indices that come from the model or pair two arrays: a mismatch ends in an
// exception naming the array, not in a read past its end. The reference lives as long as the
// vector does.
template <class T>
const T& At(const std::vector<T>& items, std::int32_t index, const char* array) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) IndexFailure(index, array, items.size());
  return items[static_cast<std::size_t>(index)];
}

// One fixed freedom at one node is enough. This does not ask whether the supports suffice to hold
// the frame, which is why Solve keeps a separate flag for a supported frame that still fails.
bool HasSupport(const FrameModel& model) {
  if (!model.Nodes) return false;
  for (const auto& n : *model.Nodes) {
    if (n.FixedX || n.FixedY || n.FixedRotation) return true;
  }
  return false;
}

// The outer list normally has an entry per element even when nothing is loaded, so the inner lists
// are what must be looked at. Loads applied at nodes do not count here.
bool AnyElementLoad(const FrameModel& model) {
  if (!model.ElementLoads) return false;
  for (const auto& loads : *model.ElementLoads) {
    if (!loads.empty()) return true;
  }
  return false;
}

}  // namespace

// Gives the solutions that strength checks read. The uses are worked out from the whole list of
// kinds in one call, and uses[i] belongs to Combinations[i], so kinds must be filled in the same
// order with nothing skipped.
std::vector<ModelSolution> FrameSolutionSet::Solutions() const {
  std::vector<codes::CombinationKind> kinds;
  kinds.reserve(Combinations.size());
  for (const auto& c : Combinations) kinds.push_back(c.Combination.Label.Kind);
  const std::vector<codes::CombinationUse> uses = codes::CombinationUses::Of(kinds);
  std::vector<ModelSolution> out;
  out.reserve(Combinations.size());
  for (std::size_t i = 0; i < Combinations.size(); ++i) {
    if (codes::CombinationUses::ForStrength(uses[i])) out.push_back({Combinations[i].Model, Combinations[i].Results});
  }
  // With no combination for strength, as when there are no loads, the unfactored solution stands
  // in, so callers always get at least one entry.
  if (out.empty()) out.push_back(Base);
  return out;
}

std::vector<codes::LoadCombination> CombinationSelection::Select(std::span<const codes::CategorizedLoad> loads,
                                                                 std::string_view designCode) {
  // In each branch an empty load list returns before a generator is called; Solve then has just
  // the unfactored model to solve.
  if (designCode == checks::DesignCodeKey::PartialFactor) {
    return loads.empty() ? std::vector<codes::LoadCombination>{}
                         : codes::CombinationGenerators::BuildPartialFactorCode(loads, {});
  }
  if (designCode == checks::DesignCodeKey::StrengthDesign) {
    if (loads.empty()) return {};
    // The factored combinations for the strengths, then the same loads at service level for the
    // deflection check (CombinationUses tells them apart).
    std::vector<codes::LoadCombination> combinations = codes::CombinationGenerators::BuildStrengthDesignCode(loads);
    std::vector<codes::LoadCombination> service = codes::CombinationGenerators::BuildAllowableStressCode(loads);
    combinations.insert(combinations.end(), std::make_move_iterator(service.begin()),
                        std::make_move_iterator(service.end()));
    return combinations;
  }
  if (designCode == checks::DesignCodeKey::AllowableStress) {
    return loads.empty() ? std::vector<codes::LoadCombination>{}
                         : codes::CombinationGenerators::BuildAllowableStressCode(loads);
  }
  // An unknown key is an error here, not a default. Solve passes a key that has been through
  // Normalise; a direct caller must pass one of the three keys itself.
  throw std::out_of_range("design code \"" + std::string(designCode) + "\" is none of \"" +
                          std::string(checks::DesignCodeKey::AllowableStress) + "\", \"" +
                          std::string(checks::DesignCodeKey::StrengthDesign) + "\" and \"" +
                          std::string(checks::DesignCodeKey::PartialFactor) + "\"");
}

FrameSolutionSet FrameAnalysis::Solve(const FrameModel& model, std::span<const codes::CategorizedLoad> loads,
                                      const std::optional<std::string>& designCode) {
  FrameSolutionSet set;
  const auto code = checks::DesignCodeKey::Normalise(designCode);
  if (code.Note) set.Notes.push_back(*code.Note);
  const auto combinations = CombinationSelection::Select(loads, code.Key);

  // Every combination's model and the unfactored one differ only in their loads: one stiffness
  // and one elimination serve them all, each solution the same to the last bit as alone.
  std::vector<CombinationOutcome> outcomes;
  // This reserve is needed for correctness, not just speed: models holds pointers into outcomes,
  // and a reallocation while the loop pushes would leave them dangling.
  outcomes.reserve(combinations.size());
  std::vector<const FrameModel*> models;
  models.reserve(combinations.size() + 1);
  for (const auto& c : combinations) {
    outcomes.push_back({c, ApplyCombination(model, c), std::nullopt, {}});
    models.push_back(&outcomes.back().Model);
  }
  // The unfactored model goes last, so solved[i] answers outcomes[i] and solved.back() answers the
  // base. With three combinations, entries 0 to 2 are theirs and entry 3 is the base.
  models.push_back(&model);
  std::vector<std::optional<FrameSolution>> solved = loads::LoadSystem::SolveEach(models);
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    // The status is taken before the results are moved away, since the equilibrium tests need
    // them.
    outcomes[i].Status = StatusOf(outcomes[i].Model, solved[i]);
    outcomes[i].Results = std::move(solved[i]);
  }
  SolveOutcome base;
  base.Status = StatusOf(model, solved.back());
  base.Results = std::move(solved.back());

  const bool hasElements = model.Elements && !model.Elements->empty();
  auto& flags = set.Flags;
  flags.HasSolution = base.Status.HasSolution;
  flags.SecondCondition = base.Status.SecondCondition;
  flags.SolutionFlagged = base.Status.SolutionFlagged;
  // HasSolution holds for the set only if the base and all combinations were solved, so one
  // failure clears it. The other two flags work the other way: one model that raises them is
  // enough.
  for (const auto& o : outcomes) {
    flags.HasSolution = flags.HasSolution && o.Status.HasSolution;
    flags.SecondCondition = flags.SecondCondition || o.Status.SecondCondition;
    flags.SolutionFlagged = flags.SolutionFlagged || o.Status.SolutionFlagged;
  }
  flags.ThirdCondition = hasElements && !AnyElementLoad(model);
  // A frame without elements is not counted as failed. A failure then goes to exactly one of the
  // two flags below: the fourth when no node has a fixed freedom, the fifth when at least one has.
  const bool failed = hasElements && !flags.HasSolution && !flags.SecondCondition;
  const bool supported = HasSupport(model);
  flags.FourthCondition = failed && !supported;
  flags.FifthCondition = failed && supported;

  // The caller's model is copied, while the combinations are moved. The single statuses are not
  // kept; after this point they survive only in the set's flags.
  set.Base = {model, std::move(base.Results)};
  set.Combinations.reserve(outcomes.size());
  for (auto& o : outcomes) {
    set.Combinations.push_back({std::move(o.Combination), std::move(o.Model), std::move(o.Results)});
  }
  return set;
}

SolveOutcome FrameAnalysis::SolveModel(const FrameModel& model) {
  SolveOutcome outcome;
  outcome.Results = loads::LoadSystem::Solve(model);
  outcome.Status = StatusOf(model, outcome.Results);
  return outcome;
}

// Without results the status keeps its defaults and no equilibrium test runs. A solution that
// fails a test still counts as a solution; it is flagged, not discarded.
records::SolveStatus FrameAnalysis::StatusOf(const FrameModel& model, const std::optional<FrameSolution>& results) {
  records::SolveStatus status;
  if (results) {
    status.HasSolution = true;
    const bool nodes = FrameEquilibrium::NodesUnbalanced(model, *results);
    const bool elements = FrameEquilibrium::AnyElementUnbalanced(model, *results);
    status.SolutionFlagged = nodes || elements;
  }
  return status;
}

// A combination without terms gives an empty lookup, and with it ScaleElementLoads drops all
// loads.
FactorLookup FrameAnalysis::MakeLookup(const codes::LoadCombination& combination) {
  FactorLookup lookup;
  if (combination.Terms) {
    for (const auto& term : *combination.Terms) lookup.insert_or_assign(term.Load.Key, term.EffectiveFactor());
  }
  return lookup;
}

// The copy shares its node and element arrays with the model and gets a new load array, so the
// caller's loads stay untouched. An element whose loads are all dropped keeps an empty list,
// because Balance finds the loads by element index. Only element loads are factored; loads held in
// the nodes carry over as they are.
FrameModel FrameAnalysis::ApplyCombination(const FrameModel& model, const codes::LoadCombination& combination) {
  const auto lookup = MakeLookup(combination);
  FrameModel combined = model;
  auto loads = std::make_shared<std::vector<std::vector<LoadRecord>>>();
  if (model.ElementLoads) {
    loads->reserve(model.ElementLoads->size());
    for (const auto& elementLoads : *model.ElementLoads) loads->push_back(ScaleElementLoads(lookup, elementLoads));
  }
  combined.ElementLoads = std::move(loads);
  return combined;
}

CombinationOutcome FrameAnalysis::EvaluateCombination(const FrameModel& model,
                                                      const codes::LoadCombination& combination) {
  auto combined = ApplyCombination(model, combination);
  auto outcome = SolveModel(combined);
  return {combination, std::move(combined), std::move(outcome.Results), outcome.Status};
}

// Membership is tested first because ScaleLoad throws for a load that the lookup does not hold.
// The kept loads stay in their order.
std::vector<LoadRecord> FrameAnalysis::ScaleElementLoads(const FactorLookup& lookup,
                                                         std::span<const LoadRecord> loads) {
  std::vector<LoadRecord> out;
  for (const auto& load : loads) {
    if (IsInCombination(lookup, load)) out.push_back(ScaleLoad(lookup, load));
  }
  return out;
}

// A load without an Id can't be named by a term, so it appears in the unfactored model but in no
// combination.
bool FrameAnalysis::IsInCombination(const FactorLookup& lookup, const LoadRecord& load) {
  const auto& id = IdOf(load);
  return id && lookup.contains(*id);
}

LoadRecord FrameAnalysis::ScaleLoad(const FactorLookup& lookup, const LoadRecord& load) {
  const auto& id = IdOf(load);
  const auto found = id ? lookup.find(*id) : lookup.end();
  if (found == lookup.end()) {
    throw std::out_of_range("load \"" + id.value_or("") + "\" is not a term of the combination");
  }
  const double f = found->second;
  // The visitor takes its load by value, so the original is not changed, and position and angle
  // pass through unscaled. A distributed load has two intensities to scale: factor 1.5 turns 10 to
  // 20 into 15 to 30.
  return std::visit(
      [f](auto l) -> LoadRecord {
        if constexpr (std::is_same_v<decltype(l), records::DistributedLoad>) {
          l.StartValue = Scaled(l.StartValue, f);
          l.EndValue = Scaled(l.EndValue, f);
        } else {
          l.Value = Scaled(l.Value, f);
        }
        return l;
      },
      load);
}

// Rotates by the element's direction cosines; the moment is the same in both systems. For an
// element from (0, 0) to (0, 3), c is 0 and sn is 1, so (N, V, M) becomes (-V, N, M). The end
// nodes must not coincide, since both cosines divide by the length.
BoundedTuple3 FrameEquilibrium::ToGlobal(const FrameModel& model, const records::FrameElement& element,
                                         const BoundedTuple3& local) {
  const auto& s = At(*model.Nodes, element.StartNode, "Nodes");
  const auto& t = At(*model.Nodes, element.EndNode, "Nodes");
  const BoundedDouble dx = BoundedDouble::FromDouble(t.X) - BoundedDouble::FromDouble(s.X);
  const BoundedDouble dy = BoundedDouble::FromDouble(t.Y) - BoundedDouble::FromDouble(s.Y);
  const BoundedDouble length = BoundedDouble::Sqrt(dx * dx + dy * dy);
  const BoundedDouble c = dx / length;
  const BoundedDouble sn = dy / length;
  const auto& [n, v, m] = local;
  return {c * n - sn * v, sn * n + c * v, m};
}

// Each node owns three neighbouring slots for X, Y and moment, so node 2 uses slots 6, 7 and 8.
// The model must have both Nodes and Elements, which are read here without a null test.
bool FrameEquilibrium::NodesUnbalanced(const FrameModel& model, const FrameSolution& results) {
  const auto& nodes = *model.Nodes;
  // Each freedom's running sum, each term added to it as it comes (term + sum, the order of
  // BoundedVector::Sum over the terms in that order), and whether it has any term.
  std::vector<BoundedDouble> sums(nodes.size() * 3);
  std::vector<char> hasTerms(nodes.size() * 3, 0);
  auto add = [&](std::int32_t node, const BoundedTuple3& force) {
    // Called just for its bounds check: a bad node index would otherwise write outside sums.
    At(nodes, node, "Nodes");
    const auto k = static_cast<std::size_t>(node) * 3;
    sums[k] = std::get<0>(force) + sums[k];
    sums[k + 1] = std::get<1>(force) + sums[k + 1];
    sums[k + 2] = std::get<2>(force) + sums[k + 2];
    hasTerms[k] = hasTerms[k + 1] = hasTerms[k + 2] = 1;
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const auto node = static_cast<std::int32_t>(i);
    add(node, At(results.NodeResults, node, "NodeResults").ToTuple());
    const auto& n = nodes[i];
    if (n.LoadX || n.LoadY || n.Moment) {
      add(node, {BoundedDouble::FromDouble(n.LoadX.value_or(0)), BoundedDouble::FromDouble(n.LoadY.value_or(0)),
                 BoundedDouble::FromDouble(n.Moment.value_or(0))});
    }
  }
  const auto& elements = *model.Elements;
  for (std::size_t j = 0; j < elements.size(); ++j) {
    const auto& e = elements[j];
    const auto& r = At(results.ElementResults, static_cast<std::int32_t>(j), "ElementResults");
    const auto [sx, sy, sm] = ToGlobal(model, e, r.EndActions.first);
    // The end actions act on the element, so the node receives their opposite; hence the minus
    // signs here and for the far end.
    add(e.StartNode, {-sx, -sy, -sm});
    const auto [ex, ey, em] = ToGlobal(model, e, r.EndActions.second);
    add(e.EndNode, {-ex, -ey, -em});
  }
  for (std::size_t k = 0; k < sums.size(); ++k) {
    if (hasTerms[k] != 0 && sums[k].IsNonZero()) return true;
  }
  return false;
}

// Tests shear and moment; the axial part of the end actions is not compared here. The element's
// index must be valid in Elements, ElementResults and ElementLoads alike.
ElementBalance FrameEquilibrium::Balance(const FrameModel& model, const FrameSolution& results, std::int32_t index) {
  const auto& e = At(*model.Elements, index, "Elements");
  const auto& r = At(results.ElementResults, index, "ElementResults");
  const auto& s = At(*model.Nodes, e.StartNode, "Nodes");
  const auto& t = At(*model.Nodes, e.EndNode, "Nodes");
  const double length = std::sqrt((t.X - s.X) * (t.X - s.X) + (t.Y - s.Y) * (t.Y - s.Y));
  // Each end's shear and moment, entered as loads at that end.
  std::vector<LoadRecord> ends;
  ends.reserve(4);
  const auto addEnd = [&ends](const auto& actions, const BoundedDouble& position) {
    records::PointLoad shear;
    shear.Value = std::get<1>(actions);
    shear.Position = position;
    ends.emplace_back(shear);
    records::PointMoment moment;
    moment.Value = std::get<2>(actions);
    moment.Position = position;
    ends.emplace_back(moment);
  };
  // The start actions sit at position 0 and the end actions at the full length, so an element 6
  // long gets its four end entries at 0, 0, 6 and 6.
  addEnd(r.EndActions.first, BoundedDouble::Exact(0));
  addEnd(r.EndActions.second, BoundedDouble::FromDouble(length));
  const auto& own = At(*model.ElementLoads, index, "ElementLoads");
  const auto balance = analysis::LoadEffects::CompareSums(own, ends, length);
  return {balance.ShearUnbalanced, balance.MomentUnbalanced};
}

// Stops at the first element out of balance. A model without an element array counts as balanced.
bool FrameEquilibrium::AnyElementUnbalanced(const FrameModel& model, const FrameSolution& results) {
  if (!model.Elements) return false;
  for (std::size_t j = 0; j < model.Elements->size(); ++j) {
    const auto b = Balance(model, results, static_cast<std::int32_t>(j));
    if (b.ForcesDiffer || b.MomentsDiffer) return true;
  }
  return false;
}

}  // namespace engine::project
