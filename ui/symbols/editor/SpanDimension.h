// The span dimension of the symbol drawing: a dimension line along the member with the member's
// length over its middle, whose label the user taps to type a new length. SpanValueLayer is that
// tappable label; AngleHandleLayer is the same kind of layer for the angle of a load, whose typed
// angle goes into the load's record.
//
// The scene's LabelsBelowMember flag, the second creation flag of the editor, also says whether
// the span is editable: with it the line is drawn, the label takes the editing styles and the
// layer is offered to the hit test; without it only the label is drawn, in the plain style.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "geometry/drawing/Pen.h"
#include "numeric/Quantity.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SpanLabelRow.h"

namespace ui::symbols {

class SceneElement;
class SymbolScene;

class SpanValueLayer final : public DrawingLayer, public SpanLabelItem {
 public:
  explicit SpanValueLayer(const std::shared_ptr<SymbolScene>& owner) : owner_(owner) {}

  [[nodiscard]] std::shared_ptr<SymbolScene> Owner() const { return owner_.lock(); }
  // The member's length; absent while the scene has none (or is gone).
  [[nodiscard]] std::optional<numeric::Quantity> Quantity() const;

  // The length in its display unit, exactly; no lower than the editor's pending quantity (no
  // limit without an editor or a pending quantity).
  [[nodiscard]] std::shared_ptr<sketch::ValueEditState> EditState() override;
  // Hands the typed length to the editor's SpanLengthEdited, unless it breaks the edit state's
  // limits (answers false then). services::NullReferenceError without an editor.
  bool ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) override;
  [[nodiscard]] bool EntryShowsSign() const override { return false; }
  // Asks the scene's editor to redraw; nothing without one.
  void Invalidate() override;

  // As a span label item: the length is the position of the member's end.
  [[nodiscard]] numeric::Quantity Position() const override;
  [[nodiscard]] ValueLabel& Label() override { return DrawingLayer::Label(); }

 private:
  std::weak_ptr<SymbolScene> owner_;
};

class SpanDimension final : public ISpanDimension {
 public:
  // The line in the theme's line colour, 1 wide, and the layer. Needs the current application
  // theme (services::NullReferenceError without one).
  explicit SpanDimension(const std::shared_ptr<SymbolScene>& scene);

  [[nodiscard]] const SpanMarker& Line() const { return line_; }
  [[nodiscard]] const std::shared_ptr<SpanValueLayer>& Layer() const { return layer_; }
  // Set by Layout: no element of the scene's editor is selected.
  [[nodiscard]] bool Visible() const { return visible_; }
  // The label fits over the line: 1.5 times its width is no more than the line's length.
  [[nodiscard]] bool LabelFits() const;

  // The line from start to end at y, the label laid out over its middle (not shown when it does
  // not fit or there is no length to show).
  void Layout(double startX, double endX, double y) override;
  void Draw(geometry::IDrawingTarget& target) override;
  // The layer while visible and the span is editable.
  [[nodiscard]] std::vector<std::shared_ptr<DrawingLayer>> Layers() const override;

 private:
  [[nodiscard]] SymbolScene& RequireScene() const;

  SpanMarker line_;
  std::shared_ptr<SpanValueLayer> layer_;
  std::weak_ptr<SymbolScene> scene_;
  bool visible_ = false;
};

class AngleHandleLayer final : public DrawingLayer {
 public:
  AngleHandleLayer() = default;

  // The element whose record's angle the layer edits, held weakly.
  [[nodiscard]] std::shared_ptr<SceneElement> Owner() const { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<SceneElement>& owner) { owner_ = owner; }
  [[nodiscard]] const std::function<void()>& Changed() const { return changed_; }
  void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  // The angle row of the owner's record. services::NullReferenceError without an owner or record,
  // services::InvalidCastError for a record that carries no angle.
  [[nodiscard]] std::shared_ptr<sketch::ValueEditState> EditState() override;
  // The typed angle (no angle for an empty entry) into the record, clamped to one turn either
  // way, then the owner's commit, whose answer is returned.
  bool ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) override;
  [[nodiscard]] bool EntryShowsSign() const override { return true; }
  [[nodiscard]] bool AllowsNegativeEntry() const override { return true; }
  // Runs Changed when set.
  void Invalidate() override;

 private:
  [[nodiscard]] SceneElement& RequireOwner() const;

  std::weak_ptr<SceneElement> owner_;
  std::function<void()> changed_;
};

}  // namespace ui::symbols
