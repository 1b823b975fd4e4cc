/*
 * Turns the inputs of one member into a load case by solving the member as a frame of its own.
 * Expand tests the inputs, lays the member out and gives every load a category; Assemble splits
 * that layout at the supports and hands the spans to BuildCase, which solves the frame and packs
 * the results. The load key made in CategoryOf is what ties a load to its category, so the layout
 * and the category table must take their Ids from the same inputs. Refused inputs and a member
 * without spans end in no case, while an unsolved frame still gives one.
 */
#include "engine/calculation/cases/LoadCases.h"

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/analysis/member/LoadCases.h"
#include "engine/calculation/cases/InputCheck.h"
#include "engine/calculation/cases/SingleMemberModel.h"
#include "engine/codes/combinations/LoadCategory.h"
#include "engine/loads/KernelMemo.h"
#include "engine/loads/LoadModel.h"
#include "engine/project/frame/FrameAnalysis.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/LoadCaseRecords.h"
#include "engine/records/MemberDiagram.h"

namespace engine::calculation {

namespace {

using records::FrameModel;
using records::FrameSolution;

// The case value of one solved frame: the span components (which the member analysis reads) in
// Loads, the tagged node results kept.
records::LoadCaseValue CaseValueOf(const FrameModel& model, const FrameSolution& results,
                                   std::span<const records::LoadSpan> spans, std::vector<loads::KernelMemo>& memos) {
  // The three arrays are dereferenced without a test, so the model must hold them; BuildCase comes
  // here only with a frame that has results. The memo list is handed on by address and so carries
  // over from one frame to the next.
  loads::CaseAssembly assembly = loads::LoadModel::Build(*model.ElementLoads, results.NodeResults,
                                                         results.ElementResults, spans, *model.Nodes,
                                                         *model.Elements, &memos);
  records::LoadCaseValue value = std::move(assembly.CaseValue);
  // Replaces whatever Loads the assembled case value held. The components are a separate member of
  // the assembly, so they can still be moved out after the case value was.
  value.Loads = records::ComponentArray(
      std::make_shared<const std::vector<records::LoadComponent>>(std::move(assembly.Components)));
  return value;
}

// Joins the loads of the elements into one list in element order: elements with 2, 0 and 1 loads
// give 3 records. A model without a load array gives an empty list.
std::vector<records::LoadRecord> AllElementLoads(const FrameModel& model) {
  std::vector<records::LoadRecord> all;
  if (model.ElementLoads) {
    for (const auto& element : *model.ElementLoads) all.insert(all.end(), element.begin(), element.end());
  }
  return all;
}

// An empty entry does not count as a load, so spans whose lists hold nothing but empty entries are
// treated as unloaded.
bool HasLoads(std::span<const loads::SpanLoads> spanLoads) {
  for (const auto& item : spanLoads) {
    for (const auto& load : item.Loads) {
      if (load) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<analysis::LoadCase> LoadCases::Expand(const std::optional<std::string>& designCode,
                                                    const records::CalculationInputBlock& inputs) {
  // Must come before SingleMemberModel::Build, which throws when the member model or the section
  // summary is absent.
  if (!InputCheck::IsValid(inputs)) return std::nullopt;
  const records::MemberDiagram layout = SingleMemberModel::Build(inputs);
  const CategoryTable table = Categories(inputs);
  std::vector<codes::CategorizedLoad> categories;
  if (layout.Loads) {
    categories.reserve(layout.Loads->size());
    // Walks the laid-out loads and not the input lists, so the own weight gets a category too and
    // loads left off the member get none.
    for (const auto& load : *layout.Loads) categories.push_back(CategoryOf(load, table, inputs.DesignId));
  }
  return Assemble(layout, designCode, categories);
}

std::optional<analysis::LoadCase> LoadCases::Assemble(const records::MemberDiagram& layout,
                                                      const std::optional<std::string>& designCode,
                                                      std::span<const codes::CategorizedLoad> categories) {
  const auto spanLoads = analysis::LoadCases::SplitIntoSpans(layout);
  if (!spanLoads || spanLoads->empty()) return std::nullopt;
  analysis::LoadCase loadCase = BuildCase(*spanLoads, designCode, categories);
  // These flags come from the layout and not from the solution, so they are set here, also on a
  // case that BuildCase returned without results.
  loadCase.OptionA = layout.HasRejectedLoad;
  loadCase.OptionB = layout.HasRejectedSupport;
  loadCase.OptionC = layout.HasAxialLoad;
  return loadCase;
}

analysis::LoadCase LoadCases::BuildCase(std::span<const loads::SpanLoads> spanLoads,
                                        const std::optional<std::string>& designCode,
                                        std::span<const codes::CategorizedLoad> categories) {
  std::vector<records::LoadSpan> spans;
  spans.reserve(spanLoads.size());
  for (const auto& item : spanLoads) spans.push_back(item.Span);

  const FrameModel model = loads::LoadModel::BuildFrameModel(spanLoads);
  const project::FrameSolutionSet solved = project::FrameAnalysis::Solve(model, categories, designCode);

  analysis::LoadCase loadCase;
  // Set before the early return below, so that a case without results still carries the flags that
  // tell why.
  loadCase.Selection = std::make_shared<const records::CombinationSetStatus>(solved.Flags);
  if (!HasLoads(spanLoads) || !solved.Base.Results) {
    auto components = std::make_shared<std::vector<records::LoadComponent>>();
    components->reserve(spans.size());
    // One component per span, in span order, keeps the member's geometry readable when there is
    // nothing to show on it.
    for (const auto& span : spans) components->push_back(SpanComponent(span));
    loadCase.Model.Loads = records::ComponentArray(std::move(components));
    return loadCase;
  }

  // The loads as entered and every combination load one frame; a distributed load that several of
  // them hold with the same factor has its kernel worked out once.
  std::vector<loads::KernelMemo> memos;
  loadCase.Model = CaseValueOf(solved.Base.Model, *solved.Base.Results, spans, memos);
  // Only the unfactored solution is projected onto the spans; the combination entries carry no
  // projection of their own.
  loadCase.Projection = std::make_shared<const std::vector<records::TaggedNodeResult>>(
      loads::LoadModel::Project(solved.Base.Results->NodeResults, spans));
  auto entries = std::make_shared<std::vector<analysis::CombinationEntry>>();
  entries->reserve(solved.Combinations.size());
  for (const auto& combination : solved.Combinations) {
    // The combinations load the frame the unfactored loads were solved on, so each has a
    // solution when that one has.
    if (!combination.Results) {
      throw std::logic_error("the frame of the member has a solution for its loads but none under the combination " +
                             combination.Combination.Describe());
    }
    // The loads are read from the combination's own model, so they are the ones it was solved with
    // and not those entered. The entries keep the order of the solved combinations.
    entries->push_back(analysis::CombinationEntry{combination.Combination,
                                                  CaseValueOf(combination.Model, *combination.Results, spans, memos),
                                                  AllElementLoads(combination.Model)});
  }
  loadCase.CombinationModels = std::move(entries);
  return loadCase;
}

records::LoadComponent LoadCases::SpanComponent(const records::LoadSpan& span) {
  // The piece list is empty but not null, so a reader can walk it without a test.
  return records::LoadComponent::FromSpan(span, std::make_shared<const std::vector<records::PieceValues>>());
}

CategoryTable LoadCases::Categories(const records::CalculationInputBlock& inputs) {
  CategoryTable table;
  if (inputs.PointLoads) {
    for (const auto& p : *inputs.PointLoads) {
      if (p && p->Id) table.insert_or_assign(*p->Id, p->Category);
    }
  }
  // Read after the point loads, so on a shared Id the distributed load wins. An entry without a
  // category also overwrites: "a" with text "1" and then "a" without text leaves "a" without text.
  if (inputs.DistributedLoads) {
    for (const auto& d : *inputs.DistributedLoads) {
      if (d && d->Id) table.insert_or_assign(*d->Id, d->Category);
    }
  }
  return table;
}

codes::CategorizedLoad LoadCases::CategoryOf(const records::LoadRecord& load, const CategoryTable& table,
                                             const std::optional<std::string>& ownWeightKey) {
  const std::string key = std::visit([](const auto& l) { return l.Id.value_or(""); }, load);
  // Tested before the table because the own weight is in neither input list and has no row there;
  // without this line it would be resolved like a load with no category text.
  if (ownWeightKey && key == *ownWeightKey) return codes::CategorizedLoad(key, 0);
  const auto found = table.find(key);
  // A missing row and a row without text both become an absent text, so ResolveCategory decides
  // for both in the same way.
  const std::optional<std::string> text = found == table.end() ? std::nullopt : found->second;
  return codes::CategorizedLoad(key, codes::CombinationRules::ResolveCategory(text));
}

}  // namespace engine::calculation
