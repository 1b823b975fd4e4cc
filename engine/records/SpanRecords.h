// A member divided at its supports: the supports (SpanSupport), the spans between them
// (LoadSpan), and a node result of the span frame tagged with its support (TaggedNodeResult).
//
// All values are SI: positions in metres, E in pascals, I in m^4, A in m^2, springs in newtons
// per metre. Supports are shared by reference and have no value equality: two spans are equal
// only when they refer to the very same support objects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/FrameModel.h"
#include "engine/records/Record.h"

namespace engine::records {

// One support point of a member.
struct SpanSupport {
  // The Id of the entered node the support was made from; absent for a free end.
  std::optional<std::string> Source;
  // The node kind (ElementKindTags), or ElementKindTags::FreeEnd for a free end.
  std::string Kind;
  double Position = 0;
  // Prescribed displacement across the member.
  std::optional<double> Settlement;
  // Translational spring stiffness; 0 for none.
  double Spring = 0;

  // "Kind at Position" with the source when present, for the text form of the spans.
  [[nodiscard]] std::string ToString() const;
};

// The stretch of a member between two consecutive supports, with the member's section there.
struct LoadSpan : Record<LoadSpan> {
  static constexpr std::string_view kRecordName = "LoadSpan";

  // The last span of the member; its end point belongs to it.
  bool IsLast = false;
  double Modulus = 0;
  double Inertia = 0;
  double Area = 0;
  double StartPosition = 0;
  double EndPosition = 0;
  std::shared_ptr<const SpanSupport> StartSupport;
  std::shared_ptr<const SpanSupport> EndSupport;

  // EndPosition - StartPosition.
  [[nodiscard]] double Length() const { return EndPosition - StartPosition; }
  // True when either support is a free end (start tested first); false when a support is absent.
  [[nodiscard]] bool HasFreeEnd() const;
  // x >= StartPosition and x <= EndPosition (inclusiveEnd) or x < EndPosition; never for NaN.
  [[nodiscard]] bool Contains(bool inclusiveEnd, double x) const;

  static constexpr auto Fields() {
    return std::tuple{Field("IsLast", &LoadSpan::IsLast),
                      Field("Modulus", &LoadSpan::Modulus),
                      Field("Inertia", &LoadSpan::Inertia),
                      Field("Area", &LoadSpan::Area),
                      Field("StartPosition", &LoadSpan::StartPosition),
                      Field("EndPosition", &LoadSpan::EndPosition),
                      Field("StartSupport", &LoadSpan::StartSupport),
                      Field("EndSupport", &LoadSpan::EndSupport),
                      Computed("Length", &LoadSpan::Length),
                      Computed("HasFreeEnd", &LoadSpan::HasFreeEnd)};
  }
};

// A node result of a member's frame together with the support it belongs to.
struct TaggedNodeResult {
  // The support's Source (absent for a free end).
  std::optional<std::string> Source;
  std::int32_t NodeIndex = 0;
  SixValueRecord Result;
  // The node's position along the member.
  double Position = 0;
};

}  // namespace engine::records
