// Painting one face of the extruded view.
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/figures/ExtrudedView.h"
#include "geometry/values/NumberRounding.h"

namespace geometry::figures {

void FacePaint::Paint(const FacePaint& paint, IDrawingTarget& target, bool strokeEdges, double opacity) {
  const geometry::Pen* pen = strokeEdges ? paint.Pen.get() : nullptr;
  if (paint.Color) {
    // The opacity goes to the brush only; the paint keeps its colour. Clamped first, so an
    // opacity above 1 or NaN cannot give an alpha outside a byte.
    const ColorRgba colour = paint.Color->WithAlpha(ClampTruncateToByte(static_cast<double>(paint.Color->A) * opacity));
    const SolidBrush brush(colour);
    if (pen != nullptr) {
      target.FillAndDrawPath(&brush, pen, paint.Path);
    } else {
      target.FillPath(&brush, paint.Path);
    }
  } else if (pen != nullptr) {
    target.DrawPath(pen, paint.Path);
  }
}

}  // namespace geometry::figures
