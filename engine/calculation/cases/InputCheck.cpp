/*
 * Decides whether a calculation's inputs can be used and, if not, words the reason for the user.
 * Validate runs the checks in a fixed order, from member length through stiffness, distributed
 * loads and point loads to positions, and returns the first reason found, so one message appears
 * at a time. The helpers share one convention: an absent string means the input passed, and a
 * present one is the finished message.
 */
#include "engine/calculation/cases/InputCheck.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/records/CalculationRequest.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/QuantityKind.h"
#include "services/guard/DoubleText.h"

namespace engine::calculation {

namespace {

using numeric::Quantity;
using numeric::QuantityKind;

// "12 ft" as entered.
std::string Shown(const Quantity& q) {
  return services::DoubleText(q.Value()) + " " + std::string(q.EffectiveDisplayUnit().Text());
}

std::string KindText(const std::optional<QuantityKind>& kind) {
  return kind ? numeric::QuantityKindName(*kind) : std::string("no kind");
}

// None when q's display unit has the wanted kind, else the reason naming the quantity.
std::optional<std::string> WrongKind(const Quantity& q, QuantityKind wanted, std::string_view what) {
  // A unit without a kind compares unequal to every wanted kind, so it is rejected too and shown
  // as "no kind".
  const auto kind = q.EffectiveDisplayUnit().Kind();
  if (kind == wanted) return std::nullopt;
  return std::string(what) + " " + Shown(q) + " has a unit of " + KindText(kind) + "; a unit of " +
         numeric::QuantityKindName(wanted) + " is needed";
}

// None when q has the wanted kind and a finite base value above 0.
std::optional<std::string> NotPositive(const Quantity& q, QuantityKind wanted, std::string_view what) {
  // The kind is tested first, since a base value says nothing useful while the unit measures
  // something else.
  if (auto reason = WrongKind(q, wanted, what)) return reason;
  const double v = q.BaseValue();
  if (std::isfinite(v) && v > 0) return std::nullopt;
  return std::string(what) + " is " + Shown(q) + "; it must be finite and above 0";
}

// Messages count from 1, so index 0 of the point loads reads "point load 1".
std::string Item(std::string_view list, std::size_t index) {
  return std::string(list) + " " + std::to_string(index + 1);
}

// The two null tests must stay ahead of the quantity checks, which dereference both pointers.
// LoadCases::Build also relies on them: it reads the modulus, area and second moment without
// testing again once IsValid has passed.
std::optional<std::string> CheckStiffness(const records::CalculationInputBlock& inputs) {
  if (!inputs.MemberModel) return std::string("the member has no material model");
  if (!inputs.MemberSummary) return std::string("the member has no section summary");
  if (auto r = NotPositive(inputs.MemberModel->ElasticModulus, QuantityKind::Stress, "the elastic modulus E")) return r;
  if (auto r = NotPositive(inputs.MemberSummary->Area, QuantityKind::Area, "the section area A")) return r;
  return NotPositive(inputs.MemberSummary->SecondMoment, QuantityKind::SecondMoment, "the second moment of area I");
}

// An absent list means no such loads and passes, whereas a null entry inside a list is an error.
// Only the kind of unit is judged here, not the size or sign of the numbers.
std::optional<std::string> CheckDistributed(const records::CalculationInputBlock& inputs) {
  if (!inputs.DistributedLoads) return std::nullopt;
  const auto& loads = *inputs.DistributedLoads;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const std::string name = Item("distributed load", i);
    if (!loads[i]) return name + " is missing";
    const auto& d = *loads[i];
    if (auto r = WrongKind(d.StartPosition, QuantityKind::Length, name + ": start position")) return r;
    if (auto r = WrongKind(d.EndPosition, QuantityKind::Length, name + ": end position")) return r;
    if (auto r = WrongKind(d.StartValue, QuantityKind::ForcePerLength, name + ": start value")) return r;
    if (auto r = WrongKind(d.EndValue, QuantityKind::ForcePerLength, name + ": end value")) return r;
  }
  return std::nullopt;
}

std::optional<std::string> CheckPoints(const records::CalculationInputBlock& inputs) {
  if (!inputs.PointLoads) return std::nullopt;
  const auto& loads = *inputs.PointLoads;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const std::string name = Item("point load", i);
    if (!loads[i]) return name + " is missing";
    const auto& p = *loads[i];
    // The load's tag chooses the unit wanted for its value: a force tag needs a force unit, and
    // any other tag is held to a moment unit.
    const bool force = p.Kind == records::ElementKindTags::Force;
    if (auto r = WrongKind(p.Value, force ? QuantityKind::Force : QuantityKind::Moment, name + ": value")) return r;
    if (auto r = WrongKind(p.Position, QuantityKind::Length, name + ": position")) return r;
  }
  return std::nullopt;
}

std::optional<std::string> CheckPositions(const records::CalculationInputBlock& inputs) {
  if (!inputs.Nodes) return std::nullopt;
  const auto& nodes = *inputs.Nodes;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const std::string name = Item("position", i);
    if (!nodes[i]) return name + " is missing";
    if (auto r = WrongKind(nodes[i]->Position, QuantityKind::Length, name)) return r;
  }
  return std::nullopt;
}

}  // namespace

// Runs the full validation and drops the reason, so the two methods cannot disagree.
bool InputCheck::IsValid(const records::CalculationInputBlock& inputs) { return !Validate(inputs).has_value(); }

std::optional<std::string> InputCheck::Validate(const records::CalculationInputBlock& inputs) {
  // The length is tested on its entered value, before its unit: a zero length is the common
  // fault and reads best as such.
  const double length = inputs.MemberLength.Value();
  // NaN is not caught by the comparison with 0, because comparing it gives false; the finiteness
  // test rejects it along with infinity.
  if (!std::isfinite(length) || length <= 0) {
    return "the member length is " + Shown(inputs.MemberLength) + "; it must be finite and above 0";
  }
  if (auto r = WrongKind(inputs.MemberLength, QuantityKind::Length, "the member length")) return r;
  if (auto r = CheckStiffness(inputs)) return r;
  if (auto r = CheckDistributed(inputs)) return r;
  if (auto r = CheckPoints(inputs)) return r;
  return CheckPositions(inputs);
}

}  // namespace engine::calculation
