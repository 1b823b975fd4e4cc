#include "engine/project/frame/MemberEndForces.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::project {

using numeric::BoundedDouble;
using records::BoundedTuple3;

namespace {

double Magnitude(const BoundedDouble& x) { return x.IsZero() ? 0.0 : std::fabs(x.Value()); }

void Keep(BoundedDouble& current, const BoundedDouble& candidate) {
  if (!(Magnitude(current) > Magnitude(candidate))) current = candidate;
}

}  // namespace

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
  if (!solution.Base.Results) return {};
  std::vector<BoundedTuple3> starts, ends;
  for (const auto& s : solution.Solutions()) {
    if (!s.Results) continue;
    const auto& results = s.Results->ElementResults;
    if (index < 0 || static_cast<std::size_t>(index) >= results.size()) {
      throw std::out_of_range("index " + std::to_string(index) + " lies outside ElementResults (0 to " +
                              std::to_string(static_cast<long long>(results.size()) - 1) + ")");
    }
    starts.push_back(results[static_cast<std::size_t>(index)].EndActions.first);
    ends.push_back(results[static_cast<std::size_t>(index)].EndActions.second);
  }
  return {Envelope(starts), Envelope(ends)};
}

}  // namespace engine::project
