/*
 * Lays result curves out in rows and draws them in two passes. DrawFrames builds one diagram part
 * per placement, draws it and returns the parts; DrawCurves takes those parts back and adds the
 * point labels and their callouts. Both passes work out the placements anew through Place and
 * match them to the parts by index, so they need the same entries and layout.
 */
#include "ui/results/figures/DiagramRows.h"

#include <algorithm>
#include <cstddef>

#include "numeric/BoundedVector.h"
#include "ui/symbols/scene/RecentBoxes.h"

namespace ui::results {

namespace {

using numeric::DoubleVector;

// The window of label boxes one drawing of the rows shares.
constexpr std::int32_t kRecentLabelBoxes = 30;

DoubleVector RowSize(const RowLayout& layout) { return DoubleVector::CreateXY(layout.Length, layout.RowHeight); }

// A marker text part as the label builder takes it: one (position, value) pair per marked point.
std::vector<numeric::BoundedVector> PointsOf(const calculation::TextSegments& segments) {
  // A text part that is not set yields an empty list, so the label builder gets no points for it.
  std::vector<numeric::BoundedVector> points;
  if (!segments) return points;
  points.reserve(segments->size());
  for (const calculation::TextSegment& segment : *segments) {
    points.push_back(numeric::BoundedVector::FromPair(segment.Position, segment.Value));
  }
  return points;
}

}  // namespace

// Entries without an element or a curve are skipped, so a placement's index can differ from its
// entry's index. A placement keeps the element pointer, so the element must outlive it.
std::vector<RowPlacement> DiagramRows::Place(std::span<const LayerEntry> entries, const RowLayout& layout) {
  std::vector<RowPlacement> placements;
  for (const LayerEntry& entry : entries) {
    if (entry.Element == nullptr || !entry.Element->Content.Curve) continue;
    // The row follows from Pane, not from the place in the list, so entries of one pane overlay
    // each other and a skipped entry's row stays free. With Top 10, Offset 5, RowHeight 100, Gap
    // 20 and Pane 2, y is 10 + 5 + 120 * 2 = 255.
    const double y = layout.Top + layout.Offset + (layout.RowHeight + layout.Gap) * entry.Pane;
    placements.push_back({entry.Element, entry.Pane, entry.Element->PartStyle, entry.Element->ContentStyle,
                          entry.Element->Content.Curve, DoubleVector::CreateXY(layout.X, y)});
  }
  return placements;
}

std::vector<sketch::DiagramPart> DiagramRows::DrawFrames(geometry::IDrawingTarget& target,
                                                         std::span<const LayerEntry> entries, const RowLayout& layout,
                                                         bool arrows, bool withMarkers, bool withLabels) {
  const DoubleVector rowSize = RowSize(layout);
  const std::vector<RowPlacement> placements = Place(entries, layout);
  std::vector<sketch::DiagramPart> frames;
  frames.reserve(placements.size());
  for (const RowPlacement& p : placements) {
    frames.push_back(sketch::DiagramPart::Place(sketch::DiagramPartSource::FromCurve(*p.Curve), p.Position, rowSize, p.Style.DrawArrows));
  }
  // Separate loops issue the curves of all rows before the first arrow, and the arrows before axes
  // and captions, so overlaid entries keep that drawing order among them.
  for (std::size_t i = 0; i < placements.size(); ++i) frames[i].DrawCurve(placements[i].Style, target);
  for (std::size_t i = 0; i < placements.size(); ++i) frames[i].DrawArrows(placements[i].Style, target);
  if (withLabels) {
    for (std::size_t i = 0; i < placements.size(); ++i) frames[i].DrawAxis(placements[i].Style, target);
  }
  if (withMarkers) {
    for (std::size_t i = 0; i < placements.size(); ++i) {
      frames[i].DrawCaption(placements[i].Style, target, arrows, placements[i].Position, rowSize);
    }
  }
  return frames;
}

void DiagramRows::DrawCurves(geometry::IDrawingTarget& target, std::span<const LayerEntry> entries,
                             sketch::DrawnTexts& collector, const RowLayout& layout,
                             std::span<const sketch::DiagramPart> frames) {
  const DoubleVector rowSize = RowSize(layout);
  const std::vector<RowPlacement> placements = Place(entries, layout);
  // One window serves all rows of this call, so a row's labels are built with the boxes of earlier
  // rows at hand.
  symbols::RecentBoxes boxes(kRecentLabelBoxes);
  // The smaller count keeps both index accesses in range when the lists differ in length; surplus
  // items are left undrawn.
  const std::size_t count = std::min(placements.size(), frames.size());
  std::vector<sketch::PointLabels> parts;
  parts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const RowPlacement& p = placements[i];
    const std::vector<numeric::BoundedVector> first = PointsOf(p.Element->Text.First);
    const std::vector<numeric::BoundedVector> second = PointsOf(p.Element->Text.Second);
    const sketch::PointLabelSource points{first, second, p.Style.LabelTemplate()};
    parts.push_back(frames[i].BuildLabels(points, p.Style, *p.Options, sketch::DiagramPartSource::FromCurve(*p.Curve), target, collector,
                                          p.Position, rowSize, boxes));
  }
  // Callouts start only after the labels of the last row are built.
  for (std::size_t i = 0; i < count; ++i) {
    const RowPlacement& p = placements[i];
    frames[i].DrawLabelCallouts(p.Style, target, collector, p.Position, rowSize, parts[i].first, parts[i].second,
                                layout.Extra);
  }
}

}  // namespace ui::results
