// The checks' shape kinds and the element classes.
#include "engine/checks/strengths/SectionKinds.h"

#include <array>
#include <utility>

#include "engine/codes/sections/ShapeKinds.h"
#include "engine/records/SectionProperties.h"

namespace engine::checks {

namespace {

using engine::codes::ShapeKinds;

// By meaning, never by position in the factory's list.
constexpr std::array<std::pair<std::string_view, ShapeKind>, 10> kByName = {{
    {ShapeKinds::IBeam, ShapeKind::IShape},
    {ShapeKinds::Channel, ShapeKind::Channel},
    {ShapeKinds::LippedChannel, ShapeKind::LippedChannel},
    {ShapeKinds::Angle, ShapeKind::SingleAngle},
    {ShapeKinds::Tee, ShapeKind::Tee},
    {ShapeKinds::RoundBar, ShapeKind::RoundBar},
    {ShapeKinds::CircularHollow, ShapeKind::RoundHss},
    {ShapeKinds::RectangularHollow, ShapeKind::RectangularHss},
    {ShapeKinds::Rectangle, ShapeKind::RectangularBar},
    {kDoubleAngleKindName, ShapeKind::DoubleAngle},
}};

}  // namespace

// The switch has no default, so a compiler can point out a newly added kind; the return after it
// serves values outside the enumeration.
std::string_view ToText(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::IShape: return "IShape";
    case ShapeKind::Channel: return "Channel";
    case ShapeKind::LippedChannel: return "LippedChannel";
    case ShapeKind::SingleAngle: return "SingleAngle";
    case ShapeKind::DoubleAngle: return "DoubleAngle";
    case ShapeKind::Tee: return "Tee";
    case ShapeKind::RoundBar: return "RoundBar";
    case ShapeKind::RoundHss: return "RoundHss";
    case ShapeKind::RectangularBar: return "RectangularBar";
    case ShapeKind::RectangularHss: return "RectangularHss";
    case ShapeKind::GeneralShape: return "GeneralShape";
  }
  return "GeneralShape";
}

// A linear search for an exact, case-sensitive match. A missing or unlisted name becomes
// GeneralShape instead of an error, and SelectFlexureCase then finds no case for the section.
ShapeKind ShapeKindOf(const std::optional<std::string>& kindName) {
  if (!kindName) return ShapeKind::GeneralShape;
  for (const auto& [name, kind] : kByName) {
    if (*kindName == name) return kind;
  }
  return ShapeKind::GeneralShape;
}

ShapeKind ShapeKindOf(const records::SectionProperties& section) { return ShapeKindOf(section.ShapeKind); }

std::string_view ToText(ElementClass elementClass) {
  switch (elementClass) {
    case ElementClass::Compact: return "Compact";
    case ElementClass::Noncompact: return "Noncompact";
    case ElementClass::Slender: return "Slender";
  }
  return "Slender";
}

// Tests the limits in rising order, so LambdaP must not exceed LambdaR, or the noncompact class
// could never be reached. With limits 9.15 and 24.08, a ratio of 8 is compact, 12 is noncompact
// and 30 is slender.
ElementClass ElementSlenderness::Class() const {
  if (Ratio < LambdaP) return ElementClass::Compact;
  // Reached only when the ratio has already failed the compact test, so a single comparison is
  // enough to separate the two remaining classes.
  if (Ratio < LambdaR) return ElementClass::Noncompact;
  return ElementClass::Slender;
}

}  // namespace engine::checks
