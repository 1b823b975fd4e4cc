// The touch regions of a symbol scene and the question touch handling asks of them: what lies
// under this point? A region table pairs each touchable thing of the last layout (a label's
// drawing layer, an item or an editing handle) with the boxes it is hit in; a point is in a box
// when it lies at or between the box's corners in both coordinates.
//
// Find searches, in this order: the labels' exact boxes, then their enlarged touch boxes, then the
// selected item and the visible handles (each a hit at distance 0); failing those, every item
// whose box holds the point, of which the one nearest the point wins (the earlier on a tie).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"

namespace ui::symbols {

class ITouchTarget;
class SymbolScene;

struct SceneRegion {
  std::shared_ptr<ITouchTarget> Element;
  std::vector<geometry::Box2D> Regions;
};

using RegionTable = std::vector<SceneRegion>;

struct SceneHit {
  std::shared_ptr<ITouchTarget> Element;
  double Distance = 0.0;
};

// Absent when nothing is under the point.
using HitResult = std::optional<SceneHit>;

class SymbolSceneHitTest {
 public:
  [[nodiscard]] static HitResult Find(const SymbolScene& scene, const numeric::DoubleVector& point);
  // Some box holds the point (edges count as inside).
  [[nodiscard]] static bool HitsAny(const numeric::DoubleVector& point, std::span<const geometry::Box2D> regions);
  // The element of the first entry, in table order, with a box that holds the point; else null.
  [[nodiscard]] static std::shared_ptr<ITouchTarget> FindFirst(const numeric::DoubleVector& point,
                                                               std::span<const SceneRegion> table);
};

}  // namespace ui::symbols
