// The family figure and the family button of the section browser.
#include "ui/screens/sections/FamilyFigure.h"

#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/SectionFigureData.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace ui::screens {

// Builds the outline of a shape family as figure data and shows it on a button with a badge text
// and a dimmed state. The button's constructor and its style setter both go through Rebuild, which
// derives pen and fill from the stored style and hands new figure data to the base element. The
// badge is not part of that data: DrawContent paints it over the finished figure, so a new text
// needs only a refresh. Drawing needs a current theme.
framework::ControlStyle CurrentDefaultStyle(std::string_view caller) {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError(std::string(caller) + ": no current theme");
  return theme->DefaultStyle();
}

std::shared_ptr<const geometry::figures::SectionFigureData> FamilyOutlineFigure(std::string_view family,
                                                                             const std::shared_ptr<geometry::Pen>& pen,
                                                                             const geometry::ColorRgba& fill) {
  const auto shape = engine::codes::ShapeModel::CreateForItem(family);
  auto data = std::make_shared<geometry::figures::SectionFigureData>();
  data->Outline = engine::codes::ShapeOutlines::CreateRotatedMarked(*shape, 0, std::nullopt,
                                                                     FamilyFigureButton::kOutlineResolution);
  data->Theme = symbols::CurrentFigureTheme();
  data->DimensionLabelStyle = SectionFigureElement::DefaultLabelStyle();
  // The presets fill the scheme first; the caller's pen and colour are written after them so that
  // they have the last word.
  engine::project::FigureStyle::CreateAxes(data->Scheme);
  engine::project::FigureStyle::CreateDirections(data->Scheme);
  engine::project::FigureStyle::CreatePaints(data->Scheme);
  // One pen object serves all three roles, so a change to it would show in each of them.
  data->Scheme.MainPen = pen;
  data->Scheme.CapOutlinePen = pen;
  data->Scheme.FacePen = pen;
  data->Scheme.CapColor = fill;
  data->Scheme.ColorA = fill;
  data->Scheme.ColorB = fill;
  return data;
}

FamilyFigureButton::FamilyFigureButton(std::string family, framework::ControlStyle style)
    : family_(std::move(family)), style_(std::move(style)) {
  // This is a copy, so the change takes effect only when it is handed back.
  auto view = ViewOptions();
  view.ShowAxisNames = false;
  SetViewOptions(view);
  SetFitToContent(true);
  // The badge takes the top-right corner: the figure keeps to the left of it.
  SetPadding(framework::Margins(kFigureInset, kFigureInset, kFigureInset, kBadgeWidth));
  Rebuild();
}

void FamilyFigureButton::Rebuild() {
  const auto colour = style_.Text.Main;
  // The fill is the text colour at alpha 48 of 255, about 19 percent, so the full-strength outline
  // stands out against it.
  SetFigure(FamilyOutlineFigure(family_, std::make_shared<geometry::Pen>(colour, 1.0), colour.WithAlpha(48)));
}

void FamilyFigureButton::SetControlStyle(framework::ControlStyle style) {
  style_ = std::move(style);
  Rebuild();
  Refresh();
}

// An equal text returns early and saves a redraw; an empty one removes the badge.
void FamilyFigureButton::SetBadgeText(std::string text) {
  if (text == badge_) return;
  badge_ = std::move(text);
  Refresh();
}

// The opacity applies to the whole element, so figure and badge fade together and no rebuild is
// needed.
void FamilyFigureButton::SetDimmed(bool dimmed) {
  dimmed_ = dimmed;
  SetAlpha(dimmed_ ? kDimmedOpacity : 1.0);
}

void FamilyFigureButton::DrawContent(geometry::IDrawingTarget& target) {
  // Checked before the figure is drawn, so a missing theme fails without leaving half a picture.
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("FamilyFigureButton::DrawContent: no current theme");
  SectionFigureElement::DrawContent(target);
  if (!badge_.empty()) {
    const auto font = theme->Font12();
    const auto size = target.MeasureText(badge_, font);
    // A fully transparent secondary colour would hide the badge, so the main text colour stands in
    // for it.
    const auto brush = geometry::SolidBrush::Create(style_.TextSecondary.Main.A == 0 ? style_.Text.Main
                                                                                    : style_.TextSecondary.Main);
    const geometry::Box2D box = Bounds();
    // Right-aligned by the measured width: with the right edge at 100, a text 12 wide starts at
    // 100 - 2 - 12 = 86. Up to 20 points fit in the 22 kept free beside the figure.
    target.DrawText(badge_, font, brush.get(), box.Right() - kBadgeInset - size.X(), box.Y() + kBadgeInset + size.Y());
  }
}

}  // namespace ui::screens
