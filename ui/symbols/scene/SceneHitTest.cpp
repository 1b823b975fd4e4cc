// SymbolSceneHitTest.
#include "ui/symbols/scene/SceneHitTest.h"

#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::symbols {

// Answers what lies under a touch point from region tables the scene keeps. The ranked tables are
// tried in turn and the first hit ends the search; the items are compared by distance only when
// those tables yield nothing.
bool SymbolSceneHitTest::HitsAny(const numeric::DoubleVector& point, std::span<const geometry::Box2D> regions) {
  for (const geometry::Box2D& box : regions) {
    if (box.Contains(point)) return true;
  }
  return false;
}

std::shared_ptr<ITouchTarget> SymbolSceneHitTest::FindFirst(const numeric::DoubleVector& point,
                                                            std::span<const SceneRegion> table) {
  for (const SceneRegion& entry : table) {
    if (HitsAny(point, entry.Regions)) return entry.Element;
  }
  return nullptr;
}

HitResult SymbolSceneHitTest::Find(const SymbolScene& scene, const numeric::DoubleVector& point) {
  // The pointer doubles as the found flag, so an entry with a null Element would count as no hit
  // and the next table would be tried.
  if (auto label = FindFirst(point, scene.LabelRegions())) return SceneHit{std::move(label), 0.0};
  if (auto selected = FindFirst(point, scene.SelectionRegions())) return SceneHit{std::move(selected), 0.0};
  if (auto handle = FindFirst(point, scene.HandleRegions())) return SceneHit{std::move(handle), 0.0};
  HitResult best;
  for (const SceneRegion& entry : scene.ItemRegions()) {
    if (!HitsAny(point, entry.Regions)) continue;
    // The item table holds the scene's items only.
    const auto& item = static_cast<const SceneElement&>(*entry.Element);
    const double distance = item.DistanceTo(point);
    // Distances 8, 3 and 3 leave the second item as the winner, since an equal distance does not
    // replace it.
    if (!best || distance < best->Distance) best = SceneHit{entry.Element, distance};
  }
  return best;
}

}  // namespace ui::symbols
