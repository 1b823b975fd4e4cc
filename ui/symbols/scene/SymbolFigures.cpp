// SymbolFigures.
#include "ui/symbols/scene/SymbolFigures.h"

#include <memory>

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/Pen.h"
#include "geometry/figures/ThemePalette.h"
#include "geometry/values/ColorRgba.h"
#include "geometry/values/NumberRounding.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace ui::symbols {

using geometry::figures::FigureView;
using geometry::figures::SectionFigureData;
using geometry::figures::ThemePalette;

namespace {

// The scheme gets its own changeable pen, so later changes to it don't reach the pen shared
// through the style set. A null pen stays null.
std::shared_ptr<geometry::Pen> CopyOf(const std::shared_ptr<const geometry::Pen>& pen) {
  return pen ? std::make_shared<geometry::Pen>(*pen) : nullptr;
}

}  // namespace

std::pair<SectionFigureData, FigureView> SymbolFigures::BuildSectionFigure(
    const IDesignEntry& entry, const DrawingStyleSet& style, const std::optional<geometry::MarkedOutline>& outline,
    const std::optional<SceneCurve>& curve, double x, double length, double y) {
  // Both parts of the entry are checked before any figure data is built, so a missing one throws
  // without a half-made result.
  const auto appearance = entry.Appearance();
  if (!appearance) throw services::NullReferenceError("the design entry gives no appearance");
  const auto placement = entry.Placement();
  if (!placement) throw services::NullReferenceError("the design entry gives no placement");

  SectionFigureData data;
  data.Theme = CurrentFigureTheme();
  ThemePalette palette = ThemePalette::ForName(appearance->ThemeName);
  // A thin-lined style fades the section toward the mode's background so the symbols stand out.
  if (style.ThinLineWidth) {
    palette = ThemePalette::BlendToward(palette, ThemePalette::ContrastBackground(data.Theme), *style.ThinLineWidth);
  }
  // A palette in the style set replaces the one from the appearance altogether, including the fade
  // applied above.
  data.Scheme = ThemePalette::BuildStyle(style.Palette ? *style.Palette : palette, data.Theme);
  // The pens are set after BuildStyle, whose result replaces the whole scheme, and before the
  // FigureStyle calls that work on it.
  data.Scheme.ProfileFillPen = CopyOf(style.WidePen);
  data.Scheme.ProfilePen = CopyOf(style.ThinPen);
  engine::project::FigureStyle::ThinLines(data.Scheme);
  engine::project::FigureStyle::CreateObliqueAxes(data.Scheme);
  data.Outline = outline;
  // Read after ThinLines has had the scheme, so it reflects the pen the figure ends up with.
  data.ShowProfile = data.Scheme.ProfilePen != nullptr;
  const auto& angle = placement->Value;
  // A missing or empty placement value means no turn.
  const double degrees = angle && angle->Count() > 0 ? angle->Last() : 0.0;
  // Halves go to the even neighbour: 44.5 becomes 44 and 45.5 becomes 46. The rounding comes
  // first, so the truncation only changes the type.
  data.AngleDegrees = geometry::TruncateToInt32(geometry::RoundHalfEven(degrees));

  FigureView view = FigureView::ForBox(geometry::Box2D(numeric::DoubleVector::Zero2(), numeric::DoubleVector::Zero2()));
  // Needs the scheme's three axes, so CreateObliqueAxes has to run earlier.
  engine::project::FigureStyle::InitVectors(view.Frame, data.Scheme.FirstAxis, data.Scheme.SecondAxis,
                                            data.Scheme.ThirdAxis);
  view.Scale = 1.0;
  view.OriginX = x;
  view.OriginY = y;
  // The drawn length is passed as it is, beside a scale of 1.
  view.FixedLength = length;
  // Without a curve the view keeps the profile settings that ForBox gave it.
  if (curve) {
    view.HasProfile = true;
    view.ProfileX = curve->Positions;
    view.ProfileY = curve->Values;
  }
  return {std::move(data), std::move(view)};
}

}  // namespace ui::symbols
