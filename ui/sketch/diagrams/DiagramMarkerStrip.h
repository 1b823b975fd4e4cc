// DiagramMarkerStrip and DiagramValueLayer: the top strip of a result diagram's content.
//
// The strip shows the page's position as a chain of two dimensions, from the member's start to
// the position and from the position to the member's end, each labelled with its length. The two
// labels belong to two drawing layers, which are also the items of the strip's span label row:
// the start layer sits at the position (from the origin), the end layer at the member length.
// The user drags the marker (through the touch controller and the marker handle) or taps a label
// and types a distance on the keypad; the layers write what is typed into the page's position.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "geometry/drawing/Box2D.h"
#include "numeric/Quantity.h"
#include "services/core/TextRecord.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/SpanLabelRow.h"

namespace geometry {
class IDrawingTarget;
class ITextMeasurer;
}  // namespace geometry

namespace ui::sketch {

class DiagramSection;
class PositionValue;

class DiagramValueLayer final : public symbols::DrawingLayer, public symbols::SpanLabelItem {
 public:
  // A new label; no owner, callbacks or limit; the distance from the start.
  DiagramValueLayer() = default;

  // Gives the member length, the origin and the strip's position value.
  [[nodiscard]] DiagramSection* Owner() const { return owner_; }
  void SetOwner(DiagramSection* owner) { owner_ = owner; }
  // Run by Invalidate: the keypad's redraw request reaches the section through it.
  [[nodiscard]] const std::function<void()>& Changed() const { return changed_; }
  void SetChanged(std::function<void()> callback) { changed_ = std::move(callback); }
  // Run after a typed value has been applied.
  [[nodiscard]] const std::function<void()>& Applied() const { return applied_; }
  void SetApplied(std::function<void()> callback) { applied_ = std::move(callback); }
  // The upper limit offered to the keypad: the member length.
  [[nodiscard]] const numeric::Quantity& Limit() const { return limit_; }
  void SetLimit(numeric::Quantity limit) { limit_ = std::move(limit); }
  // Whether the label is the distance from the member's end.
  [[nodiscard]] bool FromEnd() const { return fromEnd_; }
  void SetFromEnd(bool value) { fromEnd_ = value; }

  // The owner's position value, or none.
  [[nodiscard]] std::shared_ptr<PositionValue> BoundValue() const;

  // The span item: the position the marker handle wrote, and the layer's label.
  [[nodiscard]] numeric::Quantity Position() const override { return DrawingLayer::Position(); }
  [[nodiscard]] symbols::ValueLabel& Label() override { return DrawingLayer::Label(); }
  [[nodiscard]] const symbols::ValueLabel& Label() const { return DrawingLayer::Label(); }

  // The distance this label shows (from the start in the position's unit, from the end in the
  // end unit), between 0 and Limit, of the length kind. Null without an owner or a bound value.
  [[nodiscard]] std::shared_ptr<ValueEditState> EditState() override;
  // Moves the position to the typed distance, held within [0, member length]: from the end, the
  // end unit becomes the typed unit; from the start, the position's display unit does. An empty
  // entry, a number that is not finite, or a layer without a bound value changes nothing and
  // answers false; otherwise Applied runs and the answer is true.
  bool ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) override;
  // The keypad shows the magnitude: a distance has no sign.
  [[nodiscard]] bool EntryShowsSign() const override { return false; }
  // Runs Changed.
  void Invalidate() override;

 private:
  DiagramSection* owner_ = nullptr;
  std::function<void()> changed_;
  std::function<void()> applied_;
  numeric::Quantity limit_;
  bool fromEnd_ = false;
};

class DiagramMarkerStrip {
 public:
  // The strip's height (the theme's standard row), its row height and half of it.
  static constexpr double StandardHeight = 44.0;
  static constexpr double RowHeight = 44.0;
  static constexpr double HalfHeight = 22.0;
  // How far either side of the marker a finger takes it (the standard row).
  static constexpr double kMarkerReach = 44.0;
  // The label line's distance below the frame's top: 44 - r(r(44/3) / 2) - 22.
  static constexpr double kLabelOffset = 14.0;

  // An empty row; visible; no layers until the controller creates them.
  DiagramMarkerStrip() = default;

  [[nodiscard]] const geometry::Box2D& Frame() const { return frame_; }
  // The page's position value; set by the marker handle.
  [[nodiscard]] const std::shared_ptr<PositionValue>& Position() const { return position_; }
  void SetPosition(std::shared_ptr<PositionValue> position) { position_ = std::move(position); }
  [[nodiscard]] const std::shared_ptr<DiagramValueLayer>& StartLayer() const { return startLayer_; }
  void SetStartLayer(std::shared_ptr<DiagramValueLayer> layer) { startLayer_ = std::move(layer); }
  [[nodiscard]] const std::shared_ptr<DiagramValueLayer>& EndLayer() const { return endLayer_; }
  void SetEndLayer(std::shared_ptr<DiagramValueLayer> layer) { endLayer_ = std::move(layer); }
  [[nodiscard]] symbols::SpanLabelRow& Row() { return row_; }
  [[nodiscard]] const symbols::SpanLabelRow& Row() const { return row_; }
  [[nodiscard]] double LabelY() const { return labelY_; }
  // The marker's x at the last placement; none when the section could not place it.
  [[nodiscard]] const std::optional<double>& MarkerX() const { return markerX_; }
  void SetMarkerX(std::optional<double> x) { markerX_ = x; }
  [[nodiscard]] bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Stores the frame; the label line lies 14 below its top.
  void SetFrame(const geometry::Box2D& box);
  // Records the marker's x and lays the row out along the frame: both layers as items while the
  // strip is visible and the marker has a place, else no items (every label hidden).
  void PlaceSymbols(geometry::ITextMeasurer& measurer, const symbols::SpanLabelItem* underFinger,
                    const symbols::SpanLabelItem* selected, const services::TextRecord& format, bool visible,
                    double memberLength, std::optional<double> markerX);
  // The row's dimension lines, then the start and the end label.
  void DrawLabels(geometry::IDrawingTarget& target) const;
  // The marker's touch box: MarkerX ± 44 over the frame's height; none without a marker.
  [[nodiscard]] std::optional<geometry::Box2D> MarkerBounds() const;
  // [StartLayer, EndLayer].
  [[nodiscard]] std::array<std::shared_ptr<DiagramValueLayer>, 2> Items() const { return {startLayer_, endLayer_}; }

 private:
  geometry::Box2D frame_;
  std::shared_ptr<PositionValue> position_;
  std::shared_ptr<DiagramValueLayer> startLayer_;
  std::shared_ptr<DiagramValueLayer> endLayer_;
  symbols::SpanLabelRow row_;
  double labelY_ = 0.0;
  std::optional<double> markerX_;
  bool visible_ = true;
};

}  // namespace ui::sketch
