// The frame model builder: validation, the support table, nodes, elements and normalised loads.
#include "engine/loads/LoadModel.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/loads/detail/Rejection.h"
#include "engine/records/ElementKindTags.h"
#include "services/guard/Exceptions.h"

namespace engine::loads {

using numeric::BoundedDouble;
using records::ElementKindTags;
using records::LoadSpan;
using records::SpanSupport;

namespace {

// What a support kind does to the frame: node restraints and the release of the element ends
// that meet it.
struct SupportRow {
  // View of an ElementKindTags text in the table rows; MergeSupports leaves it empty in the row it
  // builds only to hold combined flags.
  std::string_view Kind;
  bool FixedX;
  bool FixedY;
  bool FixedRotation;
  // Goes to the element ends through ElementOf, never to the node: NodeOf copies only the three
  // Fixed flags.
  bool Released;
};

// The seven node kinds, then the free end. Spring holds nothing rigidly: its support's spring
// enters the elements. FreeEnd is the node the span split adds at an unsupported member end.
constexpr SupportRow kSupportTable[] = {
    {ElementKindTags::Fixed, true, true, true, false},
    {ElementKindTags::HingedSupport, true, true, false, true},
    {ElementKindTags::Pinned, true, true, false, false},
    {ElementKindTags::AxialSupport, true, false, false, false},
    {ElementKindTags::Roller, false, true, false, false},
    {ElementKindTags::Hinge, false, false, false, true},
    {ElementKindTags::Spring, false, false, false, false},
    {ElementKindTags::FreeEnd, false, false, false, false},
};

using detail::Reject;

std::string Number(double value) { return detail::NumberText(value); }

// Built from the table itself, so a row added there appears in the error messages without further
// change.
std::string KnownKinds() {
  std::string text;
  for (const SupportRow& row : kSupportTable) {
    if (!text.empty()) text += ", ";
    text += row.Kind;
  }
  return text;
}

// Compares the whole text exactly, so a different letter case finds nothing. The pointer leads
// into the static table and stays valid; null means an unknown kind, which ValidateSupport and
// RowOf each turn into their own message.
const SupportRow* FindRow(std::string_view kind) {
  for (const SupportRow& row : kSupportTable) {
    if (row.Kind == kind) return &row;
  }
  return nullptr;
}

// The dereference at the end relies on Reject not returning. ValidateSupport uses FindRow instead,
// so that its message can name the whole support and not just the kind.
const SupportRow& RowOf(std::string_view kind) {
  const SupportRow* row = FindRow(kind);
  if (!row) Reject("\"" + std::string(kind) + "\" is not a support kind; the kinds are " + KnownKinds());
  return *row;
}

// "support "B" (kind "Pinned" at 6)", or "support without source (...)" for an added free end.
std::string Describe(const SpanSupport& support) {
  std::string text = support.Source ? "support \"" + *support.Source + "\"" : std::string("support without source");
  return text + " (kind \"" + support.Kind + "\" at " + Number(support.Position) + ")";
}

// Infinity passes value > 0, hence the separate finiteness test; NaN fails both.
bool FinitePositive(double value) { return std::isfinite(value) && value > 0; }

// The reference is into the object the span's shared pointer owns, so it holds only while the
// caller's spans keep that support alive.
const SpanSupport& SupportOf(const std::shared_ptr<const SpanSupport>& support, std::size_t span, const char* end) {
  if (!support) {
    throw services::NullReferenceError("span " + std::to_string(span) + " has no " + end + " support");
  }
  return *support;
}

// An absent settlement is accepted and stays distinct from a settlement of 0. The finite position
// established here is what makes the ordering test in ValidateSpans meaningful.
void ValidateSupport(const SpanSupport& support) {
  if (!FindRow(support.Kind)) Reject(Describe(support) + " has a kind that is none of " + KnownKinds());
  if (!(std::isfinite(support.Spring) && support.Spring >= 0)) {
    Reject(Describe(support) + " has the spring " + Number(support.Spring) + "; it must be finite and at least 0");
  }
  if (support.Settlement && !std::isfinite(*support.Settlement)) {
    Reject(Describe(support) + " has the settlement " + Number(*support.Settlement) + "; it must be finite");
  }
  if (!std::isfinite(support.Position)) Reject(Describe(support) + " has no finite position");
}

// Checks the spans in order and stops at the first failure. NodeOf and ElementOf dereference
// supports without testing them, so this has to run before either is called.
void ValidateSpans(std::span<const SpanLoads> items) {
  if (items.empty()) Reject("a member frame needs at least one span");
  // Safe only after the empty check: with no items the unsigned subtraction would wrap to a huge
  // index.
  const std::size_t last = items.size() - 1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LoadSpan& span = items[i].Span;
    const SpanSupport& start = SupportOf(span.StartSupport, i, "start");
    const SpanSupport& end = SupportOf(span.EndSupport, i, "end");
    ValidateSupport(start);
    ValidateSupport(end);
    // Together with the check after the loop this leaves exactly one flagged span, the final one.
    // BuildFrameModel adds an end node wherever the flag is set, so a second flag would add an
    // extra node and shift the numbering the elements rely on.
    if (span.IsLast && i != last) {
      Reject("span " + std::to_string(i) + " is flagged last but is not the final one of " +
             std::to_string(items.size()) + " spans");
    }
    // Compares pointers, not contents: two separate supports with equal fields are still rejected.
    // The frame makes a single node from the next span's start support, so a differing end support
    // here would be lost without notice.
    if (i < last && span.EndSupport != items[i + 1].Span.StartSupport) {
      // A missing start support on the next span also lands here, since it differs from the
      // non-null end; SupportOf then throws before Describe could dereference it.
      const SpanSupport& next = SupportOf(items[i + 1].Span.StartSupport, i + 1, "start");
      Reject("span " + std::to_string(i) + " ends at " + Describe(end) + " but span " + std::to_string(i + 1) +
             " starts at " + Describe(next) + "; consecutive spans must share one support object");
    }
    if (!(start.Position < end.Position)) {
      Reject("span " + std::to_string(i) + " runs from " + Describe(start) + " to " + Describe(end) +
             "; support positions must increase strictly");
    }
    // These are the span's own positions, which TagNodeResult reports; the node's X comes from the
    // support position tested above.
    if (!(std::isfinite(span.StartPosition) && std::isfinite(span.EndPosition) &&
          span.StartPosition < span.EndPosition)) {
      Reject("span " + std::to_string(i) + " runs from " + Number(span.StartPosition) + " to " +
             Number(span.EndPosition) + "; its positions must be finite and increase strictly");
    }
    const std::pair<const char*, double> sections[] = {
        {"modulus E", span.Modulus}, {"second moment I", span.Inertia}, {"area A", span.Area}};
    for (const auto& [name, value] : sections) {
      if (!FinitePositive(value)) {
        Reject("span " + std::to_string(i) + " has " + name + " " + Number(value) +
               "; it must be finite and greater than 0");
      }
    }
  }
  if (!items[last].Span.IsLast) Reject("the final span " + std::to_string(last) + " is not flagged last");
}

// The support's spring and release are not carried by the node; ElementOf puts them on the
// elements that meet there.
records::FrameNode NodeOf(const SpanSupport& support) {
  const SupportRow& row = RowOf(support.Kind);
  records::FrameNode node;
  node.X = support.Position;
  node.FixedX = row.FixedX;
  node.FixedY = row.FixedY;
  node.FixedRotation = row.FixedRotation;
  node.SettlementY = support.Settlement;
  return node;
}

// Needs both supports present. An interior support is read twice, as the end of element i and the
// start of element i + 1, so a spring of 500 there appears as EndSpring of one and StartSpring of
// the next; whoever sums them must count it once.
records::FrameElement ElementOf(const LoadSpan& span, int32_t index) {
  records::FrameElement element;
  element.StartNode = index;
  element.EndNode = index + 1;
  element.StartReleased = RowOf(span.StartSupport->Kind).Released;
  element.EndReleased = RowOf(span.EndSupport->Kind).Released;
  element.StartSpring = BoundedDouble::Exact(span.StartSupport->Spring);
  element.EndSpring = BoundedDouble::Exact(span.EndSupport->Spring);
  element.Modulus = BoundedDouble::FromDouble(span.Modulus);
  element.Inertia = BoundedDouble::FromDouble(span.Inertia);
  element.Area = BoundedDouble::FromDouble(span.Area);
  return element;
}

// A load across the member, as an absent angle means.
std::optional<BoundedDouble> AngleOrAcross(const std::optional<BoundedDouble>& angle) {
  return angle ? angle : std::optional(BoundedDouble::FromDouble(std::numbers::pi / 2));
}

}  // namespace

std::tuple<bool, bool, bool> LoadModel::SupportRestraints(std::string_view kind) {
  const SupportRow& row = RowOf(kind);
  return {row.FixedX, row.FixedY, row.FixedRotation};
}

bool LoadModel::IsReleasedSupport(std::string_view kind) { return RowOf(kind).Released; }

PartitionedLoads LoadModel::PartitionLoads(std::span<const std::optional<records::LoadRecord>> loads) {
  PartitionedLoads result;
  for (const std::optional<records::LoadRecord>& entry : loads) {
    if (!entry) continue;
    if (const auto* point = std::get_if<records::PointLoad>(&*entry)) {
      result.PointLoads.push_back(point->With(&records::PointLoad::Angle, AngleOrAcross(point->Angle)));
    } else if (const auto* moment = std::get_if<records::PointMoment>(&*entry)) {
      result.PointMoments.push_back(*moment);
    } else if (const auto* distributed = std::get_if<records::DistributedLoad>(&*entry)) {
      // Works on a copy because the ends may be exchanged and the caller's loads are read-only.
      records::DistributedLoad load = *distributed;
      // Position and intensity move together so the load keeps its shape: 10 at 4 running to 2 at
      // 1 becomes 2 at 1 running to 10 at 4. Equal snapped positions are left as given.
      if (load.EndPosition.Snapped() < load.StartPosition.Snapped()) {
        std::swap(load.StartPosition, load.EndPosition);
        std::swap(load.StartValue, load.EndValue);
      }
      load.Angle = AngleOrAcross(load.Angle);
      result.DistributedLoads.push_back(std::move(load));
    }
  }
  return result;
}

records::FrameModel LoadModel::BuildFrameModel(std::span<const SpanLoads> items) {
  // Must come first: everything below dereferences supports and numbers nodes on the strength of
  // these checks.
  ValidateSpans(items);

  auto nodes = std::make_shared<std::vector<records::FrameNode>>();
  auto elements = std::make_shared<std::vector<records::FrameElement>>();
  auto elementLoads = std::make_shared<std::vector<std::vector<records::LoadRecord>>>();
  nodes->reserve(items.size() + 1);
  elements->reserve(items.size());
  elementLoads->reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LoadSpan& span = items[i].Span;
    nodes->push_back(NodeOf(*span.StartSupport));
    // An interior end support is the next span's start, so only the last span adds its end. Three
    // spans give nodes 0 to 3 and elements 0-1, 1-2 and 2-3.
    if (span.IsLast) nodes->push_back(NodeOf(*span.EndSupport));
    elements->push_back(ElementOf(span, static_cast<int32_t>(i)));

    PartitionedLoads parts = PartitionLoads(items[i].Loads);
    // Added even for a span without loads, so that list i always belongs to element i.
    std::vector<records::LoadRecord>& loads = elementLoads->emplace_back();
    loads.reserve(parts.PointLoads.size() + parts.PointMoments.size() + parts.DistributedLoads.size());
    // Within an element the loads end up grouped as point loads, moments, then distributed loads.
    // A span given as distributed, point comes out as point, distributed, so an index into the
    // input list does not carry over.
    for (auto& load : parts.PointLoads) loads.emplace_back(std::move(load));
    for (auto& load : parts.PointMoments) loads.emplace_back(std::move(load));
    for (auto& load : parts.DistributedLoads) loads.emplace_back(std::move(load));
  }

  records::FrameModel model;
  model.Nodes = std::move(nodes);
  model.Elements = std::move(elements);
  model.ElementLoads = std::move(elementLoads);
  return model;
}

records::TaggedNodeResult LoadModel::TagNodeResult(std::span<const LoadSpan> spans, int32_t nodeIndex,
                                                   const records::SixValueRecord& result) {
  // The negative test precedes the cast, which would turn -1 into a huge unsigned value. An index
  // equal to the span count is valid, as there is one more node than spans.
  if (nodeIndex < 0 || spans.empty() || static_cast<std::size_t>(nodeIndex) > spans.size()) {
    throw std::out_of_range("node " + std::to_string(nodeIndex) + " is outside the " +
                            std::to_string(spans.empty() ? 0 : spans.size() + 1) + " nodes of " +
                            std::to_string(spans.size()) + " spans");
  }
  const auto i = static_cast<std::size_t>(nodeIndex);
  // With three spans, node 2 is the start of spans[2] and node 3 the end of that same span.
  const bool atEnd = i == spans.size();
  const LoadSpan& span = atEnd ? spans.back() : spans[i];
  const std::shared_ptr<const SpanSupport>& support = atEnd ? span.EndSupport : span.StartSupport;
  // Spans may reach this function without having passed ValidateSpans, so the support is tested
  // again.
  if (!support) throw services::NullReferenceError("node " + std::to_string(nodeIndex) + " has no support");
  records::TaggedNodeResult tagged;
  tagged.Source = support->Source;
  tagged.NodeIndex = nodeIndex;
  tagged.Result = result;
  tagged.Position = atEnd ? span.EndPosition : span.StartPosition;
  return tagged;
}

// Copies the spans out because the other overload needs them contiguous, without the loads
// between. The copies share the same support objects, but the whole list is copied on each call.
records::TaggedNodeResult LoadModel::TagNodeResult(std::span<const SpanLoads> items, int32_t nodeIndex,
                                                   const records::SixValueRecord& result) {
  std::vector<LoadSpan> spans;
  spans.reserve(items.size());
  for (const SpanLoads& item : items) spans.push_back(item.Span);
  return TagNodeResult(spans, nodeIndex, result);
}

// Both kinds must be in the table, or RowOf rejects. The result is a new object and the inputs
// stay unchanged; since ValidateSpans compares pointers, the neighbouring spans must both be given
// this one object.
std::shared_ptr<SpanSupport> LoadModel::MergeSupports(const SpanSupport& first, const SpanSupport& second) {
  const SupportRow& a = RowOf(first.Kind);
  const SupportRow& b = RowOf(second.Kind);
  const SupportRow flags{{}, a.FixedX || b.FixedX, a.FixedY || b.FixedY, a.FixedRotation || b.FixedRotation,
                         a.Released || b.Released};
  // Kept whatever kind results: a Spring of 200 merged with a Pinned of spring 0 gives a Pinned
  // with spring 200.
  const double spring = first.Spring + second.Spring;

  std::string_view kind;
  // Spring and FreeEnd have identical flags, so the table search would always stop at Spring,
  // which comes first; the summed spring decides between them instead.
  if (!flags.FixedX && !flags.FixedY && !flags.FixedRotation && !flags.Released) {
    kind = spring > 0 ? ElementKindTags::Spring : ElementKindTags::FreeEnd;
  } else {
    // Rows with at least one flag set all differ, so at most one matches. Roller with AxialSupport
    // gives Pinned; Pinned with Hinge gives HingedSupport.
    for (const SupportRow& row : kSupportTable) {
      if (row.FixedX == flags.FixedX && row.FixedY == flags.FixedY && row.FixedRotation == flags.FixedRotation &&
          row.Released == flags.Released) {
        kind = row.Kind;
        break;
      }
    }
  }
  // Still empty only when the search found no row with exactly the combined flags.
  if (kind.empty()) {
    Reject(Describe(first) + " and " + Describe(second) +
           " cannot become one support: no support kind holds the restraints and the release of both");
  }
  // Conflicts only when both are present and not exactly equal. Absent with 5 gives 5, while an
  // explicit 0 with 5 is rejected.
  if (first.Settlement && second.Settlement && *first.Settlement != *second.Settlement) {
    Reject(Describe(first) + " and " + Describe(second) + " prescribe different settlements, " +
           Number(*first.Settlement) + " and " + Number(*second.Settlement));
  }

  auto merged = std::make_shared<SpanSupport>();
  merged->Source = first.Source;
  merged->Kind = std::string(kind);
  merged->Position = first.Position;
  merged->Settlement = first.Settlement ? first.Settlement : second.Settlement;
  merged->Spring = spring;
  return merged;
}

}  // namespace engine::loads
