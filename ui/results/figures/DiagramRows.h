// DiagramRows: draws the curves of a layer list as rows of a compact chart, one row per pane,
// through the diagram part routines: first every row's frame (fill and stroke, arrows, baseline,
// caption), then its value labels, which share one collector of drawn texts and one window of
// the last 30 label boxes so that labels of different rows do not collide.
//
// The part routines take a part source; the source of a row is made from its stored diagram curve
// (sketch::DiagramPartSource::FromCurve).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "numeric/DoubleVector.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/results/curves/ResultStyle.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/sketch/figures/DiagramLabels.h"
#include "ui/sketch/figures/DiagramPart.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::results {

// Where the rows go: every row's origin has x = X; the row of pane p lies at
// y = Top + Offset + (RowHeight + Gap) × p, is Length long and RowHeight high; Extra is the y the
// label callouts drop their lines from.
struct RowLayout {
  double X = 0.0;
  double Top = 0.0;
  double Length = 0.0;
  double RowHeight = 0.0;
  double Offset = 0.0;
  double Gap = 0.0;
  double Extra = 0.0;
};

// One entry that holds a curve, placed in its row.
struct RowPlacement {
  const SectionSubStyle* Element = nullptr;
  std::int32_t Pane = 0;
  ResultStyle Style;
  std::shared_ptr<const CurveOptions> Options;
  std::shared_ptr<const DiagramCurve> Curve;
  numeric::DoubleVector Position;
};

class DiagramRows {
 public:
  // The entries whose element holds a curve, in their order, each at its pane's row.
  [[nodiscard]] static std::vector<RowPlacement> Place(std::span<const LayerEntry> entries, const RowLayout& layout);

  // Places every row's part (with arrows where its style draws them) and draws, pass by pass over
  // all rows: the curves, the arrows, with withLabels the baselines, with withMarkers the captions
  // (arrows is the captions' show-extra flag). Returns one frame per placement.
  static std::vector<sketch::DiagramPart> DrawFrames(geometry::IDrawingTarget& target,
                                                     std::span<const LayerEntry> entries, const RowLayout& layout,
                                                     bool arrows, bool withMarkers, bool withLabels);

  // Builds the value labels of every row (group labels drawn at once, in a new window of 30
  // recent boxes) and then draws every row's point-label callouts.
  static void DrawCurves(geometry::IDrawingTarget& target, std::span<const LayerEntry> entries,
                         sketch::DrawnTexts& collector, const RowLayout& layout,
                         std::span<const sketch::DiagramPart> frames);
};

}  // namespace ui::results
