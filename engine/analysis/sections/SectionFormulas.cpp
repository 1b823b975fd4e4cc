// Closed-form section geometry.
#include "engine/analysis/sections/SectionFormulas.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/sections/SectionAnalysis.h"
#include "engine/analysis/sections/detail/ShapeCast.h"
#include "engine/codes/catalogue/PropertyCode.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "numeric/Quantity.h"

namespace engine::analysis {

namespace {

using namespace engine::codes;
using detail::As;
using detail::KindOf;
using detail::SectionKind;
using detail::Si;
using engine::records::SectionSymmetry;

constexpr double kRelativeTolerance = 1e-10;

double SmallerFlangeThickness(const TwoFlangeShape& shape) {
  return std::min(Si(shape.BottomFlangeThickness), Si(shape.TopFlangeThickness));
}

double SmallerFlangeWidth(const TwoFlangeShape& shape) {
  return std::min(Si(shape.BottomFlangeWidth), Si(shape.TopFlangeWidth));
}

// The thin-walled channel's x0 from its plate dimensions.
double ChannelOffset(double tf, double tw, double bf, double height, double centroidOffsetX) {
  const double b = bf - tw / 2.0;
  const double h = height - tf;
  const double e = 3.0 * tf * (b * b) / (h * tw + 6.0 * b * tf);
  return e - tw / 2.0 + centroidOffsetX;
}

// The I-section or channel as its shared two-flange base; null for the other kinds.
const TwoFlangeShape* TwoFlangeOf(const ParametricShape& shape) {
  switch (KindOf(shape.KindName())) {
    case SectionKind::IBeam:
      return &As<IBeamShape>(shape);
    case SectionKind::Channel:
      return &As<ChannelShape>(shape);
    default:
      return nullptr;
  }
}

bool BothFlangesEqual(const TwoFlangeShape& shape) {
  return SectionFormulas::QuantitiesEqual(shape.BottomFlangeWidth, shape.TopFlangeWidth) &&
         SectionFormulas::QuantitiesEqual(shape.BottomFlangeThickness, shape.TopFlangeThickness);
}

}  // namespace

bool SectionFormulas::QuantitiesEqual(const numeric::Quantity& a, const numeric::Quantity& b) {
  const double x = a.BaseValue();
  const double y = b.BaseValue();
  if (std::isnan(x) || std::isnan(y)) return false;
  if (x == 0.0 && y == 0.0) return true;
  return std::fabs(x - y) <= kRelativeTolerance * std::max(std::fabs(x), std::fabs(y));
}

SectionSymmetry SectionFormulas::SymmetryClass(std::string_view kindName, const ParametricShape& shape) {
  switch (KindOf(kindName)) {
    case SectionKind::RectangularHollow:
    case SectionKind::CircularHollow:
    case SectionKind::RoundBar:
    case SectionKind::Rectangle:
      return SectionSymmetry::Double;
    case SectionKind::IBeam:
      return BothFlangesEqual(As<IBeamShape>(shape)) ? SectionSymmetry::Double : SectionSymmetry::Single;
    case SectionKind::Channel:
      return BothFlangesEqual(As<ChannelShape>(shape)) ? SectionSymmetry::Single : SectionSymmetry::None;
    case SectionKind::Angle: {
      const auto& angle = As<AngleShape>(shape);
      return QuantitiesEqual(angle.Width, angle.Height) &&
                     QuantitiesEqual(angle.HorizontalLegThickness, angle.VerticalLegThickness)
                 ? SectionSymmetry::Single
                 : SectionSymmetry::None;
    }
    case SectionKind::LippedAngle: {
      const auto& angle = As<LippedAngleShape>(shape);
      return QuantitiesEqual(angle.Width, angle.Height) ? SectionSymmetry::Single : SectionSymmetry::None;
    }
    case SectionKind::Tee:
    case SectionKind::LippedChannel:
      return SectionSymmetry::Single;
    case SectionKind::LippedZ: {
      const auto& z = As<LippedZShape>(shape);
      return QuantitiesEqual(z.BottomFlangeWidth, z.TopFlangeWidth) ? SectionSymmetry::Double : SectionSymmetry::None;
    }
    case SectionKind::Other:
      break;
  }
  return SectionSymmetry::None;
}

bool SectionFormulas::IsSquare(const SectionAnalysis& analysis) {
  const ParametricShape& shape = *analysis.Shape();
  switch (KindOf(shape.KindName())) {
    case SectionKind::RectangularHollow: {
      const auto& tube = As<RectangularHollowShape>(shape);
      return QuantitiesEqual(tube.Height, tube.Width);
    }
    case SectionKind::Rectangle: {
      const auto& bar = As<RectangleShape>(shape);
      return QuantitiesEqual(bar.Height, bar.Width);
    }
    default:
      return false;
  }
}

std::optional<double> SectionFormulas::ChannelShearCentreX(const SectionAnalysis& analysis) {
  const auto& channel = As<ChannelShape>(*analysis.Shape());
  return ChannelOffset(SmallerFlangeThickness(channel), Si(channel.WebThickness), SmallerFlangeWidth(channel),
                       Si(channel.Height), analysis.CentroidOffsetX());
}

std::optional<double> SectionFormulas::LippedChannelShearCentreX(const SectionAnalysis& analysis) {
  const auto& channel = As<LippedChannelShape>(*analysis.Shape());
  const double t = Si(channel.Thickness);
  return ChannelOffset(t, t, Si(channel.Width), Si(channel.Height), analysis.CentroidOffsetX());
}

std::optional<double> SectionFormulas::ShearCentreX(const SectionAnalysis& analysis) {
  const ParametricShape& shape = *analysis.Shape();
  switch (KindOf(shape.KindName())) {
    case SectionKind::RectangularHollow:
    case SectionKind::CircularHollow:
    case SectionKind::Tee:
    case SectionKind::IBeam:
    case SectionKind::RoundBar:
    case SectionKind::Rectangle:
      return 0.0;
    case SectionKind::Channel:
      return ChannelShearCentreX(analysis);
    case SectionKind::LippedChannel:
      return LippedChannelShearCentreX(analysis);
    case SectionKind::Angle:
      // The shear centre of an angle lies where the legs' mid-lines meet.
      return analysis.CentroidOffsetX() - Si(As<AngleShape>(shape).VerticalLegThickness) / 2.0;
    default:
      return std::nullopt;
  }
}

std::optional<double> SectionFormulas::ShearCentreY(const SectionAnalysis& analysis) {
  const ParametricShape& shape = *analysis.Shape();
  switch (KindOf(shape.KindName())) {
    case SectionKind::RectangularHollow:
    case SectionKind::CircularHollow:
    case SectionKind::RoundBar:
    case SectionKind::Rectangle:
      return 0.0;
    case SectionKind::IBeam:
      if (analysis.SymmetryClass() == SectionSymmetry::Double) return 0.0;
      return std::nullopt;
    case SectionKind::Channel:
      if (analysis.SymmetryClass() == SectionSymmetry::Single) return 0.0;
      return std::nullopt;
    case SectionKind::Tee:
      return analysis.CentroidOffsetY() - Si(As<TeeShape>(shape).FlangeThickness) / 2.0;
    case SectionKind::Angle:
      return analysis.CentroidOffsetY() - Si(As<AngleShape>(shape).HorizontalLegThickness) / 2.0;
    default:
      return std::nullopt;
  }
}

std::optional<double> SectionFormulas::PolarRadiusOfGyration(const SectionAnalysis& analysis) {
  // The analysis's offsets: a catalogue x0 (code 59) then also enters H, which reads the same.
  const std::optional<double> x0 = analysis.ShearCentreX();
  const std::optional<double> y0 = analysis.ShearCentreY();
  if (!x0 || !y0) return std::nullopt;
  return std::sqrt(*x0 * *x0 + *y0 * *y0 + (analysis.SecondMomentX() + analysis.SecondMomentY()) / analysis.Area());
}

std::optional<double> SectionFormulas::FlexuralConstantH(const SectionAnalysis& analysis) {
  if (analysis.SymmetryClass() == SectionSymmetry::Double) return 1.0;
  const std::optional<double> x0 = analysis.ShearCentreX();
  const std::optional<double> y0 = analysis.ShearCentreY();
  const std::optional<double> r = analysis.PolarRadiusOfGyration();
  if (!x0 || !y0 || !r) return std::nullopt;
  return 1.0 - (*x0 * *x0 + *y0 * *y0) / (*r * *r);
}

std::optional<double> SectionFormulas::FlangeCentroidDistance(const ParametricShape& shape) {
  const TwoFlangeShape* twoFlange = TwoFlangeOf(shape);
  if (twoFlange == nullptr) return std::nullopt;
  return Si(twoFlange->Height) - Si(twoFlange->BottomFlangeThickness) / 2.0 - Si(twoFlange->TopFlangeThickness) / 2.0;
}

std::optional<double> SectionFormulas::WebHeight(const SectionAnalysis& analysis) {
  const std::optional<double> slenderness = analysis.CatalogueValue(PropertyCode::WebSlenderness);
  const std::optional<double> thickness = analysis.CatalogueValue(PropertyCode::WebThickness);
  if (slenderness && thickness) return *slenderness * *thickness;
  const ParametricShape& shape = *analysis.Shape();
  if (const TwoFlangeShape* twoFlange = TwoFlangeOf(shape)) {
    double h = Si(twoFlange->Height) - Si(twoFlange->BottomFlangeThickness) - Si(twoFlange->TopFlangeThickness);
    if (twoFlange->RootRadius) h -= 2.6 * Si(*twoFlange->RootRadius);
    return h;
  }
  if (KindOf(shape.KindName()) == SectionKind::LippedChannel) {
    const auto& channel = As<LippedChannelShape>(shape);
    return Si(channel.Height) - 2.0 * Si(channel.Thickness);
  }
  return std::nullopt;
}

std::optional<std::pair<FlangePair, FlangePair>> SectionFormulas::Flanges(const SectionAnalysis& analysis) {
  const ParametricShape& shape = *analysis.Shape();
  if (const TwoFlangeShape* twoFlange = TwoFlangeOf(shape)) {
    return std::pair{FlangePair{Si(twoFlange->BottomFlangeWidth), Si(twoFlange->BottomFlangeThickness)},
                     FlangePair{Si(twoFlange->TopFlangeWidth), Si(twoFlange->TopFlangeThickness)}};
  }
  if (KindOf(shape.KindName()) == SectionKind::LippedChannel) {
    const auto& channel = As<LippedChannelShape>(shape);
    const FlangePair flange{Si(channel.Width), Si(channel.Thickness)};
    return std::pair{flange, flange};
  }
  return std::nullopt;
}

double SectionFormulas::FlatWidth(const RectangularHollowShape& shape, FlatSide side) {
  if (side == FlatSide::AcrossWidth) return Si(shape.Width) - 3.0 * Si(shape.WebThickness);
  return Si(shape.Height) - 3.0 * Si(shape.FlangeThickness);
}

double SectionFormulas::OtherFlatWidth(const RectangularHollowShape& shape, FlatSide side) {
  return FlatWidth(shape, side == FlatSide::AcrossWidth ? FlatSide::AcrossHeight : FlatSide::AcrossWidth);
}

}  // namespace engine::analysis
