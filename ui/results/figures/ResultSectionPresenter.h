// ResultSectionPresenter: fills the two panes of a calculation page's result section. Pane 1
// holds the first figure (a series between a symmetric pair of limits) and a guide curve; pane 0
// the second figure (a series drawn inverted over its magnitudes, between separate upper and lower
// limits) and two guide curves. The page section makes the presenter with its span target and its
// layer list, orders the layers and styles the series once, then hands it every new result.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "ui/calculation/styles/SectionSubStyle.h"
#include "ui/results/curves/CurveSeries.h"
#include "ui/results/figures/FigureContent.h"
#include "ui/results/figures/ISectionSpanTarget.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/SectionStyle.h"

namespace geometry {
class Pen;
struct TextLabelStyle;
}  // namespace geometry

namespace ui::results {

// The series of the two figures, first then second.
using PresenterShapes = std::array<CurveSeries, 2>;

class ResultSectionPresenter {
 public:
  // The fixed texts: the main lines' note until the first value arrives, and the prefix of the
  // value's note.
  static constexpr const char* kNotePlaceholder = "–";
  static constexpr const char* kValuePrefix = "x = ";

  // Two new section styles and three curve slots without label or note. The target and the
  // layer list belong to the page section and outlive the presenter.
  ResultSectionPresenter(ISectionSpanTarget& target, std::vector<LayerEntry>& layers);
  ResultSectionPresenter(const ResultSectionPresenter&) = delete;
  ResultSectionPresenter& operator=(const ResultSectionPresenter&) = delete;

  [[nodiscard]] SectionStyle& FirstStyle() { return firstStyle_; }
  [[nodiscard]] SectionStyle& SecondStyle() { return secondStyle_; }
  [[nodiscard]] calculation::SectionSubStyle& FirstCurveSlot() { return firstCurve_; }
  [[nodiscard]] calculation::SectionSubStyle& SecondCurveSlot() { return secondCurve_; }
  [[nodiscard]] calculation::SectionSubStyle& ThirdCurveSlot() { return thirdCurve_; }

  // Writes the layers into the page section's list: the second and third curve slots (pane 0),
  // the first (pane 1), then the second style's layers (pane 0) and the first style's (pane 1).
  void OrderLayers();
  // The series styles of both figures, their main lines and the three guide curves' styles, from
  // the current theme.
  void CreateStyles();
  // Orders the layers, sets the span, and builds both figures and the three curves. Absent inputs
  // give empty figure members, a zero span and ranges, and slots without curves.
  void ShowFigure(const std::optional<PresenterShapes>& shapes, const std::optional<FigureSeries>& curveShapes,
                  const std::optional<FigureLimits>& limits,
                  const std::optional<engine::analysis::ResultSummary>& ratios, const FigureFormat& format);
  // Marks the value's position on both main lines (with the value of each figure's series there;
  // no mark without a value, without shapes or outside them), and sets the note of both main
  // lines: the prefix and the length (metres) in the user's unit; a zero length without a value.
  void ShowValues(const std::optional<numeric::BoundedDouble>& value, const FigureFormat& format);

  // A dashed 0.5 pen in the subtle neutral colour, dashed by the theme's half row inset.
  [[nodiscard]] static std::shared_ptr<geometry::Pen> CreateGuidePen();
  // Labels without background or border in the heading colour at 30 % of its alpha, font 12.
  [[nodiscard]] static geometry::TextLabelStyle CreateLabelStyle();

 private:
  ISectionSpanTarget& target_;
  std::vector<LayerEntry>& layers_;
  SectionStyle firstStyle_;
  SectionStyle secondStyle_;
  calculation::SectionSubStyle firstCurve_;
  calculation::SectionSubStyle secondCurve_;
  calculation::SectionSubStyle thirdCurve_;
  // The figures' series of the last ShowFigure, which ShowValues marks.
  std::optional<PresenterShapes> shapes_;
};

}  // namespace ui::results
