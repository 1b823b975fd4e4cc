// The value-label sheet that people look at: a label as it stands, the same label being edited on
// the keypad with the caret on and with it off, and an edited label with a force icon, in the
// application theme's light style (left) and dark style (right). Written to
// build/screenshots/ui-symbols/value-labels.svg and compared with the reviewed golden
// tests/ui/symbols/scene/goldens/value-labels.svg (scripts/update-symbol-goldens.sh copies it over
// the golden, to be looked at and reviewed as a diff).
#include <gtest/gtest.h>

#include <string>

#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolIcons.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace ui::symbols {
namespace {

using numeric::DoubleVector;

constexpr double kLabelColumn = 300.0;
constexpr double kLabelSheetHeight = 300.0;

enum class LabelState { Normal, CaretOn, CaretOff, WithIcon };

// A load value's label in the standard set's item style, measured by the sheet.
void DrawLabel(geometry::DrawingRecorder& sheet, const DrawingStyleSet& set, LabelState state, double y) {
  ValueLabel label;
  label.Geometry().ApplyStyle(set.ResolveItemStyle(false, false));
  label.Geometry().Placement().Style.Font = *set.TextStyle.Font;
  label.Geometry().Placement().Layout = geometry::LabelLayout::InitWithContent("12.5 kN");
  label.Geometry().Placement().Anchor = DoubleVector::CreateXY(210.0, y);
  if (state != LabelState::Normal) {
    label.SetEntryText("12.75");
    label.SetEntryUnitText("kN");
    label.SetEntryActive(true);
    label.SetCaretOn(state != LabelState::CaretOff);
  }
  if (state == LabelState::WithIcon) {
    label.SetIconDrawer([](geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                           const DoubleVector& origin, const DoubleVector& size) {
      SymbolIcons::DrawVerticalForce(target, style, origin, size, 1.0);
    });
  }
  label.Update(sheet);
  label.Draw(sheet);
}

void DrawLabelColumn(geometry::DrawingRecorder& sheet, const char* title) {
  const auto theme = AppTheme::Current();
  const DrawingStyleSet set = DrawingStyleSet::CreateStandard();
  const geometry::SolidBrush page(theme->DefaultStyle().Background);
  sheet.FillRectangle(&page, 0.0, 0.0, kLabelColumn, kLabelSheetHeight);
  const geometry::SolidBrush ink(*set.HeadingStyle.TextColor);
  sheet.DrawText(title, *set.HeadingStyle.Font, &ink, 10.0, 24.0);
  const geometry::SolidBrush caption(*set.SecondaryTextStyle.TextColor);
  const struct {
    LabelState state;
    const char* text;
  } rows[] = {{LabelState::Normal, "as it stands"},
              {LabelState::CaretOn, "edited, caret on"},
              {LabelState::CaretOff, "edited, caret off"},
              {LabelState::WithIcon, "edited, with an icon"}};
  double y = 70.0;
  for (const auto& row : rows) {
    sheet.DrawText(row.text, *set.SecondaryTextStyle.Font, &caption, 10.0, y + 5.0);
    DrawLabel(sheet, set, row.state, y);
    y += 60.0;
  }
}

TEST(ValueLabelSheet, MatchesItsGolden) {
  geometry::CharacterWidthTable::InstallBuiltInTables();
  geometry::DrawingRecorder sheet(2.0 * kLabelColumn, kLabelSheetHeight);
  scenetest::DrawLightAndDark(sheet, kLabelColumn, [&](const char* title) { DrawLabelColumn(sheet, title); });
  scenetest::ExpectSheetMatchesGolden(sheet, "value-labels.svg");
}

}  // namespace
}  // namespace ui::symbols
