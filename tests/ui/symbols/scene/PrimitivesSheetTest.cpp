// The primitives sheet that people look at: force arrows in four directions, arc arrows with the
// head at either end, moments of both senses, support triangles, the six force and moment icons
// and a span label row in two lanes, in the application theme's light style (left) and dark
// style (right). Written to build/screenshots/ui-symbols/primitives.svg.
#include <gtest/gtest.h>

#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/TextRecord.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SpanLabelRow.h"
#include "ui/symbols/scene/SymbolGeometry.h"
#include "ui/symbols/scene/SymbolIcons.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace ui::symbols {
namespace {

using geometry::Vector2D;
using numeric::DoubleVector;

constexpr double kSheetPi = std::numbers::pi;
constexpr double kColumn = 400.0;
constexpr double kSheetHeight = 560.0;

class SheetItem : public SpanLabelItem {
 public:
  explicit SheetItem(double metres) : position_(numeric::UnitDefinitions::Metre().Key, metres) {}
  [[nodiscard]] numeric::Quantity Position() const override { return position_; }
  ValueLabel& Label() override { return label_; }

 private:
  numeric::Quantity position_;
  ValueLabel label_;
};

void Caption(geometry::DrawingRecorder& sheet, const DrawingStyleSet& set, const std::string& text, double x,
             double y) {
  const geometry::SolidBrush brush(*set.SecondaryTextStyle.TextColor);
  sheet.DrawText(text, *set.SecondaryTextStyle.Font, &brush, x, y);
}

void DrawColumn(geometry::DrawingRecorder& sheet, const char* title) {
  const auto theme = AppTheme::Current();
  const DrawingStyleSet set = DrawingStyleSet::CreateStandard();
  const geometry::SolidBrush page(theme->DefaultStyle().Background);
  sheet.FillRectangle(&page, 0.0, 0.0, kColumn, kSheetHeight);
  const geometry::SolidBrush ink(*set.HeadingStyle.TextColor);
  sheet.DrawText(title, *set.HeadingStyle.Font, &ink, 10.0, 24.0);

  // Force arrows of length 44 in four directions, the feet marked.
  const auto line = set.CreateLinePen();
  const double angles[] = {0.0, kSheetPi / 2.0, kSheetPi, 1.5 * kSheetPi};
  for (int i = 0; i < 4; ++i) {
    const double x = 70.0 + 90.0 * i;
    SymbolGeometry::DrawArrow(sheet, line.get(), x, 90.0, 1.0, 44.0, angles[i]);
  }
  Caption(sheet, set, "arrows: a = 0, pi/2, pi, 3pi/2 (foot at the head)", 10.0, 150.0);

  // Arc arrows (one figure each, stroked with the ink pen) and moments of both senses.
  const auto inkPen = set.CreateInkPen();
  const double r = 0.7 * 44.0;
  SymbolGeometry::DrawArcArrow(sheet, nullptr, true, 60.0, 210.0, r, 0.0, 0.9 * kSheetPi);
  sheet.StrokePending(inkPen.get());
  SymbolGeometry::DrawArcArrow(sheet, nullptr, false, 150.0, 210.0, r, 0.0, 0.9 * kSheetPi);
  sheet.StrokePending(inkPen.get());
  const auto accent = set.CreateAccentPen();
  SymbolGeometry::DrawMoment(sheet, nullptr, 250.0, 210.0, r, 1.0);
  sheet.StrokePending(accent.get());
  SymbolGeometry::DrawMoment(sheet, nullptr, 340.0, 210.0, r, -1.0);
  sheet.StrokePending(accent.get());
  Caption(sheet, set, "arc arrows: head at start, at end; moments: v >= 0, v < 0", 10.0, 265.0);

  // Support triangles under a member line.
  sheet.DrawLine(line.get(), 20.0, 300.0, 380.0, 300.0);
  const double radii[] = {10.0, 15.0, 20.0};
  for (int i = 0; i < 3; ++i) {
    const auto corners = SymbolGeometry::TriangleCorners(radii[i]);
    const double cx = 80.0 + 120.0 * i;
    const double cy = 300.0 + radii[i];
    std::vector<Vector2D> points;
    for (const DoubleVector& c : corners) points.push_back({cx + c.X(), cy + c.Y()});
    geometry::DrawingPath path;
    path.AddFigure(points, geometry::FigureEnd::Closed);
    sheet.DrawPath(nullptr, path);
    sheet.DrawLine(nullptr, cx - radii[i], cy + radii[i] / 2.0 + 4.0, cx + radii[i], cy + radii[i] / 2.0 + 4.0);
    sheet.StrokePending(inkPen.get());
  }
  Caption(sheet, set, "triangles: r = 10, 15, 20", 10.0, 350.0);

  // The icons in 22-point boxes, both senses.
  geometry::TextLabelStyle iconStyle;
  iconStyle.TextColor = *set.TextStyle.TextColor;
  using Icon = void (*)(geometry::IDrawingTarget&, const geometry::TextLabelStyle&, const DoubleVector&,
                        const DoubleVector&, double);
  const Icon icons[] = {&SymbolIcons::DrawVerticalForce, &SymbolIcons::DrawHorizontalForce, &SymbolIcons::DrawMoment};
  const geometry::Pen frame(set.LineColor.MultiplyAlpha(0.5), 0.5);
  for (int i = 0; i < 6; ++i) {
    const double x = 20.0 + 60.0 * i;
    sheet.DrawRectangle(&frame, x, 370.0, 22.0, 22.0);
    icons[i / 2](sheet, iconStyle, DoubleVector::CreateXY(x, 370.0), DoubleVector::CreateXY(22.0, 22.0),
                 i % 2 == 0 ? 1.0 : -1.0);
  }
  Caption(sheet, set, "icons: vertical, horizontal, moment; factor +1, -1", 10.0, 410.0);

  // A span label row over a 6 m member from x 20 to 380, lanes 22 high: the short gaps near the
  // start stack into the second lane; the second gap is in the first state, the fourth in the
  // second.
  std::vector<SheetItem> items;
  for (const double p : {1.0, 1.5, 1.7, 3.0, 4.2, 6.0}) items.emplace_back(p);
  std::vector<SpanLabelItem*> pointers;
  for (SheetItem& item : items) pointers.push_back(&item);
  SpanLabelRow row;
  row.SetStyleSet(set);
  row.SetMarkerPen(set.CreateSecondaryLinePen());
  row.Layout(sheet, pointers, true, &items[3], &items[1], services::TextRecord("Scientific", 3), 6.0, 440.0, 20.0,
             360.0, 22.0);
  sheet.DrawLine(line.get(), 20.0, 430.0, 380.0, 430.0);
  row.DrawMarkers(sheet);
  for (SheetItem& item : items) {
    geometry::TextLabel placement = item.Label().Geometry().Placement();
    const geometry::TextLabelStyle& style = placement.Style;
    const DoubleVector& size = item.Label().Geometry().Size();
    placement.Size = DoubleVector::CreateXY(size.X() + 2.0 * style.InsetX, size.Y() + 2.0 * style.InsetY);
    geometry::TextLabel::DrawLayout(sheet, placement);
  }
  Caption(sheet, set, "span row: gaps of 1, 0.5, 0.2, 1.3, 1.2, 1.8 m in two lanes", 10.0, 530.0);
}

TEST(PrimitivesSheet, DrawsEveryPrimitiveInLightAndDarkStyle) {
  geometry::CharacterWidthTable::InstallBuiltInTables();
  geometry::DrawingRecorder sheet(2.0 * kColumn, kSheetHeight);
  scenetest::DrawLightAndDark(sheet, kColumn, [&](const char* title) { DrawColumn(sheet, title); });
  EXPECT_TRUE(sheet.Pending().empty());
  std::ofstream(scenetest::SheetFolder() / "primitives.svg") << sheet.CreateRoot();
}

}  // namespace
}  // namespace ui::symbols
