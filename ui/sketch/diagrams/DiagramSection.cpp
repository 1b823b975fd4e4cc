/*
 * Arranges and draws a diagram's marker strip, chart and span strip, and converts between member
 * positions and x. Length and origin come from the controller, the horizontal scale from the chart
 * area's frame, so LayoutFrames has to run before the mapping, drawing or hit tests mean anything.
 * Drawing also places the marker and its labels, which means that touches are tested against what
 * was last drawn.
 */
#include "ui/sketch/diagrams/DiagramSection.h"

#include <cmath>
#include <vector>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

namespace {

// The row's dimension lines are thin: they frame the labels, not the curves.
constexpr double kMarkerPenWidth = 0.5;

}  // namespace

DiagramSection::DiagramSection() {
  markerStrip_.Row().SetMarkerPen(
      std::make_shared<geometry::Pen>(symbols::AppTheme::Current()->LineColor(), kMarkerPenWidth));
}

// The 0 returned without a controller makes both mappings answer none instead of dividing by it.
double DiagramSection::MemberLengthValue() const { return controller_ ? controller_->MemberLength().BaseValue() : 0.0; }

double DiagramSection::Origin() const { return controller_ ? controller_->Origin() : 0.0; }

numeric::DoubleVector DiagramSection::Measure(double contentHeight) {
  return numeric::DoubleVector::CreateXY(0.0, contentHeight + kSideMargin);
}

void DiagramSection::LayoutFrames(const geometry::Box2D& box) {
  const geometry::Box2D inner = box.Deflate(kSideMargin, 0.0);
  const double y = box.Y();
  const double h = box.Height();
  // As high as the whole box, not just the strip's row: the marker's touch box takes its height
  // from this frame, so the marker can also be grabbed over the chart.
  const geometry::Box2D stripFrame = geometry::Box2D::Init(inner.X(), y, inner.Width(), h);
  const double hm = MarkerStripHeight();
  const double hs = SpanStripHeight();
  // Hidden strips count as 0 and leave their height to the chart. A box 400 wide and 300 high with
  // both strips visible gives a chart 268 wide and 212 high.
  const geometry::Box2D chartFrame = geometry::Box2D::Init(inner.X(), inner.Y(), inner.Width(), h - hm - hs);
  chartArea_.SetFrame(chartFrame, hm + y, y);
  markerStrip_.Row().SetStyleSet(style_);
  markerStrip_.SetFrame(stripFrame);
  // Reads the chart area's top, so the chart area must have received its frame before this.
  spanStrip_.SetFrame(geometry::Box2D::Init(inner.X(), chartArea_.Top() + chartFrame.Height(), inner.Width(), hs));
}

void DiagramSection::DrawContent(geometry::IDrawingTarget& target) {
  // Drawn first so that the curves lie over the shading.
  if (controller_) chartArea_.DrawBand(target, *this);
  chartArea_.DrawChart(target);
  if (controller_) {
    const DrawingTouchController& controller = *controller_;
    const symbols::SpanLabelItem* underFinger = controller.UnderFinger().Layer();
    const symbols::SpanLabelItem* selected = controller.Selected().get();
    const auto& page = controller.Page();
    if (!page) throw services::NullReferenceError("a diagram's distance labels need its page's number format");
    const services::TextRecord format = page->NumberFormat();
    const std::shared_ptr<PositionValue>& position = markerStrip_.Position();
    // Without a position value the marker is placed for coordinate 0, which is the member's start
    // only if the origin is 0.
    const double p = position ? position->Position().BaseValue() : 0.0;
    // The drawing target also serves as the text measurer. This has to precede DrawLabels, which
    // draws the labels where this call put them.
    markerStrip_.PlaceSymbols(target, underFinger, selected, format, markerStrip_.Visible(), MemberLengthValue(),
                              XOfPosition(p));
  }
  if (markerStrip_.Visible()) markerStrip_.DrawLabels(target);
  spanStrip_.Draw(target, *this);
}

std::shared_ptr<DiagramValueLayer> DiagramSection::HitTestLayers(const numeric::DoubleVector& point) const {
  std::vector<std::shared_ptr<symbols::DrawingLayer>> layers;
  for (const auto& layer : markerStrip_.Items()) {
    if (layer) layers.push_back(layer);
  }
  // The hit test works on the base type; the cast restores the layer type and passes a miss on as
  // null.
  return std::dynamic_pointer_cast<DiagramValueLayer>(symbols::DrawingLayer::HitTest(layers, point));
}

std::optional<double> DiagramSection::XOfPositionIn(const geometry::Box2D& box, double position, double origin,
                                                    double length) {
  // The negated comparisons also catch NaN, which a test such as length <= 0 would let through.
  if (!box.IsValid() || !(length > 0.0) || !(box.Width() > 0.0)) return std::nullopt;
  // With origin 2, length 10 and a box at x 66 of width 200, position 7 maps to 5 / 10 * 200 + 66
  // = 166.
  const double x = (position - origin) / length * box.Width() + box.X();
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

std::optional<double> DiagramSection::XOfPosition(double position) const {
  return XOfPositionIn(chartArea_.Frame(), position, Origin(), MemberLengthValue());
}

std::optional<double> DiagramSection::PositionAtX(double x) const {
  const geometry::Box2D& frame = chartArea_.Frame();
  const double length = MemberLengthValue();
  if (!frame.IsValid() || !(length > 0.0) || !(frame.Width() > 0.0)) return std::nullopt;
  // The inverse of XOfPositionIn: with the same numbers, x 166 gives 100 / 200 * 10 + 2 = 7. The
  // result is not held within the member: x 46 gives 1, which lies before its start.
  const double position = (x - frame.X()) / frame.Width() * length + Origin();
  if (!std::isfinite(position)) return std::nullopt;
  return position;
}

}  // namespace ui::sketch
