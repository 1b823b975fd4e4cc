/*
 * Gathers a design's values into one block and derives from that block the uniform load of the
 * member's own weight. Collect comes first: it stores the weight per length without a sign, and
 * FromInput later takes that number, the length and the inclination from the block alone, without
 * going back to the design. Neither function keeps state between calls.
 */
#include "engine/records/CalculationInputs.h"

#include <numbers>
#include <string>

#include "engine/records/ElementKindTags.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"

namespace engine::records {

using numeric::Quantity;
using numeric::QuantityKind;

CalculationInputBlock CalculationInputs::Collect(const IDesignDocument& design,
                                                 const std::optional<Quantity>& length,
                                                 const std::optional<Quantity>& inclination) {
  const auto& summary = design.GetSummary();
  const auto& model = design.GetModel();
  // Checked even when own weight is off, because the SelfWeight product below dereferences both
  // regardless of the flag.
  if (!summary || !model) throw services::NullReferenceError("the design has no section summary or member model");
  CalculationInputBlock block;
  block.DesignId = design.GetId();
  block.MemberModel = model;
  block.Nodes = design.GetNodes()->Snapshot();
  // The tests are for presence, not value: a given length of 0 still wins over the design's.
  if (length) {
    block.MemberLength = *length;
  } else if (design.GetLength()) {
    block.MemberLength = *design.GetLength();
  } else {
    block.MemberLength = Quantity::FromBaseValue(QuantityKind::Length, 0);
  }
  block.Inclination = inclination ? inclination : design.GetInclination();
  block.MemberSummary = summary;
  block.IncludeSelfWeight = design.GetIncludeSelfWeight();
  // For example, 0.01 m² times 77000 N/m³ gives 770 N/m.
  block.SelfWeight = summary->Area.BaseValue() * model->UnitWeight.BaseValue();
  block.DesignParameters = design.GetParameters();
  block.PointLoads = design.GetPointLoads()->Snapshot();
  block.DistributedLoads = design.GetDistributedLoads()->Snapshot();
  return block;
}

std::optional<RangeInputValue> SelfWeightLoad::FromInput(const CalculationInputBlock& inputs,
                                                         const numeric::UnitPreferences* preferences) {
  if (!inputs.IncludeSelfWeight || !inputs.SelfWeight) return std::nullopt;
  const numeric::UnitPreferences none;
  const auto& units = preferences ? *preferences : none;
  // The sign is flipped here and nowhere earlier: a SelfWeight of 770 N/m becomes an intensity of
  // -770 at both ends.
  const auto intensity = Quantity::FromBaseValue(QuantityKind::ForcePerLength, -*inputs.SelfWeight)
                             .WithPreferredDisplayUnit(numeric::QuantityKindTags::ForcePerLength, units);
  RangeInputValue load;
  load.StartPosition = Quantity::FromBaseValue(QuantityKind::Length, 0);
  load.StartValue = intensity;
  load.EndPosition = inputs.MemberLength;
  load.EndValue = intensity;
  load.PositionUnit = load.StartPosition.Unit();
  load.Kind = std::string(ElementKindTags::Distributed);
  load.Category = "0";
  if (inputs.Inclination) {
    // An inclination of 0 gives pi/2, a load across the member; an inclination of pi/2 gives 0, a
    // load along it.
    load.Angle = Quantity::FromBaseValue(QuantityKind::Angle, std::numbers::pi / 2 - inputs.Inclination->BaseValue());
  }
  load.IsSelfWeight = true;
  return load;
}

}  // namespace engine::records
