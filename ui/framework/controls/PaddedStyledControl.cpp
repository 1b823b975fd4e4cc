// PaddedStyledControl: the bar's background, caption, side texts and mark.
#include "ui/framework/controls/PaddedStyledControl.h"

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"

namespace ui::framework {

namespace {
// The width of an occupied side slot when neither a measured text nor a fixed mark size sets it.
constexpr double kSideSlotWidth = 44.0;
// Fully transparent white: text without a colour is laid out but not seen.
constexpr geometry::ColorRgba kInvisibleText(0, 255, 255, 255);
}  // namespace

// A third of 44 is about 14.67, which Snap turns into the inset of 15.
PaddedStyledControl::PaddedStyledControl() : inset_(LayoutMetrics::Snap(44.0 / 3.0)) {
  SetDelayRelease(true);
  const auto theme = Theme::Current();
  util::VisualStyle normal;
  normal.TextColor = theme->AccentColor();
  normal.ExtraColor = theme->AccentColor();
  normal.Font = theme->Font14();
  SetNormalStyle(std::move(normal));
  util::VisualStyle alternate;
  alternate.FillColor = theme->AccentTint25();
  SetAlternateStyle(std::move(alternate));
}

void PaddedStyledControl::DrawBackground(geometry::IDrawingTarget& target) {
  const util::VisualStyle style = GetEffectiveStyle();
  const geometry::Box2D box = DrawingBox();
  const double radius = style.CornerRadius.value_or(0.0);
  // The fill goes first so that the outline drawn after it is not covered. A style with neither
  // draws nothing.
  if (style.FillColor) {
    const geometry::SolidBrush brush(*style.FillColor);
    geometry::DrawingTargetExtensions::DrawBox(target, &brush, box, radius);
  }
  if (style.Pen) geometry::DrawingTargetExtensions::DrawBoxVariant2(target, style.Pen.get(), box, radius);
}

void PaddedStyledControl::DrawContent(geometry::IDrawingTarget& target) {
  const util::VisualStyle style = GetEffectiveStyle();
  // One brush serves the caption and both side texts; a mark gets only the target and its box and
  // brings its own colours.
  const geometry::SolidBrush brush(style.TextColor.value_or(kInvisibleText));
  const geometry::Box2D frame = geometry::Box2D::Init(0.0, 0.0, Frame().Width(), Frame().Height());
  const geometry::Box2D box = DrawingBox();
  // Side texts take the font of the theme current at drawing time, not that of the effective
  // style, so a current theme is needed here too.
  const geometry::FontSpec sideFont = Theme::Current()->TitleFont22();

  // An absent text takes no width, not even the extra. A present but empty text still occupies a
  // slot: 44 plus the extra when widths are not measured.
  const auto slotWidth = [&](const std::optional<std::string>& text) {
    if (!text) return 0.0;
    const double width = measureSideTexts_ ? target.MeasureText(*text, sideFont).X() : kSideSlotWidth;
    return width + sideTextExtra_;
  };
  // A mark decides the width even when a leading text is set as well. With a fixed MarkSize of 20
  // and an extra of 6 the slot is 26 wide.
  const double leadingWidth =
      mark_ ? (fixedMarkSize_ ? markSize_ : kSideSlotWidth) + sideTextExtra_ : slotWidth(leadingText_);
  const double trailingWidth = slotWidth(trailingText_);
  const double leadingStart = captionInset_.value_or(inset_);

  // A box 300 wide with two slots of 44 leaves 212 for the caption.
  const auto available = numeric::DoubleVector::CreateXY(box.Width() - leadingWidth - trailingWidth, box.Height());
  if (caption_ && style.Font) {
    const geometry::FontSpec font = style.Font->ShrinkToFit(*caption_, available);
    double x = leadingWidth + leadingStart;
    const double y = frame.Height() * 0.5;
    if (centerCaption_) {
      x += available.X() / 2.0;
      geometry::DrawingTargetExtensions::DrawTextCentered(target, *caption_, font, &brush, x, y);
    } else {
      (void)geometry::DrawingTargetExtensions::DrawTextMiddle(target, *caption_, font, &brush, x, y);
    }
  }

  if (mark_) {
    // The extra is taken off again, so it stays as a gap to the right of the mark: with inset 15,
    // size 20 and extra 6 the mark covers 15 to 35 and the caption's x starts from 41.
    const double width = leadingWidth - sideTextExtra_;
    const auto slot = fixedMarkSize_ ? geometry::Box2D::Init(leadingStart, frame.Height() * 0.5 - markSize_ / 2.0,
                                                             markSize_, markSize_)
                                     : geometry::Box2D::Init(leadingStart, box.Y(), width, box.Height());
    mark_(target, slot);
  } else if (leadingText_) {
    const numeric::DoubleVector size = target.MeasureText(*leadingText_, sideFont);
    const double x = leadingStart + leadingWidth / 2.0 - size.X() / 2.0;
    // The y passed is the text's bottom edge: in a frame 44 high, a text 20 high gets y 32 and
    // covers 12 to 32.
    const double y = frame.Y() + (frame.Height() + size.Y()) / 2.0;
    target.DrawText(*leadingText_, sideFont, &brush, x, y);
  }
  if (trailingText_) {
    const numeric::DoubleVector size = target.MeasureText(*trailingText_, sideFont);
    // The slot ends one inset before the right edge and the text is centred in it: frame width
    // 300, inset 15, slot 44 and text 20 give 300 - 15 - 22 - 10 = 253.
    const double x = frame.Right() - inset_ - trailingWidth / 2.0 - size.X() / 2.0;
    const double y = frame.Y() + (frame.Height() + size.Y()) / 2.0;
    target.DrawText(*trailingText_, sideFont, &brush, x, y);
  }
}

}  // namespace ui::framework
