// The component of a span.
#include "engine/records/LoadCaseRecords.h"

#include <utility>

namespace engine::records {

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

}  // namespace engine::records
