// SymbolViewFactory.
#include "ui/symbols/editor/SymbolViewFactory.h"

#include <stdexcept>
#include <string>

#include "services/guard/Guard.h"
#include "ui/symbols/editor/GuideViews.h"
#include "ui/symbols/editor/SpanDimension.h"
#include "ui/symbols/editor/SymbolElements.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolViews.h"

namespace ui::symbols {

namespace {

// A load's angle label edits the angle of the load's record.
std::shared_ptr<SymbolView> WithAngleLayer(std::shared_ptr<SymbolView> view) {
  // The layer has neither owner nor change callback yet. Attach finds it again as label layer 4 by
  // its type and supplies both.
  view->SetAngleLayer(std::make_shared<AngleHandleLayer>());
  return view;
}

}  // namespace

std::shared_ptr<SceneElement> SymbolViewFactory::CreateMarker(std::string_view kindName) {
  // The text is not checked here: one that names no kind also yields a PointElement, and it is
  // Create that rejects it.
  if (kindName == SymbolKinds::KeyOf(SymbolKind::RangeLoad)) return std::make_shared<SpanElement>();
  return std::make_shared<PointElement>();
}

std::shared_ptr<SymbolView> SymbolViewFactory::CreateView(SymbolKind kind) {
  // There is no default branch, so a value outside the listed kinds, such as a bad cast, leaves
  // the switch and reaches the guard below. A new kind needs a case here.
  switch (kind) {
    case SymbolKind::Force:
      return WithAngleLayer(std::make_shared<ForceSymbolView>());
    case SymbolKind::Moment:
      return std::make_shared<MomentSymbolView>();
    case SymbolKind::RangeLoad:
      return WithAngleLayer(std::make_shared<DistributedLoadView>());
    case SymbolKind::Support3:
      return std::make_shared<FixedSupportView>();
    case SymbolKind::Support4:
      return std::make_shared<TriangleSupportSymbolView>();
    case SymbolKind::Support5:
      return std::make_shared<RingedTriangleSupportSymbolView>();
    case SymbolKind::Support6:
      return std::make_shared<RingsSymbolView>();
    case SymbolKind::Spring:
      return std::make_shared<SpringSymbolView>();
    case SymbolKind::VerticalGuide:
      return std::make_shared<VerticalGuideSymbolView>();
    case SymbolKind::HorizontalGuide:
      return std::make_shared<TwoLineSupportSymbolView>();
  }
  services::Guard::Fail(services::Guard::Strict(),
                        "no symbol view for kind code " + std::to_string(static_cast<int>(kind)));
  throw std::logic_error("unexpected symbol kind");  // the strict guard has thrown already
}

std::shared_ptr<SymbolView> SymbolViewFactory::Create(std::string_view kindName) {
  // Find gives an empty result for an unknown name, which must be dealt with before the kind is
  // dereferenced below.
  const auto kind = SymbolKinds::Find(kindName);
  if (!kind) {
    services::Guard::Fail(services::Guard::Strict(), "no symbol kind is named \"" + std::string(kindName) + "\"");
    throw std::logic_error("unknown symbol kind");  // the strict guard has thrown already
  }
  return CreateView(*kind);
}

std::shared_ptr<SceneElement> SymbolViewFactory::CreateElement(const std::shared_ptr<SymbolScene>& scene,
                                                               const std::shared_ptr<SpanGeometry>& geometry,
                                                               std::string_view kindName) {
  auto element = CreateMarker(kindName);
  // Both calls take the same text, which keeps the pair matched: a SpanElement always comes with a
  // DistributedLoadView.
  auto view = Create(kindName);
  Attach(scene, geometry, element, view);
  return element;
}

void SymbolViewFactory::Attach(const std::shared_ptr<SymbolScene>& scene, const std::shared_ptr<SpanGeometry>& geometry,
                               const std::shared_ptr<SceneElement>& element, const std::shared_ptr<SymbolView>& view) {
  element->SetScene(scene);
  // An element that is not a GeometryElement has no place for the geometry, so the step is skipped
  // for it and the geometry is ignored.
  if (auto* placed = dynamic_cast<GeometryElement*>(element.get())) placed->SetGeometry(geometry);
  element->ConfigureView(view);
  // A view may pass the element on to layers of its own here, as DistributedLoadView does with its
  // range layer, so the element must exist before its view is attached.
  view->Attach(element, scene);
  // The cast is null for a view whose layer 4 is missing or of another type, and then nothing is
  // wired. Among the views from CreateView, Force and RangeLoad are given this layer by
  // WithAngleLayer.
  if (auto* angle = dynamic_cast<AngleHandleLayer*>(view->LabelLayer(4).get())) {
    angle->SetOwner(element);
    // As every label layer of a view: a change redraws the scene's editor.
    angle->SetChanged([weak = std::weak_ptr<SymbolScene>(scene)] {
      // The callback holds the scene weakly, so a layer that outlives the scene does not keep it
      // alive. Once the scene is gone, or while it has no editor, a change does nothing.
      const auto owner = weak.lock();
      if (const auto editor = owner ? owner->Editor() : nullptr) editor->Refresh();
    });
  }
}

std::shared_ptr<SceneElement> SymbolViewFactory::CreateTemplateElement(const std::shared_ptr<SymbolScene>& scene,
                                                                       const std::shared_ptr<SpanGeometry>& geometry) {
  auto element = std::make_shared<FullSpanElement>();
  element->SetSelectable(false);
  // The view is made directly because no symbol kind maps to DefaultLoadView in CreateView. The
  // element is made unselectable before it is linked to the scene.
  Attach(scene, geometry, element, std::make_shared<DefaultLoadView>());
  return element;
}

}  // namespace ui::symbols
