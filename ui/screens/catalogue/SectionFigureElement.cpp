/*
 * Draws one cross-section figure fitted to a view, then its dimension labels over it. The number
 * format and units are read from the application settings at construction and kept until a setter
 * replaces them, so a later settings change does not reach an existing element by itself. Each
 * draw computes the view transform from the current box and passes it, with the format and units,
 * to the shared renderer, which returns the labels to draw.
 */
#include "ui/screens/catalogue/SectionFigureElement.h"

#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/figures/SectionFigure.h"
#include "geometry/figures/SectionFigureData.h"
#include "services/app/ApplicationContext.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "util/styles/TextOption.h"

namespace ui::screens {

SectionFigureElement::SectionFigureElement() {
  view_.Scale = 1.0;
  view_.ShowAxisNames = true;
  view_.ScaleAlpha = true;
  numberFormat_ = SettingsNumberFormat();
  units_ = SettingsUnits();
}

services::TextRecord SectionFigureElement::SettingsNumberFormat() {
  const auto settings = services::ApplicationContext::CurrentSettings();
  // Without current settings, a default-constructed TextOption supplies the format text and count.
  const auto [text, count] = settings ? settings->Get() : util::TextOption().Get();
  return services::TextRecord(text, count);
}

numeric::UnitPreferences SectionFigureElement::SettingsUnits() {
  const auto settings = services::ApplicationContext::CurrentSettings();
  return settings && settings->Item1 ? numeric::UnitPreferences::FromMap(settings->Item1)
                                     : numeric::UnitPreferences::Create();
}

geometry::TextLabelStyle SectionFigureElement::DefaultLabelStyle() {
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("SectionFigureElement::DefaultLabelStyle: no current theme");
  geometry::TextLabelStyle style;
  style.Font = theme->Font12();
  style.TextColor = theme->DefaultStyle().Text.Main;
  style.HorizontalAlign = 1;
  style.VerticalAlign = 1;
  style.InsetX = 1.0;
  style.InsetY = 1.0;
  return style;
}

void SectionFigureElement::DrawContent(geometry::IDrawingTarget& target) {
  if (!figure_ || !figure_->Outline) return;
  // Set before the transform is computed, because the element may have been resized since the last
  // draw. This overwrites the box in view_, so a box given to SetViewOptions lasts only without
  // fit-to-content.
  if (fitToContent_) view_.TargetBox = DrawingBox();
  const auto& renderer = geometry::figures::SectionFigure::Instance();
  const numeric::TransformMatrix transform = renderer.ViewTransform(*figure_, view_);
  const auto graphics = geometry::GraphicsPlatform::RequireCurrent();
  const auto labels = renderer.Draw(*graphics, target, *figure_, view_, transform, numberFormat_, units_);
  for (const auto& label : labels) geometry::TextLabel::DrawLayout(target, label.Label);
}

}  // namespace ui::screens
