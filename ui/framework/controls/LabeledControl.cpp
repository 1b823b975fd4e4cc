// LabeledControl: the centred caption and the two factories.
#include "ui/framework/controls/LabeledControl.h"

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/theme/Theme.h"

namespace ui::framework {

namespace {
constexpr double kCaptionMargin = 2.0;
}  // namespace

// Each style sets only the fields named here; the alternate style has no font or text colour of
// its own.
std::shared_ptr<LabeledControl> LabeledControl::CreateDefault(std::string_view text) {
  const auto theme = Theme::Current();
  auto control = std::make_shared<LabeledControl>();
  util::VisualStyle normal;
  normal.Font = theme->TitleFont22();
  normal.TextColor = theme->AccentColor();
  control->SetNormalStyle(std::move(normal));
  util::VisualStyle alternate;
  alternate.FillColor = theme->AccentTint75();
  control->SetAlternateStyle(std::move(alternate));
  control->SetText(text);
  return control;
}

std::shared_ptr<LabeledControl> LabeledControl::Create(std::string_view text, const ControlStyle& style,
                                                       const std::optional<geometry::ColorRgba>& accent) {
  auto control = std::make_shared<LabeledControl>();
  control->SetText(text);
  control->ApplyThemeStyles(style, accent);
  return control;
}

// Copies the characters, so the caller's buffer need not outlive the call.
void LabeledControl::SetText(std::string_view text) {
  caption_ = std::string(text);
  Refresh();
}

void LabeledControl::DrawCaption(geometry::IDrawingTarget& target) {
  const util::VisualStyle style = GetEffectiveStyle();
  if (!style.Font || !style.TextColor) return;
  // A 100 by 30 drawing box leaves 96 by 26 for the caption.
  const geometry::Box2D inner = DrawingBox().Deflate(kCaptionMargin);
  geometry::FontSpec font = *style.Font;
  // Shrinks a local copy, so the style keeps its font size. This must come before MeasureText: the
  // centring below needs the size of the text as it is drawn.
  if (shrinkCaptionToFit_) font = font.ShrinkToFit(caption_, *inner.Size());
  const numeric::DoubleVector size = target.MeasureText(caption_, font);
  const numeric::DoubleVector center = inner.Center();
  // The text's anchor is its bottom-left corner: half the height up from the centre, plus the
  // height, puts the caption's middle on the centre.
  const double x = center.X() - size.X() / 2.0;
  // With the centre at 20 and a text height of 10, y is 20 - 5 + 10 = 25, and the text covers 15
  // to 25.
  const double y = center.Y() - size.Y() / 2.0 + size.Y();
  // The brush lives on the stack and is passed by address, so it is valid only until this method
  // returns.
  const geometry::SolidBrush brush(*style.TextColor);
  geometry::DrawingTargetExtensions::DrawText(target, caption_, font, &brush, x, y);
}

}  // namespace ui::framework
