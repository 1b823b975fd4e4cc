// ValueLabel and LabelGeometry: styling, measuring, fitting and clamping a value label.
#include "ui/symbols/scene/ValueLabel.h"

#include <algorithm>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"
#include "util/styles/VisualStyle.h"

namespace ui::symbols {

using numeric::DoubleVector;

LabelGeometry::LabelGeometry() {
  geometry::TextLabelStyle& style = placement_.Style;
  style.HorizontalAlign = 1;
  style.VerticalAlign = 1;
  style.InsetX = 8.0;
  style.InsetY = 1.0;
  style.CornerRadius = 5.0;
  style.TextColor = geometry::ColorRgba();
}

void LabelGeometry::ApplyStyle(const util::VisualStyle& style) { placement_.Style = style.ApplyTo(placement_.Style); }

void LabelGeometry::ClampCentre(double width, double& x) const {
  geometry::TextLabel::ClampCentre(x, width, minX_, maxX_);
}

void ValueLabel::Measure(geometry::ITextMeasurer& measurer, const geometry::FontSpec& font, bool hideIcon) {
  DoubleVector size;
  if (entryText_) {
    const DoubleVector v = measurer.MeasureText(*entryText_, font);
    const DoubleVector u = entryUnitText_ ? measurer.MeasureText(*entryUnitText_, font) : DoubleVector::Zero2();
    geometry_.SetUnitWidth(u.X());
    size = DoubleVector::CreateXY(v.X() + geometry_.Gap().value_or(0.0) + u.X(), std::max(v.Y(), u.Y()));
    geometry_.SetValueWidth(v.X());
  } else {
    const auto& content = geometry_.Placement().Layout;
    if (!content) throw services::NullReferenceError("a value label needs a content or a typed entry");
    size = content->Measure(measurer, font).Clone();
    geometry_.SetValueWidth(0.0);
    geometry_.SetUnitWidth(0.0);
  }
  // A square of the label's height at its end for the icon.
  if (!hideIcon && iconDrawer_) size.SetX(size.X() + size.Y());
  geometry_.SetSize(std::move(size));
}

void ValueLabel::Update(geometry::ITextMeasurer& measurer) {
  geometry::TextLabelStyle style = geometry_.Placement().Style;
  geometry_.SetGap(DefaultGap);
  Measure(measurer, style.Font, style.HideIcon);
  if (!availableSize_.IsAbsent()) {
    const geometry::FontSpec unfitted = style.Font;
    style.Font = unfitted.FitToBox(DoubleVector::CreateXY(availableSize_.X() - 2.0, availableSize_.Y()),
                                   geometry_.Size());
    Measure(measurer, style.Font, style.HideIcon);
    if (const auto gap = geometry_.Gap()) geometry_.SetGap(style.Font.Size() / unfitted.Size() * *gap);
  }
  geometry_.Placement().Style = std::move(style);
}

geometry::TextLabelStyle ValueLabel::TransparentStyle(const geometry::TextLabelStyle& style) {
  geometry::TextLabelStyle transparent = style;
  transparent.Background = geometry::SolidBrush::Create(geometry::ColorRgba::Transparent);
  transparent.TextColor = geometry::ColorRgba::Transparent;
  transparent.Border = geometry::Pen::Create(geometry::ColorRgba::Transparent);
  return transparent;
}

void ValueLabel::MakeTransparent() {
  geometry_.Placement().Style = TransparentStyle(geometry_.Placement().Style);
}

}  // namespace ui::symbols
