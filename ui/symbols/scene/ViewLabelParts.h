// What the views' label layers share: the icon painters that draw a glyph in the sense a view
// reads when the label is drawn, and where a support's labels stand.
#pragma once

#include <functional>

#include "geometry/drawing/TextLabel.h"
#include "numeric/DoubleVector.h"
#include "ui/symbols/scene/SymbolLabels.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::symbols {

class LabelLanes;
class SymbolView;

using IconRoutine = void (*)(geometry::IDrawingTarget&, const geometry::TextLabelStyle&, const numeric::DoubleVector&,
                             const numeric::DoubleVector&, double);

// An icon painter that draws the routine's icon in the sense the factor gives when drawn.
[[nodiscard]] geometry::TextLabel::IconPainter IconOf(IconRoutine routine, std::function<double()> factor);

// The height of the support labels in the view's scene. services::NullReferenceError without one.
[[nodiscard]] double SupportLabelY(const SymbolView& view);

// The placement of a support's labels: centred on the support's point, at the support label height.
[[nodiscard]] LabelPlacement SupportPlacement(const SymbolView& view, LabelLanes& lanes, double y);

// The label of shown slot `slot` on label layer `layer`, shown while the view is edited.
[[nodiscard]] ValueLabelSpec ReactionSpec(const SymbolView& view, int slot, int layer);

}  // namespace ui::symbols
