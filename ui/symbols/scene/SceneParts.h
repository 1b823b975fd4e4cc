// The parts of a symbol scene that the editing side supplies: the editor the scene reads and
// writes its touch state through, the value rules of distributed loads, the two sets of editing
// handles and the span dimension. The scene holds them through these interfaces only; the editor
// classes above it implement them.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "numeric/Quantity.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::sketch {
class ValueEditState;
}

namespace ui::symbols {

class DrawingLayer;
class IInputValue;
class ITouchTarget;
class SceneElement;
class SceneHandle;
class SymbolValueLayer;

// The editor of a scene: the object being worked on and the touch state, which the scene reads
// while it lays out and draws, and the two decoration flags the two drawing passes agree through.
class ISceneEditor {
 public:
  virtual ~ISceneEditor() = default;

  // The object being worked on (a scene item or a drawing layer), or null.
  [[nodiscard]] virtual std::shared_ptr<ITouchTarget> ActiveItem() const = 0;
  virtual void SetActiveItem(std::shared_ptr<ITouchTarget> item) = 0;
  // The target the current touch pressed, or null.
  [[nodiscard]] virtual std::shared_ptr<ITouchTarget> PressedTarget() const = 0;
  virtual void SetPressedTarget(std::shared_ptr<ITouchTarget> target) = 0;
  // The primary handles are shown and hit.
  [[nodiscard]] virtual bool Highlight() const = 0;
  virtual void SetHighlight(bool value) = 0;
  // No overlay is drawn and no handle is hit.
  [[nodiscard]] virtual bool OverlaySuppressed() const = 0;
  virtual void SetOverlaySuppressed(bool value) = 0;
  // Whether the content pass, and the selection pass, decorated the selected item.
  [[nodiscard]] virtual bool SelectionDrawn() const = 0;
  virtual void SetSelectionDrawn(bool value) = 0;
  [[nodiscard]] virtual bool OverlayDrawn() const = 0;
  virtual void SetOverlayDrawn(bool value) = 0;

  // Redraws the editor's views; every change of a value on the scene ends here.
  virtual void Refresh() = 0;
  // A drag has ended and the scene's elements may have changed; an editor without listeners need
  // not hear it.
  virtual void ElementsChanged() {}
  // A value was changed by dragging a symbol.
  virtual void DragEdited() {}
  // The editor is enabled and the scene's selected item is this one.
  [[nodiscard]] virtual bool HighlightsItem(const SceneElement& item) const = 0;
  // The selected element's kind hides the frames of the other items.
  [[nodiscard]] virtual bool SelectionHidesFrames() const = 0;
  // The selected element is a node and no gesture is pending.
  [[nodiscard]] virtual bool ShowsSecondaryHandles() const = 0;
  // The items drawn over the scene by the selection pass.
  [[nodiscard]] virtual std::vector<std::shared_ptr<SceneElement>> ExtraItems() const = 0;
};

// What a value layer on a distributed load edits, decided by the load's value rules: the edit
// state a layer kind opens with, and how a typed value goes into the load. flag is the load
// view's rule switch (IValueRulesSource).
class ElementValueRules {
 public:
  virtual ~ElementValueRules() = default;

  virtual void CreateEditState(sketch::ValueEditState& state, IInputValue& element, int kind,
                               const numeric::Quantity& referenceValue, bool flag) const = 0;
  virtual void ApplyValue(IInputValue& element, int kind, const numeric::Quantity& entered,
                          const numeric::Quantity& referenceValue, bool flag, double number) const = 0;
  virtual void PrepareLayers(std::span<const std::shared_ptr<SymbolValueLayer>> layers,
                             std::optional<bool> flag) const = 0;
};

// The view of a distributed load answers its value rules' switch through this.
class IValueRulesSource {
 public:
  virtual ~IValueRulesSource() = default;
  [[nodiscard]] virtual bool ValueRulesFlag() const = 0;
};

// One set of editing handles over the scene.
class IHandleSet {
 public:
  virtual ~IHandleSet() = default;
  // Whether the set offers its handles at all.
  virtual void Configure(bool show) = 0;
  virtual void Layout(double y) = 0;
  virtual void Draw(geometry::IDrawingTarget& target) = 0;
  [[nodiscard]] virtual std::vector<std::shared_ptr<SceneHandle>> Handles() const = 0;
};

// The dimension line across the member's drawn length, with its value layers.
class ISpanDimension {
 public:
  virtual ~ISpanDimension() = default;
  virtual void Layout(double startX, double endX, double y) = 0;
  virtual void Draw(geometry::IDrawingTarget& target) = 0;
  [[nodiscard]] virtual std::vector<std::shared_ptr<DrawingLayer>> Layers() const = 0;
};

}  // namespace ui::symbols
