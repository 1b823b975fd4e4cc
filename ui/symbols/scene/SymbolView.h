// SymbolView: the base of the views that draw a scene item's load or support symbol. It holds the
// item's geometry (BaseArrow as the element gives it, Arrow the working copy that is drawn), the
// sizes and display state the scene's layout sets, and the symbol pen; it gives the symbol's touch
// box and draws the symbol, with its pressed highlight, into any drawing target.
//
// A view draws in the coordinates of its touch box: RenderTo moves the target to the box's start
// corner, so the concrete views draw at Position. The pens of a draw are made afresh from the
// view's pen and the scene's style set, which are never changed by drawing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/DoubleVector.h"
#include "ui/symbols/scene/ArrowSpec.h"
#include "ui/symbols/scene/SymbolLabels.h"

namespace geometry {
class IDrawingTarget;
class ITextMeasurer;
class Pen;
}  // namespace geometry

namespace ui::symbols {

class DrawingLayer;
class LabelLanes;
class SceneElement;
class SpanLabelRow;
class SymbolScene;
class SymbolValueLayer;

enum class SymbolViewState : std::int32_t {
  Normal = 0,
  // Another item's value is being edited and the scene dims the others.
  Dimmed = 1,
  // This item's value is the one being edited.
  Edited = 2,
};

class SymbolView {
 public:
  // The fixed first item of the style reference of every symbol stroke.
  static constexpr const char* kStrokeGroup = "symbol";
  // The fixed part of StrokeTag.
  static constexpr const char* kStrokeTagText = "symbol-item";
  // Half the member band: how far a load symbol reaches into the band.
  static constexpr double kBandOffset = 7.5;

  // How many label layers a view may hold (LabelLayer(1) to LabelLayer(9)).
  static constexpr int kLabelLayerCount = 9;

  virtual ~SymbolView();
  SymbolView(const SymbolView&) = delete;
  SymbolView& operator=(const SymbolView&) = delete;

  // --- Binding ---

  // Stores the item and the scene; both are held weakly (the item owns its view). The item becomes
  // the owner of the view's value layers.
  virtual void Attach(const std::shared_ptr<SceneElement>& item, const std::shared_ptr<SymbolScene>& scene);
  [[nodiscard]] std::shared_ptr<SceneElement> Item() const { return item_.lock(); }
  [[nodiscard]] std::shared_ptr<SymbolScene> Scene() const { return scene_.lock(); }

  // --- Geometry and state ---

  [[nodiscard]] ArrowSpec& Arrow() { return *arrow_; }
  [[nodiscard]] const ArrowSpec& Arrow() const { return *arrow_; }
  [[nodiscard]] ArrowSpec& BaseArrow() { return *baseArrow_; }
  // Arrow becomes a shallow copy of BaseArrow (sharing its points and shape).
  void ResetArrow() { arrow_ = baseArrow_->Copy(); }
  [[nodiscard]] double SymbolSize() const { return symbolSize_; }
  void SetSymbolSize(double size) { symbolSize_ = size; }
  [[nodiscard]] double BandOffset() const { return bandOffset_; }
  void SetBandOffset(double offset) { bandOffset_ = offset; }
  [[nodiscard]] SymbolViewState State() const { return state_; }
  void SetState(SymbolViewState state) { state_ = state; }
  // True in the views of figures; rendering without it takes the pale pen. Only emphasised views
  // take part in the scene's touch regions.
  [[nodiscard]] bool Emphasised() const { return emphasised_; }
  void SetEmphasised(bool value) { emphasised_ = value; }
  [[nodiscard]] bool IsHighlighted() const { return highlighted_; }
  void SetIsHighlighted(bool value) { highlighted_ = value; }
  // The item's labels are hidden; rendering takes the signal pen.
  [[nodiscard]] bool Hidden() const { return hidden_; }
  void SetHidden(bool value) { hidden_ = value; }
  // The element's position is not above 0 / at least the member length.
  [[nodiscard]] bool AtStart() const { return atStart_; }
  void SetAtStart(bool value) { atStart_ = value; }
  [[nodiscard]] bool AtEnd() const { return atEnd_; }
  void SetAtEnd(bool value) { atEnd_ = value; }
  // The symbol's stroke before the display state is applied.
  [[nodiscard]] const std::shared_ptr<geometry::Pen>& Pen() const { return pen_; }
  void SetPen(std::shared_ptr<geometry::Pen> pen) { pen_ = std::move(pen); }

  // Refreshes the view from its item and the scene before a layout: the display state from the
  // scene's selection, the selection flags, the sizes, the arrow (kept while KeepArrow is set and
  // the item is not highlighted), the position flags, the outline points and the pen. Overrides
  // call it first. services::NullReferenceError without an item, a scene or an element.
  virtual void Layout();
  [[nodiscard]] bool IsSelected() const { return selected_; }
  [[nodiscard]] bool IsActive() const { return active_; }
  [[nodiscard]] bool KeepArrow() const { return keepArrow_; }
  void SetKeepArrow(bool value) { keepArrow_ = value; }
  // State is Edited and the scene emphasises its selection.
  [[nodiscard]] bool IsEditedInScene() const;

  // --- Drawing and touches ---

  // The symbol's box in scene coordinates.
  [[nodiscard]] virtual geometry::Box2D Bounds() const = 0;
  // Draws the symbol at Position with the pen.
  virtual void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const = 0;
  // The point at which the symbol is drawn: Arrow.Start unless a view moves it.
  [[nodiscard]] virtual numeric::DoubleVector StartPoint() const;
  [[nodiscard]] virtual numeric::DoubleVector EndPoint() const;
  // The box a touch on the symbol is taken in and the symbol drawn in: Bounds grown to at least
  // 44 x 44 and by at least Arrow.Scale x 15 on every side.
  [[nodiscard]] virtual geometry::Box2D TouchBounds() const;
  // StartPoint / EndPoint in the coordinates of the touch box.
  [[nodiscard]] numeric::DoubleVector Position() const;
  [[nodiscard]] numeric::DoubleVector EndPosition() const;
  // Every drawing layer of the view: the label layers 1 to 7, 9 and 8 that are set, then
  // DrawingLayers.
  [[nodiscard]] virtual std::vector<std::shared_ptr<DrawingLayer>> AllLayers() const;
  // The tag of the symbol's strokes: the fixed text, and with an element whose record has a key,
  // a dash and a stable hexadecimal number made from the key. The key itself is user text and is
  // kept out, since a recorded document writes the tag into its style references.
  [[nodiscard]] std::string StrokeTag() const;
  // Draws the symbol with the pen of its display state, and its halo while pressed.
  void RenderTo(geometry::IDrawingTarget& target) const;
  // Draws in the touch box's coordinates: halo (while highlighted, then the press scale) and
  // symbol steps; either may be empty.
  void RenderFramed(geometry::IDrawingTarget& target, const std::function<void()>& halo,
                    const std::function<void()>& symbol) const;
  // The pen RenderTo strokes the symbol with. Needs the current application theme.
  [[nodiscard]] std::shared_ptr<geometry::Pen> DrawPen() const;

  // --- Value labels ---

  // The view's value-label layers, numbered 1 to 9; the concrete views make the ones they use.
  // std::out_of_range for another number.
  [[nodiscard]] const std::shared_ptr<DrawingLayer>& LabelLayer(int n) const;
  // Label layer 4 of a load view, through which its angle is edited. The editing side, whose rules
  // an angle follows, supplies it; a load view made without it only shows its angle.
  void SetAngleLayer(std::shared_ptr<DrawingLayer> layer);
  // The contents the item prepared for the labels of the element's editable values (1 to 3) and of
  // the values it only shows, such as a support's reactions (1 to 3). std::out_of_range for
  // another number.
  [[nodiscard]] const ValueSlot& EntrySlot(int n) const;
  void SetEntrySlot(int n, ValueSlot slot);
  [[nodiscard]] const ValueSlot& ShownSlot(int n) const;
  void SetShownSlot(int n, ValueSlot slot);
  // The row the scene places the labels of the position layers in, as distances along the member.
  [[nodiscard]] SpanLabelRow& LabelRow() { return *labelRow_; }
  [[nodiscard]] const SpanLabelRow& LabelRow() const { return *labelRow_; }
  // The element's position from the member start, and from its end.
  [[nodiscard]] const std::shared_ptr<SymbolValueLayer>& PositionLayer() const { return positionLayer_; }
  [[nodiscard]] const std::shared_ptr<SymbolValueLayer>& EndPositionLayer() const { return endPositionLayer_; }
  // The layers of the element's positions: PositionLayer and EndPositionLayer in the base.
  [[nodiscard]] virtual std::vector<std::shared_ptr<SymbolValueLayer>> SymbolLayers() const;
  // SymbolLayers after the scene's value rules prepared them (passing a distributed load's rule
  // switch).
  [[nodiscard]] std::vector<std::shared_ptr<SymbolValueLayer>> DrawingLayers() const;
  // Lays out the view's value labels (through SymbolLabels::Draw), and a further label; the lanes
  // and y place the labels of an element being edited. Neither draws anything in the base.
  virtual void DrawLabels(geometry::ITextMeasurer& /*measurer*/, LabelLanes& /*lanes*/, double /*y*/) {}
  virtual void DrawSecondLabels(geometry::ITextMeasurer& /*measurer*/, LabelLanes& /*lanes*/, double /*y*/) {}
  // The name of the symbol's kind in the user's language; empty in the base.
  [[nodiscard]] virtual std::string Caption() const { return {}; }
  // The caption of a symbol kind from the application's texts, under "SymbolKind." and the kind's
  // name; empty for a kind without a text.
  [[nodiscard]] static std::string KindCaption(std::int32_t kind);

 protected:
  // A vertical arrow at the origin and the two position layers; the pen is the theme's line pen
  // once laid out.
  SymbolView();

  // A new value layer of the kind whose changes refresh the scene's editor, with an icon at the
  // end of its label when one is given; becomes label layer n.
  std::shared_ptr<SymbolValueLayer> AddValueLayer(int n, int kind, geometry::TextLabel::IconPainter icon = nullptr);
  // A value layer like AddValueLayer's that is not one of the numbered label layers.
  std::shared_ptr<SymbolValueLayer> MakeValueLayer(int kind, geometry::TextLabel::IconPainter icon = nullptr);
  // Asks the scene's editor to redraw; nothing without an editor. services::NullReferenceError
  // for a view that was never attached.
  void RefreshEditor() const;

 private:
  std::weak_ptr<SceneElement> item_;
  std::weak_ptr<SymbolScene> scene_;
  std::shared_ptr<ArrowSpec> arrow_;
  std::shared_ptr<ArrowSpec> baseArrow_;
  std::shared_ptr<geometry::Pen> pen_;
  std::array<std::shared_ptr<DrawingLayer>, kLabelLayerCount> labelLayers_;
  std::array<ValueSlot, 3> entrySlots_;
  std::array<ValueSlot, 3> shownSlots_;
  std::unique_ptr<SpanLabelRow> labelRow_;
  std::shared_ptr<SymbolValueLayer> positionLayer_;
  std::shared_ptr<SymbolValueLayer> endPositionLayer_;
  double symbolSize_ = 44.0;
  double bandOffset_ = kBandOffset;
  SymbolViewState state_ = SymbolViewState::Normal;
  bool emphasised_ = true;
  bool highlighted_ = false;
  bool hidden_ = false;
  bool atStart_ = false;
  bool atEnd_ = false;
  bool selected_ = false;
  bool active_ = false;
  bool keepArrow_ = false;
};

}  // namespace ui::symbols
