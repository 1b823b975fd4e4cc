// The icon painters and support placement the views' label layers share.
#include "ui/symbols/scene/ViewLabelParts.h"

#include <utility>

#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"
#include "ui/symbols/scene/SymbolViews.h"

namespace ui::symbols {

geometry::TextLabel::IconPainter IconOf(IconRoutine routine, std::function<double()> factor) {
  // The factor is kept as a function and called on each draw, so the icon follows a sense that
  // changes after the label is built. Whatever the function captures must stay valid as long as
  // the painter is in use.
  return [routine, factor = std::move(factor)](geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                                               const numeric::DoubleVector& origin,
                                               const numeric::DoubleVector& size) {
    routine(target, style, origin, size, factor());
  };
}

double SupportLabelY(const SymbolView& view) {
  const auto scene = view.Scene();
  if (!scene) throw services::NullReferenceError("a support's labels are placed in its scene");
  return scene->BoundsCentreY() - kSupportLabelRise;
}

LabelPlacement SupportPlacement(const SymbolView& view, LabelLanes& lanes, double y) {
  LabelPlacement placement;
  placement.X = view.Arrow().Start.X();
  placement.Strip = &lanes;
  placement.Y = y;
  // The anchor is the common support label height whatever y the caller passes, so labels of one
  // support at different heights share one anchor. This call also makes the placement throw when
  // the view has no scene.
  placement.AnchorY = SupportLabelY(view);
  return placement;
}

// The edited state is compared once, here; a spec made before the view's state changes keeps the
// earlier answer.
ValueLabelSpec ReactionSpec(const SymbolView& view, int slot, int layer) {
  return {view.ShownSlot(slot), view.LabelLayer(layer), view.State() == SymbolViewState::Edited, false};
}

}  // namespace ui::symbols
