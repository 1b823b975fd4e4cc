// The diagram-parts sheet that people look at: the three closed-form beams (simply supported,
// fixed-fixed, cantilever) drawn part by part as a result figure draws them, with fills, arrows,
// baselines, captions, group labels and one callout each, in the application theme's light style
// (left) and dark style (right). Written to build/screenshots/ui-sketch/diagram-parts.svg.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/ui/sketch/figures/FiguresTestSupport.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/sketch/figures/DiagramPart.h"
#include "ui/symbols/scene/RecentBoxes.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {
namespace {

using numeric::DoubleVector;
using numeric::QuantityKindTags;
using results::ResultStyle;

// Each theme gets a column this wide. DrawRow puts its box from x = 60 to 400, which leaves 40 on
// the right for the baseline's overhang of 8 and for labels.
constexpr double kSheetColumn = 440.0;
constexpr double kRowPitch = 135.0;
// Room for the column title and five rows: 40 + 5 × 135 = 715. The last row starts at 40 + 4 × 135
// = 580 and so ends exactly at the lower edge.
constexpr double kSheetHeight = 40.0 + 5.0 * kRowPitch;

struct SheetRow {
  const char* title;
  // Positions and values in SI units (m, N, N·m); the labels are converted to kN and kN·m when
  // they are drawn.
  results::CurveSeries series;
  const char* symbol;
  const char* unit;
  bool arrows;
  // A selected point of the figure, shown as a callout: (position, value).
  double pointX;
  // In SI units like the series, and taken from the same closed form so that the callout sits on
  // the curve: SimpleMoment(1.5) = 10000 × 1.5 × 4.5 / 2 = 33750 N·m.
  double pointValue;
};

// Draws one beam diagram below its title, in column coordinates. Colours come from the current
// theme, so the caller must have the wanted theme in force.
void DrawRow(geometry::DrawingRecorder& sheet, const SheetRow& row, double top) {
  const auto theme = symbols::AppTheme::Current();
  const geometry::SolidBrush ink(theme->TextColor());
  sheet.DrawText(row.title, theme->Font12(), &ink, 10.0, top + 14.0);

  // The box spans top + 48 to top + 108 of the 135 pitch. The gap above it holds the title and the
  // callout, whose drop line starts at top + 20.
  const DoubleVector at = DoubleVector::CreateXY(60.0, top + 48.0);
  const DoubleVector size = DoubleVector::CreateXY(340.0, 60.0);
  const DiagramPartSource source = figurestest::PartOf(row.series);
  const DiagramPart part = DiagramPart::Place(source, at, size, row.arrows);

  ResultStyle style = ResultStyle::Create(theme->DefaultStyleForegroundFaint().WithAlpha(255), 1.0);
  style.Fill = theme->AccentSubtle().WithAlpha(153);
  style.DrawArrows = row.arrows;
  style.PartOption = !row.arrows;  // zero positions on the moments
  style.LabelText = std::string(row.symbol);
  style.NoteText = std::string(row.unit);
  style.LabelColor = theme->TextColor();
  style.NoteColor = theme->SecondaryText();
  style.Label.TextColor = theme->TextColor();

  const std::vector<numeric::BoundedVector> selected{numeric::BoundedVector::FromPair(
      numeric::BoundedDouble::FromDouble(row.pointX), numeric::BoundedDouble::FromDouble(row.pointValue))};
  // New for each row, so places taken by one row's labels don't affect the next row.
  symbols::RecentBoxes boxes(30);
  (void)figurestest::DrawAsFigure(part, source, style, {selected, {}, style.DefaultLabel()}, sheet, boxes, at, size,
                                  top + 20.0);
}

void DrawSheetColumn(geometry::DrawingRecorder& sheet, const char* title) {
  const auto theme = symbols::AppTheme::Current();
  // The background goes down first, because everything drawn later lies over it.
  const geometry::SolidBrush page(theme->DefaultStyle().Background);
  sheet.FillRectangle(&page, 0.0, 0.0, kSheetColumn, kSheetHeight);
  const geometry::SolidBrush ink(theme->TextColor());
  sheet.DrawText(title, theme->Font14(), &ink, 10.0, 24.0);
  using figurestest::Sampled;
  const SheetRow rows[] = {
      {"simply supported, w = 10 kN/m, L = 6 m: moment",
       Sampled(QuantityKindTags::Moment, 6.0, 60, figurestest::SimpleMoment), "M", "kN·m", false, 1.5,
       figurestest::SimpleMoment(1.5)},
      {"simply supported: shear", Sampled(QuantityKindTags::Force, 6.0, 60, figurestest::SimpleShear), "V", "kN", true,
       4.5, figurestest::SimpleShear(4.5)},
      {"fixed-fixed, same load: moment", Sampled(QuantityKindTags::Moment, 6.0, 60, figurestest::FixedMoment), "M",
       "kN·m", false, 4.5, figurestest::FixedMoment(4.5)},
      {"cantilever, 12 kN at the tip, L = 3 m: moment",
       Sampled(QuantityKindTags::Moment, 3.0, 30, figurestest::CantileverMoment), "M", "kN·m", false, 1.5,
       figurestest::CantileverMoment(1.5)},
      {"cantilever: shear (steps to 0 at the tip)", figurestest::CantileverShear(), "V", "kN", true, 1.0,
       figurestest::kTipLoad},
  };
  // The count here and the 5.0 in kSheetHeight must both follow the number of entries in rows.
  for (int i = 0; i < 5; ++i) DrawRow(sheet, rows[i], 40.0 + kRowPitch * i);
}

TEST(DiagramPartsSheet, DrawsTheThreeBeamsInLightAndDarkStyle) {
  geometry::CharacterWidthTable::InstallBuiltInTables();
  geometry::DrawingRecorder sheet(2.0 * kSheetColumn, kSheetHeight);
  for (const bool dark : {false, true}) {
    // Must be declared before the drawing calls, which read AppTheme::Current(); it ends with each
    // pass.
    const scenetest::ThemeScope theme(dark);
    sheet.SaveState();
    // Shifts the dark column right by 440; the restore below undoes the shift.
    sheet.Translate(dark ? kSheetColumn : 0.0, 0.0);
    DrawSheetColumn(sheet, dark ? "Dark style" : "Light style");
    sheet.RestoreState();
  }
  EXPECT_TRUE(sheet.Pending().empty());
  const std::string document = sheet.CreateRoot();
  // Extreme values by hand: 10 × 6² / 8 = 45, fixed ends -10 × 6² / 12 = -30 with 10 × 6² / 24 =
  // 15 at midspan, cantilever root -12 × 3 = -36.
  for (const char* text : {"45 kN·m", "-30 kN·m", "15 kN·m", "-36 kN·m", "30 kN", "12 kN"}) {
    EXPECT_NE(document.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(document.find("nan"), std::string::npos);
  // Without the variable, the path is relative to the working directory.
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  const std::filesystem::path folder = std::filesystem::path(root ? root : ".") / "build/screenshots/ui-sketch";
  // An output stream creates no folders, so they must exist first; existing ones are no error.
  std::filesystem::create_directories(folder);
  // Written even when an expectation above failed, since EXPECT doesn't stop the test, so the
  // sheet can still be looked at.
  std::ofstream(folder / "diagram-parts.svg") << document;
}

}  // namespace
}  // namespace ui::sketch
