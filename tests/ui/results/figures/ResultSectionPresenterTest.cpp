/*
 * Feeds a beam's stress curves to ResultSectionPresenter and checks what comes out: the shared
 * layer list, the span sent to the target, the styles and curves, and finally the drawn picture.
 * The target and the layer list belong to the test and are handed to the presenter, which writes
 * to them. Except for the test of the layer order, CreateStyles runs first, ShowFigure then
 * supplies curves, limits and ratios, and ShowValues adds the notes and the marks at one position.
 * The second figure lies in pane 0 and the first in pane 1. The screenshot tests run the same
 * steps inside a page element and compare the result with stored goldens, light and dark.
 */
#include "ui/results/figures/ResultSectionPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "platform/kit/Harness.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/results/figures/BeamResultEntry.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/results/figures/DiagramRows.h"
#include "ui/sketch/figures/DiagramLabels.h"

namespace {

using numeric::QuantityKindTags;
using ui::results::CurveSeries;
using ui::results::LayerEntry;
using ui::results::ResultSectionPresenter;

// Records every span it is given.
class RecordingSpanTarget : public ui::results::ISectionSpanTarget {
 public:
  struct Span {
    numeric::Quantity Length;
    double Start;
  };
  // Keeps calls in order and drops none, a zero span included, so its size tells how often the
  // presenter has set the span.
  std::vector<Span> spans;
  void SetSpan(numeric::Quantity span, double start) override { spans.push_back({std::move(span), start}); }
};

CurveSeries BeamCurve(std::string_view tag, double (*value)(double)) {
  // The identity function is sampled in the same way as the value function, so positions and
  // values come out with matching entries. The value is a plain function pointer, so only lambdas
  // without captures can be passed.
  return CurveSeries{tag, beamentry::Along([](double x) { return x; }), beamentry::Along(value), false};
}

// The beam's stresses: the shear stress in the first pane, B and C in the second; the guide curves
// the same three series.
ui::results::PresenterShapes BeamShapes() {
  return {BeamCurve(QuantityKindTags::Stress, [](double x) { return beamentry::Shear(x) / beamentry::kShearArea; }),
          BeamCurve(QuantityKindTags::Stress, [](double x) { return beamentry::Moment(x) / beamentry::kModulus; })};
}

// The third series is the negative of the second. Together they reach as far below zero as above
// it, which makes the second pane's range ±45 MPa.
ui::results::FigureSeries BeamCurves() {
  return {BeamCurve(QuantityKindTags::Stress, [](double x) { return beamentry::Shear(x) / beamentry::kShearArea; }),
          BeamCurve(QuantityKindTags::Stress, [](double x) { return beamentry::Moment(x) / beamentry::kModulus; }),
          BeamCurve(QuantityKindTags::Stress, [](double x) { return -beamentry::Moment(x) / beamentry::kModulus; })};
}

// Only the length is changed to feet; the other kinds keep the units a new UnitPreferences starts
// with.
numeric::UnitPreferences UsUnits() {
  numeric::UnitPreferences units;
  units.SetUnit(QuantityKindTags::Length, numeric::UnitDefinitions::Foot().Key);
  return units;
}

class ResultSectionPresenterTest : public ::testing::Test {
 protected:
  // Declared first, so the theme is installed before the presenter is built and removed after it
  // is destroyed.
  const resultfigurestest::InstalledTheme theme_{false};
  RecordingSpanTarget target_;
  std::vector<LayerEntry> layers_;
  // Must stay below the target and the layer list: members are built in the order of declaration,
  // and the presenter is given both.
  ResultSectionPresenter presenter_{target_, layers_};
};

TEST_F(ResultSectionPresenterTest, OrderLayersPutsTheGuideCurvesFirstThenTheSecondAndTheFirstFigure) {
  presenter_.OrderLayers();
  // The expected parts come from ResultLayout itself, so this test pins how the presenter joins
  // them and which pane each figure gets, not the order inside one figure.
  const auto second = ui::results::ResultLayout::OrderLayers(presenter_.SecondStyle(), 0);
  const auto first = ui::results::ResultLayout::OrderLayers(presenter_.FirstStyle(), 1);
  // Three guide curves and nine shapes for each of the two figures still without load cases: 3 + 9
  // + 9 = 21. This is an ASSERT because the loops below index the list by these sizes.
  ASSERT_EQ(layers_.size(), 3 + second.size() + first.size());
  // Layers are compared by address: the list points at the presenter's own slots and is not a copy
  // of them.
  EXPECT_EQ(layers_[0].Element, &presenter_.SecondCurveSlot());
  EXPECT_EQ(layers_[1].Element, &presenter_.ThirdCurveSlot());
  // The first guide curve comes last of the three and is the only one in pane 1; the second and
  // third share pane 0.
  EXPECT_EQ(layers_[2].Element, &presenter_.FirstCurveSlot());
  EXPECT_EQ(layers_[0].Pane, 0);
  EXPECT_EQ(layers_[2].Pane, 1);
  EXPECT_TRUE(layers_[0].Counted && layers_[1].Counted && layers_[2].Counted);
  for (std::size_t i = 0; i < second.size(); ++i) {
    EXPECT_EQ(layers_[3 + i].Element, second[i].Element);
    EXPECT_EQ(layers_[3 + i].Pane, 0);
  }
  // The first figure's layers begin after the three guide curves and all layers of the second
  // figure, hence the offset.
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(layers_[3 + second.size() + i].Element, first[i].Element);
    EXPECT_EQ(layers_[3 + second.size() + i].Pane, 1);
  }
}

TEST_F(ResultSectionPresenterTest, TheSpanGoesToTheTargetInThePreferredLengthUnit) {
  presenter_.CreateStyles();
  ui::results::FigureFormat format{UsUnits(), "Scientific", 5};
  presenter_.ShowFigure(BeamShapes(), BeamCurves(), std::nullopt, std::nullopt, format);
  ASSERT_EQ(target_.spans.size(), 1U);
  const auto& span = target_.spans[0];
  EXPECT_EQ(span.Start, 0.0);
  // 6 m / 0.3048 m = 19.685 ft.
  ASSERT_TRUE(span.Length.DisplayUnit().has_value());
  EXPECT_EQ(*span.Length.DisplayUnit(), numeric::UnitDefinitions::Foot().Key);
  // The full value is 19.68504 ft, so the rounded figure is off by about 4e-5, well within the
  // tolerance.
  EXPECT_NEAR(span.Length.ValueIn(numeric::UnitDefinitions::Foot().Key), 19.685, 5e-4);

  // Without shapes (no curves either): a zero span is still set, and the slots hold no curves.
  presenter_.ShowFigure(std::nullopt, std::nullopt, std::nullopt, std::nullopt, format);
  // The second call must reach the target too. If it were skipped for a missing shape, the target
  // would go on holding the 6 m of the first call.
  ASSERT_EQ(target_.spans.size(), 2U);
  EXPECT_EQ(target_.spans[1].Length.Value(), 0.0);
  EXPECT_EQ(target_.spans[1].Start, 0.0);
  // Taking the shapes away clears the curves but not the layer list; its entries go on pointing at
  // the slots.
  EXPECT_FALSE(layers_.empty());
  for (auto* slot : {&presenter_.FirstCurveSlot(), &presenter_.SecondCurveSlot(), &presenter_.ThirdCurveSlot()}) {
    EXPECT_EQ(slot->Content.Curve, nullptr);
  }
}

TEST_F(ResultSectionPresenterTest, TheFirstPaneIsSymmetricAndTheSecondSpansBothCurvesDrawnInverted) {
  presenter_.CreateStyles();
  // In pascals, and far above the stresses of 6 and 45 MPa.
  ui::results::FigureLimits limits{beamentry::Constant(250.0e6), beamentry::Constant(345.0e6),
                                   beamentry::Constant(200.0e6)};
  engine::analysis::ResultSummary ratios;
  ratios.SecondPositive = beamentry::Demand(0.3);
  ratios.ThirdPositive = beamentry::Demand(0.7);
  ratios.ThirdNegative = beamentry::Demand(0.2);
  ratios.First = beamentry::Demand(0.15);
  presenter_.ShowFigure(BeamShapes(), BeamCurves(), limits, ratios, resultfigurestest::BeamFormat());

  // First curve: the shear stress peaks at 30 kN / 0.005 m² = 6 MPa at both ends.
  const auto& first = presenter_.FirstCurveSlot().Content.Curve;
  ASSERT_NE(first, nullptr);
  // The shear runs from +30 kN at one support to −30 kN at the other, so the range goes down to −6
  // MPa.
  EXPECT_NEAR(first->Low.Value(), -6.0e6, 1.0);
  // Second and third: M / S runs from 0 to 45 MPa and its negative, so the pane spans ±45 MPa,
  // drawn inverted.
  const auto& second = presenter_.SecondCurveSlot().Content.Curve;
  const auto& third = presenter_.ThirdCurveSlot().Content.Curve;
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  // Only the size is compared, so the test leaves open which sign an inverted pane keeps as its
  // low end.
  EXPECT_NEAR(std::fabs(second->Low.Value()), 45.0e6, 1.0);
  EXPECT_NEAR(std::fabs(third->Low.Value()), 45.0e6, 1.0);

  // The limit lines take the colour of their utilisation: the first figure's pair that of the
  // fifth demand; the second figure's upper line the larger of 0.3 and 0.7, its lower line 0.2,
  // the only ratio of its pair.
  using ui::results::SectionStyle;
  const auto colorOf = [](const ui::results::SectionSubStyle& line) { return line.PartStyle.ValueTextColor; };
  // Both limit lines of the first figure share one ratio, unlike those of the second, which take
  // theirs from the positive and the negative pair.
  EXPECT_EQ(colorOf(presenter_.FirstStyle().UpperLimitLine), SectionStyle::ColorForRatio(0.15));
  EXPECT_EQ(colorOf(presenter_.FirstStyle().LowerLimitLine), SectionStyle::ColorForRatio(0.15));
  EXPECT_EQ(colorOf(presenter_.SecondStyle().UpperLimitLine), SectionStyle::ColorForRatio(0.7));
  EXPECT_EQ(colorOf(presenter_.SecondStyle().LowerLimitLine), SectionStyle::ColorForRatio(0.2));
  // Gives the check of the upper line its meaning: if 0.3 and 0.7 had the same colour, choosing
  // the smaller ratio would go unnoticed.
  EXPECT_NE(SectionStyle::ColorForRatio(0.7), SectionStyle::ColorForRatio(0.3));
}

TEST_F(ResultSectionPresenterTest, StylesGiveTheGuideCurvesADashedPenAndTheSecondFigureItsSuffixes) {
  presenter_.CreateStyles();
  for (auto* slot : {&presenter_.FirstCurveSlot(), &presenter_.SecondCurveSlot(), &presenter_.ThirdCurveSlot()}) {
    const auto& style = slot->PartStyle;
    ASSERT_TRUE(style.Fill.has_value());
    // The fill is set but fully transparent, which is not the same as no fill, the state the
    // load-case lines have.
    EXPECT_EQ(style.Fill->A, 0);
    ASSERT_NE(style.Stroke, nullptr);
    EXPECT_EQ(style.Stroke->DashStyle(), geometry::Pen::kDashed);
    EXPECT_EQ(style.Stroke->Width(), 0.5);
    EXPECT_EQ(style.ValueTextColor, theme_->TextColor());
  }
  const auto& second = presenter_.SecondStyle().MainLine.PartStyle;
  EXPECT_TRUE(second.DrawArrows);
  EXPECT_FALSE(second.ArrowsForNegative);
  // No registry entries: a space and the empty text.
  EXPECT_EQ(second.PositiveSuffix, std::optional<std::string>(" "));
  EXPECT_EQ(second.NegativeSuffix, std::optional<std::string>(" "));
  // The note can hold other kinds of content than text; std::get throws if it is not a string,
  // which fails the test. The placeholder stands until ShowValues writes the length.
  EXPECT_EQ(std::get<std::string>(second.NoteText), ResultSectionPresenter::kNotePlaceholder);
  EXPECT_EQ(std::get<std::string>(presenter_.FirstStyle().MainLine.PartStyle.NoteText),
            ResultSectionPresenter::kNotePlaceholder);
}

TEST_F(ResultSectionPresenterTest, ShowValuesWritesTheLengthIntoBothNotesAndAZeroLengthWithoutAValue) {
  presenter_.CreateStyles();
  const ui::results::FigureFormat format{UsUnits(), "Fixed", 3};
  presenter_.ShowValues(numeric::BoundedDouble::FromDouble(3.048), format);
  const std::string note = std::get<std::string>(presenter_.FirstStyle().MainLine.PartStyle.NoteText);
  // rfind with position 0 can only match at the very start, so this asks whether the note begins
  // with the prefix.
  EXPECT_EQ(note.rfind(ResultSectionPresenter::kValuePrefix, 0), 0U) << note;
  EXPECT_NE(note.find("10"), std::string::npos) << note;  // 3.048 m = 10 ft
  EXPECT_EQ(std::get<std::string>(presenter_.SecondStyle().MainLine.PartStyle.NoteText), note);
  presenter_.ShowValues(std::nullopt, format);
  const std::string zero = std::get<std::string>(presenter_.SecondStyle().MainLine.PartStyle.NoteText);
  EXPECT_NE(zero.find('0'), std::string::npos) << zero;
}

TEST_F(ResultSectionPresenterTest, ShowValuesMarksThePositionOnBothMainLinesWithEachSeriesValueThere) {
  presenter_.CreateStyles();
  const ui::results::FigureFormat format = resultfigurestest::BeamFormat();
  // The marks need the curves: ShowValues reads each series at the position, so the figure has to
  // be shown before it.
  presenter_.ShowFigure(BeamShapes(), BeamCurves(), std::nullopt, std::nullopt, format);
  // Between samples: at x = 1.25 m, V = 10 × (3 − 1.25) = 17.5 kN, so τ = 17.5 / 0.005 = 3.5 MPa
  // (linear in x, so exact); M = w x (L − x) / 2 is sampled every metre, 25 kN·m at 1 m and
  // 40 kN·m at 2 m, so the mark reads 25 + 0.25 × 15 = 28.75 kN·m, over S = 0.001 m³.
  presenter_.ShowValues(numeric::BoundedDouble::FromDouble(1.25), format);
  const auto& first = presenter_.FirstStyle().MainLine.Text;
  const auto& second = presenter_.SecondStyle().MainLine.Text;
  // Checks the pointer before the size, and as an ASSERT, since the lines below read the first
  // element.
  ASSERT_TRUE(first.First && first.First->size() == 1U);
  ASSERT_TRUE(second.First && second.First->size() == 1U);
  EXPECT_EQ((*first.First)[0].Position.Value(), 1.25);
  EXPECT_NEAR((*first.First)[0].Value.Value(), 3.5e6, 1e-3);
  // The interpolated 28.75 is expected, not the 29.69 kN·m the parabola itself has at 1.25 m;
  // evaluating the formula instead of the samples would fail here.
  EXPECT_NEAR((*second.First)[0].Value.Value(), 28.75e6, 1e-3);
  EXPECT_EQ(first.Second, ui::calculation::TextValue::DefaultPart());

  // Outside the member, or without a value: no mark.
  for (const std::optional<numeric::BoundedDouble>& value :
       {std::optional(numeric::BoundedDouble::FromDouble(7.0)), std::optional<numeric::BoundedDouble>()}) {
    // The first pass follows a valid mark at 1.25 m, so it also shows that a position beyond the 6
    // m beam removes an earlier mark instead of leaving it in place.
    presenter_.ShowValues(value, format);
    EXPECT_TRUE(presenter_.FirstStyle().MainLine.Text.IsEmpty());
    EXPECT_TRUE(presenter_.SecondStyle().MainLine.Text.IsEmpty());
  }
}

// --- The presenter on a page ---

namespace fs = std::filesystem;

// Pictures of a run go under build, apart from the goldens in the test folder, so writing them
// does not overwrite what they are compared with.
fs::path PresenterShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-results-figures"; }
fs::path PresenterGoldenFolder() {
  return hosttests::SourceFolder() / "tests" / "ui" / "results" / "figures" / "goldens";
}

// A page section's body as the calculation page shows it: the presenter fed the beam's stresses
// (a pair of figures and a triple of guide curves, with limits and ratios, the governing point at
// midspan), its two panes drawn as rows of 300 × 150 one below the other.
class PresenterSheet : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  RecordingSpanTarget target;
  std::vector<LayerEntry> layers;
  // Declared after the target and the list it is given, for the same reason as in the fixture
  // above.
  ResultSectionPresenter presenter{target, layers};

  PresenterSheet() {
    presenter.CreateStyles();
    const ui::results::FigureLimits limits{beamentry::Constant(60.0e6), beamentry::Constant(50.0e6),
                                           beamentry::Constant(8.0e6)};
    // The ratios agree with the limits and the curves: 45 / 60 = 0.75 and 45 / 50 = 0.9 for
    // bending, 6 / 8 = 0.75 for shear. The 0.3 is the smaller of the positive pair and so does not
    // set the colour of the upper line.
    engine::analysis::ResultSummary ratios;
    ratios.SecondPositive = beamentry::Demand(0.45 / 0.6);
    ratios.ThirdPositive = beamentry::Demand(0.3);
    ratios.SecondNegative = beamentry::Demand(0.9);
    ratios.First = beamentry::Demand(0.75);
    ui::results::FigureFormat format = resultfigurestest::BeamFormat();
    format.Units.SetUnit(QuantityKindTags::Stress, numeric::UnitDefinitions::Megapascal().Key);
    format.FormatText = "Fixed";
    presenter.ShowFigure(BeamShapes(), BeamCurves(), limits, ratios, format);
    // At midspan the bending stress has its peak of 45 MPa and the shear stress is zero.
    presenter.ShowValues(numeric::BoundedDouble::FromDouble(3.0), format);
  }

 protected:
  void DrawContent(geometry::IDrawingTarget& target) override {
    // Reads the theme at each drawing, so one has to be current whenever the sheet is painted.
    const geometry::SolidBrush background(ui::symbols::AppTheme::Current()->DefaultStyle().Background);
    target.FillRectangle(&background, 0, 0, Bounds().Width(), Bounds().Height());
    const ui::results::RowLayout layout{50, 120, 280, 150, 0, 90, 0};
    // Runs before the curves for two reasons: DrawCurves needs the frames returned here, and the
    // curves have to be painted over them.
    const auto frames = ui::results::DiagramRows::DrawFrames(target, layers, layout, false, true, true);
    // Created anew for each drawing, so texts collected in one pass do not carry over into the
    // next.
    ui::sketch::DrawnTexts collector;
    ui::results::DiagramRows::DrawCurves(target, layers, collector, layout, frames);
  }
};

// Base classes are built in the order listed, so ShippedResources is set up before PeerFixture.
class PresenterScreenshots : private hosttests::ShippedResources,
                             public hosttests::PeerFixture,
                             public ::testing::WithParamInterface<bool> {
 protected:
  PresenterScreenshots() {
    harness_.ResizeWindow(375, 667);
    harness_.SetInterfaceStyle(GetParam() ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    // The dark setting goes both to the harness and to the platform metrics; changing one alone
    // would leave the two at odds.
    platform_->Metrics()->SetDarkStyle(GetParam());
  }
};

TEST_P(PresenterScreenshots, MatchTheirReviewedGoldens) {
  const std::string name = std::string("presenter-") + (GetParam() ? "dark" : "light");
  auto sheet = std::make_shared<PresenterSheet>();
  Show<platform::View>(sheet, {0, 0, 375, 667});
  // Refresh and the wait until idle come before any capture, so that the pictures show the
  // finished page.
  sheet->Refresh();
  harness_.RunUntilIdle();
  // The span reached the page section's target once, in the beam's length unit.
  ASSERT_EQ(sheet->target.spans.size(), 1U);
  EXPECT_NEAR(sheet->target.spans[0].Length.Value(), 6.0, 1e-12);

  // The output streams do not create missing folders, so this must come before the files are
  // written.
  fs::create_directories(PresenterShotFolder());
  const fs::path png = PresenterShotFolder() / (name + ".png");
  const fs::path svg = PresenterShotFolder() / (name + ".svg");
  const fs::path tree = PresenterShotFolder() / (name + ".txt");
  harness_.ScreenshotPng(png);
  harness_.ScreenshotSvg(svg);
  // Binary mode keeps the line ends as they are. The unnamed stream is closed at the end of the
  // statement, so the file is complete before the comparison reads the folder.
  std::ofstream(tree, std::ios::binary) << harness_.DumpTree();

  testsupport::ExpectScreenMatchesGoldens(PresenterShotFolder(), PresenterGoldenFolder(), name, "scripts/update-result-figure-goldens.sh");
}

// Runs the test once per style and names the runs Light and Dark instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Styles, PresenterScreenshots, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
