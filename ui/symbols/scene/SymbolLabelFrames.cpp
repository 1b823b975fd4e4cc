// SymbolLabelFrames: the backdrop and the caption of a symbol view.
#include "ui/symbols/scene/SymbolLabelFrames.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::symbols {

namespace {

// Returns an owning pointer, so the caller's local keeps the scene alive while its style and
// member ends are read. It throws for a view outside a scene, before anything is drawn or
// measured.
std::shared_ptr<SymbolScene> SceneOf(const SymbolView& view) {
  auto scene = view.Scene();
  if (!scene) throw services::NullReferenceError("a symbol's frame and caption are drawn in its scene");
  return scene;
}

}  // namespace

void SymbolLabelFrames::DrawFrame(const SymbolView& view, geometry::IDrawingTarget& target) {
  const auto scene = SceneOf(view);
  const geometry::ColorRgba fill = scene->Style().AlternateFillColor;
  // Emphasis counts only together with IsActive, while an edited view is strong by itself. The
  // weaker case halves the fill's own alpha, so a fill at 0.8 is drawn at 0.4.
  const bool strong = view.State() == SymbolViewState::Edited || (view.IsActive() && view.Emphasised());
  const auto brush = geometry::SolidBrush::Create(strong ? fill : fill.MultiplyAlpha(0.5));
  brush->SetExtraAttributes(
      std::make_shared<const std::vector<std::string>>(std::vector<std::string>{kBackdropGroup, view.StrokeTag()}));
  const geometry::Box2D touch = view.TouchBounds();
  // Only the size of the touch box is kept. Its position is dropped, because the box is drawn from
  // the origin inside RenderFramed.
  const geometry::Box2D box = geometry::Box2D::FromCorners(0.0, 0.0, touch.Width(), touch.Height());
  view.RenderFramed(target, nullptr,
                    [&] { geometry::DrawingTargetExtensions::DrawBox(target, brush.get(), box, kCornerRadius); });
}

void SymbolLabelFrames::DrawCaption(const SymbolView& view, geometry::ITextMeasurer& fonts,
                                    geometry::IDrawingTarget& target) {
  const auto scene = SceneOf(view);
  const util::VisualStyle& secondary = scene->Style().SecondaryTextStyle;
  if (!secondary.Font) return;
  geometry::TextLabelStyle style;
  style.TextColor = secondary.TextColor ? *secondary.TextColor : AppTheme::Current()->TextColor();
  style.Font = *secondary.Font;
  style.InsetX = 8.0;
  style.InsetY = 1.0;
  style.CornerRadius = 5.0;
  style.HorizontalAlign = 1;
  style.VerticalAlign = 1;
  const std::string text = view.Caption();
  // Measured before placing, since the clamp below needs the width; Draw then takes the same size.
  const numeric::DoubleVector size = geometry::TextLabelStyle::MeasurePadded(fonts, text, style);
  const ArrowSpec& arrow = view.Arrow();
  double x = arrow.Start.X();
  if (dynamic_cast<const DistributedLoadView*>(&view) != nullptr) x = (arrow.Start.X() + arrow.End.X()) * 0.5;
  // Kept on the member band; a caption wider than the band is centred on it.
  const double half = size.X() * 0.5;
  // Limits for the caption's centre: on a band from 40 to 340, a caption 60 wide may be centred
  // from 70 to 310.
  double lo = scene->MemberStart().X() + half;
  double hi = scene->MemberEnd().X() - half;
  // With a width of 400 on that band the limits cross (240 and 140) and both become 190, the
  // band's middle. Without this step the clamp below would return hi for any x.
  if (lo > hi) lo = hi = (lo + hi) * 0.5;
  x = std::min(std::max(x, lo), hi);
  geometry::TextLabel::Draw(target, text, numeric::DoubleVector::CreateXY(x, scene->MemberCentreY() + kCaptionDrop),
                            style, size);
}

}  // namespace ui::symbols
