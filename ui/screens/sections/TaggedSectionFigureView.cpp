// The tagged section figure: the figure's colours and the name tag.
#include "ui/screens/sections/TaggedSectionFigureView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/SectionFigureData.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

// Draws the figure recoloured to the theme's divider colour and then, on top, a rounded name tag
// near the lower right corner. DrawContent swaps a recoloured copy in for the base class to draw,
// puts the item's own figure back and passes on to DrawTag, which measures the text and derives
// text box, pill and radius from that size. Drawing throws without a current theme. One comparison
// of the tag with kUntagged settles both the figure's alpha and whether a pill can appear.
TaggedSectionFigureView::TaggedSectionFigureView() { SetFitToContent(true); }

geometry::Box2D TaggedSectionFigureView::TextBox(double width, double height, double m, double h) {
  // For a view of 100 by 50 and a text of 30 by 15, X is 100 - 30 - 4 - 3 - 1 = 62 and Y is 50 - 3
  // - 15 + 1 = 33.
  return geometry::Box2D::Init(width - m - 4.0 - 0.2 * h - 1.0, height - 0.2 * h - h + 1.0, m, h);
}

geometry::Box2D TaggedSectionFigureView::TagBox(double width, double height, double m, double h) {
  return TextBox(width, height, m, h).Inflate(4.0, 2.0);
}

double TaggedSectionFigureView::TagRadius(const geometry::Box2D& tagBox) {
  return std::fmin(tagBox.Height() / 2.0, tagBox.Width() / 2.0);
}

void TaggedSectionFigureView::DrawContent(geometry::IDrawingTarget& target) {
  const auto theme = symbols::AppTheme::Current();
  if (!theme) throw services::NullReferenceError("TaggedSectionFigureView::DrawContent: no current theme");
  const bool shown = Shown();
  if (const auto& figure = Figure()) {
    const geometry::ColorRgba divider = theme->DividerColor();
    // The halved alpha is truncated: 255 becomes 127.
    const geometry::ColorRgba colour =
        shown ? divider : divider.WithAlpha(static_cast<std::uint8_t>(static_cast<double>(divider.A) * 0.5));
    auto painted = std::make_shared<geometry::figures::SectionFigureData>(*figure);
    engine::project::FigureStyle::CreatePaints(painted->Scheme);
    painted->Scheme.DimensionMargin = framework::Theme::RowThirdSplit();
    painted->Scheme.CapColor = colour;
    painted->Scheme.ColorA = colour;
    painted->Scheme.ColorB = colour;
    // The figure drawn with the item's colours, then the item's own figure back in place.
    const auto own = figure;
    // `own` is a copy of the pointer, so it still holds the item's figure after this call replaces
    // it.
    SetFigure(painted);
    SectionFigureElement::DrawContent(target);
    SetFigure(own);
  }
  DrawTag(target, shown);
}

void TaggedSectionFigureView::DrawTag(geometry::IDrawingTarget& target, bool shown) {
  // An empty tag counts as shown in Shown(), hence its own test.
  if (!shown || tag_.empty()) return;
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("TaggedSectionFigureView::DrawTag: no current theme");
  const geometry::FontSpec font = theme->Font12().WithFamily(theme->FontB12().Family());
  const numeric::DoubleVector size = target.MeasureText(tag_, font);
  const geometry::Box2D frame = Frame();
  const geometry::Box2D text = TextBox(frame.Width(), frame.Height(), size[0], size[1]);
  const geometry::Box2D tag = text.Inflate(4.0, 2.0);
  const double r = TagRadius(tag);
  const auto fill =
      geometry::SolidBrush::Create(style_.Selected.Second ? *style_.Selected.Second : framework::Theme::Transparent());
  target.FillRoundedRectangle(fill.get(), tag.X(), tag.Y(), tag.Width(), tag.Height(), r);
  const geometry::Pen outline(style_.Background, 2.0);
  target.DrawRoundedRectangle(&outline, tag.X(), tag.Y(), tag.Width(), tag.Height(), r);
  const auto ink = geometry::SolidBrush::Create(style_.Selected.Main);
  target.DrawTextInBox(tag_, font, ink.get(), text.X(), text.Bottom(), text.Width(), text.Height());
}

}  // namespace ui::screens
