// The bending strengths of a member whose material states them by direction: for positive and
// negative moments about the major axis and for bending about the minor axis, possibly
// tabulated by the size of the member's parts and reduced for large members by a volume factor.
//
// Glued-laminated timber is the case in point. Its volume factor has the form of the timber
// design rules' C_V = (21 ft / L)^(1/x) (12 in / d)^(1/x) (5.125 in / b)^(1/x), at most 1, with
// x = 20 for southern pine and 10 otherwise; it applies to bending about the major axis only.
//
// A rotation is reduced to [0, 360) first (numeric::Rotation), so -90 is 270 and 360 is 0. Only
// quarter turns orient a section; any other rotation is reported through the soft guard and
// leaves both oriented strengths absent. Strength entries say whether their value lay within
// the material's table (InBand false for a value held at the table's edge).
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/records/MemberStrengths.h"

namespace engine::codes {
struct MaterialRecord;
class ParametricShape;
struct PlateRectangle;
class SizeTable;
}  // namespace engine::codes

namespace engine::analysis {

// The two strengths after orientation: for positive and for negative moments.
struct OrientedPair {
  std::optional<records::BandedStrength> Positive;
  std::optional<records::BandedStrength> Negative;

  friend bool operator==(const OrientedPair&, const OrientedPair&) = default;
};

class OrientedBendingValues {
 public:
  // The species group (MaterialRecord::ExtraText2) whose volume-factor exponent is 20; every
  // other group takes 10. The volume factor applies to the family
  // codes::MaterialFamily::GluedLaminatedTimber (MaterialRecord::Category).
  static constexpr std::string_view kSouthernPine = "SouthernPine";

  // The member's bending strengths (the fields of records::StressValues):
  //   FirstStress  = for positive moments, after orientation and volume factor, rounded to three
  //                  significant digits in its display unit;
  //   SecondStress = the same for negative moments;
  //   SourceStressA/B/C = the material's strength for the positive face (stated, else from its
  //                  size table), the negative face and the minor axis, unrotated and unreduced.
  // The section may be null (no parts: no size-table value, no volume factor); an absent angle
  // is 0; the length is in metres (absent: no length term).
  [[nodiscard]] static records::StressValues Build(const codes::ParametricShape* section,
                                                   const codes::MaterialRecord& material, std::optional<int> angle,
                                                   std::optional<double> length);

  // (first, second) for 0 and 180 degrees, (second, first) for 90 and 270 (after reduction to
  // [0, 360)); any other angle leaves the pair as it is.
  [[nodiscard]] static std::pair<double, double> RotatePair(int angle, double first, double second);

  // After reduction to [0, 360): 0 gives (positive face, negative face); 90 and 270 give (minor
  // axis when present, else positive face; absent); 180 gives (negative face, positive face)
  // when the negative face is present, else (positive face, absent). Any other angle is
  // reported through the soft guard and gives two absent strengths.
  [[nodiscard]] static OrientedPair Orient(const std::optional<records::BandedStrength>& positiveFace,
                                           const std::optional<records::BandedStrength>& negativeFace,
                                           const std::optional<records::BandedStrength>& minorAxis, int angle);

  // The volume factor of the (already rotated) parts: absent unless the material is glued-
  // laminated timber, there is a part and the angle is 0 or 180 after reduction. d and b are the
  // largest depth and width (metres); the length term is 1 without a length. The product is held
  // at 1 (an infinite one from a zero dimension becomes 1; a NaN stays NaN).
  [[nodiscard]] static std::optional<double> VolumeFactor(const codes::MaterialRecord& material,
                                                          std::optional<double> length, int angle,
                                                          std::span<const codes::PlateRectangle> parts);

  // The smallest table value over the parts: each part (width, depth) is looked up as it is and,
  // when that lies outside the table, also turned (depth, width), the smaller of the two taken
  // (the turned one on a tie) and marked out of the table. Absent without a table, with an empty
  // table or without parts.
  [[nodiscard]] static std::optional<records::BandedStrength> SizeTableValue(
      std::span<const codes::PlateRectangle> parts, const codes::SizeTable* table);
};

}  // namespace engine::analysis
