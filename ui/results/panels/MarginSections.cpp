/*
 * Centres a section's children in a column narrower than the section, with the free width set by a
 * reserve or, with a full-width separator, by two small spacings.
 */
#include "ui/results/panels/MarginSections.h"

#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/theme/LayoutMetrics.h"

namespace ui::results {

namespace {

void StackInColumn(screens::ScreenSection& section, double reserve) {
  const MarginColumn column = MarginColumnOf(section.Bounds().Width(), reserve, section.FullWidthSeparator());
  framework::StackLayout::Arrange(section, numeric::DoubleVector::CreateXY(column.Left, section.Padding().Top),
                                  column.Width, 0.0);
}

}  // namespace

// Width 375 with a reserve of 132 gives a column of 243 at 66; full width keeps 30 and gives 345
// at 15.
MarginColumn MarginColumnOf(double width, double reserve, bool fullWidth) {
  using framework::LayoutMetrics;
  const double kept = fullWidth ? 2.0 * LayoutMetrics::Snap(44.0 / 3.0) : reserve;
  const double column = LayoutMetrics::Snap(width - kept);
  return {LayoutMetrics::Snap((width - column) * 0.5), column};
}

void WideMarginSection::LayoutChildren() { StackInColumn(*this, kReserve); }

void NarrowMarginSection::LayoutChildren() { StackInColumn(*this, kReserve); }

// Without a full-width separator the base drawing is skipped and nothing is drawn here.
void NarrowMarginSection::DrawContent(geometry::IDrawingTarget& target) {
  if (FullWidthSeparator()) ScreenSection::DrawContent(target);
}

}  // namespace ui::results
