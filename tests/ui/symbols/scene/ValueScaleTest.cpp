// The value scales: the level lines of a curve's extremes, the markers at the member ends and the
// extremes' values written upright beside them. The scene's band runs from x 44 to 356 on the
// centre line y 150 (a 400 x 300 frame with a margin of 44), so the level lines reach from x 0
// to 400 and the markers stand on the frame's edges.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "tests/support/FixedMetrics.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/ValueScale.h"

namespace ui::symbols {
namespace {

using numeric::DoubleVector;

// Logs lines, filled paths and texts, the texts with the frame they are drawn in.
class ScaleLog : public testsupport::FixedMetricRecorder {
 public:
  ScaleLog() : FixedMetricRecorder(400, 300) {}
  std::vector<std::string> calls;
  std::vector<geometry::ColorRgba> fills;
  std::vector<numeric::TransformMatrix> textFrames;

  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    calls.push_back("line " + Text(x1, y1) + " " + Text(x2, y2) + " w" + services::DoubleText(pen->Width()));
  }
  void FillPath(const geometry::Brush* brush, const geometry::PathGeometry& path) override {
    const auto& coords = dynamic_cast<const geometry::CoordinatePath&>(path);
    std::string line = "fill";
    for (std::size_t i = 0; i < coords.Xs().size(); ++i) line += " " + Text(coords.Xs()[i], coords.Ys()[i]);
    calls.push_back(line);
    fills.push_back(dynamic_cast<const geometry::SolidBrush&>(*brush).Color());
  }
  void DrawText(std::string_view text, const geometry::FontSpec& /*font*/, const geometry::Brush* /*brush*/,
                double /*x*/, double /*y*/) override {
    calls.push_back("text " + std::string(text));
    textFrames.push_back(Transform());
  }

 private:
  static std::string Text(double x, double y) {
    return "(" + services::DoubleText(x) + ", " + services::DoubleText(y) + ")";
  }
};

class ValueScaleTest : public ::testing::Test {
 protected:
  ValueScaleTest() {
    auto units = std::make_shared<numeric::UnitPreferences>();
    units->SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Millimetre().Key);
    scene_->SetUnitPreferences(units);
    scene_->SetNumberFormat(services::TextRecord("Standard", 3));
    scene_->SetFonts(std::make_shared<testsupport::FixedMetricMeasurer>());
    scene_->SetMarginOverride(44.0);
  }

  // Lays both scales out for the range and draws them in the scene's order.
  std::vector<std::string> Draw(const std::optional<ValueRange>& range) {
    scene_->Diagram().Range = range;
    scene_->PlaceMember(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(400, 300), std::nullopt);
    scene_->StartScale().Layout(44.0);
    scene_->EndScale().Layout(44.0);
    log_ = ScaleLog();
    scene_->StartScale().DrawLines(log_);
    scene_->EndScale().DrawLines(log_);
    scene_->StartScale().DrawLabels(log_);
    scene_->EndScale().DrawLabels(log_);
    return log_.calls;
  }

  scenetest::ThemeScope theme_{false};
  std::shared_ptr<SymbolScene> scene_ = SymbolScene::Create();
  ScaleLog log_;
};

// The first extreme -12 mm lies 40 below the centre line (y 190), the second 4 mm 20 above it
// (y 130); the end of the member holds the second extreme.
const ValueRange kRange{0.0, 0.004, -0.012, 0.004, -20.0, 40.0, 0.0};

TEST_F(ValueScaleTest, BothScalesDrawTheLevelLinesAndTheirOwnMarker) {
  const std::vector<std::string> expected{
      "line (0, 130) (400, 130) w0.5",
      "line (0, 190) (400, 190) w0.5",
      "fill (6, 190) (0, 190) (0, 196)",
      "line (0, 130) (400, 130) w0.5",
      "line (0, 190) (400, 190) w0.5",
      "fill (394, 130) (400, 124) (400, 130)",
      "text -12 mm",
      "text 4 mm",
  };
  EXPECT_EQ(expected, Draw(kRange));
  // The start value 0 is not the first extreme: weak; the end value is the second: strong.
  EXPECT_EQ((std::vector{ValueScale::WeakColor(), ValueScale::StrongColor()}), log_.fills);
  const ValueScale& start = scene_->StartScale();
  EXPECT_EQ(6.0, start.MarkerSize());
  EXPECT_EQ(190.0, start.FirstLevel());
  EXPECT_EQ(130.0, start.SecondLevel());
  EXPECT_FALSE(start.FirstIsOwn());
  EXPECT_TRUE(scene_->EndScale().SecondIsOwn());
}

TEST_F(ValueScaleTest, AnExtremeOfZeroHasNoLevelLineButKeepsItsMarkerAndLabel) {
  ValueRange range = kRange;
  range.FirstExtreme = 0.0;
  const std::vector<std::string> expected{
      "line (0, 130) (400, 130) w0.5", "fill (6, 190) (0, 190) (0, 196)",
      "line (0, 130) (400, 130) w0.5", "fill (394, 130) (400, 124) (400, 130)",
      "text 0 mm",                     "text 4 mm",
  };
  EXPECT_EQ(expected, Draw(range));
  EXPECT_EQ(ValueScale::StrongColor(), log_.fills[0]) << "the start value 0 is now the first extreme";
}

TEST_F(ValueScaleTest, OwnershipIsExactEquality) {
  ValueRange range = kRange;
  range.StartValue = std::nextafter(range.FirstExtreme, 0.0);
  Draw(range);
  EXPECT_FALSE(scene_->StartScale().FirstIsOwn());
  EXPECT_EQ(ValueScale::WeakColor(), log_.fills[0]);
  range.StartValue = range.FirstExtreme;
  Draw(range);
  EXPECT_TRUE(scene_->StartScale().FirstIsOwn());
  EXPECT_EQ(ValueScale::StrongColor(), log_.fills[0]);
}

TEST_F(ValueScaleTest, WithoutARangeNothingIsDrawnAndTheLastLayoutStays) {
  Draw(kRange);
  EXPECT_EQ(std::vector<std::string>{}, Draw(std::nullopt));
  EXPECT_EQ(190.0, scene_->StartScale().FirstLevel());
  EXPECT_EQ(394.0, scene_->EndScale().MarkerTipX());
}

// The line colour with its alpha scaled, the colour itself kept.
TEST_F(ValueScaleTest, TheMarkerColoursAreTheLineColourFaded) {
  const geometry::ColorRgba line = AppTheme::Current()->LineColor();
  const geometry::ColorRgba strong = ValueScale::StrongColor();
  const geometry::ColorRgba weak = ValueScale::WeakColor();
  EXPECT_EQ(static_cast<int>(line.A * 0.5), strong.A);
  EXPECT_EQ(static_cast<int>(line.A * 0.4), weak.A);
  EXPECT_EQ(line.WithAlpha(strong.A), strong);
  EXPECT_EQ(line.WithAlpha(weak.A), weak);
}

// The labels read upward, 33 (the margin less 11) in from the margin lines: the start label's
// foot 12 (two markers) plus its length below its level, the end label 12 above its level.
TEST_F(ValueScaleTest, TheLabelsStandUprightBesideTheEnds) {
  Draw(kRange);
  ASSERT_EQ(2U, log_.textFrames.size());
  for (const numeric::TransformMatrix& frame : log_.textFrames) {
    EXPECT_NEAR(0.0, frame.M11(), 1e-12);
    EXPECT_NEAR(-1.0, frame.M12(), 1e-12) << "turned a quarter to read upward";
  }
  // "-12 mm" at 12 points: 36 long, 14.4 high; the label frame's origin is half its height
  // before the anchor across the text.
  EXPECT_NEAR(44 - 33 - 7.2, log_.textFrames[0].M41(), 1e-9);
  EXPECT_NEAR(190 + 36 + 12, log_.textFrames[0].M42(), 1e-9);
  EXPECT_NEAR(356 + 33 - 7.2, log_.textFrames[1].M41(), 1e-9);
  EXPECT_NEAR(130 - 12, log_.textFrames[1].M42(), 1e-9);
}

TEST(ValueScaleSheet, MatchesItsGolden) {
  geometry::CharacterWidthTable::InstallBuiltInTables();
  constexpr double kColumn = 400.0;
  geometry::DrawingRecorder sheet(2.0 * kColumn, 300.0);
  scenetest::DrawLightAndDark(sheet, kColumn, [&](const char* /*title*/) {
    auto scene = SymbolScene::Create();
    auto units = std::make_shared<numeric::UnitPreferences>();
    units->SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Millimetre().Key);
    scene->SetUnitPreferences(units);
    scene->SetNumberFormat(services::TextRecord("Standard", 3));
    scene->SetFonts(std::shared_ptr<geometry::ITextMeasurer>(std::shared_ptr<void>(), &sheet));
    scene->SetStyle(DrawingStyleSet::CreateStandard());
    scene->SetMarginOverride(44.0);
    scene->Diagram().Range = kRange;
    scene->PlaceMember(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(kColumn, 300), std::nullopt);
    for (ValueScale* scale : {&scene->StartScale(), &scene->EndScale()}) scale->Layout(44.0);
    for (ValueScale* scale : {&scene->StartScale(), &scene->EndScale()}) scale->DrawLines(sheet);
    for (ValueScale* scale : {&scene->StartScale(), &scene->EndScale()}) scale->DrawLabels(sheet);
  });
  scenetest::ExpectSheetMatchesGolden(sheet, "value-scales.svg");
}

}  // namespace
}  // namespace ui::symbols
