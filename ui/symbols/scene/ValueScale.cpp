// ValueScale.
#include "ui/symbols/scene/ValueScale.h"

#include <array>

#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "services/core/NumberText.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::symbols {

// Marks one extreme of a diagram's range beside the member, with level lines across it, a
// triangular marker and the extreme's value reading upwards. Layout comes first: it takes the
// range from the scene and works out the levels and marker positions that both draw methods read,
// and without a range they draw nothing. The start side shows the first extreme and the end side
// the second. The marker is filled a little stronger when that end of the member holds the extreme
// itself.
geometry::ColorRgba ValueScale::StrongColor() { return AppTheme::Current()->LineColor().MultiplyAlpha(0.5); }

geometry::ColorRgba ValueScale::WeakColor() { return AppTheme::Current()->LineColor().MultiplyAlpha(0.4); }

void ValueScale::Layout(double margin) {
  margin_ = margin;
  range_ = scene_->Diagram().Range;
  if (!range_) return;
  const double cy = scene_->MemberCentreY();
  value_ = atEnd_ ? range_->EndValue : range_->StartValue;
  // The offsets count from the member's centre line: a centre at 100 and an offset of -30 put the
  // level at 70.
  firstLevel_ = cy + range_->FirstExtremeOffset;
  secondLevel_ = cy + range_->SecondExtremeOffset;
  // Exact on purpose: only the end that holds the extreme itself gets the strong marker.
  firstIsOwn_ = value_ == range_->FirstExtreme;    // NOLINT(clang-diagnostic-float-equal)
  secondIsOwn_ = value_ == range_->SecondExtreme;  // NOLINT(clang-diagnostic-float-equal)
  markerSize_ = kMarkerSize;
  if (atEnd_) {
    // The marker's base stands the margin outside the member and its tip points back towards it: a
    // member end at 300 with a margin of 40 puts the base at 340.
    markerBaseX_ = scene_->MemberEnd().X() + margin;
    markerTipX_ = markerBaseX_ - kMarkerSize;
  } else {
    markerBaseX_ = scene_->MemberStart().X() - margin;
    markerTipX_ = markerBaseX_ + kMarkerSize;
  }
}

void ValueScale::DrawLines(geometry::IDrawingTarget& target) const {
  if (!range_) return;
  const geometry::Pen pen(AppTheme::Current()->LineColor(), 0.5);
  const double x0 = scene_->MemberStart().X() - margin_;
  const double x1 = scene_->MemberEnd().X() + margin_;
  // An extreme of exactly 0 gets no line, but its marker and label are still drawn.
  if (range_->SecondExtreme != 0.0) target.DrawLine(&pen, x0, secondLevel_, x1, secondLevel_);
  if (range_->FirstExtreme != 0.0) target.DrawLine(&pen, x0, firstLevel_, x1, firstLevel_);
  // The start marker points right just below its level, the end marker left just above it.
  const bool own = atEnd_ ? secondIsOwn_ : firstIsOwn_;
  const double level = atEnd_ ? secondLevel_ : firstLevel_;
  const double foot = atEnd_ ? level - kMarkerSize : level + kMarkerSize;
  const std::array<double, 3> xs{markerTipX_, markerBaseX_, markerBaseX_};
  const std::array<double, 3> ys = atEnd_ ? std::array<double, 3>{level, foot, level}
                                          : std::array<double, 3>{level, level, foot};
  const geometry::CoordinatePath path(xs, ys, geometry::FigureEnd::Closed);
  const geometry::SolidBrush brush(own ? StrongColor() : WeakColor());
  target.FillPath(&brush, path);
}

void ValueScale::DrawLabels(geometry::IDrawingTarget& target) const {
  if (!range_) return;
  const auto& fonts = scene_->Fonts();
  // Checked after the range, so a scene with nothing to label needs no fonts.
  if (!fonts) throw services::NullReferenceError("the scene has no fonts to measure its value labels with");
  geometry::TextLabelStyle style;
  style.Font = AppTheme::Current()->Font12();
  style.Direction = numeric::DoubleVector::Create2(0.0, -1.0);
  style.HorizontalAlign = 0;
  style.VerticalAlign = 1;
  const auto& textColor = scene_->Style().TextStyle.TextColor;
  style.TextColor = textColor ? *textColor : AppTheme::Current()->TextColor();
  const double d = margin_ - kLabelInset;
  const std::string text = FormatValue(atEnd_ ? range_->SecondExtreme : range_->FirstExtreme);
  const numeric::DoubleVector size = geometry::TextLabelStyle::MeasurePadded(*fonts, text, style);
  // The text runs upwards from its anchor, so at the start its length is added: 30 long at level
  // 70, it runs from 100 up to 70, all moved down by two marker sizes to clear the marker. At the
  // end it begins two marker sizes above the level.
  const numeric::DoubleVector anchor =
      atEnd_ ? numeric::DoubleVector::Create2(scene_->MemberEnd().X() + d, secondLevel_ - 2.0 * kMarkerSize)
             : numeric::DoubleVector::Create2(scene_->MemberStart().X() - d,
                                              firstLevel_ + size.X() + 2.0 * kMarkerSize);
  geometry::TextLabel::Draw(target, text, anchor, style, size);
}

std::string ValueScale::FormatValue(double value) const {
  numeric::Quantity q = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, value);
  // Without unit preferences the quantity keeps the unit it was created with.
  if (const auto& units = scene_->UnitPreferences()) {
    q = q.WithDisplayUnitFrom(*units, numeric::QuantityKindTags::Length);
  }
  return services::NumberText::FormatQuantityValue(q, scene_->NumberFormat(), false, false, true, std::nullopt, true);
}

}  // namespace ui::symbols
