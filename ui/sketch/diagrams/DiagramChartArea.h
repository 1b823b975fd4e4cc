// DiagramChartArea and DiagramSpanStrip: the two lower parts of a result diagram's content.
//
// The chart area draws the section's result curves in one or more stacked rows, each followed by
// a gap for its axis texts, and can shade a band between two member positions. The span strip
// below it draws a dimension line between two member positions with texts at its ends and a
// caption, and optionally a second line over the whole member. Both place member positions
// through the section's mapping, which has no answer for a member of no length or a chart of no
// width: the band and the segment are then left out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "ui/results/figures/DiagramRows.h"
#include "ui/results/figures/ResultFigure.h"

namespace geometry {
class IDrawingTarget;
class Pen;
}  // namespace geometry

namespace ui::sketch {

class DiagramSection;

class DiagramChartArea {
 public:
  // The space under every row (the theme's tall row) and the starting geometry until the first
  // layout.
  static constexpr double kGap = 66.0;
  static constexpr double kInitialWidth = 500.0;
  static constexpr double kInitialTop = 100.0;

  DiagramChartArea() = default;

  [[nodiscard]] const geometry::Box2D& Frame() const { return frame_; }
  // The layers of the section's result; only counted ones make rows.
  [[nodiscard]] const std::vector<results::LayerEntry>& Tracks() const { return tracks_; }
  void SetTracks(std::vector<results::LayerEntry> tracks) { tracks_ = std::move(tracks); }
  [[nodiscard]] const std::shared_ptr<const geometry::Pen>& LinePen() const { return linePen_; }
  void SetLinePen(std::shared_ptr<const geometry::Pen> pen) { linePen_ = std::move(pen); }
  // Whether the rows are drawn as on a compact screen (with the curves' arrows); set by the
  // element from the display, true at first.
  [[nodiscard]] bool Compact() const { return compact_; }
  void SetCompact(bool compact) { compact_ = compact; }
  [[nodiscard]] double Gap() const { return gap_; }
  void SetGap(double gap) { gap_ = gap; }
  [[nodiscard]] double Width() const { return width_; }
  [[nodiscard]] double Top() const { return top_; }
  [[nodiscard]] double Left() const { return left_; }
  [[nodiscard]] double BaseY() const { return baseY_; }
  // The shaded band's member positions (metres).
  [[nodiscard]] double BandStart() const { return bandStart_; }
  void SetBandStart(double position) { bandStart_ = position; }
  [[nodiscard]] double BandEnd() const { return bandEnd_; }
  void SetBandEnd(double position) { bandEnd_ = position; }

  // Frame = box, Left and Width from it, Top and BaseY as given.
  void SetFrame(const geometry::Box2D& box, double top, double baseY);
  // 1 + the largest row of a counted track; 0 without any.
  [[nodiscard]] std::int32_t RowCount() const;
  // Where the rows go: (Left, Top, Width, Frame height / max(rows, 1) - Gap, Gap / 2, Gap, BaseY).
  [[nodiscard]] results::RowLayout ChartRows() const;
  // The counted tracks as rows: every frame, then the curves with their labels.
  void DrawChart(geometry::IDrawingTarget& target) const;
  // The band from BandStart to BandEnd over the frame's height in the theme's band tint; a band
  // whose end lies before its start has a negative width, handed to the target as it is. Nothing
  // when the section cannot map positions.
  void DrawBand(geometry::IDrawingTarget& target, const DiagramSection& section) const;

 private:
  geometry::Box2D frame_;
  std::vector<results::LayerEntry> tracks_;
  std::shared_ptr<const geometry::Pen> linePen_;
  bool compact_ = true;
  double gap_ = kGap;
  double width_ = kInitialWidth;
  double top_ = kInitialTop;
  double left_ = 0.0;
  double bandStart_ = 0.0;
  double bandEnd_ = 0.0;
  double baseY_ = 0.0;
};

// What a span strip shows: a segment of the member with texts at its ends and a caption, and
// optionally the whole member with its own end texts.
struct SpanLabels {
  std::string StartText;
  std::string EndText;
  std::string MemberStartText;
  std::string MemberEndText;
  std::string Caption;
  // Draws the member line and its texts, and centres the caption in the margin left of the strip.
  bool ShowMember = false;
  // The segment's member positions (metres).
  double Start = 0.0;
  double End = 0.0;
};

class DiagramSpanStrip {
 public:
  // The texts' distance right of their points, and the caption's gap before the segment (a third
  // of a row, snapped, halved and snapped).
  static constexpr double kTextOffset = 2.5;
  static constexpr double kCaptionGap = 8.0;

  DiagramSpanStrip() = default;

  [[nodiscard]] const geometry::Box2D& Frame() const { return frame_; }
  void SetFrame(geometry::Box2D frame) { frame_ = std::move(frame); }
  [[nodiscard]] const std::optional<SpanLabels>& Labels() const { return labels_; }
  void SetLabels(std::optional<SpanLabels> labels) { labels_ = std::move(labels); }
  // Nothing is drawn and the strip takes no height unless set; clear at first.
  [[nodiscard]] bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // The member line (with ShowMember), the segment with its texts and the caption; nothing
  // without labels or while hidden. The segment and its texts are left out when the section
  // cannot map positions.
  void Draw(geometry::IDrawingTarget& target, const DiagramSection& section) const;

 private:
  geometry::Box2D frame_;
  std::optional<SpanLabels> labels_;
  bool visible_ = false;
};

}  // namespace ui::sketch
