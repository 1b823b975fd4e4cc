// The segments of a member between given positions that the checks work on (MemberSegment), and
// the same segment in bounded numbers (BoundedSegment).
//
// Positions in metres from the member start. The records only hold what their maker gives them.
#pragma once

#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {

struct MemberSegment : Record<MemberSegment> {
  static constexpr std::string_view kRecordName = "MemberSegment";

  double StartPosition = 0;
  double EndPosition = 0;
  // EndPosition - StartPosition, stored.
  double Length = 0;
  // The first segment when the member start was not among the given positions, or the last one
  // when the member end was not.
  bool HasFreeEnd = false;

  static constexpr auto Fields() {
    using S = MemberSegment;
    return std::tuple{Field("StartPosition", &S::StartPosition), Field("EndPosition", &S::EndPosition),
                      Field("Length", &S::Length), Field("HasFreeEnd", &S::HasFreeEnd)};
  }
};

// A MemberSegment with its numbers as bounded values. A plain value: no equality, hash or text
// form.
struct BoundedSegment {
  numeric::BoundedDouble StartPosition;
  numeric::BoundedDouble EndPosition;
  numeric::BoundedDouble Length;
  bool HasFreeEnd = false;
};

}  // namespace engine::records
