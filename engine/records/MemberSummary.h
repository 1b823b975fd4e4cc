// MemberSummary: which cross-section a design uses and the two section values the screens show
// without running the section properties; SectionChoice: the chosen catalogue section and its
// rotation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "numeric/Quantity.h"

namespace engine::records {

// The identification of a catalogue section and its rotation; a plain value compared member by
// member (the record machinery supplies its hash and text form). The six references are texts:
// every creator stores names and keys, never objects. Also known as the section key.
struct SectionChoice : Record<SectionChoice> {
  static constexpr std::string_view kRecordName = "SectionChoice";

  // The catalogue name by which the member definition looks the section up; when absent the
  // section is resolved by other means.
  std::optional<std::string> Reference1;
  std::optional<std::string> Reference2;
  std::optional<std::string> Reference3;
  std::optional<std::string> Reference4;
  std::optional<std::string> Reference5;
  std::optional<std::string> Reference6;
  // Rotation of the section about the member axis in whole degrees, in [0, 360): every creator
  // reduces the chosen angle with numeric::Rotation::NormalizeDegrees, so -90 is stored as 270
  // and takes the minor-axis second moment as 270 does.
  double RotationAngle = 0;

  static constexpr auto Fields() {
    return std::tuple{Field("Reference1", &SectionChoice::Reference1), Field("Reference2", &SectionChoice::Reference2),
                      Field("Reference3", &SectionChoice::Reference3), Field("Reference4", &SectionChoice::Reference4),
                      Field("Reference5", &SectionChoice::Reference5), Field("Reference6", &SectionChoice::Reference6),
                      Field("RotationAngle", &SectionChoice::RotationAngle)};
  }
};

struct MemberSummary : Record<MemberSummary> {
  static constexpr std::string_view kRecordName = "MemberSummary";

  // Name of the section's shape kind (also called the kind name).
  std::optional<std::string> ShapeKind;
  // Second moment of area about the bending axis, in the user's unit for its kind.
  numeric::Quantity SecondMoment;
  numeric::Quantity Area;
  // The catalogue choice (also called the key); absent differs from a choice whose members are
  // all empty or zero. Present with Reference1..3 is the "has-value flag and three references"
  // that stored designs carry.
  std::optional<SectionChoice> Section;

  static constexpr auto Fields() {
    return std::tuple{Field("ShapeKind", &MemberSummary::ShapeKind), Field("SecondMoment", &MemberSummary::SecondMoment),
                      Field("Area", &MemberSummary::Area), Field("Section", &MemberSummary::Section)};
  }
};

}  // namespace engine::records
