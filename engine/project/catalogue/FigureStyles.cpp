/*
 * Fills in the styles, frames and pens that a figure is drawn with. The theme colours sit in one
 * slot shared by the whole program: they must be installed before the paints or the two derived
 * pens are made, because each of these reads the slot when it is called. A new figure style has
 * only its lights, so its paints must be created, or its pens set by hand, before a derived pen is
 * requested. The setup functions write into the object they are given and keep no other state.
 */
#include "engine/project/catalogue/FigureStyles.h"

#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "geometry/values/PaletteColors.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace engine::project {

namespace {

// A local static is built on first use, so installing colours does not depend on the order in
// which source files are initialised.
services::SharedSlot<const IFigureThemeColors>& ThemeSlot() {
  static services::SharedSlot<const IFigureThemeColors> slot;
  return slot;
}

std::shared_ptr<geometry::Pen> NewPen(const geometry::ColorRgba& color, double width) {
  return std::make_shared<geometry::Pen>(color, width);
}

}  // namespace

geometry::TextLabelStyle LabelStyle::ApplyOverrides(geometry::TextLabelStyle& style,
                                                    const LabelStyleOverrides& overrides) {
  if (overrides.Background) style.Background = geometry::SolidBrush::Create(*overrides.Background);
  if (overrides.Insets) {
    style.InsetX = overrides.Insets->first;
    style.InsetY = overrides.Insets->second;
  }
  // A null border means "not set", so an override can replace a border but cannot remove one.
  if (overrides.Border) style.Border = overrides.Border;
  if (overrides.Font) style.Font = *overrides.Font;
  if (overrides.CornerRadius) style.CornerRadius = *overrides.CornerRadius;
  return style;
}

void FigureThemeColors::Install(std::shared_ptr<const IFigureThemeColors> colors) {
  ThemeSlot().Store(std::move(colors));
}

std::shared_ptr<const IFigureThemeColors> FigureThemeColors::Current() {
  auto colors = ThemeSlot().Load();
  // The returned pointer shares ownership, so a caller's colours stay valid even if another theme
  // is installed meanwhile.
  if (!colors) throw services::InvalidOperationError("figure theme colours are not installed");
  return colors;
}

// The axes are used as given, neither normalised nor checked for right angles. In the row-vector
// convention the point (2, 3, 4) maps to 2 * first + 3 * second + 4 * third.
numeric::TransformMatrix FigureStyle::InitVectors(ViewFrame& frame, const numeric::DoubleVector& first,
                                                  const numeric::DoubleVector& second,
                                                  const numeric::DoubleVector& third) {
  frame.Origin = numeric::DoubleVector::Zero3();
  frame.FirstAxis = first;
  frame.SecondAxis = second;
  frame.ThirdAxis = third;
  numeric::TransformMatrix transform = numeric::TransformMatrix::Init();
  transform.SetRow(0, first);
  transform.SetRow(1, second);
  transform.SetRow(2, third);
  transform.SetRow(3, frame.Origin);
  transform.SetElement(3, 3, 1.0);
  frame.Transform = transform;
  return transform;
}

FigureStyle::FigureStyle() { CreateDirections(*this); }

numeric::DoubleVector FigureStyle::CreateAxes(FigureStyle& style) {
  style.FirstAxis = numeric::DoubleVector::CreateXYZ(1, 0, 0);
  style.SecondAxis = numeric::DoubleVector::CreateXYZ(0, 1, 0);
  style.ThirdAxis = numeric::DoubleVector::CreateXYZ(0, 0, 1);
  return style.ThirdAxis;
}

// The first axis becomes about (0.707, -0.707, 0). All three have a zero z part, so they lie in
// one plane and are not at right angles: a transform with these rows flattens space onto that
// plane.
numeric::DoubleVector FigureStyle::CreateObliqueAxes(FigureStyle& style) {
  style.FirstAxis = numeric::DoubleVector::CreateXYZ(1, -1, 0).Normalize();
  style.SecondAxis = numeric::DoubleVector::CreateXYZ(0, 1, 0);
  style.ThirdAxis = numeric::DoubleVector::CreateXYZ(-1, 0, 0).Normalize();
  return style.ThirdAxis;
}

numeric::DoubleVector FigureStyle::CreateDirections(FigureStyle& style) {
  style.LightA = numeric::DoubleVector::CreateXYZ(0, 1, 0).Normalize();
  style.LightB = numeric::DoubleVector::CreateXYZ(0, 0, -1).Normalize();
  return style.LightB;
}

FigureStyle& FigureStyle::CreatePaints(FigureStyle& style) {
  const geometry::ColorRgba fill = geometry::PaletteColors::Blue;
  const geometry::ColorRgba white = geometry::ColorRgba::White;
  // Read before the style is touched: if no theme is installed this throws and the style keeps its
  // old paints.
  const geometry::ColorRgba tint = FigureThemeColors::Current()->AccentTint75();
  style.CapColor = fill;
  style.EmphasisPenValue = NewPen(geometry::ColorRgba::Blend(white, fill, 0.6).WithAlpha(200), 1.0);
  style.MainPen = NewPen(white.WithAlpha(220), 1.0);
  style.DimensionPen = NewPen(tint, 1.0);
  style.ExtensionPen = NewPen(tint, 0.5);
  return style;
}

// Changes the pen objects in place, so whoever shares one of them sees the new width too. A style
// without paints has null pens, which are skipped.
FigureStyle& FigureStyle::ThinLines(FigureStyle& style) {
  for (auto* pen : {&style.EmphasisPenValue, &style.MainPen, &style.DimensionPen, &style.ExtensionPen}) {
    if (*pen) (*pen)->SetWidth(0.5);
  }
  return style;
}

// Built from the dimension pen, not from EmphasisPenValue. Working on a copy leaves the style's
// own pen as it was. The width follows the current one: 3.0 after CreatePaints, 1.5 once ThinLines
// has run.
std::shared_ptr<geometry::Pen> FigureStyle::EmphasisPen(const FigureStyle& style) {
  if (!style.DimensionPen) throw services::NullReferenceError("the figure style has no dimension pen");
  auto pen = geometry::Pen::CopyFrom(*style.DimensionPen);
  pen->SetColor(FigureThemeColors::Current()->Foreground());
  pen->SetSmoothing(1);
  pen->SetWidth(pen->Width() * 3.0);
  return pen;
}

std::shared_ptr<geometry::Pen> FigureStyle::SecondaryPen(const FigureStyle& style) {
  if (!style.ExtensionPen) throw services::NullReferenceError("the figure style has no extension pen");
  auto pen = geometry::Pen::CopyFrom(*style.ExtensionPen);
  pen->SetColor(FigureThemeColors::Current()->Foreground());
  return pen;
}

// The result differs from a newly made FigureOptions, whose scale is 0 and whose flags are all
// false.
FigureOptions& FigureStyle::ResetOptions(FigureOptions& options) {
  options.Scale = 1.0;
  options.FirstFlag = true;
  options.SecondFlag = true;
  return options;
}

}  // namespace engine::project
