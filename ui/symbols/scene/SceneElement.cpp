// SceneElement and the scene's default item.
#include "ui/symbols/scene/SceneElement.h"

#include <cmath>
#include <limits>

#include "services/guard/Exceptions.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

namespace {

// The item a scene makes for itself: a plain item with every behaviour of the base.
class DefaultSceneElement final : public SceneElement {};

}  // namespace

// Gives a plain scene item its behaviour by forwarding to two partners: the view for drawing,
// selection and touch box, and the scene, held weakly, for its editor and the member's length.
// Notifications fall silent when the scene or editor is gone, while BeginDrag and ReferenceValue
// throw when what they need is missing.
std::shared_ptr<SceneElement> SceneElement::CreateDefault(const std::shared_ptr<SymbolScene>& scene) {
  auto item = std::make_shared<DefaultSceneElement>();
  item->SetScene(scene);
  return item;
}

void SceneElement::ConfigureView(std::shared_ptr<SymbolView> view) { view_ = std::move(view); }

bool SceneElement::IsSelected() const { return view_ && view_->IsSelected(); }

void SceneElement::BeginDrag(const numeric::DoubleVector& position, const numeric::DoubleVector& offset) {
  if (!view_) throw services::NullReferenceError("a drag needs the item's view");
  // With the arrow's start at x = 120 and the finger at 100 the offset is (20, 0): adding it to a
  // later finger x gives back the grabbed point, and the vertical part is dropped.
  grabOffset_ = numeric::DoubleVector::CreateXY(view_->BaseArrow().Start.X() - position.X(), 0.0);
  kick_ = offset;
}

void SceneElement::EndDrag() {
  if (const auto scene = Scene()) {
    if (const auto editor = scene->Editor()) editor->ElementsChanged();
  }
}

void SceneElement::NotifyDragEdited() {
  if (const auto scene = Scene()) {
    if (const auto editor = scene->Editor()) editor->DragEdited();
  }
}

void SceneElement::Draw(geometry::IDrawingTarget& target) {
  if (view_) view_->RenderTo(target);
}

std::vector<geometry::Box2D> SceneElement::HitRegions() const {
  if (!selectable_ || !placed_ || !view_ || !view_->Emphasised()) return {};
  return {view_->TouchBounds()};
}

double SceneElement::DistanceTo(const numeric::DoubleVector& point) const {
  // Infinity loses to an item with a finite distance when the hit test compares them.
  if (!view_) return std::numeric_limits<double>::infinity();
  const geometry::Box2D box = view_->TouchBounds();
  // A box from x = 10 to 30 has its centre at 20, so a touch at 26 is 6 away at whatever height.
  return std::abs(point.X() - (box.Start().X() + box.End().X()) / 2.0);
}

numeric::Quantity SceneElement::ReferenceValue() const {
  const auto scene = Scene();
  if (!scene) throw services::NullReferenceError("the item belongs to no scene");
  if (!scene->Length()) throw std::logic_error("the scene's member has no length");
  return *scene->Length();
}

bool SceneElement::CommitValue() {
  if (const auto scene = Scene()) {
    if (const auto editor = scene->Editor()) editor->Refresh();
  }
  return true;
}

}  // namespace ui::symbols
