// Which section of AISC 360 Chapter F rules the flexural strength of a section, and whether the
// unbraced length matters for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::records {
struct SectionProperties;
}

namespace engine::checks {

enum class FlexureCase : std::int32_t {
  F2 = 0,   // doubly symmetric compact I-shapes and compact channels, major axis
  F3 = 1,   // doubly symmetric I-shapes, compact web, noncompact or slender flanges, major axis
  F4 = 2,   // other I-shapes with compact or noncompact webs, major axis
  F5 = 3,   // I-shapes with slender webs, major axis
  F6 = 4,   // I-shapes and channels, minor axis
  F7 = 5,   // rectangular hollow sections and boxes
  F8 = 6,   // round hollow sections
  F9 = 7,   // tees, major axis
  F10 = 8,  // single angles
  F11 = 9,  // rectangular bars and rounds
  F12 = 10  // unsymmetrical shapes
};

// "F2" ... "F12".
[[nodiscard]] std::string_view ToText(FlexureCase flexureCase);

// The case by shape kind, symmetry, axis of bending and the classes of flange (b/tf against
// 0.38 and 1.0 √(E/Fy)) and web (h/tw against 3.76 and 5.70 √(E/Fy)). Nothing for a general
// shape, a double angle, an I-shape or channel without Fy, a channel with a flange or web that is
// not compact or with two axes of symmetry, and an I-shape with no axis of symmetry. A lipped
// channel and a tee bent about its minor axis are F12. An I-shape or channel without b, tf, h or
// tw fails with MissingValueError.
[[nodiscard]] std::optional<FlexureCase> SelectFlexureCase(const records::SectionProperties& section);

// Whether the unbraced length changes the flexural strength: true without a case and for F2 to
// F5, F7 and F9; for F11 only for a rectangular bar that is not square; false otherwise.
[[nodiscard]] bool HasLengthEffect(const records::SectionProperties& section);

}  // namespace engine::checks
