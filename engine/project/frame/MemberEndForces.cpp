/*
 * Turns the solved end actions of one element into load values placed at its two ends. Ends
 * collects the actions from the solved models and Envelope reduces each end's list to one triple;
 * FromBounded then converts a triple to display quantities, and At places them as loads. EndLoads
 * runs this whole path, while ToLoadValues takes triples from its caller and does only the
 * conversion and placing.
 */
#include "engine/project/frame/MemberEndForces.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"

namespace engine::project {

using numeric::BoundedDouble;
using records::BoundedTuple3;

namespace {

double Magnitude(const BoundedDouble& x) { return x.IsZero() ? 0.0 : std::fabs(x.Value()); }

// The negated test lets the candidate win ties: with 5 held and -5 offered, -5 is kept. It also
// takes the candidate when either magnitude is NaN.
void Keep(BoundedDouble& current, const BoundedDouble& candidate) {
  if (!(Magnitude(current) > Magnitude(candidate))) current = candidate;
}

// The sign survives the conversion, but the error bound does not: only the plain value goes into
// the quantity.
std::optional<numeric::Quantity> Shown(const BoundedDouble& x, numeric::QuantityKind kind, std::string_view tag,
                                       const numeric::UnitPreferences& units) {
  if (x.IsZero()) return std::nullopt;
  return numeric::Quantity::FromBaseValue(kind, x.Value()).WithPreferredDisplayUnit(tag, units);
}

numeric::Quantity Length(double metres, const numeric::UnitPreferences& units) {
  return numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, metres)
      .WithPreferredDisplayUnit(numeric::QuantityKindTags::Length, units);
}

}  // namespace

ForceQuantities ForceQuantities::FromBounded(const BoundedTuple3& triple, const numeric::UnitPreferences& units) {
  using numeric::QuantityKind;
  using numeric::QuantityKindTags;
  return {Shown(std::get<0>(triple), QuantityKind::Force, QuantityKindTags::Force, units),
          Shown(std::get<1>(triple), QuantityKind::Force, QuantityKindTags::Force, units),
          Shown(std::get<2>(triple), QuantityKind::Moment, QuantityKindTags::Moment, units)};
}

// The static directions are built on the first call and shared by later ones; C++ runs that
// initialisation once even when threads arrive together.
EndLoadValues EndLoadValues::At(const numeric::Quantity& position, const ForceQuantities& forces) {
  // The two directions are made once, not the degree's definition again at each end of every
  // combination (about ninety allocations of a calculation).
  static const numeric::Quantity kAlong = numeric::Quantity::Create(numeric::UnitDefinitions::Degree(), 0);
  static const numeric::Quantity kAcross = numeric::Quantity::Create(numeric::UnitDefinitions::Degree(), 90);
  EndLoadValues out;
  if (forces.N) out.Axial = records::ToInputValue(position, *forces.N, kAlong);
  if (forces.V) out.Transverse = records::ToInputValue(position, *forces.V, kAcross);
  if (forces.M) out.Moment = records::ToInputValueWithDefault(position, *forces.M);
  return out;
}

std::vector<records::InputValue> EndLoadValues::Present() const {
  std::vector<records::InputValue> out;
  // Absent components are skipped, not filled with zeros, so the list can be empty.
  for (const auto* v : {&Axial, &Transverse, &Moment}) {
    if (*v) out.push_back(**v);
  }
  return out;
}

// Start values come before end values. Because absent components leave no gap, a place in the list
// does not identify a component: with a zero start N, the first entry is the start V.
std::vector<records::InputValue> MemberEndForces::ToLoadValues(const BoundedTuple3& start, const BoundedTuple3& end,
                                                               const BoundedDouble& length,
                                                               const numeric::UnitPreferences& units) {
  auto out = EndLoadValues::At(Length(0, units), ForceQuantities::FromBounded(start, units)).Present();
  const auto atEnd = EndLoadValues::At(Length(length.Value(), units), ForceQuantities::FromBounded(end, units)).Present();
  out.insert(out.end(), atEnd.begin(), atEnd.end());
  return out;
}

std::pair<std::optional<EndLoadValues>, std::optional<EndLoadValues>> MemberEndForces::EndLoads(
    const FrameSolutionSet& solution, std::int32_t index, const numeric::UnitPreferences& units) {
  const auto [start, end] = Ends(solution, index);
  // Passing this check also means the base results exist, since Ends returns nothing without them;
  // the length read below relies on that.
  if (!start || !end) return {};
  const double length = solution.Base.Results->ElementResults[static_cast<std::size_t>(index)].Length.Value();
  return {EndLoadValues::At(Length(0, units), ForceQuantities::FromBounded(*start, units)),
          EndLoadValues::At(Length(length, units), ForceQuantities::FromBounded(*end, units))};
}

// Each component is chosen on its own: (10, -2, 3) and (-12, 1, 3) give (-12, -2, 3), a triple
// that neither input held. Starting from the first triple is harmless, as comparing it with itself
// changes nothing.
std::optional<BoundedTuple3> MemberEndForces::Envelope(std::span<const BoundedTuple3> triples) {
  if (triples.empty()) return std::nullopt;
  BoundedTuple3 out = triples.front();
  for (const auto& t : triples) {
    Keep(std::get<0>(out), std::get<0>(t));
    Keep(std::get<1>(out), std::get<1>(t));
    Keep(std::get<2>(out), std::get<2>(t));
  }
  return out;
}

std::pair<std::optional<BoundedTuple3>, std::optional<BoundedTuple3>> MemberEndForces::Ends(
    const FrameSolutionSet& solution, std::int32_t index) {
  // An unsolved base model ends the search even if some combinations were solved.
  if (!solution.Base.Results) return {};
  std::vector<BoundedTuple3> starts, ends;
  for (const auto& s : solution.Solutions()) {
    // Unsolved models are left out, so the envelope covers just the solved ones; if none is
    // solved, both lists stay empty and both results are absent.
    if (!s.Results) continue;
    const auto& results = s.Results->ElementResults;
    if (index < 0 || static_cast<std::size_t>(index) >= results.size()) {
      throw std::out_of_range("index " + std::to_string(index) + " lies outside ElementResults (0 to " +
                              std::to_string(static_cast<long long>(results.size()) - 1) + ")");
    }
    // Both lists grow together, so the two envelopes are either both present or both absent.
    starts.push_back(results[static_cast<std::size_t>(index)].EndActions.first);
    ends.push_back(results[static_cast<std::size_t>(index)].EndActions.second);
  }
  return {Envelope(starts), Envelope(ends)};
}

}  // namespace engine::project
