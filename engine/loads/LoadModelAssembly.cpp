// The load model of a solved frame: components per span, the case value, node tags and the
// envelope of node results over combinations.
#include "engine/loads/LoadModel.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/loads/KernelMemo.h"
#include "engine/loads/LoadKernels.h"

namespace engine::loads {

using numeric::BoundedDouble;
using records::SixValueRecord;

namespace {

// Builds the stored form of one load case from solver output, and separately folds the node
// results of several combinations into one envelope. Build checks the array lengths, then walks
// the spans by index, reading element i, its loads, its result and node i together, and lets
// Project tag the node results. EnvelopeNodeResults copies the first combination and passes every
// array through MergeEnvelope, which picks each of the six values by magnitude.
void RequireAtLeast(std::size_t count, std::size_t spans, const char* what) {
  if (count >= spans) return;
  throw std::out_of_range("LoadModel.Build: " + std::to_string(spans) + " spans need as many " + what + "; found " +
                          std::to_string(count));
}

}  // namespace

CaseAssembly LoadModel::Build(std::span<const std::vector<records::LoadRecord>> elementLoads,
                              std::span<const SixValueRecord> nodeResults,
                              std::span<const records::ElementResult> elementResults,
                              std::span<const records::LoadSpan> spans, std::span<const records::FrameNode> nodes,
                              std::span<const records::FrameElement> elements, std::vector<KernelMemo>* memos) {
  // The loop below indexes these four arrays by span number with no further check. Longer arrays
  // pass and their tail is not read: 3 spans with 4 nodes are accepted, 3 spans with 2 elements
  // throw.
  RequireAtLeast(elements.size(), spans.size(), "elements");
  RequireAtLeast(elementLoads.size(), spans.size(), "element load arrays");
  RequireAtLeast(elementResults.size(), spans.size(), "element results");
  RequireAtLeast(nodes.size(), spans.size(), "nodes");

  // Only grows the vector, so memo i stays with element i when the caller passes the same vector
  // again. It must happen before the loop, which hands out addresses of the entries.
  if (memos != nullptr && memos->size() < spans.size()) memos->resize(spans.size());

  CaseAssembly assembly;
  assembly.Components.reserve(spans.size());
  auto loads = std::make_shared<std::vector<std::vector<records::LoadRecord>>>();
  loads->reserve(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    auto terms = std::make_shared<const std::vector<records::PieceValues>>(
        LoadKernels::CollectForModel(elements[i], spans[i], elementLoads[i], elementResults[i], nodes[i].X,
                                     memos != nullptr ? &(*memos)[i] : nullptr));
    assembly.Components.push_back(records::LoadComponent::FromSpan(spans[i], std::move(terms)));
    // Copied per span, so the stored outer array has exactly one entry per span even when
    // elementLoads is longer.
    loads->push_back(elementLoads[i]);
  }
  assembly.CaseValue.Loads = records::ElementLoadArrays(std::move(loads));
  assembly.CaseValue.NodeResults = std::make_shared<const std::vector<records::TaggedNodeResult>>(
      Project(nodeResults, spans));
  return assembly;
}

// Keeps order and count: result i is tagged with index i against the whole span list.
std::vector<records::TaggedNodeResult> LoadModel::Project(std::span<const SixValueRecord> nodeResults,
                                                         std::span<const records::LoadSpan> spans) {
  std::vector<records::TaggedNodeResult> tagged;
  tagged.reserve(nodeResults.size());
  for (std::size_t i = 0; i < nodeResults.size(); ++i) {
    tagged.push_back(TagNodeResult(spans, static_cast<int32_t>(i), nodeResults[i]));
  }
  return tagged;
}

std::vector<SixValueRecord> LoadModel::EnvelopeNodeResults(std::span<const std::vector<SixValueRecord>> combinations) {
  if (combinations.empty()) return {};
  // A copy of the first array: the inputs stay as they are.
  std::vector<SixValueRecord> envelope = combinations.front();
  // Starts at the first array again, which merges with itself and changes nothing. That first
  // array also fixes the length of the envelope.
  for (const std::vector<SixValueRecord>& next : combinations) MergeEnvelope(envelope, next);
  return envelope;
}

// Changes accumulator in place and returns it. The length check precedes any write, so a throw
// leaves it as it was; surplus entries of next are ignored.
std::vector<SixValueRecord>& LoadModel::MergeEnvelope(std::vector<SixValueRecord>& accumulator,
                                                      std::span<const SixValueRecord> next) {
  if (next.size() < accumulator.size()) {
    throw std::out_of_range("LoadModel.MergeEnvelope: " + std::to_string(accumulator.size()) +
                            " node results need as many in the next array; found " + std::to_string(next.size()));
  }
  for (std::size_t k = 0; k < accumulator.size(); ++k) accumulator[k] = MaxMagnitudeValues(accumulator[k], next[k]);
  return accumulator;
}

// Each value is chosen on its own, so one record can mix combinations: X and Y reactions of (5, 1)
// and (-3, -4) give (5, -4).
SixValueRecord LoadModel::MaxMagnitudeValues(const SixValueRecord& first, const SixValueRecord& second) {
  SixValueRecord r;
  r.ReactionX = LargerMagnitude(first.ReactionX, second.ReactionX);
  r.ReactionY = LargerMagnitude(first.ReactionY, second.ReactionY);
  r.ReactionMoment = LargerMagnitude(first.ReactionMoment, second.ReactionMoment);
  r.DisplacementX = LargerMagnitude(first.DisplacementX, second.DisplacementX);
  r.DisplacementY = LargerMagnitude(first.DisplacementY, second.DisplacementY);
  r.Rotation = LargerMagnitude(first.Rotation, second.Rotation);
  return r;
}

// Compares snapped magnitudes but returns the operand itself, with its sign. Ties go to b: if a
// snaps to 5 and b to -5, b is returned, so the later combination wins.
BoundedDouble LoadModel::LargerMagnitude(BoundedDouble a, BoundedDouble b) {
  return std::fabs(a.Snapped()) > std::fabs(b.Snapped()) ? a : b;
}

}  // namespace engine::loads
