// The member as a statical system: its loads, supports, length and section stiffness, with the
// flags that say what the conversion from the entered values left out.
//
// SI values throughout. The record is built from one design and read by the load-case expansion,
// which divides the member at its supports into spans and copies the three flags into every load
// case it builds.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/LoadRecords.h"
#include "engine/records/Record.h"
#include "engine/records/SpanRecords.h"

namespace engine::records {

// The section stiffness of one span: modulus E (Pa), second moment I (m^4), area A (m^2).
struct SpanStiffness {
  double Modulus = 0;
  double Inertia = 0;
  double Area = 0;

  friend bool operator==(const SpanStiffness&, const SpanStiffness&) = default;
};

struct MemberDiagram : Record<MemberDiagram> {
  static constexpr std::string_view kRecordName = "MemberDiagram";

  // The member's loads, positions from the member start.
  std::shared_ptr<const std::vector<LoadRecord>> Loads;
  // The supports made from the entered nodes, as entered (the span split orders them).
  std::shared_ptr<const std::vector<std::shared_ptr<const SpanSupport>>> Supports;
  double Length = 0;
  double Modulus = 0;
  double Inertia = 0;
  double Area = 0;
  // One entry per span; when absent every span takes Modulus, Inertia and Area.
  std::shared_ptr<const std::vector<SpanStiffness>> SpanProperties;
  // An entered load lay (wholly or with either end) outside the member and was left out of Loads.
  std::optional<bool> HasRejectedLoad;
  // An entered node lay outside the member, so no support was made for it.
  std::optional<bool> HasRejectedSupport;
  // Some load has an axial component that is not zero within its bound.
  std::optional<bool> HasAxialLoad;

  static constexpr auto Fields() {
    using D = MemberDiagram;
    return std::tuple{Field("Loads", &D::Loads),
                      Field("Supports", &D::Supports),
                      Field("Length", &D::Length),
                      Field("Modulus", &D::Modulus),
                      Field("Inertia", &D::Inertia),
                      Field("Area", &D::Area),
                      Field("SpanProperties", &D::SpanProperties),
                      Field("HasRejectedLoad", &D::HasRejectedLoad),
                      Field("HasRejectedSupport", &D::HasRejectedSupport),
                      Field("HasAxialLoad", &D::HasAxialLoad)};
  }
};

}  // namespace engine::records
