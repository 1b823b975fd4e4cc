// The check views' figure contents and their compact chart: the figure data each content makes of
// the view's inputs, the chart's layout numbers on the call log (inner box, row height, rows by
// pane, the box's own origin), the charts that draw nothing, and the reviewed SVG and PNG goldens
// of a three-pane chart and of the beam's moment section (tests/ui/results/figures/goldens/;
// scripts/update-result-figure-goldens.sh rewrites them: look at the pictures and review the diff
// before committing).
#include "ui/results/figures/FigureContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/UnitDefinitions.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/results/curves/Printers.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/results/figures/DiagramRows.h"
#include "util/core/ContentSource.h"

namespace ui::results {
namespace {

namespace fs = std::filesystem;
using engine::analysis::CheckEntry;
using engine::analysis::GoverningValue;
using engine::analysis::ResultSummary;
using numeric::BoundedVector;
using resultfigurestest::Bounded;
using resultfigurestest::InstalledTheme;

// --- Inputs of the check views ---

// Stresses in Pa along the 6 m beam: the moment over a section modulus of 1e-3 m³ (45 MPa at
// midspan), and a second, axial part of 30 MPa.
CurveSeries Stress(double factor = 1.0, double offset = 0.0) {
  return figurestest::Sampled(numeric::QuantityKindTags::Stress, figurestest::kSpan, 24,
                              [=](double x) { return factor * figurestest::SimpleMoment(x) / 1e-3 + offset; });
}

CurveSeries Utilisation() {
  return figurestest::Sampled(numeric::QuantityKindTags::Dimensionless, figurestest::kSpan, 24,
                              [](double x) { return figurestest::SimpleMoment(x) / 60000.0; });
}

BoundedVector Flat(double value) { return BoundedVector::FromDoubles(std::vector<double>(25, value)); }

CheckEntry<GoverningValue> Demand(std::optional<double> ratio, double error = 0.0) {
  CheckEntry<GoverningValue> entry;
  entry.Value = GoverningValue{};
  if (ratio) entry.Value->Ratio = numeric::BoundedDouble(*ratio, error);
  return entry;
}

FigureFormat StressFormat() {
  FigureFormat format = resultfigurestest::BeamFormat();
  format.Units.SetUnit(numeric::QuantityKindTags::Stress, numeric::UnitDefinitions::Megapascal().Key);
  format.Units.SetUnit(numeric::QuantityKindTags::Dimensionless, numeric::UnitDefinitions::Unitless().Key);
  return format;
}

// The three check-view figures of the golden side by side as panes 0, 1 and 2: the stress
// figure, the combined stress figure (passing its upper limit of 100 MPa near midspan) and a
// stress figure of a utilisation, whose marks show.
class PaneChart : public FigureContent {
 public:
  PaneChart() {
    stress.ShowFigure(FigureSeries{{Stress(), {}, {}}}, FigureLimits{{{}, {}, Flat(100e6)}}, Ratios(), StressFormat());
    combined.ShowFigure(FigureSeries{{{}, Stress(0.0, -30e6), Stress(1.0, 75e6)}},
                        FigureLimits{{Flat(100e6), Flat(100e6), {}}}, Ratios(), StressFormat());
    utilisation.ShowFigure(FigureSeries{{Utilisation(), {}, {}}}, FigureLimits{{{}, {}, Flat(1.0)}}, Ratios(),
                           StressFormat());
    for (FigureContent* content : std::initializer_list<FigureContent*>{&stress, &combined, &utilisation}) {
      content->ApplySeriesStyles();
    }
    std::vector<LayerEntry> layers;
    std::int32_t pane = 0;
    for (const FigureContent* content : std::initializer_list<const FigureContent*>{&stress, &combined, &utilisation}) {
      for (LayerEntry layer : content->Layers()) {
        layer.Pane = pane;
        layers.push_back(layer);
      }
      ++pane;
    }
    SetLayers(std::move(layers));
  }
  void ShowFigure(const std::optional<FigureSeries>&, const std::optional<FigureLimits>&,
                  const std::optional<ResultSummary>&, const FigureFormat&) override {}
  void Keep(std::vector<LayerEntry> layers) { SetLayers(std::move(layers)); }

  static ResultSummary Ratios() {
    ResultSummary ratios;
    ratios.SecondPositive = Demand(1.05);
    ratios.SecondNegative = Demand(0.3);
    ratios.First = Demand(0.45);
    return ratios;
  }

  StressFigureContent stress;
  CombinedStressFigureContent combined;
  StressFigureContent utilisation;
};

// --- The contents' figure data ---

TEST(FigureContent, TheCombinedFigureTakesTheLargerPresentRatioOfEachPairAndTheStressFigureTheFifth) {
  const InstalledTheme theme(false);
  const struct {
    const char* name;
    std::optional<ResultSummary> ratios;
    std::optional<double> upper;
    std::optional<double> lower;
  } cases[] = {
      {"R0 0.3, R2 0.7, R1 absent, R3 0.2",
       [] {
         ResultSummary r;
         r.SecondPositive = Demand(0.3);
         r.ThirdPositive = Demand(0.7);
         r.ThirdNegative = Demand(0.2);
         return r;
       }(),
       0.7, 0.2},
      {"no ratios value", std::nullopt, std::nullopt, std::nullopt},
      {"a ratio within its own bound is 0", [] {
         ResultSummary r;
         r.SecondPositive = Demand(1e-17, 10.0);
         r.SecondNegative = Demand(0.9);
         return r;
       }(),
       0.0, 0.9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CombinedStressFigureContent content;
    content.ShowFigure(FigureSeries{{{}, Stress(), Stress()}}, FigureLimits{{Flat(100e6), Flat(100e6), {}}}, c.ratios,
                       StressFormat());
    EXPECT_EQ(content.Style().UpperLimitLine.PartStyle.Stroke->Color(), SectionStyle::ColorForRatio(c.upper));
    EXPECT_EQ(content.Style().LowerLimitLine.PartStyle.Stroke->Color(), SectionStyle::ColorForRatio(c.lower));
  }
  StressFigureContent stress;
  ResultSummary fifth;
  fifth.First = Demand(0.95);
  fifth.SecondPositive = Demand(0.1);
  stress.ShowFigure(FigureSeries{{Stress(), {}, {}}}, FigureLimits{{{}, {}, Flat(100e6)}}, fifth, StressFormat());
  EXPECT_EQ(stress.Style().UpperLimitLine.PartStyle.Stroke->Color(), UtilizationColor::FromRatio(0.95));
  EXPECT_EQ(stress.Style().LowerLimitLine.PartStyle.Stroke->Color(), UtilizationColor::FromRatio(0.95));
}

TEST(FigureContent, BothFiguresHideTheirLimitLinesAndMarkOnlyADimensionlessSeries) {
  const InstalledTheme theme(false);
  StressFigureContent stress;
  stress.ShowFigure(FigureSeries{{Stress(), {}, {}}}, FigureLimits{{{}, {}, Flat(10e6)}}, std::nullopt, StressFormat());
  EXPECT_FALSE(stress.Style().MainLine.PartStyle.ShowMarks);
  EXPECT_EQ(stress.Style().MainLine.PartStyle.NoteText, ResultStyle::MarkerText(std::string(ResultSymbols::kDemandMark)));
  EXPECT_EQ(stress.Style().UpperLimitLine.Content.Curve, nullptr);
  EXPECT_EQ(stress.Style().LowerLimitLine.Content.Curve, nullptr);
  EXPECT_NE(stress.Style().MainAboveUpper.Content.Curve, nullptr) << "the region beyond the limit stays";

  stress.ShowFigure(FigureSeries{{Utilisation(), {}, {}}}, std::nullopt, std::nullopt, StressFormat());
  EXPECT_TRUE(stress.Style().MainLine.PartStyle.ShowMarks);
  EXPECT_EQ(stress.Style().MainAboveUpper.Content.Curve, nullptr) << "no limits value, no limits";

  // The combined figure: L1 present, L2 absent gives an upper limit only; the third series is
  // the main one, drawn inverted with arrows at its positive samples, over the second.
  CombinedStressFigureContent combined;
  combined.ShowFigure(FigureSeries{{{}, Stress(-1.0), Stress(1.0, 20e6)}}, FigureLimits{{Flat(40e6), {}, {}}},
                      std::nullopt, StressFormat());
  const SectionStyle& style = combined.Style();
  EXPECT_NE(style.MainAboveUpper.Content.Curve, nullptr);
  EXPECT_EQ(style.MainBelowLower.Content.Curve, nullptr);
  ASSERT_NE(style.MainLine.Content.Curve, nullptr);
  EXPECT_TRUE(style.MainLine.ContentStyle->Inverted);
  EXPECT_TRUE(style.MainLine.PartStyle.DrawArrows);
  EXPECT_FALSE(style.MainLine.PartStyle.ArrowsForNegative);
  EXPECT_TRUE(style.SecondArea.PartStyle.DrawArrows);
  EXPECT_FALSE(style.SecondArea.PartStyle.ArrowsForNegative);
  EXPECT_NE(style.SecondArea.Content.Curve, nullptr);

  // Absent inputs build a figure without series and never fail.
  combined.ShowFigure(std::nullopt, std::nullopt, std::nullopt, StressFormat());
  EXPECT_EQ(combined.Style().MainLine.Content.Curve, nullptr);
  EXPECT_EQ(combined.Layers().size(), 9U);
}

// --- The chart's layout ---

TEST(DiagramRows, PlacesTheEntriesThatHoldACurveInTheRowOfTheirPane) {
  const InstalledTheme theme(false);
  SectionStyle style;
  (void)ResultFigure::Build(style, resultfigurestest::BeamFormat(), resultfigurestest::BeamMoment(), FigureFlags{});
  // The main line and the main area hold curves; the second area does not.
  const std::vector<LayerEntry> entries = {
      {&style.MainLine, 2, true}, {&style.SecondArea, 1, true}, {&style.MainArea, 2, true}, {&style.MainLine, 0, false}};
  const RowLayout layout{22, 10, 172, 44, 3, 5, 0};
  const std::vector<RowPlacement> placements = DiagramRows::Place(entries, layout);
  ASSERT_EQ(placements.size(), 3U);
  // y = Top + Offset + (RowHeight + Gap) × pane: 13 + 49 × 2 = 111 for pane 2, 13 for pane 0.
  const struct {
    const SectionSubStyle* element;
    std::int32_t pane;
    double y;
  } expected[] = {{&style.MainLine, 2, 111.0}, {&style.MainArea, 2, 111.0}, {&style.MainLine, 0, 13.0}};
  for (std::size_t i = 0; i < placements.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(placements[i].Element, expected[i].element);
    EXPECT_EQ(placements[i].Pane, expected[i].pane);
    EXPECT_EQ(placements[i].Position, numeric::DoubleVector::CreateXY(22.0, expected[i].y));
    EXPECT_EQ(placements[i].Curve, expected[i].element->Content.Curve);
    EXPECT_EQ(placements[i].Style, expected[i].element->PartStyle);
  }
}

struct Extent {
  double left = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
};

// The extent of the drawn curve outlines whose fill is the colour, read from the logged points.
Extent FilledExtent(const figurestest::CallLog& log, const geometry::ColorRgba& fill) {
  Extent e;
  for (const std::string& line : log.lines) {
    if (line.rfind("fill", 0) != 0 || line.find("brush " + fill.ToString()) == std::string::npos) continue;
    std::istringstream in(line.substr(line.find(' ')));
    char open = 0;
    char comma = 0;
    char close = 0;
    double x = 0;
    double y = 0;
    while (in >> open && open == '(' && in >> x >> comma >> y >> close) {
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

TEST(ResultChart, RowsLieSideBySideByPaneAboutTheInnerBoxCentreInTheBoxsOwnPlace) {
  const InstalledTheme theme(false);
  // A 320 × 220 box at (10, 30): inner box (24.3, 32) to (315.7, 248), centre x 170, height 216;
  // rows 44 high (min(320 − 28.6, 44)) and 216 − 44 = 172 long, from y 32 + 22 = 54 to 226; three
  // panes turned a quarter turn about x 170 + 3 × 44 / 2 = 236, pane p from x 236 − 44 (p + 1) to
  // 236 − 44 p. A 60-wide box gives rows of 60 − 28.6 = 31.4 about its centre 40.
  const struct {
    geometry::Box2D box;
    double right;
    double row;
  } cases[] = {{geometry::Box2D::Init(10, 30, 320, 220), 236.0, 44.0},
               {geometry::Box2D::Init(10, 30, 60, 220), 40.0 + 1.5 * 31.4, 31.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box.ToString());
    PaneChart chart;
    chart.stress.Style().SetFillColor(geometry::ColorRgba(255, 1, 0, 0));
    chart.combined.Style().SetFillColor(geometry::ColorRgba(255, 2, 0, 0));
    chart.utilisation.Style().SetFillColor(geometry::ColorRgba(255, 3, 0, 0));
    for (FigureContent* content : std::initializer_list<FigureContent*>{&chart.stress, &chart.combined, &chart.utilisation}) {
      content->ApplySeriesStyles();
    }
    figurestest::CallLog log;
    chart.LayoutChart(log, c.box);
    for (int pane = 0; pane < 3; ++pane) {
      SCOPED_TRACE(pane);
      const Extent e = FilledExtent(log, geometry::ColorRgba(153, pane + 1, 0, 0));
      EXPECT_NEAR(e.top, 54.0, 1e-9);
      EXPECT_NEAR(e.bottom, 226.0, 1e-9);
      EXPECT_GE(e.left, c.right - c.row * (pane + 1) - 1e-9);
      EXPECT_LE(e.right, c.right - c.row * pane + 1e-9);
      EXPECT_GT(e.right - e.left, c.row * 0.3) << "the curve fills a good part of its row";
    }
    EXPECT_EQ(log.Transform(), numeric::TransformMatrix::Identity()) << "the target's state is restored";
  }
}

TEST(ResultChart, DrawsNothingWithoutACountedLayerOrWithoutRoomForARow) {
  const InstalledTheme theme(false);
  const struct {
    const char* name;
    geometry::Box2D box;
    bool uncount;
  } cases[] = {
      {"no counted layer", geometry::Box2D::Init(0, 0, 320, 220), true},
      {"20 wide", geometry::Box2D::Init(0, 0, 20, 220), false},
      {"28.6 wide", geometry::Box2D::Init(0, 0, 28.6, 220), false},
      {"51 high: rows 3 long", geometry::Box2D::Init(0, 0, 320, 51), false},
      {"48 high: no length left (inner height 44)", geometry::Box2D::Init(0, 0, 320, 48), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaneChart chart;
    if (c.uncount) {
      std::vector<LayerEntry> layers = chart.Layers();
      for (LayerEntry& layer : layers) layer.Counted = false;
      chart.Keep(layers);
    }
    figurestest::CallLog log;
    chart.LayoutChart(log, c.box);
    if (std::string(c.name).find("51") != std::string::npos) {
      EXPECT_FALSE(log.lines.empty()) << "a short row still draws";
    } else {
      EXPECT_TRUE(log.lines.empty());
    }
  }
}

// --- Goldens ---

fs::path Written(const std::string& file) { return testsupport::ScreenshotPath("ui-results-figures", file); }

using testsupport::ReadText;
using testsupport::SourceFolder;

void Background(geometry::IDrawingTarget& target, double width, double height) {
  const geometry::SolidBrush background(symbols::AppTheme::Current()->DefaultStyle().Background);
  target.FillRectangle(&background, 0, 0, width, height);
}

// The beam's moment section: the content styled and rebuilt from the entry with midspan
// selected, its one pane drawn into a row of 322 × 80 at (44, 40), and its utilisation bar.
void DrawMomentSection(geometry::IDrawingTarget& target) {
  Background(target, 390, 160);
  resultfigurestest::MomentContent content;
  content.ApplyResultStyle();
  ResultEntry entry = resultfigurestest::BeamEntry();
  entry.SetSelection(resultfigurestest::PointAt(3.0, 45000.0));
  content.RebuildFromEntry(entry);
  const std::vector<LayerEntry> layers = ResultLayout::OrderLayers(content.Style(), 0);
  const RowLayout layout{44, 40, 322, 80, 0, 0, 0};
  const auto frames = DiagramRows::DrawFrames(target, layers, layout, false, true, true);
  sketch::DrawnTexts collector;
  DiagramRows::DrawCurves(target, layers, collector, layout, frames);
  content.DrawUtilizationMarker(target, geometry::Box2D::Init(44, 40, 322, 80));
}

void DrawChart(geometry::IDrawingTarget& target) {
  Background(target, 320, 220);
  const PaneChart chart;
  chart.LayoutChart(target, geometry::Box2D::Init(0, 0, 320, 220));
}

struct Picture {
  std::string name;
  double width;
  double height;
  std::function<void(geometry::IDrawingTarget&)> draw;
};

// The pictures are drawn through the document recorder (SVG, compared whole) and the platform
// canvas at 2 pixels per point (PNG: a pixel differs when a channel is more than 24 steps off, and
// at most 0.2 % of the pixels may, for the rasteriser's anti-aliasing), in the platform's fonts.
class ResultFigureSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceFolder() / "resources"));
    fonts_ = std::make_shared<ui::ios::PlatformFonts>();
    fonts_->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts_);
    ui::ios::DisplayScale::SetReader([] { return 2.0; });
  }
  void TearDown() override {
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    ui::ios::DisplayScale::SetReader(nullptr);
    util::ContentSource::SetCurrent(nullptr);
  }

  void Write(const Picture& picture, bool dark) const {
    const InstalledTheme theme(dark, fonts_->SystemFamily(), fonts_->SystemFamily());
    const std::string stem = picture.name + (dark ? "-dark" : "-light");
    geometry::DrawingRecorder recorder(picture.width, picture.height);
    picture.draw(recorder);
    std::ofstream(Written(stem + ".svg"), std::ios::binary) << recorder.CreateRoot();
    const auto canvas = ui::ios::NativeCanvas::CreateBitmap(
        static_cast<int>(picture.width), static_cast<int>(picture.height), ui::ios::CanvasOpacity::Opaque,
        ui::ios::BitmapOptions::AtScale(2.0));
    picture.draw(*canvas);
    canvas->BitmapContextOf()->CreateImage()->WritePng(Written(stem + ".png"));
  }

  std::shared_ptr<ui::ios::PlatformFonts> fonts_;
};

TEST_F(ResultFigureSheets, MatchTheirReviewedGoldens) {
  const Picture pictures[] = {{"chart", 320, 220, DrawChart}, {"moment", 390, 160, DrawMomentSection}};
  // Every picture is written before any is compared, so that the update script finds them all.
  for (const bool dark : {false, true}) {
    for (const Picture& picture : pictures) Write(picture, dark);
  }
  const fs::path goldens = SourceFolder() / "tests" / "ui" / "results" / "figures" / "goldens";
  for (const bool dark : {false, true}) {
    for (const Picture& picture : pictures) {
      const std::string stem = picture.name + (dark ? "-dark" : "-light");
      SCOPED_TRACE(stem);
      EXPECT_EQ(ReadText(goldens / (stem + ".svg")), ReadText(Written(stem + ".svg")))
          << "see " << Written(stem + ".svg") << " (scripts/update-result-figure-goldens.sh makes the goldens)";
      std::string error;
      const auto expected = testsupport::ReadPng((goldens / (stem + ".png")).string(), error);
      ASSERT_TRUE(expected) << error << " (scripts/update-result-figure-goldens.sh makes the goldens)";
      const auto actual = testsupport::ReadPng(Written(stem + ".png").string(), error);
      ASSERT_TRUE(actual) << error;
      ASSERT_EQ(expected->width, actual->width);
      ASSERT_EQ(expected->height, actual->height);
      EXPECT_LE(testsupport::PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500)
          << "see " << Written(stem + ".png");
    }
  }
}

}  // namespace
}  // namespace ui::results
