// The component of a span, and the equality and text of a load case's value.
#include "engine/records/LoadCaseRecords.h"

#include <tuple>
#include <utility>
#include <variant>

namespace engine::records {

// Length is computed here from the span's two positions, so a span from 2 to 5 gives 3, and it
// does not follow a later edit of either position. The terms pointer is moved in: the component
// shares the vector and does not copy it.
LoadComponent LoadComponent::FromSpan(const LoadSpan& span, SpanTerms terms) {
  LoadComponent component;
  component.StartPosition = span.StartPosition;
  component.EndPosition = span.EndPosition;
  component.Modulus = span.Modulus;
  component.Inertia = span.Inertia;
  component.Length = span.EndPosition - span.StartPosition;
  component.IsLast = span.IsLast;
  component.HasFreeEnd = span.HasFreeEnd();
  component.Terms = std::move(terms);
  return component;
}

std::int32_t LoadCaseValue::GetHashCode() const {
  // The variant's index seeds the hash, so element loads start from 0 and components from 1.
  // Unsigned arithmetic lets the products wrap; the signed cast comes last.
  std::uint32_t h = static_cast<std::uint32_t>(Loads.index());
  std::visit([&](const auto& loads) { h = h * detail::kHashFactor + detail::FieldHash(loads); }, Loads);
  h = h * detail::kHashFactor + detail::FieldHash(NodeResults);
  h = h * detail::kHashFactor + detail::FieldHash(EndActions.Start);
  h = h * detail::kHashFactor + detail::FieldHash(EndActions.End);
  h = h * detail::kHashFactor + detail::FieldHash(EndActions.Length);
  return static_cast<std::int32_t>(h);
}

std::string LoadCaseValue::ToString() const {
  std::string out = "LoadCaseValue { Loads = ";
  // Index 0 is ElementLoadArrays, so reordering the variant's alternatives would swap these labels
  // without a compile error.
  out += Loads.index() == 0 ? "element loads " : "components ";
  std::visit([&](const auto& loads) { detail::AppendField(out, loads); }, Loads);
  out += ", NodeResults = ";
  detail::AppendField(out, NodeResults);
  out += ", EndActions = ";
  detail::AppendField(out, std::tuple{EndActions.Start, EndActions.End, EndActions.Length});
  out += " }";
  return out;
}

}  // namespace engine::records
