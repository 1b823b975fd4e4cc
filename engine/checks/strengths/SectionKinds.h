// The vocabulary every strength formula shares: the eleven shape kinds the checks tell apart,
// the three element classes of a plate in flexure, and the width-to-thickness record of one
// plate element.
//
// The section record holds the shape factory's kind name; the checks turn it into ShapeKind by
// meaning (an angle is a SingleAngle, a circular hollow section a RoundHss), so a kind the checks
// have no rules for, the lipped angle and the lipped Z among them, is a GeneralShape and is
// never checked as something it is not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"

namespace engine::records {
struct SectionProperties;
}

namespace engine::checks {

enum class ShapeKind : std::int32_t {
  IShape,
  Channel,
  LippedChannel,
  SingleAngle,
  DoubleAngle,
  Tee,
  RoundBar,
  RoundHss,
  RectangularBar,
  RectangularHss,
  GeneralShape
};

// The kind's own name ("IShape", "RoundHss", ...).
[[nodiscard]] std::string_view ToText(ShapeKind kind);

// The kind name a catalogue item marked as a double angle carries; the shape factory makes none
// of its own.
inline constexpr std::string_view kDoubleAngleKindName = "DoubleAngle";

// The checks' kind of a shape-kind name: IBeam -> IShape, Channel -> Channel, LippedChannel ->
// LippedChannel, Angle -> SingleAngle, Tee -> Tee, RoundBar -> RoundBar, CircularHollow ->
// RoundHss, RectangularHollow -> RectangularHss, Rectangle -> RectangularBar, the double-angle
// name -> DoubleAngle; any other name, an empty one or none -> GeneralShape.
[[nodiscard]] ShapeKind ShapeKindOf(const std::optional<std::string>& kindName);
[[nodiscard]] ShapeKind ShapeKindOf(const records::SectionProperties& section);

// The classes of a plate element (AISC 360 B4.1).
enum class ElementClass : std::int32_t { Compact = 0, Noncompact = 1, Slender = 2 };

[[nodiscard]] std::string_view ToText(ElementClass elementClass);

// One plate element in flexure: its width-to-thickness ratio λ with the compact limit λp and the
// noncompact limit λr.
struct ElementSlenderness : records::Record<ElementSlenderness> {
  static constexpr std::string_view kRecordName = "ElementSlenderness";

  double Ratio = 0;
  double LambdaP = 0;
  double LambdaR = 0;

  ElementSlenderness() = default;
  ElementSlenderness(double ratio, double lambdaP, double lambdaR) : Ratio(ratio), LambdaP(lambdaP), LambdaR(lambdaR) {}

  // Compact below λp, Noncompact from λp up to (not including) λr, Slender from λr on: a ratio
  // equal to a limit takes the class above it. A NaN ratio is Slender.
  [[nodiscard]] ElementClass Class() const;

  static constexpr auto Fields() {
    using E = ElementSlenderness;
    return std::tuple{records::Field("Ratio", &E::Ratio), records::Field("LambdaP", &E::LambdaP),
                      records::Field("LambdaR", &E::LambdaR)};
  }
};

}  // namespace engine::checks
