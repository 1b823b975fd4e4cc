// The frame of a member: its spans and supports turned into the FrameModel the stiffness solver
// reads, and each node result tagged with the support it belongs to.
//
// One node per support, one element per span (element i from node i to node i + 1). A support's
// kind gives its node's restraints and releases the element ends that meet it; its spring enters
// the elements (the start spring on every element, the end spring on the last), its settlement
// becomes the node's SettlementY. The support kinds are the texts of ElementKindTags, compared
// ordinally: the seven node kinds and FreeEnd, a free and continuous node.
//
// Once the frame is solved, Build turns the solution into the load components of the member
// analysis (one per span, with the element's result pieces along the member) and the case value
// with the per-element loads and the tagged node results; the envelope over the combinations
// keeps, slot by slot, the node value of largest magnitude.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/FrameModel.h"
#include "engine/records/LoadCaseRecords.h"
#include "engine/records/LoadRecords.h"
#include "engine/records/SpanRecords.h"
#include "numeric/BoundedDouble.h"

namespace engine::loads {

class KernelMemo;

// One span of a member with the loads that act on it (positions from the span's start); an
// absent load entry is skipped.
struct SpanLoads {
  records::LoadSpan Span;
  std::vector<std::optional<records::LoadRecord>> Loads;
};

// The loads of one span by kind, each list in the order given.
struct PartitionedLoads {
  std::vector<records::PointLoad> PointLoads;
  std::vector<records::PointMoment> PointMoments;
  std::vector<records::DistributedLoad> DistributedLoads;
};

// What Build makes of one solved frame: a component per span and the case value.
struct CaseAssembly {
  std::vector<records::LoadComponent> Components;
  // Loads holds the per-element loads, NodeResults the tagged node results; EndActions zero.
  records::LoadCaseValue CaseValue;
};

class LoadModel {
 public:
  // The frame of the spans, in span order. Before any node is made it checks, failing through
  // the strict guard with a message that names the support (Source and Kind) or the span: every
  // span has both supports (else services::NullReferenceError), every support kind is known,
  // exactly one span is flagged last and it is the final one, each span ends at the very support
  // object the next one starts at, support positions are finite and increase strictly, each
  // span's positions increase, and Modulus, Inertia and Area are finite and > 0, springs finite
  // and >= 0, settlements finite.
  [[nodiscard]] static records::FrameModel BuildFrameModel(std::span<const SpanLoads> items);

  // (FixedX, FixedY, FixedRotation) of a support kind; an unknown kind fails through the strict
  // guard, naming it.
  [[nodiscard]] static std::tuple<bool, bool, bool> SupportRestraints(std::string_view kind);
  // Whether a support kind releases the element ends that meet it; an unknown kind fails.
  [[nodiscard]] static bool IsReleasedSupport(std::string_view kind);

  // The loads in normal form: a point load or distributed load without Angle gets
  // FromDouble(pi/2); a distributed load whose end lies before its start (snapped positions,
  // strictly smaller) has its two ends exchanged, each position with its intensity. Absent
  // entries are dropped.
  [[nodiscard]] static PartitionedLoads PartitionLoads(std::span<const std::optional<records::LoadRecord>> loads);

  // Node i paired with its support: span i's start support and StartPosition for i below the
  // span count, the last span's end support and EndPosition for i equal to it;
  // std::out_of_range beyond.
  [[nodiscard]] static records::TaggedNodeResult TagNodeResult(std::span<const records::LoadSpan> spans,
                                                               int32_t nodeIndex,
                                                               const records::SixValueRecord& result);
  [[nodiscard]] static records::TaggedNodeResult TagNodeResult(std::span<const SpanLoads> items, int32_t nodeIndex,
                                                               const records::SixValueRecord& result);

  // One support for two at the same position, so that neither's restraint or release is lost
  // when the span between them is dropped: the restraint and release flags are ORed and the kind
  // is the one with exactly those flags (all clear: Spring when the summed spring is > 0, else
  // FreeEnd); Spring is the sum, Source and Position the first's, Settlement the one present.
  // Fails through the strict guard, naming both supports, when no kind has the union of the
  // flags (a Roller or AxialSupport with a Hinge, a Fixed with a Hinge or HingedSupport) or the
  // two settlements differ. The span split calls it on supports at equal positions.
  [[nodiscard]] static std::shared_ptr<records::SpanSupport> MergeSupports(const records::SpanSupport& first,
                                                                           const records::SpanSupport& second);

  // ---- Load model assembly of a solved frame ----

  // Span i goes with element i, its loads, its result and node i, whose X is the element's
  // member position: component i holds the span's positions, stiffness, length and flags and
  // the element's result pieces (LoadKernels::CollectForModel). The spans must come in element
  // order and be no more than the elements, the loads, the results and the nodes
  // (std::out_of_range otherwise); an absent result deformation is a
  // services::NullReferenceError. With memos (one per element, grown to the span count when
  // short), the frames of one case built in turn work out each distributed load's kernel met
  // again only once.
  [[nodiscard]] static CaseAssembly Build(std::span<const std::vector<records::LoadRecord>> elementLoads,
                                          std::span<const records::SixValueRecord> nodeResults,
                                          std::span<const records::ElementResult> elementResults,
                                          std::span<const records::LoadSpan> spans,
                                          std::span<const records::FrameNode> nodes,
                                          std::span<const records::FrameElement> elements,
                                          std::vector<KernelMemo>* memos = nullptr);
  // Every node result tagged with its support (TagNodeResult), in node order; std::out_of_range
  // when there are more results than spans plus one.
  [[nodiscard]] static std::vector<records::TaggedNodeResult> Project(
      std::span<const records::SixValueRecord> nodeResults, std::span<const records::LoadSpan> spans);

  // The envelope of the node results of several combinations: a new array, each slot the value
  // of largest magnitude over the arrays (MaxMagnitudeValues); the input arrays are not changed.
  // An empty list gives an empty array; an array shorter than the first is std::out_of_range.
  [[nodiscard]] static std::vector<records::SixValueRecord> EnvelopeNodeResults(
      std::span<const std::vector<records::SixValueRecord>> combinations);
  // accumulator[k] = MaxMagnitudeValues(accumulator[k], next[k]) for every k of the accumulator;
  // extra entries of next are ignored, a shorter next is std::out_of_range. Returns accumulator.
  static std::vector<records::SixValueRecord>& MergeEnvelope(std::vector<records::SixValueRecord>& accumulator,
                                                             std::span<const records::SixValueRecord> next);
  // Slot by slot, LargerMagnitude(first, second).
  [[nodiscard]] static records::SixValueRecord MaxMagnitudeValues(const records::SixValueRecord& first,
                                                                  const records::SixValueRecord& second);
  // a when its magnitude, taken as 0 within its bound, is strictly greater than b's; else b
  // (a tie gives b). The chosen value keeps its bound.
  [[nodiscard]] static numeric::BoundedDouble LargerMagnitude(numeric::BoundedDouble a, numeric::BoundedDouble b);
};

}  // namespace engine::loads
