// The load case of a calculation: the member's loads split over its spans as load components,
// the node results its frame solution projects onto the supports, one entry per load
// combination with that combination's own case value, the flags of the combination set-up, and
// three flags carried from the member layout.
//
// A load case is a record: it compares member by member, its lists as the same objects. It is
// never changed once made; a change is a modified copy (With).
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/LoadCaseRecords.h"
#include "engine/records/LoadRecords.h"
#include "engine/records/Record.h"
#include "engine/records/SolveStatus.h"
#include "engine/records/SpanRecords.h"

namespace engine::analysis {

// One load combination of a case with its own load model. A plain value without equality: a
// load case holds its entries as one shared list.
struct CombinationEntry {
  codes::LoadCombination Combination;
  // The combination's case value (its load components, node results and end actions).
  records::LoadCaseValue CaseValue;
  // The member's loads in the combination's model (positions from the element's start).
  std::vector<records::LoadRecord> Responses;
};

using CombinationEntries = std::shared_ptr<const std::vector<CombinationEntry>>;

struct LoadCase : records::Record<LoadCase> {
  static constexpr std::string_view kRecordName = "LoadCase";

  // The case's own value; its Loads hold the span load components.
  records::LoadCaseValue Model;
  // The node results projected onto the member's supports (the case's force sources); absent in
  // a case without combinations.
  std::shared_ptr<const std::vector<records::TaggedNodeResult>> Projection;
  // Per combination, the combination with its own model; the shared empty list in a case
  // without combinations, which is also the default.
  CombinationEntries CombinationModels = NoCombinations();
  // The outcome of solving the model and its combinations, carried unchanged.
  std::shared_ptr<const records::CombinationSetStatus> Selection;
  // From the member layout: a load was rejected (off the member), a support was rejected, some
  // load has an axial component (which switches on the axial checks).
  std::optional<bool> OptionA;
  std::optional<bool> OptionB;
  std::optional<bool> OptionC;

  // The one empty entry list that every case without combinations shares.
  [[nodiscard]] static const CombinationEntries& NoCombinations();

  static constexpr auto Fields() {
    using C = LoadCase;
    return std::tuple{records::Field("Model", &C::Model),
                      records::Field("Projection", &C::Projection),
                      records::Field("CombinationModels", &C::CombinationModels),
                      records::Field("Selection", &C::Selection),
                      records::Field("OptionA", &C::OptionA),
                      records::Field("OptionB", &C::OptionB),
                      records::Field("OptionC", &C::OptionC)};
  }
};

}  // namespace engine::analysis
