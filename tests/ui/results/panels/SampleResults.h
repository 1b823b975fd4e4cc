// A hand-built result entry with all four checks, in values that convert to round US values
// (1 kip = 4.4482216152605 kN, 1 kip-ft = 1.3558179483314 kN m): compression φPn = 200 kip with
// Pu = 100 kip, flexure capacity 200 kip-ft with Mu = 100 kip-ft, shear φVn = 50 kip with
// Vu = 20 kip, tension yielding 300 kip and rupture 250 kip with the demand given.
#pragma once

#include <memory>
#include <optional>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/CheckResults.h"
#include "numeric/BoundedDouble.h"
#include "ui/results/entry/ResultEntry.h"

namespace paneltest {

inline constexpr double kKip = 4448.2216152605;
inline constexpr double kKipFoot = 1355.8179483314;

inline engine::analysis::GoverningValue Governing(double demand, std::optional<double> capacity = std::nullopt) {
  engine::analysis::GoverningValue value;
  value.Demand = numeric::BoundedDouble::FromDouble(demand);
  if (capacity) value.Capacity = numeric::BoundedDouble::FromDouble(*capacity);
  return value;
}

inline ui::results::ResultEntry SampleEntry(double tensionDemandKip) {
  using numeric::BoundedDouble;
  engine::checks::CheckRunResults checks;
  engine::records::CompressionOutcome compression;
  compression.DesignStrength = BoundedDouble::FromDouble(200 * kKip);
  compression.Limits = std::make_shared<engine::records::CompressionResult>();
  checks.Compression = compression;
  engine::records::ShearOutcome shear;
  shear.DesignStrength = BoundedDouble::FromDouble(50 * kKip);
  shear.Limits = std::make_shared<engine::records::ShearResult>();
  checks.Shear = shear;
  engine::records::TensionOutcome tension;
  tension.YieldingStrength = 300 * kKip;
  tension.RuptureStrength = 250 * kKip;
  checks.Tension = tension;

  engine::analysis::CheckEvaluation demands;
  demands.Compression.Value = Governing(100 * kKip);
  demands.Shear.Value = Governing(20 * kKip);
  demands.Tension.Value = Governing(tensionDemandKip * kKip);
  engine::analysis::GoverningFlexureValue flexure;
  static_cast<engine::analysis::GoverningValue&>(flexure) = Governing(100 * kKipFoot, 200 * kKipFoot);
  demands.Flexure.Value = flexure;

  ui::results::ResultBlock block;
  block.SetChecks(checks);
  block.SetDemands(demands);
  ui::results::ResultEntry entry;
  entry.SetBlock(block);
  return entry;
}

}  // namespace paneltest
