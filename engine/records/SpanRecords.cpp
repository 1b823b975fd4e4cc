// The computed members of the span records.
#include "engine/records/SpanRecords.h"

#include "engine/records/ElementKindTags.h"

namespace engine::records {

// Answers questions about a span from its stored fields: a support's text, whether a free end
// bounds it, and whether a position lies in it.
std::string SpanSupport::ToString() const {
  std::string text = Kind + " at ";
  services::AppendDouble(text, Position);
  if (Source) text += " (" + *Source + ")";
  return text;
}

bool LoadSpan::HasFreeEnd() const {
  if (StartSupport && StartSupport->Kind == ElementKindTags::FreeEnd) return true;
  return EndSupport && EndSupport->Kind == ElementKindTags::FreeEnd;
}

bool LoadSpan::Contains(bool inclusiveEnd, double x) const {
  if (!(x >= StartPosition)) return false;
  // With spans 0 to 4 and 4 to 9, x = 4 belongs only to the second unless inclusiveEnd is passed.
  return inclusiveEnd ? x <= EndPosition : x < EndPosition;
}

}  // namespace engine::records
