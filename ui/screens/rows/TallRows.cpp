// The tall rows: fill, lines and separator; the two-line text block, leading label, check glyph
// and value badge.
#include "ui/screens/rows/TallRows.h"

#include <cmath>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

namespace {

// The margin between columns, and the inset of the separator from both ends.
double TallRowMargin() { return framework::Theme::RowThirdSplit(); }
double TallRowInset() { return framework::Theme::RowThird(); }

// Returns a shared owner, so the theme stays alive while the caller uses it even if the current
// one is replaced.
std::shared_ptr<framework::Theme> RequireTheme() {
  auto theme = framework::Theme::Current();
  if (theme == nullptr) throw services::NullReferenceError("a tall row needs the current theme");
  return theme;
}

geometry::FontSpec InSecondFamily(const geometry::FontSpec& font) {
  return font.WithFamily(RequireTheme()->FontB12().Family());
}

// The font shrunk until the text fits the available size. The shrinking scales the size and then
// rounds it to a half point, which can leave the text a little wider than the room; the half
// points are taken off until it fits, so a caption never runs past its column.
geometry::FontSpec FitWithin(const geometry::FontSpec& font, std::string_view text, double width, double height) {
  geometry::FontSpec fitted = font.ShrinkToFit(text, numeric::DoubleVector::CreateXY(width, height));
  // Without text or room there is nothing to fit, and the loop below would only grind the font
  // down to its floor. The negated comparisons catch NaN as well as zero and negative sizes.
  if (text.empty() || !(width > 0.0) || !(height > 0.0)) return fitted;
  const auto measuring = geometry::GraphicsPlatform::RequireCurrent()->MeasuringTarget();
  // Each pass takes half a point, for example 12.5, 12, 11.5, and keeps family, style and face.
  // The floor of 0.5 guarantees an end, so a text too long even for that size is returned still
  // too wide.
  while (fitted.Size() > 0.5) {
    const numeric::DoubleVector size = measuring->MeasureText(text, fitted);
    if (size.X() <= width && size.Y() <= height) break;
    fitted = geometry::FontSpec(fitted.Family(), fitted.Size() - 0.5, fitted.Style(), fitted.Face());
  }
  return fitted;
}

// Line height of a present text in the font, 0 for an absent one.
double LineHeightOf(const std::optional<std::string>& text, const geometry::FontSpec& font) {
  // Presence decides, not content: an empty but present text still takes up a full line in the
  // block.
  return text ? font.LineHeight() : 0.0;
}

}  // namespace

// The theme's control height replaces the member's initial 53, and TakeThemeColors makes
// construction fail without a current theme.
TallLabeledControl::TallLabeledControl() {
  contentHeight_ = framework::Theme::ControlHeight();
  TakeThemeColors();
  SetDelayRelease(false);
}

// Replaces the whole normal style with a fresh one holding two colours, so a fill or pen set on it
// earlier has to be set again after this call.
void TallLabeledControl::TakeThemeColors() {
  const framework::ControlStyle style = RequireTheme()->DefaultStyle();
  util::VisualStyle normal;
  normal.TextColor = style.Text.Main;
  normal.ExtraColor = style.TextSecondary.Main;
  SetNormalStyle(std::move(normal));
}

geometry::FontSpec TallLabeledControl::CaptionFont() const {
  return BoldCaption ? InSecondFamily(BaseCaptionFont()) : BaseCaptionFont();
}

geometry::FontSpec TallLabeledControl::BaseCaptionFont() { return RequireTheme()->Font14(); }

geometry::FontSpec TallLabeledControl::SubtitleFont() { return RequireTheme()->Font12(); }

std::string_view TallLabeledControl::CheckGlyph() { return "\u2713"; }

numeric::DoubleVector TallLabeledControl::Measure() const {
  return numeric::DoubleVector::CreateXY(0.0, framework::Theme::ControlHeight());
}

// SetContentHeight accepts any number; a negative one is noticed only when this is called.
void TallLabeledControl::ValidateHeight() const {
  if (contentHeight_ < 0.0) throw services::InvalidOperationError("a row's content height cannot be negative");
}

void TallLabeledControl::DrawBackground(geometry::IDrawingTarget& target) {
  const util::VisualStyle style = GetEffectiveStyle();
  const geometry::Box2D box = Bounds().AtOrigin();
  const double width = box.Width();
  const double height = box.Height();
  if (style.FillColor) {
    const geometry::SolidBrush brush(*style.FillColor);
    if (cornerRadius_) {
      target.FillRoundedRectangle(&brush, 0.0, 0.0, width, height, *cornerRadius_);
    } else {
      target.FillRectangle(&brush, 0.0, 0.0, width, height);
    }
  }
  if (style.Pen) {
    // Shifting by half the pen width puts the lines wholly outside the row: a 1-point pen at -0.5
    // covers -1 to 0, and at height + 0.5 it covers the point below the bottom edge.
    const double half = style.Pen->Width() / 2.0;
    target.DrawLine(style.Pen.get(), 0.0, -half, width, -half);
    target.DrawLine(style.Pen.get(), 0.0, height + half, width, height + half);
  }
  if (showSeparator_) {
    const auto appTheme = symbols::AppTheme::Current();
    if (appTheme == nullptr) throw services::NullReferenceError("a row's separator needs the application theme");
    const auto pen = appTheme->CreateGroupFill();
    // Unlike the pen's lines, the separator lies inside the row: a 1-point pen at 0.5 covers 0 to
    // 1. It is drawn after the fill, which would otherwise hide it.
    const double y = pen->Width() / 2.0;
    target.DrawLine(pen.get(), TallRowInset(), y, width - TallRowInset(), y);
  }
}

void TallLabeledControl::DrawContent(geometry::IDrawingTarget& target) {
  const auto theme = RequireTheme();
  const util::VisualStyle style = GetEffectiveStyle();
  const geometry::Box2D box = Bounds().AtOrigin();
  const double width = box.Width();
  const double height = box.Height();
  const double centreY = height / 2.0;
  // Without a text colour the texts are drawn fully transparent, so nothing shows.
  const geometry::ColorRgba ink = style.TextColor.value_or(geometry::ColorRgba{0, 0, 0, 0});
  const geometry::SolidBrush brush(ink);

  // With a leading width of 66, a margin of 5 and an inset of 15, a 320-point row starts its texts
  // at 71 and leaves them 234.
  const double x = leadingWidth_ + TallRowMargin();
  const double available = width - x - TallRowInset();
  // The subtitle is fitted first, against the full height, because the caption may use only the
  // height the subtitle's line leaves.
  const geometry::FontSpec subtitleFont =
      subtitle_ ? FitWithin(SubtitleFont(), *subtitle_, available, height) : SubtitleFont();
  const double subtitleHeight = LineHeightOf(subtitle_, subtitleFont);
  const geometry::FontSpec captionFont =
      caption_ ? FitWithin(CaptionFont(), *caption_, available, height - subtitleHeight) : CaptionFont();
  const double captionHeight = LineHeightOf(caption_, captionFont);
  // Text is placed by its lower edge. In a 53-point row with lines of 17 and 14 the block is 31
  // high: top is 26.5 - 15.5 = 11, the caption's lower edge 28 and the subtitle's 42.
  const double top = centreY - (subtitleHeight + captionHeight) / 2.0;
  if (caption_) target.DrawText(*caption_, captionFont, &brush, x, top + captionHeight);
  // Without a secondary colour the subtitle is not drawn, but its height has already been counted,
  // so the caption keeps its place.
  if (subtitle_ && style.ExtraColor) {
    const geometry::SolidBrush secondary(*style.ExtraColor);
    target.DrawText(*subtitle_, subtitleFont, &secondary, x, top + captionHeight + subtitleHeight);
  }

  if (leadingLabel_ != nullptr) {
    const geometry::FontSpec labelFont = InSecondFamily(theme->Font12());
    // Measured in the font it is drawn with, since its width sets the left edge: a 20-point label
    // in a 66-point column starts at 66 - 5 - 20 = 41.
    const numeric::DoubleVector size = leadingLabel_->Measure(target, labelFont);
    leadingLabel_->Draw(target, labelFont, &brush, leadingWidth_ - TallRowMargin() - size.X(), centreY + size.Y() / 2.0);
  }

  if (Checkable && Checked && style.TextColor) {
    const geometry::FontSpec glyphFont = theme->TitleFont22();
    const numeric::DoubleVector glyph = target.MeasureText(CheckGlyph(), glyphFont);
    target.DrawText(CheckGlyph(), glyphFont, &brush, width - TallRowMargin() - framework::Theme::RowHeight,
                    (height + glyph.Y()) / 2.0);
  }
}

TallValueControl::TallValueControl() { SetDelayRelease(false); }

void TallValueControl::LayoutBadge(geometry::ITextMeasurer& measurer) {
  // Dropping the old badge keeps DrawContent from painting a value that is gone. The leading
  // column collapses only when it follows the badge; a fixed width set by the owner stays.
  if (!valueText_) {
    badge_.reset();
    if (maxValueWidth_) SetLeadingWidth(0.0);
    return;
  }
  const double padX = TallRowMargin();
  const double inset = Padding().Left;
  // MaxValueWidth takes precedence because this method overwrites LeadingWidth below; limiting by
  // that result would let one layout pass narrow the next.
  const double limit = maxValueWidth_.value_or(LeadingWidth());
  // The fit starts from the 18-point font on each run, so a shorter value can grow back. With a
  // limit of 100, no inset and 5 points of padding per side, the text gets 88; a text 40 wide
  // makes a badge of 50 and a leading column of 52.
  const geometry::FontSpec font =
      FitWithin(RequireTheme()->Font18(), *valueText_, limit - inset - 2.0 - 2.0 * padX, framework::Theme::RowHeight);
  const numeric::DoubleVector size = measurer.MeasureText(*valueText_, font);
  const double badgeWidth = size.X() + 2.0 * padX;
  badge_ = Badge{font, size, badgeWidth};
  if (maxValueWidth_) SetLeadingWidth(inset + badgeWidth + 2.0);
}

void TallValueControl::DrawContent(geometry::IDrawingTarget& target) {
  // SetValueText leaves the measured badge alone, so a new value needs LayoutBadge before the next
  // draw or it appears in the old font and width.
  if (valueText_ && badge_) {
    const double padX = TallRowMargin();
    const double padY = 2.0;
    // Reverses the layout's sum: a leading width of 52 less 2 and a badge of 50 gives 0, which is
    // the left padding again.
    const double x = LeadingWidth() - 2.0 - badge_->Width;
    const double y = (Bounds().Height() - badge_->TextSize.Y()) / 2.0;
    const double badgeHeight = badge_->TextSize.Y() + 2.0 * padY;
    const geometry::SolidBrush fill(badgeColor_);
    target.FillRoundedRectangle(&fill, x, y, badge_->Width, badgeHeight, TallRowMargin());
    // Taking the padding off leaves a box of exactly the measured text size.
    const geometry::Box2D inner = geometry::Box2D::Init(x, y, badge_->Width, badgeHeight).Deflate(padX, padY);
    const geometry::SolidBrush ink(valueTextColor_);
    target.DrawTextInBox(*valueText_, badge_->Font, &ink, inner.X(), inner.Y() + inner.Height(), inner.Width(),
                         inner.Height());
  }
  // The inherited content comes last, so a leading label lies over the badge, and the texts start
  // from the leading width LayoutBadge set.
  TallLabeledControl::DrawContent(target);
}

}  // namespace ui::screens
