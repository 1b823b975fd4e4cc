// The outlined and boxed labelled controls' backgrounds.
#include "ui/framework/controls/ShapedLabeledControls.h"

#include <algorithm>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "ui/framework/theme/Theme.h"

namespace ui::framework {

namespace {
constexpr double kFillInsetOfPen = 0.9;
}  // namespace

void OutlinedLabeledControl::DrawBackground(geometry::IDrawingTarget& target) {
  const util::VisualStyle style = GetEffectiveStyle();
  const geometry::Box2D box = DrawingBox();
  const double penWidth = style.Pen ? style.Pen->Width() : 0.0;
  if (style.FillColor) {
    const geometry::SolidBrush brush(*style.FillColor);
    // Drawn before the outline, so the stroke lies on top. With a pen of width 2 the fill is inset
    // by 1.8 and the stroke covers 0 to 2 from the box's edge, which leaves the fill's edge hidden
    // under it.
    geometry::DrawingTargetExtensions::DrawBoxVariant3(target, &brush, box.Deflate(kFillInsetOfPen * penWidth));
  }
  if (style.Pen) {
    // A stroke is centred on its path, so half the width keeps its outer edge on the box.
    geometry::DrawingTargetExtensions::DrawBoxWithPen(target, style.Pen.get(), box.Deflate(penWidth / 2.0));
  }
}

void BoxLabeledControl::DrawBackground(geometry::IDrawingTarget& target) {
  const util::VisualStyle style = GetEffectiveStyle();
  if (!style.FillColor) return;
  const geometry::Box2D box = DrawingBox();
  // A factor of 0.5 on an 80 by 30 box gives a corner of 15. Without a factor, Theme::Current is
  // called only to fail when there is no theme; its result is dropped.
  const double corner = cornerRadiusFactor_ ? *cornerRadiusFactor_ * std::min(box.Width(), box.Height())
                                            : (static_cast<void>(Theme::Current()), Theme::CornerValue);
  const geometry::SolidBrush brush(*style.FillColor);
  geometry::DrawingTargetExtensions::DrawBox(target, &brush, box, corner);
}

}  // namespace ui::framework
