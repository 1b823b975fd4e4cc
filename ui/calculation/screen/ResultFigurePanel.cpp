/*
 * Forwards each call a figure panel gets to the figure content it shares ownership of. The two
 * concrete panels differ in the content their constructors make; series setup, values and drawing
 * then pass through RequiredContent, which turns a null content into an exception.
 */
#include "ui/calculation/screen/ResultFigurePanel.h"

#include <utility>

#include "engine/analysis/results/ResultEvaluation.h"
#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"

namespace ui::calculation {

ResultFigurePanel::ResultFigurePanel(std::shared_ptr<results::FigureContent> content) : content_(std::move(content)) {}

void ResultFigurePanel::CreateSeries() { RequiredContent().ApplySeriesStyles(); }

void ResultFigurePanel::ShowValues(const std::optional<results::FigureSeries>& series,
                                   const std::optional<results::FigureLimits>& limits,
                                   const std::optional<engine::analysis::ResultSummary>& ratios,
                                   const results::FigureFormat& format) {
  RequiredContent().ShowFigure(series, limits, ratios, format);
}

void ResultFigurePanel::DrawContent(geometry::IDrawingTarget& target) {
  const geometry::Box2D bounds = Bounds();
  // The chart box starts at (0, 0) and takes just the size from the bounds: a 300 by 120 panel
  // whose left edge is at 20 still lays out over (0, 0, 300, 120).
  RequiredContent().LayoutChart(target, geometry::Box2D::Init(0.0, 0.0, bounds.Width(), bounds.Height()));
}

results::FigureContent& ResultFigurePanel::RequiredContent() const {
  if (!content_) throw services::NullReferenceError("the result figure panel has no content");
  return *content_;
}

FirstResultFigurePanel::FirstResultFigurePanel()
    : ResultFigurePanel(std::make_shared<results::StressFigureContent>()) {}

SecondResultFigurePanel::SecondResultFigurePanel()
    : ResultFigurePanel(std::make_shared<results::CombinedStressFigureContent>()) {}

}  // namespace ui::calculation
