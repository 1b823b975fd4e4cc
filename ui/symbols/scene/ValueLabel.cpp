// ValueLabel and LabelGeometry: styling, measuring, fitting, clamping, hit boxes and drawing of a
// value label.
#include "ui/symbols/scene/ValueLabel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/values/NumberRounding.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/styles/VisualStyle.h"

namespace ui::symbols {

using numeric::DoubleVector;

// Turns a value, or the text being typed for it, into a box placed at an anchor. Update needs a
// text measurer and leaves the fitted font, the content size, the part widths and the gap in the
// label's LabelGeometry. Drawing and hit testing only read that state, so Update has to run again
// after a text, the icon or the available size changes. Both start from the same padded size,
// which keeps the touch box tied to the measured text.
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

// Changes x in place. With a range of 0 to 100, a label 40 wide has its centre held within 20 to
// 80, so an x of 5 becomes 20.
void LabelGeometry::ClampCentre(double width, double& x) const {
  geometry::TextLabel::ClampCentre(x, width, minX_, maxX_);
}

void ValueLabel::Measure(geometry::ITextMeasurer& measurer, const geometry::FontSpec& font, bool hideIcon) {
  DoubleVector size;
  // A value of 30 x 14 and a unit of 10 x 16 with a gap of 12 give 52 x 16; an icon then adds the
  // height, making the width 68. Draw undoes this sum to find where the unit starts, so the two
  // must change together.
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
  // The gap is part of the measured width, so it is reset first; otherwise a gap scaled by an
  // earlier fit would carry over.
  geometry_.SetGap(DefaultGap);
  Measure(measurer, style.Font, style.HideIcon);
  if (!availableSize_.IsAbsent()) {
    // Kept for the ratio of the two font sizes: a font of 20 fitted to 15 turns the gap of 12 into
    // 9.
    const geometry::FontSpec unfitted = style.Font;
    style.Font = unfitted.FitToBox(DoubleVector::CreateXY(availableSize_.X() - 2.0, availableSize_.Y()),
                                   geometry_.Size());
    Measure(measurer, style.Font, style.HideIcon);
    if (const auto gap = geometry_.Gap()) geometry_.SetGap(style.Font.Size() / unfitted.Size() * *gap);
  }
  // The fitted font replaces the placement's own, so the next Update starts from it unless the
  // style is set anew.
  geometry_.Placement().Style = std::move(style);
}

geometry::TextLabelStyle ValueLabel::TransparentStyle(const geometry::TextLabelStyle& style) {
  geometry::TextLabelStyle transparent = style;
  transparent.Background = geometry::SolidBrush::Create(geometry::ColorRgba::Transparent);
  transparent.TextColor = geometry::ColorRgba::Transparent;
  transparent.Border = geometry::Pen::Create(geometry::ColorRgba::Transparent);
  return transparent;
}

// Leaves the shown and hittable flags alone, so the label can still report its boxes. The former
// colours are lost; getting them back takes a newly applied style.
void ValueLabel::MakeTransparent() {
  geometry_.Placement().Style = TransparentStyle(geometry_.Placement().Style);
}

// Leaves the caret flag and the measured size as they are: Draw skips the caret without a typed
// text, but the size stays the entry's until Update runs.
void ValueLabel::Clear() {
  entryText_.reset();
  entryUnitText_.reset();
  entryActive_ = false;
}

DoubleVector ValueLabel::PaddedSize(const geometry::TextLabelStyle& style) const {
  const DoubleVector& size = geometry_.Size();
  return DoubleVector::CreateXY(size.X() + 2.0 * style.InsetX, size.Y() + 2.0 * style.InsetY);
}

double ValueLabel::AlignmentOffsetX(const geometry::TextLabelStyle& style, const DoubleVector& size) {
  return geometry::TextLabel::AlignOffset(style.HorizontalAlign, size.X());
}

double ValueLabel::AlignmentOffsetY(const geometry::TextLabelStyle& style, const DoubleVector& size) {
  return geometry::TextLabel::AlignOffset(style.VerticalAlign, size.Y());
}

std::optional<geometry::Box2D> ValueLabel::VisibleBounds() const {
  if (!hittable_ || !shown_ || geometry_.Size().IsAbsent()) return std::nullopt;
  const geometry::TextLabel& placement = geometry_.Placement();
  const geometry::TextLabelStyle& style = placement.Style;
  const DoubleVector box = PaddedSize(style);
  const double dx = AlignmentOffsetX(style, box);
  const double dy = AlignmentOffsetY(style, box);
  const DoubleVector& direction = style.Direction;
  bool quarterTurn = false;
  if (!direction.IsAbsent() && direction.Length() > 0.0) {
    constexpr double kQuarter = std::numbers::pi / 2.0;
    const double angle = direction.Angle();
    quarterTurn = std::fabs(angle - kQuarter) <= 0.001 || std::fabs(angle + kQuarter) <= 0.001;
  }
  const DoubleVector& anchor = placement.Anchor;
  // Centred on (100, 50), a 68 x 18 box has its corner at (66, 41) when upright; turned a quarter
  // it is 18 x 68 with its corner at (91, 16). Other angles are treated as upright.
  if (quarterTurn) return geometry::Box2D::Init(anchor.X() + dy, anchor.Y() + dx, box.Y(), box.X());
  return geometry::Box2D::Init(anchor.X() + dx, anchor.Y() + dy, box.X(), box.Y());
}

std::vector<geometry::Box2D> ValueLabel::HitBoxes() const {
  std::vector<geometry::Box2D> boxes;
  if (auto bounds = VisibleBounds()) boxes.push_back(std::move(*bounds));
  return boxes;
}

std::vector<geometry::Box2D> ValueLabel::TouchBoxes() const {
  std::vector<geometry::Box2D> boxes = HitBoxes();
  for (geometry::Box2D& box : boxes) box = box.CenteredWithMinimumSize(MinimumTouchSize, MinimumTouchSize);
  return boxes;
}

void ValueLabel::Draw(geometry::IDrawingTarget& target) const {
  const geometry::TextLabel& placement = geometry_.Placement();
  if (!shown_ || !placement.Layout) return;
  geometry::TextLabelStyle style = placement.Style;
  // The editing style is laid over a local copy, so the placement keeps its own. This comes before
  // the icon choice and the padded box because both depend on the resulting style.
  if (entryActive_ || highlighted_) style = AppTheme::Current()->CreateEditingLabelStyle().ApplyTo(style);
  const geometry::TextLabel::IconPainter noIcon;
  const geometry::TextLabel::IconPainter& icon = iconDrawer_ && !style.HideIcon ? iconDrawer_ : noIcon;
  const DoubleVector box = PaddedSize(style);

  if (entryText_ && entryUnitText_) {
    geometry::TextLabel::DrawLayout(
        target, geometry::TextLabel{geometry::LabelLayout::InitWithContent(*entryText_), placement.Anchor, style, box},
        icon);
    // The unit starts where the measured value and gap end, along the text's direction.
    const DoubleVector& size = geometry_.Size();
    // Takes the unit and the icon back off the measured width: 68 - 10 - 16 = 42, which is the
    // value's 30 plus the gap of 12.
    const double offset = size.X() - geometry_.UnitWidth() - (icon ? size.Y() : 0.0);
    const DoubleVector& direction = style.Direction;
    const DoubleVector along = !direction.IsAbsent() && direction.Length() > 0.0 ? direction.Normalize()
                                                                                  : DoubleVector::CreateXY(1.0, 0.0);
    // The unit reuses the full box so that its alignment matches the value's; without fill and
    // border the shifted box does not paint over the value.
    geometry::TextLabelStyle unitStyle = style;
    unitStyle.Background = nullptr;
    unitStyle.Border = nullptr;
    const DoubleVector unitAnchor = DoubleVector::CreateXY(placement.Anchor.X() + along.X() * offset,
                                                           placement.Anchor.Y() + along.Y() * offset);
    geometry::TextLabel::DrawLayout(
        target, geometry::TextLabel{geometry::LabelLayout::InitWithContent(*entryUnitText_), unitAnchor, unitStyle, box});
  } else {
    geometry::TextLabel::DrawLayout(target, geometry::TextLabel{placement.Layout, placement.Anchor, style, box}, icon);
  }
  if (caretOn_ && entryText_) DrawCaret(target, style, box);
}

void ValueLabel::DrawCaret(geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                           const DoubleVector& box) const {
  const double gap = geometry_.Gap().value_or(DefaultGap);
  // Counted from the box's own corner to the middle of the gap: 8 + 30 + 12 / 2 = 44.
  const double x = geometry::RoundHalfEven(style.InsetX + geometry_.ValueWidth() + gap / 2.0);
  const double top = geometry::RoundHalfEven(style.InsetY);
  const double bottom = geometry::RoundHalfEven(style.InsetY + geometry_.Size().Y());
  // The caret sits a little toward the fill so it reads as a mark rather than as text; without a
  // solid fill it takes the text colour as it is.
  geometry::ColorRgba color = style.TextColor;
  if (const auto* fill = dynamic_cast<const geometry::SolidBrush*>(style.Background.get())) {
    color = color.Blend(fill->Color(), 0.2);
  }
  const auto pen = geometry::Pen::Create(color)->WithWidth(gap * 0.8);
  pen->SetExtra(1);
  pen->SetSmoothing(1);
  geometry::TextLabel::PlaceFrame(target, geometry_.Placement().Anchor, box, style.HorizontalAlign,
                                  style.VerticalAlign, style.Direction);
  // The label's frame is undone on failure too, so that later drawing on the target does not stay
  // in the label's coordinates.
  try {
    target.DrawLine(pen.get(), x, top, x, bottom);
  } catch (...) {
    target.RestoreState();
    throw;
  }
  target.RestoreState();
}

}  // namespace ui::symbols
