// Closed-form section geometry.
#include "engine/analysis/sections/SectionFormulas.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/sections/SectionAnalysis.h"
#include "engine/analysis/sections/detail/KindFormulas.h"
#include "engine/analysis/sections/detail/ShapeCast.h"
#include "engine/codes/catalogue/PropertyCode.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "numeric/Quantity.h"

namespace engine::analysis {

namespace {

using namespace engine::codes;
using detail::As;
using detail::Si;
using engine::records::SectionSymmetry;

// Relative to the size of the values compared: for dimensions of 0.2 m the allowed difference is
// 2e-11 m.
constexpr double kRelativeTolerance = 1e-10;

double SmallerFlangeThickness(const TwoFlangeShape& shape) {
  return std::min(Si(shape.BottomFlangeThickness), Si(shape.TopFlangeThickness));
}

// Taken independently of SmallerFlangeThickness, so the narrower width and the thinner thickness
// may come from different flanges.
double SmallerFlangeWidth(const TwoFlangeShape& shape) {
  return std::min(Si(shape.BottomFlangeWidth), Si(shape.TopFlangeWidth));
}

// The thin-walled channel's x0 from its plate dimensions.
double ChannelOffset(double tf, double tw, double bf, double height, double centroidOffsetX) {
  // Widths are taken between the mid-lines of the plates. With tf 10, tw 6, bf 83 and height 210,
  // b is 80 and h is 200.
  const double b = bf - tw / 2.0;
  const double h = height - tf;
  // With those numbers, 3 x 10 x 6400 / (200 x 6 + 6 x 80 x 10) = 192000 / 6000 = 32.
  const double e = 3.0 * tf * (b * b) / (h * tw + 6.0 * b * tf);
  // Taking off half the web moves the origin from the web's mid-line to its outer face. The
  // centroid lies on the other side of that face from the shear centre, so its offset is added: 32
  // - 3 + 25 = 54 for a centroid offset of 25.
  return e - tw / 2.0 + centroidOffsetX;
}

}  // namespace

bool SectionFormulas::QuantitiesEqual(const numeric::Quantity& a, const numeric::Quantity& b) {
  const double x = a.BaseValue();
  const double y = b.BaseValue();
  // A NaN must not pass as equal, even to another NaN.
  if (std::isnan(x) || std::isnan(y)) return false;
  if (x == 0.0 && y == 0.0) return true;
  // Scaling by the larger magnitude gives the same answer whichever way round the two are passed.
  return std::fabs(x - y) <= kRelativeTolerance * std::max(std::fabs(x), std::fabs(y));
}

SectionSymmetry SectionFormulas::SymmetryClass(std::string_view kindName, const ParametricShape& shape) {
  return detail::KindFormulas::Of(kindName).SymmetryClass(shape);
}

bool SectionFormulas::IsSquare(const SectionAnalysis& analysis) {
  return analysis.Formulas().IsSquare(*analysis.Shape());
}

// The shape has to be a ChannelShape, as the cast demands. The centroid offset comes through the
// analysis, so a catalogue value is preferred and an outline is measured only if the row has none.
std::optional<double> SectionFormulas::ChannelShearCentreX(const SectionAnalysis& analysis) {
  const auto& channel = As<ChannelShape>(*analysis.Shape());
  return ChannelOffset(SmallerFlangeThickness(channel), Si(channel.WebThickness), SmallerFlangeWidth(channel),
                       Si(channel.Height), analysis.CentroidOffsetX());
}

std::optional<double> SectionFormulas::LippedChannelShearCentreX(const SectionAnalysis& analysis) {
  const auto& channel = As<LippedChannelShape>(*analysis.Shape());
  const double t = Si(channel.Thickness);
  // The one thickness stands for both flange and web.
  return ChannelOffset(t, t, Si(channel.Width), Si(channel.Height), analysis.CentroidOffsetX());
}

// SectionAnalysis::ShearCentreX ends here when the row has no value, so the kind's formula must
// not ask the analysis for ShearCentreX or the two would call each other without end.
std::optional<double> SectionFormulas::ShearCentreX(const SectionAnalysis& analysis) {
  return analysis.Formulas().ShearCentreX(analysis);
}

std::optional<double> SectionFormulas::ShearCentreY(const SectionAnalysis& analysis) {
  return analysis.Formulas().ShearCentreY(analysis);
}

std::optional<double> SectionFormulas::PolarRadiusOfGyration(const SectionAnalysis& analysis) {
  // The analysis's offsets: a catalogue x0 (code 59) then also enters H, which reads the same.
  const std::optional<double> x0 = analysis.ShearCentreX();
  const std::optional<double> y0 = analysis.ShearCentreY();
  if (!x0 || !y0) return std::nullopt;
  // With offsets 3 and 4 and (Ix + Iy) / A of 11, the result is sqrt(9 + 16 + 11) = 6.
  return std::sqrt(*x0 * *x0 + *y0 * *y0 + (analysis.SecondMomentX() + analysis.SecondMomentY()) / analysis.Area());
}

std::optional<double> SectionFormulas::FlexuralConstantH(const SectionAnalysis& analysis) {
  // Answered before the offsets and the radius are asked for, so a doubly symmetric section needs
  // no measuring here.
  if (analysis.SymmetryClass() == SectionSymmetry::Double) return 1.0;
  const std::optional<double> x0 = analysis.ShearCentreX();
  const std::optional<double> y0 = analysis.ShearCentreY();
  const std::optional<double> r = analysis.PolarRadiusOfGyration();
  if (!x0 || !y0 || !r) return std::nullopt;
  // Continuing the offsets 3 and 4 with a radius of 6, H is 1 - 25 / 36, about 0.306.
  return 1.0 - (*x0 * *x0 + *y0 * *y0) / (*r * *r);
}

std::optional<double> SectionFormulas::FlangeCentroidDistance(const ParametricShape& shape) {
  return detail::KindFormulas::Of(shape.KindName()).FlangeCentroidDistance(shape);
}

std::optional<double> SectionFormulas::WebHeight(const SectionAnalysis& analysis) {
  const std::optional<double> slenderness = analysis.CatalogueValue(PropertyCode::WebSlenderness);
  const std::optional<double> thickness = analysis.CatalogueValue(PropertyCode::WebThickness);
  // The slenderness is a plain ratio, so 50 with a web of 0.008 m gives 0.4 m. A row with only one
  // of the two values falls through to the shape's own clear height.
  if (slenderness && thickness) return *slenderness * *thickness;
  return analysis.Formulas().ClearWebHeight(*analysis.Shape());
}

std::optional<std::pair<FlangePair, FlangePair>> SectionFormulas::Flanges(const SectionAnalysis& analysis) {
  return analysis.Formulas().Flanges(*analysis.Shape());
}

double SectionFormulas::FlatWidth(const RectangularHollowShape& shape, FlatSide side) {
  // The side walls take up the width, so it is the web thickness that is deducted here and the
  // flange thickness below. A width of 200 with walls of 10 leaves 170.
  if (side == FlatSide::AcrossWidth) return Si(shape.Width) - 3.0 * Si(shape.WebThickness);
  return Si(shape.Height) - 3.0 * Si(shape.FlangeThickness);
}

double SectionFormulas::OtherFlatWidth(const RectangularHollowShape& shape, FlatSide side) {
  return FlatWidth(shape, side == FlatSide::AcrossWidth ? FlatSide::AcrossHeight : FlatSide::AcrossWidth);
}

}  // namespace engine::analysis
