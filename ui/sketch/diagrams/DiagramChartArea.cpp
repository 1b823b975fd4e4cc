/*
 * Paints the result curves, the shaded band and the dimension lines of a diagram. SetFrame and
 * SetTracks supply the chart area's geometry and layers, from which ChartRows derives the row
 * layout that DrawChart hands to the shared row drawing. DrawBand and the span strip instead ask
 * the section for the x of each member position at draw time. The drawing methods are const and
 * leave the stored state as it is.
 */
#include "ui/sketch/diagrams/DiagramChartArea.h"

#include <algorithm>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/figures/DiagramLabels.h"
#include "ui/symbols/scene/SpanLabelRow.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

// Left and width are copied out of the box, replacing the starting values, while top is passed
// separately and need not be the box's own.
void DiagramChartArea::SetFrame(const geometry::Box2D& box, double top, double baseY) {
  frame_ = box;
  top_ = top;
  baseY_ = baseY;
  left_ = box.X();
  width_ = box.Width();
}

std::int32_t DiagramChartArea::RowCount() const {
  std::int32_t rows = 0;
  for (const results::LayerEntry& track : tracks_) {
    // Panes count from 0, so counted tracks in panes 0 and 2 give 3 rows: the unused pane 1 still
    // takes its share of the height.
    if (track.Counted) rows = std::max(rows, track.Pane + 1);
  }
  return rows;
}

results::RowLayout DiagramChartArea::ChartRows() const {
  const double height = frame_.IsValid() ? frame_.Height() : 0.0;
  const double rows = static_cast<double>(std::max<std::int32_t>(RowCount(), 1));
  // The gap comes out of each row's share: a height of 400 with 2 rows and a gap of 66 gives rows
  // 200 - 66 = 134 high.
  return results::RowLayout{left_, top_, width_, height / rows - gap_, gap_ * 0.5, gap_, baseY_};
}

void DiagramChartArea::DrawChart(geometry::IDrawingTarget& target) const {
  std::vector<results::LayerEntry> rows;
  for (const results::LayerEntry& track : tracks_) {
    if (track.Counted) rows.push_back(track);
  }
  const results::RowLayout rowLayout = ChartRows();
  // Frames for all rows come first, so the curves are painted over them; the returned parts are
  // then passed on to the curve drawing.
  const std::vector<sketch::DiagramPart> frames =
      results::DiagramRows::DrawFrames(target, rows, rowLayout, compact_, true, true);
  // Starts empty on each draw and is shared by all the rows' curves.
  sketch::DrawnTexts drawn;
  results::DiagramRows::DrawCurves(target, rows, drawn, rowLayout, frames);
}

void DiagramChartArea::DrawBand(geometry::IDrawingTarget& target, const DiagramSection& section) const {
  const std::optional<double> x1 = section.XOfPosition(bandStart_);
  const std::optional<double> x2 = section.XOfPosition(bandEnd_);
  if (!x1 || !x2 || !frame_.IsValid()) return;
  const geometry::SolidBrush brush(symbols::AppTheme::Current()->TertiaryBackground());
  target.FillRectangle(&brush, *x1, top_, *x2 - *x1, frame_.Height());
}

void DiagramSpanStrip::Draw(geometry::IDrawingTarget& target, const DiagramSection& section) const {
  if (!labels_ || !visible_ || !frame_.IsValid()) return;
  const SpanLabels& labels = *labels_;
  const auto theme = symbols::AppTheme::Current();
  const double cy = frame_.Center().Y();
  const double x0 = frame_.Left();
  const double x1 = frame_.Right();

  const geometry::FontSpec endFont = theme->Font12();
  const geometry::SolidBrush endBrush(theme->AccentTint50());
  const geometry::FontSpec captionFont = symbols::AppTheme::CreateFont14();
  const geometry::SolidBrush captionBrush(theme->DefaultStyleForeground());

  // The member line runs between the frame's edges and needs no mapping, so it is drawn before the
  // mapping can end the method.
  if (labels.ShowMember) {
    symbols::SpanMarker(std::make_shared<geometry::Pen>(theme->LineColor(), 1.0), cy, x0, x1).Draw(target);
    target.DrawText(labels.MemberStartText, endFont, &endBrush, x0 + kTextOffset, cy);
    target.DrawText(labels.MemberEndText, endFont, &endBrush, x1 + kTextOffset, cy);
    // Half of the strip's left edge is the middle of the margin: with x0 at 80 the caption is
    // centred on 40.
    geometry::DrawingTargetExtensions::DrawTextCentered(target, labels.Caption, captionFont, &captionBrush, x0 * 0.5,
                                                        cy);
  }
  const std::optional<double> xa = section.XOfPosition(labels.Start);
  const std::optional<double> xb = section.XOfPosition(labels.End);
  // Without ShowMember this drops the caption as well, since its place depends on the segment's
  // start.
  if (!xa || !xb) return;
  symbols::SpanMarker(std::make_shared<geometry::Pen>(theme->SurfaceColor(), 1.0), cy, *xa, *xb).Draw(target);
  geometry::DrawingTargetExtensions::DrawTextBelow(target, labels.StartText, endFont, &endBrush, *xa + kTextOffset, cy);
  geometry::DrawingTargetExtensions::DrawTextBelow(target, labels.EndText, endFont, &endBrush, *xb + kTextOffset, cy);
  if (!labels.ShowMember) {
    // The caption ends 8 before the segment: with a start at 120 its right edge is at 112.
    geometry::DrawingTargetExtensions::DrawTextRightMiddle(target, labels.Caption, captionFont, &captionBrush,
                                                           *xa - kCaptionGap, cy);
  }
}

}  // namespace ui::sketch
