// The result figure: turns one ResultFigureData into the shapes of a section's series and stores
// each, as a diagram curve, in the matching sub-style of the section style; styles the limit lines
// from the utilisations; and builds the four per-curve arrays of the load-case curves. The layer
// order then lists every sub-style in the order the renderer draws them, back to front.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "numeric/BoundedVector.h"
#include "numeric/UnitPreferences.h"
#include "ui/results/curves/CurveSeries.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/results/curves/ResultFigureData.h"
#include "ui/results/figures/SectionStyle.h"

namespace ui::results {

// One drawing layer: the sub-style that holds the curve, the pane (row) it is drawn in, and
// whether it counts towards the number of panes of a chart. The element points into the section
// style the layers were ordered from: the nine fixed sub-styles live as long as the style, the
// per-curve ones until the next build replaces their arrays.
struct LayerEntry {
  const SectionSubStyle* Element = nullptr;
  std::int32_t Pane = 0;
  bool Counted = false;
};

// How a figure labels its values: the user's units and the page's number format.
struct FigureFormat {
  numeric::UnitPreferences Units;
  std::string FormatText;
  std::int32_t SignificantDigits = 0;
};

// How a caller builds its figure. The result sections ask for limits without ratios and labelled
// limits; the calculation sketch for a symmetric range and neither of the two.
struct FigureFlags {
  bool Symmetric = false;
  bool LimitsWithoutRatios = true;
  bool LabelLimits = true;
};

class ResultFigure {
 public:
  // Replaces the curves of all nine sub-styles, the styles of the two limit lines and the four
  // per-curve arrays; leaves every other member of the style as it was. Returns the new array of
  // curve lines. A load-case vector whose length differs from the positions is skipped (reported
  // once per build through the soft guard) and the other curves are drawn.
  static SubStyleArray Build(SectionStyle& style, const FigureFormat& format, const ResultFigureData& data,
                             const FigureFlags& flags);

  // Stores a curve entry in the sub-style: its options as the content style, its curve (if any) as
  // the content.
  static void StoreCurve(SectionSubStyle& sub, CurveEntry entry);

  // A limit vector taken as the lower limit: each element times the exact −1; absent stays absent.
  [[nodiscard]] static numeric::BoundedVector NegatedLimit(const numeric::BoundedVector& limit);

  // The range of the value vectors of the shapes, in order (RangeOfVectors).
  [[nodiscard]] static ValueBounds ValueRange(std::span<const CurveSeries> shapes);

  // The smallest of the vectors' minima and the largest of their maxima; (0, 0) for no vector. A
  // flat range is widened to take in zero: (3, 3) gives (0, 3), (−2, −2) gives (−2, 0).
  [[nodiscard]] static ValueBounds RangeOfVectors(std::span<const numeric::BoundedVector> vectors);

  // The alpha of the load-case fills for n curves at the style's opacity: 25 when 1 / n is below
  // 0.1, else the integer part of min(opacity, 1 / n) × 255 (n = 0 leaves the opacity alone).
  [[nodiscard]] static std::int32_t CurveAlpha(std::size_t curveCount, double opacity);
};

class ResultLayout {
 public:
  // Back to front: the main area, the second area, the four regions, every per-curve area, the
  // regions above and below of every curve, the two limit lines, every curve line, the main line;
  // each with the given pane. All are counted but the main area and the four regions, which count
  // only while the figure has no per-curve areas.
  [[nodiscard]] static std::vector<LayerEntry> OrderLayers(const SectionStyle& style, std::int32_t pane);
};

}  // namespace ui::results
