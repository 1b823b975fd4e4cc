// The figure contents of the main calculation screen's two check views: each owns its view's
// section style and the order of its drawing layers, turns the view's inputs into figure data,
// and draws the figure as a compact chart: one row per pane, turned by a quarter turn, side by
// side and centred in the view.
//
// StressFigureContent shows a single stress series with a pair of symmetric limits and one
// utilisation; CombinedStressFigureContent a series drawn over a second one with separate upper
// and lower limits and two combined utilisations. Both always hide the limit lines (the regions
// beyond the limits still show).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numeric/BoundedVector.h"
#include "numeric/UnitPreferences.h"
#include "ui/results/curves/CurveSeries.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/SectionStyle.h"

namespace engine::analysis {
template <typename T>
struct CheckEntry;
struct GoverningValue;
struct ResultSummary;
}  // namespace engine::analysis
namespace geometry {
class Box2D;
class IDrawingTarget;
}  // namespace geometry

namespace ui::results {

// The three series of a check view, in their stored order.
using FigureSeries = std::array<CurveSeries, 3>;
// The three limit vectors of a check view (L1, L2, L3), each possibly absent.
using FigureLimits = std::array<numeric::BoundedVector, 3>;

class FigureContent {
 public:
  // The chart's inner box: the box deflated by the content inset across and this much down.
  static constexpr double kInsetY = 2.0;
  // The highest row, and the margin at either end of a row along the member.
  static constexpr double kMaxRowHeight = 44.0;
  static constexpr double kRowMargin = 22.0;

  virtual ~FigureContent() = default;
  // The layers point into the style, so a content stays where it was made.
  FigureContent(const FigureContent&) = delete;
  FigureContent& operator=(const FigureContent&) = delete;

  [[nodiscard]] const std::vector<LayerEntry>& Layers() const { return layers_; }
  [[nodiscard]] SectionStyle& Style() { return style_; }
  [[nodiscard]] const SectionStyle& Style() const { return style_; }

  // Shows the view's new result: the main line's style, and the figure of the inputs. Absent
  // inputs leave their fields at their defaults and never fail.
  virtual void ShowFigure(const std::optional<FigureSeries>& series, const std::optional<FigureLimits>& limits,
                          const std::optional<engine::analysis::ResultSummary>& ratios, const FigureFormat& format) = 0;

  // The series styles from the style's current colours (SectionStyle::CreateSeries).
  void ApplySeriesStyles();

  // Draws the chart into the box: the inner box is the box deflated by (14.3, 2); the rows are
  // min(box width − 28.6, 44) high, one per pane of the counted layers, laid side by side about
  // the inner box's centre and turned a quarter turn, each running from 22 below the inner box's
  // top to 22 above its bottom. Draws nothing when no layer is counted, or when the box leaves
  // no row height or no row length. The target's state is restored afterwards.
  void LayoutChart(geometry::IDrawingTarget& target, const geometry::Box2D& box) const;

  // The ratio of a stress demand: none when the demand, its value or its ratio is absent; a ratio
  // within its own error bound is exactly 0.
  [[nodiscard]] static std::optional<double> RatioOf(
      const engine::analysis::CheckEntry<engine::analysis::GoverningValue>& demand);
  // The same for a governing value that may be absent (null).
  [[nodiscard]] static std::optional<double> RatioOf(const engine::analysis::GoverningValue* value);

 protected:
  // A new style and no layers; a subclass orders the layers of its style.
  FigureContent();

  void SetLayers(std::vector<LayerEntry> layers) { layers_ = std::move(layers); }

 private:
  std::vector<LayerEntry> layers_;
  SectionStyle style_;
};

class StressFigureContent final : public FigureContent {
 public:
  // The layers of the style in pane 0.
  StressFigureContent();

  // The first series between L3 and −L3, with the utilisation of the fifth demand for both.
  void ShowFigure(const std::optional<FigureSeries>& series, const std::optional<FigureLimits>& limits,
                  const std::optional<engine::analysis::ResultSummary>& ratios, const FigureFormat& format) override;
};

class CombinedStressFigureContent final : public FigureContent {
 public:
  // The layers of the style in pane 0.
  CombinedStressFigureContent();

  // The third series (inverted, with positive arrows) over the second, between L1 and −L2; the
  // upper utilisation the larger of the first and third demands, the lower the larger of the
  // second and fourth.
  void ShowFigure(const std::optional<FigureSeries>& series, const std::optional<FigureLimits>& limits,
                  const std::optional<engine::analysis::ResultSummary>& ratios, const FigureFormat& format) override;
};

}  // namespace ui::results
