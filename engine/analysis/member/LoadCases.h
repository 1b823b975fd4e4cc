// The span split of a load case: a member divided at its supports into spans, and each of its
// loads handed to the span it acts on, in that span's own coordinates.
//
// Supports are shared objects: consecutive spans refer to the very same support between them.
// Positions are metres from the member start (spans: from the span start). A load on no span,
// and a moment at a released joint at the member start, fail through the strict guard.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/loads/LoadModel.h"
#include "engine/records/LoadRecords.h"
#include "engine/records/MemberDiagram.h"
#include "engine/records/SpanRecords.h"
#include "numeric/BoundedDouble.h"

namespace engine::analysis {

using SupportRef = std::shared_ptr<const records::SpanSupport>;

class LoadCases {
 public:
  // The spans of the member in order, each with the loads on it:
  //   1. the supports ordered by position (stably), with free ends added at 0 and at the length
  //      where no support stands (EnsureEnds);
  //   2. supports at one position made one (LoadModel::MergeSupports, first to last), so that no
  //      restraint or release is lost where the span between them would vanish;
  //   3. a span between each two consecutive supports, with the layout's SpanProperties entry of
  //      that support pair, or E, I and A of the layout for every span; spans of zero length left
  //      out, the last one flagged;
  //   4. the loads distributed over the spans (DistributeLoads).
  // A member whose length is not finite and above 0 gets no span: that is reported through
  // Guard::SoftAnalysis and the result is absent (the member's loads are placed nowhere). A
  // SpanProperties list shorter than the support pairs is std::out_of_range; an absent support
  // a services::NullReferenceError; a support whose position is not finite, supports at one
  // position that no support kind can join, or a load on no span fail through the strict guard.
  [[nodiscard]] static std::optional<std::vector<loads::SpanLoads>> SplitIntoSpans(
      const records::MemberDiagram& layout);

  // Adds a free end (kind ElementKindTags::FreeEnd, no source, no settlement, no spring) at 0
  // when the first support lies after 0 and at `length` when the last lies before it; both when
  // there is none.
  static void EnsureEnds(std::vector<SupportRef>& nodes, double length);

  // max(nodeCount − 1, 0) copies of (modulus, inertia, area).
  [[nodiscard]] static std::vector<records::SpanStiffness> RepeatSpanValues(std::int32_t nodeCount, double modulus,
                                                                            double inertia, double area);

  // The span from nodes[index − 1] to nodes[index] with spanValues[index − 1]; std::out_of_range
  // for an index outside 1 to nodes.size() − 1 or beyond the span values.
  [[nodiscard]] static records::LoadSpan BuildSpan(std::span<const SupportRef> nodes,
                                                   std::span<const records::SpanStiffness> spanValues,
                                                   std::int32_t index);

  // The first span that contains x (the last one with its end); the strict guard fails when
  // none does.
  [[nodiscard]] static std::int32_t FindSpan(std::span<const records::LoadSpan> spans, double x);

  // The loads of each span, in load order and span coordinates:
  //   - a point load and a point moment go to the span that contains their position (a span
  //     starting there, not the one ending there), except that a moment exactly at the start of a
  //     span whose start support is a released joint (IsJointKind) belongs to the span before;
  //   - a distributed load is cut at the spans it crosses, each part with the intensities
  //     interpolated at its ends. A load whose end lies before its start (snapped positions) is
  //     taken with its two ends exchanged, each position with its intensity.
  // No spans: no lists. A valueless load, a position on no span, or a moment at a released joint
  // at the member start fail through the strict guard.
  [[nodiscard]] static std::vector<std::vector<records::LoadRecord>> DistributeLoads(
      std::span<const records::LoadSpan> spans, std::span<const records::LoadRecord> loads);

  // y0 + ((y1 − y0)·(x − x0))/length.
  [[nodiscard]] static numeric::BoundedDouble Interpolate(numeric::BoundedDouble x0, numeric::BoundedDouble length,
                                                          numeric::BoundedDouble y0, numeric::BoundedDouble y1,
                                                          numeric::BoundedDouble x);

  // True for the support kinds that release the element ends meeting them (HingedSupport and
  // Hinge): a moment exactly at such a joint acts on the span that ends there.
  [[nodiscard]] static bool IsJointKind(std::string_view kind);
};

}  // namespace engine::analysis
