// DiagramSection: the drawing content of a result diagram section. It stacks three parts: the
// marker strip on top (the draggable position with its two editable distances), the chart area
// (the result curves in rows, with a shaded band) and the span strip at the bottom (a dimension
// line with a caption). The element that shows it lays it out and draws it; its touch controller
// owns it.
//
// The content maps member positions (metres from the controller's origin) to x and back through
// the chart area's frame. A member of no length or a chart of no width has no such mapping: the
// division would give NaN or infinities, which, once stored in the page's shared position, would
// spoil every diagram of the page. The mapping then answers none, and the marker, the band and
// the span segment are left out.
#pragma once

#include <memory>
#include <optional>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "ui/sketch/diagrams/DiagramChartArea.h"
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::results {
class IResultContent;
}

namespace ui::sketch {

class DrawingTouchController;

class DiagramSection {
 public:
  // The strips' height (the theme's standard row) and the chart's margin either side for its
  // axis texts and the span captions (the tall row).
  static constexpr double kStripHeight = 44.0;
  static constexpr double kSideMargin = 66.0;

  // The three parts: a chart area without tracks, a visible marker strip whose row draws its
  // dimension lines with a 0.5 pen in the theme's line colour, and a hidden span strip.
  // services::NullReferenceError without a current application theme.
  DiagramSection();
  DiagramSection(const DiagramSection&) = delete;
  DiagramSection& operator=(const DiagramSection&) = delete;

  [[nodiscard]] DiagramChartArea& ChartArea() { return chartArea_; }
  [[nodiscard]] const DiagramChartArea& ChartArea() const { return chartArea_; }
  [[nodiscard]] DiagramMarkerStrip& MarkerStrip() { return markerStrip_; }
  [[nodiscard]] const DiagramMarkerStrip& MarkerStrip() const { return markerStrip_; }
  [[nodiscard]] DiagramSpanStrip& SpanStrip() { return spanStrip_; }
  [[nodiscard]] const DiagramSpanStrip& SpanStrip() const { return spanStrip_; }
  // The controller that owns the content; set by its CreateLayers, absent until then.
  [[nodiscard]] DrawingTouchController* Controller() const { return controller_; }
  void SetController(DrawingTouchController* controller) { controller_ = controller; }
  // The style of the drawing; the marker strip's row takes a copy at every layout.
  [[nodiscard]] const symbols::DrawingStyleSet& Style() const { return style_; }
  void SetStyle(symbols::DrawingStyleSet style) { style_ = std::move(style); }
  // The result content the section shows; its element rebuilds and restyles it.
  [[nodiscard]] const std::shared_ptr<results::IResultContent>& Content() const { return content_; }
  void SetContent(std::shared_ptr<results::IResultContent> content) { content_ = std::move(content); }

  // The controller's member length in SI units; 0 without a controller.
  [[nodiscard]] double MemberLengthValue() const;
  // The controller's origin (metres); 0 without a controller.
  [[nodiscard]] double Origin() const;
  [[nodiscard]] double MarkerStripHeight() const { return markerStrip_.Visible() ? kStripHeight : 0.0; }
  [[nodiscard]] double SpanStripHeight() const { return spanStrip_.Visible() ? kStripHeight : 0.0; }
  // The size a section element asks for: (0, its content height + the tall row).
  [[nodiscard]] static numeric::DoubleVector Measure(double contentHeight);

  // Places the parts in the box: the chart 66 in from either side (each inset at most half the
  // width), below the marker strip and above the span strip; the marker strip's frame covers
  // the whole height.
  void LayoutFrames(const geometry::Box2D& box);
  // The band (with a controller), the chart, the marker and its labels (with a controller; the
  // labels while the strip is visible), then the span strip. services::NullReferenceError when
  // the controller has no page, whose number format the labels are written in.
  void DrawContent(geometry::IDrawingTarget& target);
  // The value layer whose label the point hits, or none.
  [[nodiscard]] std::shared_ptr<DiagramValueLayer> HitTestLayers(const numeric::DoubleVector& point) const;

  // (p - o) / L × box width + box x; none unless L and the width are positive and the result is
  // finite.
  [[nodiscard]] static std::optional<double> XOfPositionIn(const geometry::Box2D& box, double position,
                                                           double origin, double length);
  // The x of a member position in the chart area's frame.
  [[nodiscard]] std::optional<double> XOfPosition(double position) const;
  // The member position at x: (x - x0) / width × L + o; none when the mapping has no answer.
  [[nodiscard]] std::optional<double> PositionAtX(double x) const;

 private:
  DiagramChartArea chartArea_;
  DiagramMarkerStrip markerStrip_;
  DrawingTouchController* controller_ = nullptr;
  DiagramSpanStrip spanStrip_;
  symbols::DrawingStyleSet style_;
  std::shared_ptr<results::IResultContent> content_;
};

}  // namespace ui::sketch
