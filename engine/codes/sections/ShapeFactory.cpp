// The shape factory: one builder per kind, each reading the catalogue codes in a fixed order.
#include "engine/codes/sections/ShapeFactory.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Guard.h"

namespace engine::codes {

namespace {

using numeric::Quantity;
using P = PropertyCode;

// Derived lengths are computed on these plain base values, in metres, and turned back into
// quantities only at the end, so the units a catalogue row is written in do not affect the
// arithmetic.
double SiValue(const Quantity& q) { return q.BaseValue(); }

// The section's first region code; std::out_of_range when it has none.
const std::string& FirstRegion(const PropertySet& set) {
  // Both cases must be ruled out before front(), which is undefined on an empty list.
  if (!set.Regions || set.Regions->empty()) {
    throw std::out_of_range("the catalogue section \"" + set.ToString() + "\" has no region code");
  }
  // The reference points into the set's own list, so the set must outlive its use.
  return set.Regions->front();
}

// The root radius of code 34, else factor x (k - thickness) from code 74 and the thickness
// code, else none. A derived radius that is not positive is reported and left absent.
std::optional<Quantity> RootRadiusOf(const PropertySet& set, P thicknessCode, double factor) {
  // A given radius wins outright: neither k nor the thickness is read, and the factor plays no
  // part.
  if (auto given = set.TryGetQuantity(P::RootRadius)) return given;
  const auto k = set.TryGetQuantity(P::FilletDistance);
  if (!k) return std::nullopt;
  // The thickness is required only once k is present; a row with neither radius nor k simply gets
  // no root radius.
  const double thickness = SiValue(set.GetQuantity(thicknessCode));
  // With k = 0.030 m, a thickness of 0.012 m and a factor of 0.75, the radius is 0.75 x 0.018 =
  // 0.0135 m.
  const double radius = factor * (SiValue(*k) - thickness);
  // Written as a negated comparison so that a NaN is rejected along with zero and negative values.
  if (!(radius > 0)) {
    services::Guard::Fail(services::Guard::Soft(),
                          "the root radius of " + set.ToString() + " derived from k = " +
                              services::DoubleText(SiValue(*k)) + " m and a thickness of " +
                              services::DoubleText(thickness) + " m is not positive; it is left absent",
                          nullptr, 1, std::string("ShapeFactory.RootRadius"));
    return std::nullopt;
  }
  return ShapeFactory::LengthQuantity(radius);
}

// An absent slope stays absent instead of becoming 0, so a row that gives no slope can be told
// from one that gives a slope of zero.
std::optional<double> FlangeSlopeOf(const PropertySet& set) {
  if (auto slope = set.TryGetQuantity(P::FlangeSlope)) return SiValue(*slope);
  return std::nullopt;
}

// The fallback is read with GetQuantity, so it is required when the first code is missing and not
// looked at when it is present.
Quantity TryElse(const PropertySet& set, P first, P fallback) {
  if (auto value = set.TryGetQuantity(first)) return *std::move(value);
  return set.GetQuantity(fallback);
}

// Reads 15, 18, 18, 24, 24, 26, then the root radius, 35 and 21.
void FillTwoFlange(TwoFlangeShape& shape, const PropertySet& set, double rootRadiusFactor) {
  // The required codes are read one after another, so when several are missing the first in this
  // order is the one that fails.
  shape.Height = set.GetQuantity(P::Height);
  shape.BottomFlangeWidth = set.GetQuantity(P::Width);
  // One width code and one thickness code serve both flanges, so shapes built here have equal
  // flanges; unequal ones arise only when a caller changes the fields afterwards.
  shape.TopFlangeWidth = set.GetQuantity(P::Width);
  shape.BottomFlangeThickness = set.GetQuantity(P::FlangeThickness);
  shape.TopFlangeThickness = set.GetQuantity(P::FlangeThickness);
  shape.WebThickness = set.GetQuantity(P::WebThickness);
  shape.RootRadius = RootRadiusOf(set, P::FlangeThickness, rootRadiusFactor);
  shape.ToeRadius = set.TryGetQuantity(P::ToeRadius);
  shape.FlangeSlope = FlangeSlopeOf(set);
}

std::unique_ptr<ParametricShape> BuildIBeam(const PropertySet& set) {
  // Read before any dimension, so a section without a region fails here even if it gives its root
  // radius directly.
  const std::string& region = FirstRegion(set);
  // Only the first region decides. For k - thickness = 0.018 m the radius is 0.0135 m with 0.75,
  // 0.01152 m with 0.64 and 0.018 m with 1.0.
  const double factor = region == RegionCode::Us ? 0.75 : region == RegionCode::Extra1 ? 0.64 : 1.0;
  auto shape = std::make_unique<IBeamShape>();
  FillTwoFlange(*shape, set, factor);
  return shape;
}

std::unique_ptr<ParametricShape> BuildChannel(const PropertySet& set) {
  auto shape = std::make_unique<ChannelShape>();
  // The factor is the same for every region, so a channel needs no region code. k = 0.030 m and a
  // flange of 0.012 m give 0.0036 m.
  FillTwoFlange(*shape, set, 0.2);
  return shape;
}

std::unique_ptr<ParametricShape> BuildLippedChannel(const PropertySet& set) {
  auto shape = std::make_unique<LippedChannelShape>();
  shape->Height = set.GetQuantity(P::Height);
  shape->Width = set.GetQuantity(P::Width);
  shape->LipLength = set.GetQuantity(P::LipLength);
  shape->Thickness = set.GetQuantity(P::Thickness);
  return shape;
}

std::unique_ptr<ParametricShape> BuildAngle(const PropertySet& set) {
  auto shape = std::make_unique<AngleShape>();
  // A row without a width is taken as an equal-leg angle, both legs having the height's length.
  shape->Width = TryElse(set, P::Width, P::Height);
  shape->HorizontalLegThickness = set.GetQuantity(P::Thickness);
  shape->Height = set.GetQuantity(P::Height);
  shape->VerticalLegThickness = set.GetQuantity(P::Thickness);
  // k = 0.020 m with legs of 0.010 m gives a radius of 0.006 m.
  shape->RootRadius = RootRadiusOf(set, P::Thickness, 0.6);
  shape->ToeRadius = set.TryGetQuantity(P::ToeRadius);
  return shape;
}

std::unique_ptr<ParametricShape> BuildLippedAngle(const PropertySet& set) {
  auto shape = std::make_unique<LippedAngleShape>();
  // Unlike the plain angle, the width has no fallback here, so a row without it fails.
  shape->Width = set.GetQuantity(P::Width);
  shape->LipLength = set.GetQuantity(P::LipLength);
  shape->Height = set.GetQuantity(P::Height);
  shape->Thickness = set.GetQuantity(P::Thickness);
  return shape;
}

std::unique_ptr<ParametricShape> BuildTee(const PropertySet& set) {
  const std::string& region = FirstRegion(set);
  // The same choice as for the I-section, except that Extra1 uses 0.7 instead of 0.64.
  const double factor = region == RegionCode::Us ? 0.75 : region == RegionCode::Extra1 ? 0.7 : 1.0;
  auto shape = std::make_unique<TeeShape>();
  shape->Height = set.GetQuantity(P::Height);
  shape->FlangeWidth = set.GetQuantity(P::Width);
  shape->FlangeThickness = set.GetQuantity(P::FlangeThickness);
  shape->WebThickness = set.GetQuantity(P::WebThickness);
  shape->RootRadius = RootRadiusOf(set, P::FlangeThickness, factor);
  shape->FlangeSlope = FlangeSlopeOf(set);
  return shape;
}

std::unique_ptr<ParametricShape> BuildRoundBar(const PropertySet& set) {
  auto shape = std::make_unique<RoundBarShape>();
  // Round sections carry their outer diameter under the height code.
  shape->Diameter = set.GetQuantity(P::Height);
  return shape;
}

std::unique_ptr<ParametricShape> BuildCircularHollow(const PropertySet& set) {
  auto shape = std::make_unique<CircularHollowShape>();
  shape->Diameter = set.GetQuantity(P::Height);
  // The wall thickness is read before the inner diameter, so a row without one fails even when
  // it gives the inner diameter.
  const Quantity wall = TryElse(set, P::WallThickness, P::Thickness);
  // A given inner diameter is used as it stands, and the wall read above does not alter it.
  if (auto inner = set.TryGetQuantity(P::InnerDiameter)) {
    shape->InnerDiameter = *std::move(inner);
    return shape;
  }
  // D = 0.100 m and t = 0.005 m give 0.090 m. D = 2t gives exactly 0, which passes the check
  // below; only a negative result is refused.
  const double inner = SiValue(shape->Diameter) - 2 * SiValue(wall);
  if (inner < 0) {
    const std::string message = "the inner diameter of " + set.ToString() + " derived from D = " +
                                services::DoubleText(SiValue(shape->Diameter)) + " m and t = " +
                                services::DoubleText(SiValue(wall)) + " m is negative: " + services::DoubleText(inner) +
                                " m";
    services::Guard::Fail(services::Guard::Strict(), message, nullptr, 1,
                          std::string("ShapeFactory.InnerDiameter"));
    throw std::invalid_argument(message);  // reached only if start-up ever clears the strict guard's flag
  }
  shape->InnerDiameter = ShapeFactory::LengthQuantity(inner);
  return shape;
}

std::unique_ptr<ParametricShape> BuildRectangle(const PropertySet& set) {
  auto shape = std::make_unique<RectangleShape>();
  // A row without a width describes a square bar.
  shape->Width = TryElse(set, P::Width, P::Height);
  shape->Height = set.GetQuantity(P::Height);
  return shape;
}

// A corner radius derived from the wall: in metres, shown in the unit of the section's height.
Quantity CornerRadius(const PropertySet& set, double metres) {
  // The height is read only for its unit; the radius itself stays in metres.
  return numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, metres)
      .WithDisplayUnit(set.GetQuantity(P::Height).EffectiveDisplayUnit());
}

std::unique_ptr<ParametricShape> BuildRectangularHollow(const PropertySet& set) {
  // Three codes are tried in turn, and only the last is required, so the build fails here when all
  // three are missing. The one wall found serves flanges and webs alike.
  std::optional<Quantity> wall = set.TryGetQuantity(P::WallThickness);
  if (!wall) wall = set.TryGetQuantity(P::SecondaryWallThickness);
  if (!wall) wall = set.GetQuantity(P::Thickness);
  auto shape = std::make_unique<RectangularHollowShape>();
  shape->Width = TryElse(set, P::Width, P::Height);
  shape->Height = set.GetQuantity(P::Height);
  shape->FlangeThickness = *wall;
  shape->WebThickness = *wall;
  const double t = SiValue(*wall);
  shape->OuterCornerRadius = set.TryGetQuantity(P::OuterCornerRadius);
  // Each radius falls back on its own. For t = 0.008 m the derived pair is 0.012 m outside and
  // 0.004 m inside; they differ by exactly t, so the wall keeps its thickness round the corner.
  if (!shape->OuterCornerRadius) shape->OuterCornerRadius = CornerRadius(set, 1.5 * t);
  shape->InnerCornerRadius = set.TryGetQuantity(P::InnerCornerRadius);
  if (!shape->InnerCornerRadius) shape->InnerCornerRadius = CornerRadius(set, 0.5 * t);
  return shape;
}

std::unique_ptr<ParametricShape> BuildLippedZ(const PropertySet& set) {
  auto shape = std::make_unique<LippedZShape>();
  shape->Height = set.GetQuantity(P::Height);
  // Both flanges take the one Z flange width code, not the general width code the other builders
  // read.
  shape->BottomFlangeWidth = set.GetQuantity(P::ZFlangeWidth);
  shape->TopFlangeWidth = set.GetQuantity(P::ZFlangeWidth);
  shape->LipLength = set.GetQuantity(P::LipLength);
  shape->Thickness = set.GetQuantity(P::Thickness);
  return shape;
}

using Builder = std::unique_ptr<ParametricShape> (*)(const PropertySet&);

// A new kind needs a builder and an entry here, with the size raised to match. A size larger than
// the list would leave an entry with an empty name and a null builder, which Create would call for
// an empty kind name.
constexpr std::array<std::pair<std::string_view, Builder>, 11> kBuilders = {{
    {ShapeKinds::IBeam, &BuildIBeam},
    {ShapeKinds::Channel, &BuildChannel},
    {ShapeKinds::LippedChannel, &BuildLippedChannel},
    {ShapeKinds::Angle, &BuildAngle},
    {ShapeKinds::LippedAngle, &BuildLippedAngle},
    {ShapeKinds::Tee, &BuildTee},
    {ShapeKinds::RoundBar, &BuildRoundBar},
    {ShapeKinds::CircularHollow, &BuildCircularHollow},
    {ShapeKinds::Rectangle, &BuildRectangle},
    {ShapeKinds::RectangularHollow, &BuildRectangularHollow},
    {ShapeKinds::LippedZ, &BuildLippedZ},
}};

}  // namespace

// The kind name must match exactly, case included. The caller owns the new shape, and exceptions
// from the builder pass through unchanged.
std::unique_ptr<ParametricShape> ShapeFactory::Create(const PropertySet& set) {
  for (const auto& [kind, build] : kBuilders) {
    if (kind == set.KindName) return build(set);
  }
  throw std::invalid_argument("the catalogue section's kind \"" + set.KindName + "\" is not a shape kind");
}

// Sets no display unit, unlike CornerRadius.
numeric::Quantity ShapeFactory::LengthQuantity(double metres) {
  return numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, metres);
}

std::unique_ptr<ParametricShape> CreateShape(const PropertySet& set) { return ShapeFactory::Create(set); }

}  // namespace engine::codes
