// The handle glyphs in a 44-point square at (10, 20), so L = 40 and the origin moves to (32, 42):
// the calls each glyph makes, worked by hand from the arrow's geometry (the shaft starts half the
// 1-wide pen inside the tip; the arc arrow's arc starts 0.4 rad before -pi/2 and its head's tip
// lies at the arc's end for d = 1 and at its start for d = -1), and the six glyphs as one reviewed
// sheet (handle-glyphs.svg).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/values/NumberRounding.h"
#include "services/guard/DoubleText.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "ui/symbols/editor/HandleGlyphs.h"

namespace editortest {
namespace {

using ui::symbols::HandleGlyphs;
using ui::symbols::HandleState;
using ui::symbols::HandleStyle;

std::string Number(double v) { return services::DoubleText(geometry::RoundToDecimals(v, 3) + 0.0); }

// Logs the calls a glyph makes, numbers to 3 decimals.
class GlyphLog : public geometry::DrawingRecorder {
 public:
  GlyphLog() : DrawingRecorder(100, 100) {}
  std::vector<std::string> calls;

  void SaveState() override {
    calls.emplace_back("save");
    DrawingRecorder::SaveState();
  }
  void RestoreState() override {
    calls.emplace_back("restore");
    DrawingRecorder::RestoreState();
  }
  void Translate(double dx, double dy) override {
    calls.push_back("translate " + Number(dx) + " " + Number(dy));
    DrawingRecorder::Translate(dx, dy);
  }
  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    calls.push_back("line " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2));
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  // The head: its tip, the middle of its three points.
  void DrawFigure(const geometry::Pen* pen, std::span<const geometry::Vector2D> points) override {
    calls.push_back("head " + Number(points[1].X) + " " + Number(points[1].Y));
    DrawingRecorder::DrawFigure(pen, points);
  }
  void DrawArc(const geometry::Pen* pen, double cx, double cy, double r, double start, double sweep,
               geometry::ArcDirection direction) override {
    calls.push_back("arc " + Number(cx) + " " + Number(cy) + " " + Number(r) + " " + Number(start) + " " +
                    Number(sweep));
    DrawingRecorder::DrawArc(pen, cx, cy, r, start, sweep, direction);
  }
};

using Glyph = void (*)(geometry::IDrawingTarget&, const HandleStyle&, const numeric::DoubleVector&,
                       const numeric::DoubleVector&, double);

const HandleStyle kStyle{geometry::ColorRgba::Black};

std::vector<std::string> Calls(Glyph glyph, double d) {
  GlyphLog log;
  glyph(log, kStyle, Xy(10, 20), Xy(44, 44), d);
  return log.calls;
}

TEST(HandleGlyphsTest, EachGlyphDrawsItsArrowAboutTheSquaresCentre) {
  // -pi/2 - 0.4 = -1.971; 3 pi/2 = 4.712. Tip at the end: 20 (cos, sin)(pi - 0.4) = (-18.421,
  // 7.788); at the start: 20 (cos, sin)(-pi/2 - 0.4) = (-7.788, -18.421).
  struct Case {
    const char* name;
    Glyph glyph;
    double d;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"vertical up", &HandleGlyphs::DrawVerticalArrow, 1.0,
       {"save", "translate 32 42", "line 0 -19.5 0 20", "head 0 -19.5", "restore"}},
      {"vertical down", &HandleGlyphs::DrawVerticalArrow, -1.0,
       {"save", "translate 32 42", "line 0 19.5 0 -20", "head 0 19.5", "restore"}},
      {"horizontal right", &HandleGlyphs::DrawHorizontalArrow, 1.0,
       {"save", "translate 32 42", "line 19.5 0 -20 0", "head 19.5 0", "restore"}},
      {"horizontal left", &HandleGlyphs::DrawHorizontalArrow, -1.0,
       {"save", "translate 32 42", "line -19.5 0 20 0", "head -19.5 0", "restore"}},
      {"rotation, head at the end", &HandleGlyphs::DrawRotationArrow, 1.0,
       {"save", "translate 32 42", "arc 0 0 20 -1.971 4.712", "head -18.421 7.788", "restore"}},
      {"rotation, head at the start", &HandleGlyphs::DrawRotationArrow, -1.0,
       {"save", "translate 32 42", "arc 0 0 20 -1.971 4.712", "head -7.788 -18.421", "restore"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.calls, Calls(c.glyph, c.d));
  }
}

// No state and a state without a direction draw +1; a direction of -1 turns the arrow round. A
// square of side 4 gives an arrow of length 0.
TEST(HandleGlyphsTest, TheCallbacksTakeTheDirectionFromTheHandleState) {
  EXPECT_EQ(1.0, HandleGlyphs::DirectionOf(std::nullopt));
  EXPECT_EQ(1.0, HandleGlyphs::DirectionOf(HandleState{2.0, std::nullopt}));
  EXPECT_EQ(-1.0, HandleGlyphs::DirectionOf(HandleState{std::nullopt, -1.0}));

  std::optional<HandleState> state;
  const auto value = HandleGlyphs::ValueHandleCallback([&] { return state; });
  const auto position = HandleGlyphs::PositionHandleCallback([&] { return state; });
  const auto draw = [&](const HandleGlyphs::DrawCallback& callback) {
    GlyphLog log;
    callback(log, kStyle, Xy(10, 20), Xy(44, 44));
    return log.calls;
  };
  EXPECT_EQ(Calls(&HandleGlyphs::DrawVerticalArrow, 1.0), draw(value));
  EXPECT_EQ(Calls(&HandleGlyphs::DrawHorizontalArrow, 1.0), draw(position));
  state = HandleState{std::nullopt, -1.0};
  EXPECT_EQ(Calls(&HandleGlyphs::DrawVerticalArrow, -1.0), draw(value));
  EXPECT_EQ(Calls(&HandleGlyphs::DrawHorizontalArrow, -1.0), draw(position));

  GlyphLog tiny;
  HandleGlyphs::DrawVerticalArrow(tiny, kStyle, Xy(0, 0), Xy(4, 4), 1.0);
  EXPECT_EQ((std::vector<std::string>{"save", "translate 2 2", "line 0 0.5 0 0", "head 0 0.5", "restore"}),
            tiny.calls);
}

// The six glyphs in 44-point squares side by side, d = 1 on the top row and -1 below, in the
// order vertical, horizontal, rotation, each on a light square.
TEST(HandleGlyphsSheet, MatchesItsReviewedGolden) {
  geometry::DrawingRecorder sheet(3 * 52.0 + 8.0, 2 * 52.0 + 8.0);
  const Glyph glyphs[] = {&HandleGlyphs::DrawVerticalArrow, &HandleGlyphs::DrawHorizontalArrow,
                          &HandleGlyphs::DrawRotationArrow};
  const geometry::SolidBrush square(geometry::ColorRgba::Gainsboro);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      const double x = 8.0 + 52.0 * column;
      const double y = 8.0 + 52.0 * row;
      sheet.FillRectangle(&square, x, y, 44, 44);
      glyphs[column](sheet, kStyle, Xy(x, y), Xy(44, 44), row == 0 ? 1.0 : -1.0);
    }
  }
  const std::string written = sheet.CreateRoot();
  std::ofstream(scenetest::SheetFolder() / "handle-glyphs.svg", std::ios::binary) << written;
  EXPECT_EQ(scenetest::ReadSourceText("tests/ui/symbols/editor/goldens/handle-glyphs.svg"), written)
      << "see build/screenshots/ui-symbols/handle-glyphs.svg (scripts/update-symbol-goldens.sh makes the golden)";
}

}  // namespace
}  // namespace editortest
