// Collected inputs of a member for the calculation tests: an IPE 300 (A = 53.8 cm², I = 8356 cm⁴)
// of steel (E = 210 GPa, 78.5 kN/m³) with the given loads and nodes, SI throughout.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/records/CalculationRequest.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/InputValues.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKind.h"

namespace inputblocks {

using engine::records::BoundInputValue;
using engine::records::CalculationInputBlock;
using engine::records::InputValue;
using engine::records::RangeInputValue;
using numeric::Quantity;
using numeric::QuantityKind;

// Takes v in SI base units, so callers convert beforehand: 8356 cm⁴ is passed as 8356e-8 m⁴ and
// 210 GPa as 210e9 Pa.
inline Quantity Q(QuantityKind kind, double v) { return Quantity::FromBaseValue(kind, v); }

// Used twice in the block, as the section area and as a factor of the own weight, so changing it
// shifts both.
inline constexpr double kArea = 53.8e-4;
inline constexpr double kInertia = 8356e-8;
inline constexpr double kModulus = 210e9;

// The lists are taken by value, so their entries can be moved into shared const records without
// touching the caller's vectors. Entry order is kept. An empty list becomes an empty vector, not a
// null pointer; a test that needs null sets it afterwards.
inline CalculationInputBlock Block(double length, std::vector<InputValue> points, std::vector<RangeInputValue> ranges,
                                   std::vector<BoundInputValue> nodes, bool ownWeight = false) {
  CalculationInputBlock c;
  c.DesignId = "design";
  c.MemberLength = Q(QuantityKind::Length, length);
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(QuantityKind::Stress, kModulus);
  model->UnitWeight = Q(QuantityKind::ForcePerVolume, 78.5e3);
  c.MemberModel = model;
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, kArea);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, kInertia);
  c.MemberSummary = summary;
  c.DesignParameters = std::make_shared<engine::records::DesignParameters>();
  c.IncludeSelfWeight = ownWeight;
  // Set even when ownWeight is false: only the flag above tells the two cases apart. The value is
  // 53.8e-4 m² x 78.5e3 N/m³ = 422.33 N/m. The unit weight is written out again here, so it must
  // change together with the model's UnitWeight.
  c.SelfWeight = kArea * 78.5e3;
  std::vector<std::shared_ptr<const InputValue>> p;
  for (auto& v : points) p.push_back(std::make_shared<const InputValue>(std::move(v)));
  c.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(std::move(p));
  std::vector<std::shared_ptr<const RangeInputValue>> r;
  for (auto& v : ranges) r.push_back(std::make_shared<const RangeInputValue>(std::move(v)));
  c.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(std::move(r));
  std::vector<std::shared_ptr<const BoundInputValue>> n;
  for (auto& v : nodes) n.push_back(std::make_shared<const BoundInputValue>(std::move(v)));
  c.Nodes = std::make_shared<const std::vector<std::shared_ptr<const BoundInputValue>>>(std::move(n));
  return c;
}

// A point load across the member (value in N, negative downwards) with its Id and category text.
inline InputValue Point(std::string id, double at, double value, std::optional<std::string> category = std::nullopt) {
  // The last argument is the load's angle; leaving it out gives a load across the member.
  InputValue v = engine::records::ToInputValue(Q(QuantityKind::Length, at), Q(QuantityKind::Force, value),
                                               std::nullopt);
  v.Id = std::move(id);
  // An absent category stays absent instead of becoming a number, which lets a test exercise the
  // live-load default.
  v.Category = std::move(category);
  return v;
}

// A distributed load from a to b (N/m at each end).
inline RangeInputValue Range(std::string id, double a, double p, double b, double q,
                             std::optional<std::string> category = std::nullopt) {
  // Arguments run position, value, position, value: Range("D", 0, -10e3, 6, -10e3) is 10 kN/m
  // downwards from 0 to 6 m.
  RangeInputValue v = engine::records::ToRangeInputValue(Q(QuantityKind::Length, a), Q(QuantityKind::ForcePerLength, p),
                                                         Q(QuantityKind::Length, b), Q(QuantityKind::ForcePerLength, q));
  v.Id = std::move(id);
  v.Category = std::move(category);
  return v;
}

// A support or position at a distance along the member, with kind one of the ElementKindTags. No
// stiffness is passed, so a spring made here has none entered.
inline BoundInputValue Node(std::string id, double at, std::string_view kind) {
  BoundInputValue v = engine::records::ToBoundInputValue(Q(QuantityKind::Length, at), kind, std::nullopt);
  v.Id = std::move(id);
  return v;
}

}  // namespace inputblocks
