// SectionFigureElement: one dimensioned cross-section drawn by the shared section-figure renderer,
// with its dimension labels on top, in the user's units and number format. The section rows draw
// their small outline with it; screens that show a family's figure derive from it.
#pragma once

#include <memory>

#include "geometry/drawing/TextLabel.h"
#include "geometry/figures/FigureView.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace geometry::figures {
struct SectionFigureData;
}

namespace ui::screens {

class SectionFigureElement : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  // No figure; a view of scale 1 that shows the axis names; the number format and units of the
  // current application settings (the defaults without any).
  SectionFigureElement();

  // What is drawn; null draws nothing.
  [[nodiscard]] const std::shared_ptr<const geometry::figures::SectionFigureData>& Figure() const { return figure_; }
  void SetFigure(std::shared_ptr<const geometry::figures::SectionFigureData> figure) { figure_ = std::move(figure); }
  // The box and view the figure is fitted into; with FitToContent the box follows the element's
  // drawing box on every draw.
  [[nodiscard]] const geometry::figures::FigureView& ViewOptions() const { return view_; }
  void SetViewOptions(const geometry::figures::FigureView& view) { view_ = view; }
  [[nodiscard]] bool FitToContent() const { return fitToContent_; }
  void SetFitToContent(bool fit) { fitToContent_ = fit; }
  [[nodiscard]] const services::TextRecord& NumberFormat() const { return numberFormat_; }
  void SetNumberFormat(services::TextRecord format) { numberFormat_ = std::move(format); }
  [[nodiscard]] const numeric::UnitPreferences& UnitValue() const { return units_; }
  void SetUnitValue(numeric::UnitPreferences units) { units_ = std::move(units); }

  // The number format and the units of the current application settings: its format text and
  // count, or the defaults, and its unit choices.
  [[nodiscard]] static services::TextRecord SettingsNumberFormat();
  [[nodiscard]] static numeric::UnitPreferences SettingsUnits();

  // The dimension label style of the figures this element draws: the theme's 12-point font in
  // its text colour, centred, with a one-point inset. services::NullReferenceError without a
  // current theme.
  [[nodiscard]] static geometry::TextLabelStyle DefaultLabelStyle();

  // The figure fitted into its box, then its dimension labels in order. Nothing without a figure
  // or an outline.
  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  std::shared_ptr<const geometry::figures::SectionFigureData> figure_;
  geometry::figures::FigureView view_;
  services::TextRecord numberFormat_;
  numeric::UnitPreferences units_;
  bool fitToContent_ = false;
};

}  // namespace ui::screens
