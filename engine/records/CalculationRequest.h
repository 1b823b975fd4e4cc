// The inputs of one calculation: CalculationInputBlock, gathered from a design on the main
// thread, and CalculationRequest, the smaller value the calculation proper works on.
//
// Both are plain values copied by value: a copy shares the records and snapshots of its source,
// and replacing a reference in the copy leaves the source's. They hold snapshots of the design's
// item sets, taken when the block is made, so a calculation on another thread never touches a
// set that the screens are changing, and later changes of the design do not reach it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/records/DesignParameters.h"
#include "engine/records/InputValues.h"
#include "engine/records/ItemSet.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/Quantity.h"

namespace engine::records {

// Also known as the calculation inputs.
struct CalculationInputBlock {
  // The design's Id; the member-weight load entry takes it as its own Id (also known as the
  // context reference).
  std::optional<std::string> DesignId;
  // The length given to the collector, else the design's, else a zero quantity.
  numeric::Quantity MemberLength;
  // The inclination given to the collector, else the design's; the member-weight load derives
  // its angle from it.
  std::optional<numeric::Quantity> Inclination;
  std::shared_ptr<const records::MemberSummary> MemberSummary;
  std::shared_ptr<const records::MemberModel> MemberModel;
  bool IncludeSelfWeight = false;
  // Weight per length in SI: the summary's area times the model's unit weight, both in SI.
  std::optional<double> SelfWeight;
  ItemSet<InputValue>::Contents PointLoads;
  ItemSet<RangeInputValue>::Contents DistributedLoads;
  // Also known as the positions: the calculation divides the member into its check segments at
  // their positions.
  ItemSet<BoundInputValue>::Contents Nodes;
  std::shared_ptr<const records::DesignParameters> DesignParameters;

  friend bool operator==(const CalculationInputBlock&, const CalculationInputBlock&) = default;
};

// What the calculation proper works on: the block without the self-weight fields and loads.
struct CalculationRequest {
  std::optional<std::string> DesignId;
  numeric::Quantity MemberLength;
  std::optional<numeric::Quantity> Inclination;
  std::shared_ptr<const records::MemberSummary> MemberSummary;
  std::shared_ptr<const records::MemberModel> MemberModel;
  std::shared_ptr<const records::DesignParameters> DesignParameters;
  ItemSet<BoundInputValue>::Contents Nodes;

  friend bool operator==(const CalculationRequest&, const CalculationRequest&) = default;
};

}  // namespace engine::records
