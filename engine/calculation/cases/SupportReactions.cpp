/*
 * Finds what each support of a single member carries by solving one frame model repeatedly under
 * different combinations. A first solve only establishes which supports exist and in what order;
 * the later solves, one per load category and one per strength combination, add their values to
 * that list by place. The spans and the model are built once and shared by all solves, which is
 * what keeps those places matching.
 */
#include "engine/calculation/cases/SupportReactions.h"

#include <map>
#include <memory>
#include <utility>
#include <variant>

#include "engine/analysis/member/LoadCases.h"
#include "engine/calculation/cases/InputCheck.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/calculation/cases/SingleMemberModel.h"
#include "engine/codes/combinations/CombinationUse.h"
#include "engine/loads/LoadModel.h"
#include "engine/project/frame/FrameAnalysis.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/MemberDiagram.h"

namespace engine::calculation {

namespace {

// The supports' reactions of one solved model, by the support's place in the result list.
std::vector<records::TaggedNodeResult> SupportResults(const records::FrameModel& model,
                                                      const codes::LoadCombination& combination,
                                                      std::span<const records::LoadSpan> spans) {
  const project::CombinationOutcome outcome = project::FrameAnalysis::EvaluateCombination(model, combination);
  // A solve without results gives an empty list, which the callers read as no supports, so it adds
  // no values and raises no error.
  if (!outcome.Results) return {};
  std::vector<records::TaggedNodeResult> supports;
  for (records::TaggedNodeResult& node : loads::LoadModel::Project(outcome.Results->NodeResults, spans)) {
    // Projected nodes without a Source are not supports and are dropped here; the dereference of
    // Source in Compute relies on this.
    if (node.Source) supports.push_back(std::move(node));
  }
  return supports;
}

// The first value sets both extremes. The comparisons are strict, so the earliest combination
// keeps a tie: values 3, 5, 5 and -2 at places 0 to 3 give a largest of 5 at place 1 and a
// smallest of -2 at place 3.
void KeepExtremes(ReactionComponent& component, double value, std::size_t combination) {
  if (!component.Largest || value > component.Largest->Value) component.Largest = ReactionExtreme{value, combination};
  if (!component.Smallest || value < component.Smallest->Value) {
    component.Smallest = ReactionExtreme{value, combination};
  }
}

}  // namespace

std::vector<SupportReaction> SupportReactions::Compute(const records::CalculationInputBlock& inputs,
                                                       std::span<const codes::LoadCombination> combinations) {
  if (!InputCheck::IsValid(inputs)) return {};
  const records::MemberDiagram layout = SingleMemberModel::Build(inputs);
  const auto spanLoads = analysis::LoadCases::SplitIntoSpans(layout);
  if (!spanLoads || spanLoads->empty()) return {};
  std::vector<records::LoadSpan> spans;
  spans.reserve(spanLoads->size());
  for (const auto& item : *spanLoads) spans.push_back(item.Span);
  const records::FrameModel model = loads::LoadModel::BuildFrameModel(*spanLoads);

  // One combination per category: its loads at 1.0.
  const CategoryTable table = LoadCases::Categories(inputs);
  // The ordered map gives the increasing category order that ByCategory promises. Loads in
  // categories 3, 0 and 3 make two groups, 0 with one load and 3 with two, and so two solves.
  std::map<codes::LoadCategory, std::vector<codes::PartialFactor>> byCategory;
  if (layout.Loads) {
    for (const records::LoadRecord& load : *layout.Loads) {
      const codes::CategorizedLoad categorized = LoadCases::CategoryOf(load, table, inputs.DesignId);
      byCategory[categorized.Category].emplace_back(categorized, 1.0);
    }
  }

  // The supports as the unfactored solution tags them.
  const codes::LoadCombination none(codes::CombinationLabel{}, std::nullopt,
                                    std::make_shared<const std::vector<codes::PartialFactor>>(), std::nullopt);
  std::vector<SupportReaction> reactions;
  // Only the tag, the node index and the position are taken from this solve; its reaction values
  // are not used.
  for (const records::TaggedNodeResult& node : SupportResults(model, none, spans)) {
    SupportReaction reaction;
    reaction.Key = *node.Source;
    // The node index counts into the nodes of the shared model, which is where the restraints are
    // stored.
    const auto& restraints = (*model.Nodes)[static_cast<std::size_t>(node.NodeIndex)];
    reaction.HoldsAxial = restraints.FixedX;
    reaction.HoldsRotation = restraints.FixedRotation;
    reaction.Position = node.Position;
    reactions.push_back(std::move(reaction));
  }
  // Without a solution or a tagged support there is nothing to attach values to, so the remaining
  // solves are skipped.
  if (reactions.empty()) return {};
  if (inputs.Nodes) {
    for (SupportReaction& reaction : reactions) {
      for (const auto& n : *inputs.Nodes) {
        // The kind is looked up in the inputs by Id. A reaction whose key matches no node Id keeps
        // an empty kind.
        if (n && n->Id && *n->Id == reaction.Key) reaction.Kind = n->Kind.value_or("");
      }
    }
  }

  // Pairs results with reactions by place and not by key, so each solve must list the supports in
  // the order of the first. The length test on both lists lets an empty result pass without
  // effect. The values reach the callback as across (Y), along (X) and moment.
  const auto take = [&](const std::vector<records::TaggedNodeResult>& results, auto&& use) {
    for (std::size_t i = 0; i < reactions.size() && i < results.size(); ++i) {
      const records::SixValueRecord& r = results[i].Result;
      use(reactions[i], r.ReactionY.Snapped(), r.ReactionX.Snapped(), r.ReactionMoment.Snapped());
    }
  };
  for (const auto& entry : byCategory) {
    const auto& category = entry.first;
    const codes::LoadCombination loads(codes::CombinationLabel{}, std::nullopt,
                                       std::make_shared<const std::vector<codes::PartialFactor>>(entry.second),
                                       std::nullopt);
    take(SupportResults(model, loads, spans), [&category](SupportReaction& s, double across, double along, double m) {
      s.Across.ByCategory.emplace_back(category, across);
      s.Along.ByCategory.emplace_back(category, along);
      s.Moment.ByCategory.emplace_back(category, m);
    });
  }

  std::vector<codes::CombinationKind> kinds;
  kinds.reserve(combinations.size());
  for (const codes::LoadCombination& c : combinations) kinds.push_back(c.Label.Kind);
  // The uses are worked out from the kinds of the whole list at once, so every combination goes
  // in, also those skipped below.
  const std::vector<codes::CombinationUse> uses = codes::CombinationUses::Of(kinds);
  for (std::size_t k = 0; k < combinations.size(); ++k) {
    if (!codes::CombinationUses::ForStrength(uses[k])) continue;
    // The place k counts the skipped combinations too: when only places 0 and 2 of three serve
    // strength, an extreme names 0 or 2, which the caller can look up in its own list.
    take(SupportResults(model, combinations[k], spans), [k](SupportReaction& s, double across, double along, double m) {
      KeepExtremes(s.Across, across, k);
      KeepExtremes(s.Along, along, k);
      KeepExtremes(s.Moment, m, k);
    });
  }
  return reactions;
}

}  // namespace engine::calculation
