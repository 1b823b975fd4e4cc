// SketchLayout: how the sketch's model (metres, y up) meets its view (points, y down): the bounds
// of the model's nodes, the uniform fit of a model box into a view box, the mapping of single
// points both ways and the size of symbols that grow with the zoom only up to a limit.
//
// The transform is a 4 x 4 row-vector matrix (numeric::TransformMatrix): a model point (x, y, z)
// is the row (x, y, z, 1) times the matrix.
#pragma once

#include <array>

#include "engine/records/PointValues.h"
#include "engine/records/ProjectDocument.h"
#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"

namespace numeric {
class UnitPreferences;
}

namespace ui::sketch {

struct SketchLayout {
  // The box of the project's node positions (in metres). No nodes: (-5, -5) to (5, 5). A box of
  // width 0 is widened by 5 m on either side in x, one of height 0 likewise in y.
  [[nodiscard]] static geometry::Box2D Bounds(const engine::records::ProjectDocument& geometry);

  // The model box centred in the view box at the largest uniform scale f at which it fits, model
  // y turned to view y down: Translation(-model centre) x Scaling(f, -f, 1) x Translation(view
  // centre). A view of size 0 gives f = 0, a transform that maps every point to the view centre
  // and has no inverse.
  [[nodiscard]] static numeric::TransformMatrix FitTransform(const geometry::Box2D& modelBox,
                                                             const geometry::Box2D& viewBox);

  // The view point (2 components) of a model point of 2 or 3 components.
  [[nodiscard]] static numeric::DoubleVector ToView(const numeric::TransformMatrix& transform,
                                                    const numeric::DoubleVector& modelPoint);
  // The view point of a sketch point (its coordinates in metres).
  [[nodiscard]] static numeric::DoubleVector PointToView(const numeric::TransformMatrix& transform,
                                                         const engine::records::QuantityTriple& point);
  // The sketch point at a view point through `matrix` (the inverse of the sketch transform): the
  // coordinates in metres, shown in the user's length unit.
  [[nodiscard]] static engine::records::QuantityTriple ToModelPoint(const numeric::TransformMatrix& matrix,
                                                                    const numeric::DoubleVector& viewPoint,
                                                                    const numeric::UnitPreferences& preferences);

  // The view size of a symbol `modelLength` long in the model, the zoom held at 220 view units per
  // metre: modelLength x min(s, 220) for s view units per metre (0 for a transform of scale 0).
  // Needs the current theme (services::NullReferenceError without one).
  [[nodiscard]] static double SymbolSize(const numeric::TransformMatrix& transform, double modelLength);
  // SymbolSize(transform, 0.4): the side of a node's support symbol.
  [[nodiscard]] static double NodeSymbolSize(const numeric::TransformMatrix& transform);

  // The two bars of a support fixed in x only: S/4 wide and S high, centred 3S/8 left and right of
  // the view point P.
  [[nodiscard]] static std::array<geometry::Box2D, 2> XBarBoxes(const numeric::DoubleVector& p, double s);
  // The two bars of a support fixed in y only: S wide and S/4 high, centred 3S/8 above and below P.
  [[nodiscard]] static std::array<geometry::Box2D, 2> YBarBoxes(const numeric::DoubleVector& p, double s);
};

}  // namespace ui::sketch
