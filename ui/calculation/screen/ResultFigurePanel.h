// ResultFigurePanel: one of the two compact result figures of the main calculation screen: it
// owns a figure content, draws it into its own box and hands the figure's inputs on to it.
// FirstResultFigurePanel shows the single stress series, SecondResultFigurePanel the combined
// stress series; they differ only in the content they make.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/results/figures/FigureContent.h"

namespace ui::calculation {

class ResultFigurePanel : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  // The content the panel draws; null only when a derived panel made none.
  [[nodiscard]] const std::shared_ptr<results::FigureContent>& Content() const { return content_; }

  // The content's series styles from its style's current colours.
  void CreateSeries();
  // Hands the figure's inputs unchanged to the content.
  void ShowValues(const std::optional<results::FigureSeries>& series,
                  const std::optional<results::FigureLimits>& limits,
                  const std::optional<engine::analysis::ResultSummary>& ratios, const results::FigureFormat& format);

  // The content's chart over the panel's own box (0, 0, width, height).
  void DrawContent(geometry::IDrawingTarget& target) override;

 protected:
  explicit ResultFigurePanel(std::shared_ptr<results::FigureContent> content);

 private:
  // Every member fails with services::NullReferenceError on a panel without content.
  [[nodiscard]] results::FigureContent& RequiredContent() const;

  std::shared_ptr<results::FigureContent> content_;
};

class FirstResultFigurePanel final : public ResultFigurePanel {
 public:
  FirstResultFigurePanel();
};

class SecondResultFigurePanel final : public ResultFigurePanel {
 public:
  SecondResultFigurePanel();
};

}  // namespace ui::calculation
