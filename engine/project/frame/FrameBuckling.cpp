/*
 * Picks two effective-length factors for one frame element in at most two passes. Decide reads the
 * end restraints first; unless they give a transverse factor of at most 1, it solves a modified
 * copy of the frame and reads the end actions instead. Both passes end in the same ConditionPair,
 * so one mapping turns either into factors. LengthFactors and DefaultsFor each run Decide afresh,
 * so either call can cost a frame solve.
 */
#include "engine/project/frame/FrameBuckling.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loads/LoadSystem.h"

namespace engine::project {

using numeric::BoundedDouble;
using records::FrameModel;

namespace {

// The sign is tested before the cast, because a negative index would wrap to a huge unsigned
// value. The size turns signed before the subtraction, so an empty list reports "0 to -1".
template <class T>
const T& BucklingAt(const std::vector<T>& items, std::int32_t index, const char* array) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
    throw std::out_of_range("index " + std::to_string(index) + " lies outside " + array + " (0 to " +
                            std::to_string(static_cast<long long>(items.size()) - 1) + ")");
  }
  return items[static_cast<std::size_t>(index)];
}

struct Decided {
  LengthFactorPair Factors;
  bool FromSupports = false;
};

// Raises a smaller factor to 1, so 0.7 becomes 1.0 while 2.0 stays; an absent or NaN factor passes
// through.
std::optional<double> AtLeastOne(std::optional<double> k) {
  if (!k || std::isnan(*k)) return k;
  return std::max(*k, 1.0);
}

Decided Decide(const FrameModel& model, std::int32_t index) {
  const auto conditions = FrameBuckling::Conditions(model, index);
  const auto k1 = checks::EffectiveLengthFactor(conditions.Transverse);
  const auto k2 = checks::EffectiveLengthFactor(conditions.Support);
  // Only the transverse factor decides here; k2 goes along as it is, even when absent or above 1.
  // A NaN k1 fails the comparison and leads to the probe.
  if (k1 && *k1 <= 1.0) return {{k1, k2}, true};
  const auto flags = FrameBuckling::Probe(model, index);
  // Both factors stay absent here, and DefaultsFor still names the source "probe".
  if (!flags) return {};
  const auto probed = FrameBuckling::FromProbe(*flags);
  const auto p1 = checks::EffectiveLengthFactor(probed.Transverse);
  if (!p1) return {};
  return {{AtLeastOne(p1), AtLeastOne(checks::EffectiveLengthFactor(probed.Support))}, false};
}

}  // namespace

std::pair<BoundedDouble, BoundedDouble> FrameBuckling::Direction(const FrameModel& model,
                                                                  const records::FrameElement& element) {
  const auto& s = BucklingAt(*model.Nodes, element.StartNode, "Nodes");
  const auto& t = BucklingAt(*model.Nodes, element.EndNode, "Nodes");
  auto difference = [](double a, double b) { return BoundedDouble(a - b, std::fabs(a) + std::fabs(b)); };
  return {difference(s.X, t.X), difference(s.Y, t.Y)};
}

ConditionPair FrameBuckling::Conditions(const FrameModel& model, std::int32_t index) {
  const auto& e = BucklingAt(*model.Elements, index, "Elements");
  const auto& s = BucklingAt(*model.Nodes, e.StartNode, "Nodes");
  const auto& t = BucklingAt(*model.Nodes, e.EndNode, "Nodes");
  const auto [dx, dy] = Direction(model, e);
  auto theta = BoundedDouble::AngleOfDirectionXY(dx, dy);
  // Brings the angle into the range the tests below use: -π/2 becomes 3π/2, which counts as
  // vertical. Accepting both opposite angles makes the element's start-to-end order irrelevant.
  if (theta.Value() < 0) theta = theta + BoundedDouble::FromDouble(2 * std::numbers::pi);
  auto is = [&theta](double c) { return theta == BoundedDouble::FromDouble(c); };
  const bool horizontal = is(0) || is(std::numbers::pi);
  const bool vertical = is(std::numbers::pi / 2) || is(3 * std::numbers::pi / 2);
  // A sloping element needs both X and Y fixed to count as held across; a horizontal one needs
  // only Y, a vertical one only X.
  auto transverse = [&](const records::FrameNode& n) {
    return (n.FixedX && n.FixedY) || (horizontal && n.FixedY) || (vertical && n.FixedX);
  };
  auto any = [](const records::FrameNode& n) { return n.FixedX || n.FixedY; };
  // An end release cancels the node's rotation restraint for this element.
  const bool startRotation = !e.StartReleased && s.FixedRotation;
  const bool endRotation = !e.EndReleased && t.FixedRotation;
  return {{transverse(s), startRotation, transverse(t), endRotation}, {any(s), startRotation, any(t), endRotation}};
}

std::optional<ProbeFlags> FrameBuckling::Probe(const FrameModel& model, std::int32_t index) {
  const auto& e = BucklingAt(*model.Elements, index, "Elements");
  const auto& s = BucklingAt(*model.Nodes, e.StartNode, "Nodes");
  const auto& t = BucklingAt(*model.Nodes, e.EndNode, "Nodes");
  const double length = std::sqrt((t.X - s.X) * (t.X - s.X) + (t.Y - s.Y) * (t.Y - s.Y));
  records::PointLoad probe;
  probe.Value = BoundedDouble::Exact(1.0);
  probe.Position = BoundedDouble::FromDouble(length / 2);
  // At 45 degrees the load has equal parts along and across the element, so it can call up axial
  // force as well as shear and moment.
  probe.Angle = BoundedDouble::FromDouble(std::numbers::pi / 4);
  FrameModel probeModel = model;
  // The fresh lists replace the model's own element loads, leaving the probe as the only one.
  auto loads = std::make_shared<std::vector<std::vector<records::LoadRecord>>>(model.Elements->size());
  (*loads)[static_cast<std::size_t>(index)].emplace_back(probe);
  probeModel.ElementLoads = std::move(loads);
  // Only the element's own end actions matter: node loads and settlements are left out.
  auto nodes = std::make_shared<std::vector<records::FrameNode>>(*model.Nodes);
  for (auto& n : *nodes) {
    n.LoadX.reset();
    n.LoadY.reset();
    n.Moment.reset();
    n.SettlementX.reset();
    n.SettlementY.reset();
  }
  probeModel.Nodes = std::move(nodes);
  const auto results = loads::LoadSystem::Solve(probeModel);
  if (!results) return std::nullopt;
  const auto& [start, end] = BucklingAt(results->ElementResults, index, "ElementResults").EndActions;
  const auto& [n1, v1, m1] = start;
  const auto& [n2, v2, m2] = end;
  // An end with axial force but no shear sets its force flag and leaves its shear flag false.
  return ProbeFlags{m1.IsNonZero(), v1.IsNonZero(), v1.IsNonZero() || n1.IsNonZero(),
                    m2.IsNonZero(), v2.IsNonZero(), v2.IsNonZero() || n2.IsNonZero()};
}

// A moment stands for held rotation, shear for held transverse movement, and either force for a
// support.
ConditionPair FrameBuckling::FromProbe(const ProbeFlags& f) {
  return {{f.StartShear, f.StartMoment, f.EndShear, f.EndMoment}, {f.StartForce, f.StartMoment, f.EndForce, f.EndMoment}};
}

LengthFactorPair FrameBuckling::LengthFactors(const FrameModel& model, std::int32_t index) {
  return Decide(model, index).Factors;
}

checks::EffectiveLengthDefaults FrameBuckling::DefaultsFor(const FrameModel& model, std::int32_t index) {
  const auto d = Decide(model, index);
  return {d.Factors.TransverseFactor, d.Factors.SupportFactor, d.FromSupports ? "supports" : "probe"};
}

}  // namespace engine::project
