/*
 * Draws an optional status text centred in its inset box, shrunk where needed to fit and coloured
 * by its kind. The theme is read again on each draw, so a changed theme takes effect at the next
 * redraw without being stored here.
 */
#include "ui/sketch/values/StatusTextView.h"

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/SolidBrush.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

numeric::DoubleVector StatusTextView::Measure() const { return numeric::DoubleVector::CreateXY(0.0, 44.0); }

const void* StatusTextView::TypeKey() {
  // Only the address serves as the key; the value is not read.
  static const char key = 0;
  return &key;
}

framework::ControlStyle StatusTextView::DefaultStyle() { return symbols::AppTheme::Current()->DefaultStyle(); }

void StatusTextView::DrawContent(geometry::IDrawingTarget& target) {
  if (!status_) return;
  const geometry::Box2D inner = Bounds().Deflate(kInsetX, kInsetY);
  const auto theme = symbols::AppTheme::Current();
  const geometry::FontSpec font =
      theme->Font14().ShrinkToFit(status_->Text, numeric::DoubleVector::CreateXY(inner.Width(), inner.Height()));
  const framework::ControlStyle style = DefaultStyle();
  // Kind 2 is tested first, then 1; any other number, negative ones included, falls through to the
  // normal colour.
  const geometry::ColorRgba colour = status_->Kind == 2   ? style.Error.Main
                                     : status_->Kind == 1 ? style.Warning.Main
                                                          : style.Normal.Main;
  const geometry::SolidBrush brush(colour);
  geometry::DrawingTargetExtensions::DrawTextCentered(target, status_->Text, font, &brush,
                                                      inner.X() + inner.Width() / 2.0,
                                                      inner.Y() + inner.Height() / 2.0);
}

}  // namespace ui::sketch
