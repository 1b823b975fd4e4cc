// SymbolViewFactory: the element and the view of a symbol, made from its kind text, and the
// linking of both to a scene and its geometry. The distributed load is a SpanElement, every other
// kind a PointElement; the scene's own-weight element is a FullSpanElement that takes no touches.
#pragma once

#include <memory>
#include <string_view>

#include "ui/symbols/editor/SymbolKind.h"

namespace ui::symbols {

class SceneElement;
class SpanGeometry;
class SymbolScene;
class SymbolView;

struct SymbolViewFactory {
  // A SpanElement for the distributed-load text, a PointElement for any other.
  [[nodiscard]] static std::shared_ptr<SceneElement> CreateMarker(std::string_view kindName);
  // A new view of the kind's class. A text that names no kind fails through the strict guard with
  // the text in the message.
  [[nodiscard]] static std::shared_ptr<SymbolView> Create(std::string_view kindName);
  [[nodiscard]] static std::shared_ptr<SymbolView> CreateView(SymbolKind kind);

  // The element and the view of the kind, attached. An unknown text fails once the element is
  // made and before anything is attached.
  [[nodiscard]] static std::shared_ptr<SceneElement> CreateElement(const std::shared_ptr<SymbolScene>& scene,
                                                                   const std::shared_ptr<SpanGeometry>& geometry,
                                                                   std::string_view kindName);
  // Element and view linked both ways with the scene; the element takes the geometry.
  static void Attach(const std::shared_ptr<SymbolScene>& scene, const std::shared_ptr<SpanGeometry>& geometry,
                     const std::shared_ptr<SceneElement>& element, const std::shared_ptr<SymbolView>& view);
  // The scene's own-weight element: a FullSpanElement drawn by a DefaultLoadView, not selectable.
  [[nodiscard]] static std::shared_ptr<SceneElement> CreateTemplateElement(
      const std::shared_ptr<SymbolScene>& scene, const std::shared_ptr<SpanGeometry>& geometry);
};

}  // namespace ui::symbols
