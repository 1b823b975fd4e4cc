// The span split of a load case and the distribution of loads over the spans.
#include "engine/analysis/member/LoadCases.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/analysis/member/detail/Rejection.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/Culture.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace engine::analysis {
namespace {

using detail::Reject;
using numeric::BoundedDouble;
using records::ElementKindTags;
using records::LoadSpan;
using records::SpanSupport;


std::string Count(std::size_t n) { return numeric::Culture::Invariant().FormatInteger(static_cast<std::int64_t>(n)); }

SupportRef FreeEnd(double position) {
  auto support = std::make_shared<SpanSupport>();
  support->Kind = std::string(ElementKindTags::FreeEnd);
  support->Position = position;
  return support;
}

// Every run of supports at one position becomes one support, shared by every entry of the run,
// so that the spans on either side meet at the same object.
void MergeCoincident(std::vector<SupportRef>& nodes) {
  // The list must already be sorted by position, because only neighbours are compared, and by
  // exact equality. Its length stays the same: supports at 0, 3, 3, 6 remain four entries, the
  // middle two holding one object, so the pairs still line up with the span stiffness entries.
  std::size_t i = 0;
  while (i < nodes.size()) {
    std::size_t j = i + 1;
    while (j < nodes.size() && nodes[j]->Position == nodes[i]->Position) ++j;
    if (j - i > 1) {
      SupportRef merged = nodes[i];
      // Merging runs left to right, so the result can depend on the order the stable sort kept.
      // Entries are overwritten only once the whole run is merged; a support standing alone keeps
      // its original object.
      for (std::size_t k = i + 1; k < j; ++k) merged = loads::LoadModel::MergeSupports(*merged, *nodes[k]);
      for (std::size_t k = i; k < j; ++k) nodes[k] = merged;
    }
    i = j;
  }
}

// A copy of a point load or moment placed in the span's coordinates: the position less the
// span start, the start adding |start| to the bound (an exact 0 keeps no bound).
template <class L>
L Shifted(L load, const LoadSpan& span) {
  load.Position = load.Position - BoundedDouble::FromDouble(span.StartPosition);
  return load;
}

// The load with its ends in order: when the end lies before the start (snapped positions,
// strictly), the two ends exchanged, each position with its intensity.
records::DistributedLoad Ordered(records::DistributedLoad load) {
  // With start 4 at intensity 10 and end 1 at intensity 20, the result starts at 1 with 20 and
  // ends at 4 with 10. Swapping the positions alone would mirror the load.
  if (load.EndPosition.Snapped() < load.StartPosition.Snapped()) {
    std::swap(load.StartPosition, load.EndPosition);
    std::swap(load.StartValue, load.EndValue);
  }
  return load;
}

}  // namespace

std::optional<std::vector<loads::SpanLoads>> LoadCases::SplitIntoSpans(const records::MemberDiagram& layout) {
  const double length = layout.Length;
  if (!(std::isfinite(length) && length > 0)) {
    services::Guard::Fail(services::Guard::SoftAnalysis(),
                          "the member length must be finite and above 0; found " + detail::NumberText(length) +
                              ", so the member has no span and its loads are placed on none");
    return std::nullopt;
  }

  // Sorting, adding ends and merging work on this copy of the pointers; the layout's own list is
  // left as it was.
  std::vector<SupportRef> nodes;
  if (layout.Supports) nodes.assign(layout.Supports->begin(), layout.Supports->end());
  for (const SupportRef& node : nodes) {
    if (!node) throw services::NullReferenceError("a support of the member layout is absent");
    // Must come before the sort: a NaN position would break the ordering that the comparison has
    // to provide.
    if (!std::isfinite(node->Position)) {
      Reject("the position of a support must be finite; found " + node->ToString());
    }
  }
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const SupportRef& a, const SupportRef& b) { return a->Position < b->Position; });
  // Needs the sorted order, since it looks only at the first and last support. It runs before the
  // stiffness entries are counted, so the pairs formed with added free ends need entries too.
  EnsureEnds(nodes, length);
  MergeCoincident(nodes);

  // Declared outside the branch because spanValues is only a view: the repeated values must live
  // until the last BuildSpan call.
  std::vector<records::SpanStiffness> repeated;
  std::span<const records::SpanStiffness> spanValues;
  if (layout.SpanProperties) {
    spanValues = *layout.SpanProperties;
  } else {
    repeated = RepeatSpanValues(static_cast<std::int32_t>(nodes.size()), layout.Modulus, layout.Inertia, layout.Area);
    spanValues = repeated;
  }
  // One is added on the left rather than subtracted on the right, which keeps the unsigned
  // arithmetic from wrapping. Four supports need three entries, so two give 3 < 4 and throw;
  // surplus entries are ignored.
  if (spanValues.size() + 1 < nodes.size()) {
    throw std::out_of_range("the member has " + Count(nodes.size() - 1) + " support pairs but " +
                            Count(spanValues.size()) + " span stiffness entries");
  }

  std::vector<LoadSpan> spans;
  spans.reserve(nodes.size());
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    LoadSpan span = BuildSpan(nodes, spanValues, static_cast<std::int32_t>(i));
    // Dropped only after its index has been used, so a zero-length pair still consumes its
    // stiffness entry: with supports at 0, 3, 3, 6 the span from 3 to 6 takes the third entry, not
    // the second.
    if (span.StartPosition != span.EndPosition) spans.push_back(std::move(span));
  }
  if (!spans.empty()) spans.back().IsLast = true;

  std::span<const records::LoadRecord> memberLoads;
  if (layout.Loads) memberLoads = *layout.Loads;
  // Has to precede the loop below, which moves the spans out; perSpan has one list for each span,
  // at the same index.
  std::vector<std::vector<records::LoadRecord>> perSpan = DistributeLoads(spans, memberLoads);

  std::vector<loads::SpanLoads> result;
  result.reserve(spans.size());
  for (std::size_t k = 0; k < spans.size(); ++k) {
    loads::SpanLoads item;
    item.Span = std::move(spans[k]);
    item.Loads.reserve(perSpan[k].size());
    for (records::LoadRecord& load : perSpan[k]) item.Loads.emplace_back(std::move(load));
    result.push_back(std::move(item));
  }
  return result;
}

void LoadCases::EnsureEnds(std::vector<SupportRef>& nodes, double length) {
  // Expects nodes sorted by position. A single support at 2 on a member of length 5 gives 0, 2, 5.
  // The strict comparisons leave a support exactly at 0 or at the length as the end, and one
  // outside that range also stands as the end.
  if (nodes.empty()) {
    nodes.push_back(FreeEnd(0));
    nodes.push_back(FreeEnd(length));
    return;
  }
  if (nodes.front()->Position > 0) nodes.insert(nodes.begin(), FreeEnd(0));
  if (nodes.back()->Position < length) nodes.push_back(FreeEnd(length));
}

std::vector<records::SpanStiffness> LoadCases::RepeatSpanValues(std::int32_t nodeCount, double modulus, double inertia,
                                                                double area) {
  // Clamped before the cast to an unsigned size, where -1 for an empty list would become a huge
  // count.
  const std::int32_t count = std::max(nodeCount - 1, 0);
  return std::vector<records::SpanStiffness>(static_cast<std::size_t>(count),
                                             records::SpanStiffness{modulus, inertia, area});
}

LoadSpan LoadCases::BuildSpan(std::span<const SupportRef> nodes, std::span<const records::SpanStiffness> spanValues,
                              std::int32_t index) {
  if (index < 1 || static_cast<std::size_t>(index) >= nodes.size() ||
      static_cast<std::size_t>(index) > spanValues.size()) {
    throw std::out_of_range("a span ends at support 1 to " + Count(nodes.size() == 0 ? 0 : nodes.size() - 1) +
                            " and takes one of " + Count(spanValues.size()) + " span stiffness entries; asked for " +
                            std::to_string(index));
  }
  const SupportRef& start = nodes[static_cast<std::size_t>(index) - 1];
  const SupportRef& end = nodes[static_cast<std::size_t>(index)];
  const records::SpanStiffness& values = spanValues[static_cast<std::size_t>(index) - 1];
  LoadSpan span;
  span.Modulus = values.Modulus;
  span.Inertia = values.Inertia;
  span.Area = values.Area;
  span.StartPosition = start->Position;
  span.EndPosition = end->Position;
  span.StartSupport = start;
  span.EndSupport = end;
  return span;
}

// Spans are tried in order and the last is told so, which admits its end. With spans 0 to 3 and 3
// to 6, x = 3 gives index 1 and x = 6 also gives 1.
std::int32_t LoadCases::FindSpan(std::span<const LoadSpan> spans, double x) {
  for (std::size_t k = 0; k < spans.size(); ++k) {
    if (spans[k].Contains(k + 1 == spans.size(), x)) return static_cast<std::int32_t>(k);
  }
  if (spans.empty()) Reject("the load position " + detail::NumberText(x) + " lies on no span: the member has none");
  Reject("the load position " + detail::NumberText(x) + " lies on no span of the member, which runs from " +
         detail::NumberText(spans.front().StartPosition) + " to " + detail::NumberText(spans.back().EndPosition));
}

std::vector<std::vector<records::LoadRecord>> LoadCases::DistributeLoads(std::span<const LoadSpan> spans,
                                                                         std::span<const records::LoadRecord> loads) {
  if (spans.empty()) return {};
  std::vector<std::vector<records::LoadRecord>> perSpan(spans.size());
  for (const records::LoadRecord& entry : loads) {
    if (entry.valueless_by_exception()) Reject("a load of the member holds no load and cannot be placed on a span");
    std::visit(
        [&](const auto& load) {
          using L = std::decay_t<decltype(load)>;
          if constexpr (std::is_same_v<L, records::PointLoad>) {
            const auto k = static_cast<std::size_t>(FindSpan(spans, load.Position.Value()));
            perSpan[k].emplace_back(Shifted(load, spans[k]));
          } else if constexpr (std::is_same_v<L, records::PointMoment>) {
            auto k = static_cast<std::size_t>(FindSpan(spans, load.Position.Value()));
            const LoadSpan& found = spans[k];
            // Compared exactly. With spans meeting at a hinge at 3, a moment at 3 is first found
            // on the second span and then moved to the end of the first, at local position 3;
            // without the hinge it stays on the second at 0.
            if (load.Position.Value() == found.StartPosition && found.StartSupport &&
                IsJointKind(found.StartSupport->Kind)) {
              if (k == 0) {
                Reject("the point moment at " + detail::NumberText(load.Position.Value()) +
                       " acts at a released joint at the start of the member, with no span before it");
              }
              --k;
            }
            perSpan[k].emplace_back(Shifted(load, spans[k]));
          } else {
            const records::DistributedLoad ordered = Ordered(load);
            const BoundedDouble a = ordered.StartPosition;
            const BoundedDouble b = ordered.EndPosition;
            const auto i = static_cast<std::size_t>(FindSpan(spans, a.Value()));
            const auto j = static_cast<std::size_t>(FindSpan(spans, b.Value()));
            if (i > j) return;
            const BoundedDouble loadLength = b - a;
            const bool pointLike = loadLength.IsZero();
            // A load from 2 to 5 rising from 10 to 40, over spans 0 to 3 and 3 to 6, gives 2 to 3
            // with 10 to 20 and then local 0 to 2 with 20 to 40. One that ends exactly at an inner
            // support also leaves a part of zero length on the next span, which has no effect in
            // LoadEffects.
            for (std::size_t k = i; k <= j; ++k) {
              const LoadSpan& span = spans[k];
              const BoundedDouble partStart = BoundedDouble::Max(a, BoundedDouble::FromDouble(span.StartPosition));
              const BoundedDouble partEnd = BoundedDouble::Min(b, BoundedDouble::FromDouble(span.EndPosition));
              records::DistributedLoad part = ordered;
              part.StartPosition = BoundedDouble::FromDouble(partStart.Value() - span.StartPosition);
              part.EndPosition = BoundedDouble::FromDouble(partEnd.Value() - span.StartPosition);
              // Evaluated in member coordinates, like a and loadLength. Two neighbouring parts
              // interpolate at the same support position, so the intensity is continuous across
              // it. A point-like load skips this, since it would divide by a zero length, and
              // keeps its end values.
              if (!pointLike) {
                part.StartValue = Interpolate(a, loadLength, ordered.StartValue, ordered.EndValue, partStart);
                part.EndValue = Interpolate(a, loadLength, ordered.StartValue, ordered.EndValue, partEnd);
              }
              perSpan[k].emplace_back(std::move(part));
            }
          }
        },
        entry);
  }
  return perSpan;
}

BoundedDouble LoadCases::Interpolate(BoundedDouble x0, BoundedDouble length, BoundedDouble y0, BoundedDouble y1,
                                     BoundedDouble x) {
  // length must not be zero, which DistributeLoads ensures before it calls. For x0 = 2, length 3,
  // y0 = 10, y1 = 40 and x = 3 this gives 10 + 30·1/3 = 20. x is not clamped, so outside the load
  // the line is extended.
  return y0 + ((y1 - y0) * (x - x0)) / length;
}

bool LoadCases::IsJointKind(std::string_view kind) {
  return kind == ElementKindTags::HingedSupport || kind == ElementKindTags::Hinge;
}

}  // namespace engine::analysis
