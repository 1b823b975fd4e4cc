// SketchPalette: the sketch's colours and their light and dark rules.
#include "ui/sketch/frame/SketchPalette.h"

#include <vector>

#include "geometry/drawing/Pen.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

using geometry::ColorRgba;

bool SketchPalette::IsDark() { return framework::Theme::Current()->PlatformStyleOption(); }

ColorRgba SketchPalette::AmberFaint() { return Amber.MultiplyAlpha(0.3); }

ColorRgba SketchPalette::AmberSolid() { return Amber; }

ColorRgba SketchPalette::AmberStrong() { return Amber.MultiplyAlpha(0.7); }

ColorRgba SketchPalette::AccentStrong() { return ColorRgba::Accent().MultiplyAlpha(0.7); }

ColorRgba SketchPalette::AmberFill() { return Amber.WithAlpha(IsDark() ? 76 : 178); }

ColorRgba SketchPalette::AmberEdge() { return IsDark() ? Amber : Amber.Blend(ColorRgba::Black, 0.2); }

// The alpha is set after the blend, so it is 76 in both styles whatever the blend does to it.
ColorRgba SketchPalette::SlateFill() {
  return (IsDark() ? Slate : Slate.Blend(ColorRgba::Black, 0.3)).WithAlpha(76);
}

ColorRgba SketchPalette::SlateEdge() {
  return (IsDark() ? Slate : Slate.Blend(ColorRgba::Black, 0.2)).WithAlpha(127);
}

ColorRgba SketchPalette::ShadowFill() { return Shadow.WithAlpha(76); }

std::shared_ptr<geometry::Pen> SketchPalette::SelectedLinePen() {
  return std::make_shared<geometry::Pen>(Amber, 2.5);
}

// Copies the theme's pattern into a vector of its own for this pen, so pens dashed here do not
// share one pattern.
void SketchPalette::MakeDashed(geometry::Pen& pen) {
  pen.SetDashStyle(geometry::Pen::kDashed);
  const auto pattern = framework::Theme::HalfRowInset();
  pen.SetDashPattern(std::make_shared<std::vector<float>>(pattern.begin(), pattern.end()));
}

// Builds a new pen on each call, with the alpha for the style in force at that moment. A pen kept
// across a change of theme would keep its old alpha.
std::shared_ptr<geometry::Pen> SketchPalette::TouchingLinePen() {
  auto pen = std::make_shared<geometry::Pen>(Amber.WithAlpha(IsDark() ? 76 : 153), 2.5);
  MakeDashed(*pen);
  return pen;
}

// Unlike the amber pens, this colour comes from the application theme's ink shades, so a current
// application theme is needed.
std::shared_ptr<geometry::Pen> SketchPalette::OtherLinePen() {
  const auto& ink = symbols::AppTheme::Current()->InkShades();
  return std::make_shared<geometry::Pen>(ink.Base.Blend(ink.Positive, 0.7), 2.5);
}

// The order of the tests is the priority when several marks are set: a dragged node that is also
// selected gets the strong amber, and a pressed node that is selected gets the selected style. The
// base colour passes through unchanged, for use where the outline is absent.
NodeStyle SketchPalette::NodeStyleFor(const NodeMarks& marks, const ColorRgba& base) {
  if (marks.TouchNode) return {AmberStrong(), base, AmberStrong()};
  if (marks.TouchTarget) return {AccentStrong(), base, std::nullopt};
  if (marks.Selected) return {AmberFill(), base, AmberEdge()};
  if (marks.Marked) return {AmberFaint(), base, std::nullopt};
  return {SlateFill(), base, SlateEdge()};
}

}  // namespace ui::sketch
