// DistributedLoadView: a load spread between two positions of the member, drawn as a row of arrows
// whose lengths follow the load from its start value to its end value, joined by the line through
// their tails. DefaultLoadView draws the same row with fixed half-length arrows pointing the
// negative way, for the member's own weight.
#pragma once

#include <array>

#include <string>

#include "geometry/values/Vector2D.h"
#include "ui/symbols/scene/SceneParts.h"
#include "ui/symbols/scene/SymbolView.h"

namespace ui::symbols {

class DistributedLoadView : public SymbolView, public IValueRulesSource {
 public:
  // Arrows stand at most this far apart (before the extent factor).
  static constexpr double kArrowSpacing = 16.0;

  // The start and end value labels (layers 1 and 3, with force icons), the layer of the load's
  // range and the angle label (layer 4).
  DistributedLoadView();
  [[nodiscard]] std::string Caption() const override { return KindCaption(2); }
  // The third layer of the load's positions, listed between the base's two.
  [[nodiscard]] const std::shared_ptr<SymbolValueLayer>& RangeLayer() const { return rangeLayer_; }
  // The switch the element's value computations set and the value rules read.
  [[nodiscard]] bool ValueRulesFlag() const override { return valueRulesFlag_; }
  void SetValueRulesFlag(bool value) { valueRulesFlag_ = value; }
  // How far an end label stands beyond its arrow's tail, along the arrow.
  [[nodiscard]] double LabelGap() const { return labelGap_; }
  // The base attach; the item also owns the range layer.
  void Attach(const std::shared_ptr<SceneElement>& item, const std::shared_ptr<SymbolScene>& scene) override;
  [[nodiscard]] std::vector<std::shared_ptr<SymbolValueLayer>> SymbolLayers() const override;
  // The start and end values at their arrows' tails, or one label in the middle when both show the
  // same text (two while the load is edited in an emphasising scene).
  void DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;
  // The angle of the load (entry slot 3) while it is edited in the scene.
  void DrawSecondLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) override;

  // The full arrow length L = 0.75 s + e.
  [[nodiscard]] double FullLength() const;
  // The shape's length factor x k x L when both ends point the same way, else 0.
  [[nodiscard]] double ArrowLength() const;
  // The gaps between arrows over a span of the given drawn width: floor(|width| / 16) + 1, so an
  // empty span still draws its two (coinciding) end arrows.
  [[nodiscard]] static int GapCount(double width);
  // (start value, end value, largest magnitude) as the arrows are drawn: the signed weights and the
  // larger weight, or (0.5, 0.5, 1) when both weights are 0.
  [[nodiscard]] virtual std::array<double, 3> LoadValues() const;
  // Drawn at 0.75 of the pen's width unless set.
  [[nodiscard]] bool FullPenWidth() const { return fullPenWidth_; }
  void SetFullPenWidth(bool value) { fullPenWidth_ = value; }

  // The base layout, then the outline points move to the end arrows' tails.
  void Layout() override;
  [[nodiscard]] numeric::DoubleVector StartPoint() const override;
  [[nodiscard]] numeric::DoubleVector EndPoint() const override;
  [[nodiscard]] geometry::Box2D Bounds() const override;
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override;

  // One arrow of the row with its foot at (x, y) pointing along d, k times the length L, its tip
  // set back by `inset` (half the pen width) and a head 7.5 k long and 9 k wide; turned about the
  // foot to the angle a. Pen-less parts join the pending figure. Returns the tail.
  static geometry::Vector2D DrawArrow(geometry::IDrawingTarget& target, const geometry::Pen* pen, double x, double y,
                                      double d, double k, double length, double inset, double a);

 private:
  // The point at distance `length` from `foot` along direction d of the arrow's angle.
  [[nodiscard]] numeric::DoubleVector Tail(const numeric::DoubleVector& foot, double d, double length) const;
  // Where the labels of both ends hang: beyond the arrow tails by the label gap.
  [[nodiscard]] numeric::DoubleVector StartLabelAnchor(double sv, double m) const;
  [[nodiscard]] LabelPlacement EndLabelPlacement(LabelLanes& lanes, double y) const;

  std::shared_ptr<SymbolValueLayer> rangeLayer_;
  bool fullPenWidth_ = false;
  bool valueRulesFlag_ = false;
  double labelGap_ = 5.0;
};

class DefaultLoadView final : public DistributedLoadView {
 public:
  // (-0.5, -0.5, 1) whatever the arrow holds.
  [[nodiscard]] std::array<double, 3> LoadValues() const override { return {-0.5, -0.5, 1.0}; }
};

}  // namespace ui::symbols
