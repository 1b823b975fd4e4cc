// The eleven parametric shape kinds: defaults, plates and copies.
#include "engine/codes/sections/ParametricShapes.h"

#include <cmath>
#include <initializer_list>

#include "engine/codes/sections/ShapeKinds.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"

namespace engine::codes {

namespace {

using numeric::Quantity;

// Each field in turn gets its default in the preferred section-dimension unit (asked once per
// field).
void SetDefaults(const numeric::UnitPreferences& preferences, std::initializer_list<Quantity*> fields,
                 std::initializer_list<double> defaults) {
  // Fields and numbers are paired by position, and the loop counts fields only. The number list
  // must be at least as long as the field list, or the pointer runs past its end.
  const double* value = defaults.begin();
  for (Quantity* field : fields) {
    *field = preferences.CreateQuantity(numeric::QuantityKindTags::SectionLength, *value++);
  }
}

// The base value of a length is in metres, which puts plates and thicknesses in one unit whatever
// unit the user entered.
double Si(const Quantity& q) { return q.BaseValue(); }

}  // namespace

// ---- I-section and channel.

std::vector<PlateRectangle> TwoFlangeShape::PlateRectangles() const {
  // The web entry has the full section height, flanges included. With height 1.0 and flanges of
  // 0.15 it is 0.15 by 1.0, not 0.15 by 0.7, so adding up the entries' areas would count the
  // junctions twice.
  return {{Si(WebThickness), Si(Height)},
          {Si(BottomFlangeWidth), Si(BottomFlangeThickness)},
          {Si(TopFlangeWidth), Si(TopFlangeThickness)}};
}

// Equal thicknesses are not merged: there are three entries even when all are the same.
std::vector<double> TwoFlangeShape::PlateThicknesses() const {
  return {Si(WebThickness), Si(BottomFlangeThickness), Si(TopFlangeThickness)};
}

// The order of the pointers fixes both which number each field receives and the order in which the
// preferences are asked. Adding a field means adding its number at the same place.
void TwoFlangeShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences,
              {&Height, &WebThickness, &BottomFlangeWidth, &BottomFlangeThickness, &TopFlangeWidth,
               &TopFlangeThickness},
              {1.0, 0.15, 1.0, 0.15, 1.0, 0.15});
}

// The I-section and the channel share this answer and are the only kinds offering all three
// options.
bool TwoFlangeShape::Offers(ShapeOption /*option*/) const { return true; }

std::string_view ChannelShape::KindName() const { return ShapeKinds::Channel; }
// Each concrete kind needs its own Clone, because the copy must be made from the full type; the
// copy constructor then carries the optional fields along with the dimensions.
std::unique_ptr<ParametricShape> ChannelShape::Clone() const { return std::make_unique<ChannelShape>(*this); }

std::string_view IBeamShape::KindName() const { return ShapeKinds::IBeam; }
std::unique_ptr<ParametricShape> IBeamShape::Clone() const { return std::make_unique<IBeamShape>(*this); }

// ---- Angle.

std::vector<PlateRectangle> AngleShape::PlateRectangles() const {
  // Both legs are listed at full length, so the corner where they meet belongs to both entries.
  return {{Si(Width), Si(HorizontalLegThickness)}, {Si(VerticalLegThickness), Si(Height)}};
}

std::vector<double> AngleShape::PlateThicknesses() const {
  return {Si(HorizontalLegThickness), Si(VerticalLegThickness)};
}

void AngleShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Width, &HorizontalLegThickness, &Height, &VerticalLegThickness}, {0.65, 0.15, 1.0, 0.15});
}

std::string_view AngleShape::KindName() const { return ShapeKinds::Angle; }
std::unique_ptr<ParametricShape> AngleShape::Clone() const { return std::make_unique<AngleShape>(*this); }

// An angle has both radii but no flange slope, so asking for FlangeSlope gives false.
bool AngleShape::Offers(ShapeOption option) const {
  return option == ShapeOption::RootRadius || option == ShapeOption::ToeRadius;
}

// ---- Lipped angle, lipped channel, lipped Z.

std::vector<PlateRectangle> LippedAngleShape::PlateRectangles() const {
  // The two lips are listed apart: one stands at the end of the horizontal leg, the other lies
  // at the end of the vertical leg.
  return {{Si(Width), Si(Thickness)},
          {Si(Thickness), Si(LipLength)},
          {Si(Thickness), Si(Height)},
          {Si(LipLength), Si(Thickness)}};
}

// A single entry is enough, since every plate of this kind takes its thickness from the same
// field.
std::vector<double> LippedAngleShape::PlateThicknesses() const { return {Si(Thickness)}; }

void LippedAngleShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Width, &LipLength, &Height, &Thickness}, {0.65, 0.3, 1.0, 0.15});
}

std::string_view LippedAngleShape::KindName() const { return ShapeKinds::LippedAngle; }
std::unique_ptr<ParametricShape> LippedAngleShape::Clone() const { return std::make_unique<LippedAngleShape>(*this); }

// One flange entry and one lip entry stand for the equal pairs, as each pair shares its fields.
std::vector<PlateRectangle> LippedChannelShape::PlateRectangles() const {
  return {{Si(Thickness), Si(Height)}, {Si(Width), Si(Thickness)}, {Si(Thickness), Si(LipLength)}};
}

std::vector<double> LippedChannelShape::PlateThicknesses() const { return {Si(Thickness)}; }

void LippedChannelShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Height, &Thickness, &Width, &LipLength}, {1.0, 0.15, 1.0, 0.3});
}

std::string_view LippedChannelShape::KindName() const { return ShapeKinds::LippedChannel; }
std::unique_ptr<ParametricShape> LippedChannelShape::Clone() const {
  return std::make_unique<LippedChannelShape>(*this);
}

// Unlike the lipped channel, this kind lists both flanges, because their widths are separate
// fields and may differ. The lip length is common and appears once.
std::vector<PlateRectangle> LippedZShape::PlateRectangles() const {
  return {{Si(Thickness), Si(Height)},
          {Si(BottomFlangeWidth), Si(Thickness)},
          {Si(TopFlangeWidth), Si(Thickness)},
          {Si(Thickness), Si(LipLength)}};
}

std::vector<double> LippedZShape::PlateThicknesses() const { return {Si(Thickness)}; }

// The two flanges default to 0.5 each, together the 1.0 given to the lipped channel's single
// width.
void LippedZShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Height, &Thickness, &BottomFlangeWidth, &TopFlangeWidth, &LipLength},
              {1.0, 0.15, 0.5, 0.5, 0.3});
}

std::string_view LippedZShape::KindName() const { return ShapeKinds::LippedZ; }
std::unique_ptr<ParametricShape> LippedZShape::Clone() const { return std::make_unique<LippedZShape>(*this); }

// ---- Rectangular hollow section and rectangle.

std::vector<PlateRectangle> RectangularHollowShape::PlateRectangles() const {
  // The side wall comes first here but second in PlateThicknesses, so entries of the two lists
  // must not be matched by index.
  return {{Si(WebThickness), Si(Height)}, {Si(Width), Si(FlangeThickness)}};
}

std::vector<double> RectangularHollowShape::PlateThicknesses() const {
  return {Si(FlangeThickness), Si(WebThickness)};
}

void RectangularHollowShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Height, &Width, &FlangeThickness, &WebThickness}, {1.0, 1.0, 0.15, 0.15});
}

std::string_view RectangularHollowShape::KindName() const { return ShapeKinds::RectangularHollow; }
std::unique_ptr<ParametricShape> RectangularHollowShape::Clone() const {
  return std::make_unique<RectangularHollowShape>(*this);
}

std::vector<PlateRectangle> RectangleShape::PlateRectangles() const { return {{Si(Width), Si(Height)}}; }

// Either side of a solid rectangle may be the thin one, so both are reported and the choice is
// left to the caller.
std::vector<double> RectangleShape::PlateThicknesses() const { return {Si(Height), Si(Width)}; }

void RectangleShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Height, &Width}, {1.0, 1.0});
}

std::string_view RectangleShape::KindName() const { return ShapeKinds::Rectangle; }
std::unique_ptr<ParametricShape> RectangleShape::Clone() const { return std::make_unique<RectangleShape>(*this); }

// ---- Round kinds.

std::vector<PlateRectangle> CircularHollowShape::PlateRectangles() const {
  // A round section has no flat plates; the entry is the square around the outer circle, and the
  // bore does not show in it.
  return {{Si(Diameter), Si(Diameter)}};
}

// The wall is half the difference of the diameters: 1.0 and 0.7 give 0.15. The absolute value
// keeps the result from being negative whichever diameter is larger.
std::vector<double> CircularHollowShape::PlateThicknesses() const {
  return {std::fabs(Si(Diameter) - Si(InnerDiameter)) * 0.5};
}

void CircularHollowShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Diameter, &InnerDiameter}, {1.0, 0.7});
}

std::string_view CircularHollowShape::KindName() const { return ShapeKinds::CircularHollow; }
std::unique_ptr<ParametricShape> CircularHollowShape::Clone() const {
  return std::make_unique<CircularHollowShape>(*this);
}

std::vector<PlateRectangle> RoundBarShape::PlateRectangles() const { return {{Si(Diameter), Si(Diameter)}}; }

// A solid bar has no wall, so its whole diameter counts as the thickness.
std::vector<double> RoundBarShape::PlateThicknesses() const { return {Si(Diameter)}; }

void RoundBarShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Diameter}, {1.0});
}

std::string_view RoundBarShape::KindName() const { return ShapeKinds::RoundBar; }
std::unique_ptr<ParametricShape> RoundBarShape::Clone() const { return std::make_unique<RoundBarShape>(*this); }

// ---- Tee.

std::vector<PlateRectangle> TeeShape::PlateRectangles() const {
  // The web entry runs the full height, through the flange, as in the two-flange kinds.
  return {{Si(WebThickness), Si(Height)}, {Si(FlangeWidth), Si(FlangeThickness)}};
}

std::vector<double> TeeShape::PlateThicknesses() const { return {Si(WebThickness), Si(FlangeThickness)}; }

void TeeShape::ApplyDefaults(const numeric::UnitPreferences& preferences) {
  SetDefaults(preferences, {&Height, &WebThickness, &FlangeWidth, &FlangeThickness}, {1.0, 0.15, 1.0, 0.15});
}

std::string_view TeeShape::KindName() const { return ShapeKinds::Tee; }
std::unique_ptr<ParametricShape> TeeShape::Clone() const { return std::make_unique<TeeShape>(*this); }

// A tee has a root radius and a flange slope but no toe radius, so its pair of options differs
// from the angle's.
bool TeeShape::Offers(ShapeOption option) const {
  return option == ShapeOption::RootRadius || option == ShapeOption::FlangeSlope;
}

// ---- The kind list.

std::vector<std::string> ParametricShapes::CreateAll() {
  // The two iterators select the range constructor, which copies each name into a string of its
  // own in the order of kAll. Every call returns a separate list the caller may change.
  return {ShapeKinds::kAll.begin(), ShapeKinds::kAll.end()};
}

}  // namespace engine::codes
