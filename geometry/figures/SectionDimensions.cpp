/*
 * Draws a figure's dimension lines and returns a label for each, leaving the text itself undrawn.
 * Draw stops early when there is nothing to show, then prepares the box and pens and takes each
 * definition through its side, value and highlight to DrawOne. DrawOne scales the label style
 * before measuring, because the text height sets how far the line moves in from the box edge.
 * Styles must therefore reach it unscaled.
 */
#include "geometry/figures/SectionDimensions.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/codes/sections/ParametricShape.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/FigureTheme.h"
#include "geometry/figures/FigureView.h"
#include "geometry/figures/SectionFigureData.h"
#include "geometry/figures/Side.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitPreferences.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"

namespace geometry::figures {

namespace {

// A copy of the pen thinned to the view's scale.
std::shared_ptr<Pen> Thinned(const Pen& pen, double scale) {
  // The scheme shares its pens, so thinning one in place would thin it again at the next draw.
  auto copy = Pen::CopyFrom(pen);
  copy->Thin(scale);
  return copy;
}

const Pen& Require(const std::shared_ptr<Pen>& pen, const char* what) {
  if (!pen) throw services::NullReferenceError(std::string("the figure scheme has no ") + what);
  return *pen;
}

}  // namespace

// Applied before ApplyScale, so the highlight ink fades with the scale just as the plain ink does.
TextLabelStyle WithHighlight(const TextLabelStyle& style, const FigureTheme& theme) {
  TextLabelStyle highlighted = style;
  highlighted.Background = SolidBrush::Create(theme.HighlightFill);
  highlighted.TextColor = theme.HighlightInk;
  return highlighted;
}

// Must run once per style, since the scale compounds: 0.5 applied twice shrinks the font to a
// quarter. The background does not fade with the text.
TextLabelStyle ApplyScale(const TextLabelStyle& style, const FigureView& view) {
  TextLabelStyle scaled = style;
  scaled.Font = scaled.Font.Scaled(view.Scale);
  if (view.ScaleAlpha) scaled.TextColor = scaled.TextColor.MultiplyAlpha(view.Scale);
  return scaled;
}

// The factor repeats every 90 degrees and is 1 at each quarter turn. At 22 degrees it is about
// 0.517 and the dimensions show; at 23 it is about 0.483, below the threshold, and becomes -1.
// Draw tests only the sign.
double SectionDimensions::IsShown(std::int32_t angleDegrees) {
  double factor = 0.5 * std::cos(4.0 * static_cast<double>(angleDegrees) * std::numbers::pi / 180.0) + 0.5;
  if (factor < 0.5) factor = -1.0;
  return std::min(std::max(factor, -1.0), 1.0);
}

DimensionLabelList SectionDimensions::Draw(GraphicsPlatform& graphics, IDrawingTarget& target,
                                           const SectionFigureData& data, const FigureView& view,
                                           const numeric::TransformMatrix& viewMatrix,
                                           const services::TextRecord& numberFormat,
                                           const numeric::UnitPreferences& preferences) {
  // This comes before the pen and parameter checks, so a figure that shows no dimensions may lack
  // both.
  if (data.Dimensions.empty() || IsShown(data.AngleDegrees) < 0.0) return {};
  const double margin = static_cast<double>(static_cast<float>(data.Scheme.DimensionMargin * view.Scale));
  Box2D box = view.TargetBox.Deflate(margin, margin);
  box.Normalize();

  const Pen& dimensionPen = Require(data.Scheme.DimensionPen, "dimension pen");
  const Pen& extensionPen = Require(data.Scheme.ExtensionPen, "extension pen");
  const auto linePen = Thinned(dimensionPen, view.Scale);
  const auto plainExtensionPen = Thinned(extensionPen, view.Scale);
  // Built only when a definition is highlighted: they need the installed figure theme colours.
  std::shared_ptr<Pen> highlightLinePen;
  std::shared_ptr<Pen> highlightExtensionPen;

  // Half the member's length, midway between the caps at z = 0 and z = -Depth.
  const double z = view.Depth * -0.5;
  const auto toTarget = [&](const Vector2D& p) {
    const numeric::DoubleVector v =
        numeric::TransformMatrix::ApplyToPoint(viewMatrix, numeric::DoubleVector::CreateXYZ(p.X, p.Y, z));
    return numeric::DoubleVector::CreateXY(v.X(), v.Y());
  };

  DimensionLabelList pairs;
  pairs.reserve(data.Dimensions.size());
  for (const auto& definition : data.Dimensions) {
    // The measured points are already turned with the outline, but the side is that of the
    // unturned section, so only the side is rotated here.
    const std::int32_t side = Side::RotateByAngle(definition->Side, data.AngleDegrees);
    const numeric::DoubleVector p1 = toTarget(definition->PointA);
    const numeric::DoubleVector p2 = toTarget(definition->PointB);
    // Checked before the value source dereferences it; a missing set throws at the first
    // definition, before any line is drawn.
    if (!data.Parameters) {
      throw services::NullReferenceError("a section figure with dimensions needs the shape parameters");
    }
    const DimensionValue value = definition->Value(*data.Parameters);
    const std::string text = services::NumberText::FormatQuantity(value.Value, std::nullopt, &preferences, numberFormat,
                                                                  true, false, true, false, false);
    const bool highlighted = definition->IsHighlighted(value);
    if (highlighted && !highlightLinePen) {
      // The figure style's emphasis pens: the theme's foreground colour, the dimension pen three
      // times as wide with crisp edges and the thin pen as it is.
      highlightLinePen = engine::project::FigureStyle::EmphasisPen(data.Scheme);
      highlightLinePen->Thin(view.Scale);
      highlightExtensionPen = engine::project::FigureStyle::SecondaryPen(data.Scheme);
      highlightExtensionPen->Thin(view.Scale);
    }
    const double base = side >= 0 && side <= 3 ? Side::BaseCoordinate(box, side) : 0.0;
    TextLabel label = DrawOne(graphics, target, highlighted ? *highlightLinePen : *linePen,
                              highlighted ? *highlightExtensionPen : *plainExtensionPen, p1, p2, text, side, base,
                              definition->Level, view,
                              highlighted ? WithHighlight(data.DimensionLabelStyle, data.Theme)
                                          : data.DimensionLabelStyle);
    pairs.push_back({definition, std::move(label)});
  }
  return pairs;
}

TextLabel SectionDimensions::DrawOne(GraphicsPlatform& graphics, IDrawingTarget& target, const Pen& linePen,
                                     const Pen& extensionPen, const numeric::DoubleVector& p1,
                                     const numeric::DoubleVector& p2, std::string_view text, std::int32_t side,
                                     double base, std::int32_t level, const FigureView& view,
                                     const TextLabelStyle& labelStyle) {
  TextLabelStyle style = ApplyScale(labelStyle, view);
  const numeric::DoubleVector size = TextLabelStyle::MeasurePadded(graphics, text, style);
  const double h = size.Y();
  const numeric::DoubleVector f = Side::OutwardVector(side);
  const numeric::DoubleVector g = Side::AlongVector(side);
  // The half puts level 0 half a step from the box edge, and further levels follow 1.1 text
  // heights apart: with h = 20, level 0 gives -11 and level 1 gives -33. The minus sign moves the
  // line against the outward vector.
  const double offset = (static_cast<double>(level) + 0.5) * -1.1 * h;
  // On the line: the measured points' coordinate along it, the box edge's across it, moved in by
  // the level's offset.
  const double jx = p1.X() * g.X() + g.Y() * base + f.X() * offset;
  const double jy = p1.Y() * g.Y() + g.X() * base + f.Y() * offset;
  // Both ends share base and offset: with g = (1, 0) and f = (0, 1) each lies at y = base +
  // offset, and only x follows its measured point.
  const double kx = p2.X() * g.X() + g.Y() * base + f.X() * offset;
  const double ky = p2.Y() * g.Y() + g.X() * base + f.Y() * offset;
  DrawingTargetExtensions::DrawLine(target, &linePen, jx, jy, kx, ky);
  DrawingTargetExtensions::DrawLine(target, &extensionPen, p1.X(), p1.Y(), jx, jy);
  DrawingTargetExtensions::DrawLine(target, &extensionPen, p2.X(), p2.Y(), kx, ky);

  const double dx = std::fabs(jx - kx);
  const double dy = std::fabs(jy - ky);
  // Absolute differences make the direction independent of which point comes first: ends at x = 40
  // and x = 10 on one level give (30, 0). Coinciding ends have no direction, so the label falls
  // back to (1, 0).
  style.Direction = std::sqrt(dx * dx + dy * dy) > 0.0 ? numeric::DoubleVector::CreateXY(dx, dy)
                                                       : numeric::DoubleVector::CreateXY(1, 0);
  TextLabel label;
  label.Layout = LabelLayout::InitWithContent(std::string(text));
  label.Anchor = numeric::DoubleVector::CreateXY((jx + kx) / 2.0, (jy + ky) / 2.0);
  label.Style = std::move(style);
  label.Size = size;
  return label;
}

}  // namespace geometry::figures
