// Two result diagram sections on one page of the harness over the page's one position, each with
// the moment provider of the beam (w = 10 kN/m over L = 6 m), the first tall (ExtraHeight 110)
// with its distance labels shown, the second as the main screen builds it (ExtraHeight 22, labels
// hidden). Each result the page calculates is shown on both, as the screen does. Checked: the
// height rule and the details button's place, one position moved by typing, dragging and a
// cancelled drag on either section, the details request, new results and selections, detaching
// and attaching again, and a degenerate section beside a normal one. The page's screenshots (PNG,
// SVG, view tree) at 390 × 844 and 844 × 390, light and dark, with the keypad open on an end
// label, are written to build/screenshots/ui-sketch-sections/ and compared with the reviewed
// goldens in tests/ui/sketch/sections/goldens/ (scripts/update-section-goldens.sh rewrites them;
// look at them and review the diff before committing).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "services/guard/Exceptions.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/base/SectionScreenFixture.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/framework/controls/ShapedLabeledControls.h"
#include "ui/results/figures/SeriesContent.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/sections/ResultDiagramSection.h"

namespace sectionscreens {
namespace {

using ui::sketch::ResultDiagramSection;

std::shared_ptr<ResultDiagramSection> NewSection(double extraHeight) {
  auto section = std::make_shared<ResultDiagramSection>();
  section->SetExtraHeight(extraHeight);
  section->SetContent(std::make_shared<ui::results::MomentSeriesContent>());
  return section;
}

class ResultSectionsOnAPage : public SectionScreenFixture {
 protected:
  // The page with the two sections (the first of the width when given) and the beam's result of
  // the first's length on the first, 6 m on the second.
  void Open(std::optional<double> firstWidth = std::nullopt, double firstLength = kSpan) {
    for (const auto& section : sections_) {
      section->SetDiagramPage(adapter_);
      section->SetPageController(&page_.controller);
    }
    OpenPage({sections_[0], sections_[1]}, {firstWidth, std::nullopt});
    Strip(0).SetVisible(true);
    firstLength_ = firstLength;
    onCalculation_ = [this] { ShowResults(); };
    ShowResults();
  }
  void ShowResults() {
    sections_[0]->ShowResult(BeamResult(firstLength_));
    sections_[1]->ShowResult(BeamResult());
    harness_.RunUntilIdle();
  }
  [[nodiscard]] ResultDiagramSection& Section(int i) const { return *sections_[i]; }
  [[nodiscard]] ui::sketch::DiagramSection& Content(int i) const { return *sections_[i]->TouchController()->Section(); }
  [[nodiscard]] ui::sketch::DiagramMarkerStrip& Strip(int i) const { return Content(i).MarkerStrip(); }
  [[nodiscard]] double MarkerX(int i) const { return Strip(i).MarkerX().value_or(std::nan("")); }
  // The marker's x of a position on the section's chart.
  [[nodiscard]] double XOf(int i, double position) const {
    return 66.0 + position / kSpan * (Section(i).Frame().Width() - 132.0);
  }
  [[nodiscard]] std::string Drawn(int i) const {
    const geometry::Box2D frame = Section(i).Frame();
    geometry::DrawingRecorder recorder(frame.Width(), frame.Height());
    sections_[i]->Draw(recorder);
    return recorder.CreateRoot();
  }
  // Both sections redrawn, then the marker of each where the shared position puts it.
  void ExpectMarkersAt(double position) {
    for (int i : {0, 1}) {
      SCOPED_TRACE("section " + std::to_string(i));
      EXPECT_EQ(Strip(i).Position(), position_);
      (void)Drawn(i);
      EXPECT_NEAR(MarkerX(i), XOf(i, position), 1e-9);
    }
  }

  std::vector<std::shared_ptr<ResultDiagramSection>> sections_{NewSection(110.0), NewSection(22.0)};
  double firstLength_ = kSpan;
};

class ResultSectionsAt390 : public ResultSectionsOnAPage {
 protected:
  ResultSectionsAt390() {
    UseWindow(390, 844, false);
    Open();
  }
};

TEST_F(ResultSectionsAt390, MeasureTheirExtraHeightAndATallRowAndPlaceTheButtonAtTheRightEdge) {
  for (int i : {0, 1}) {
    SCOPED_TRACE("section " + std::to_string(i));
    const double h = Section(i).ExtraHeight() + 66.0;
    EXPECT_DOUBLE_EQ(Section(i).Measure().X(), 0.0);
    EXPECT_DOUBLE_EQ(Section(i).Measure().Y(), h);
    EXPECT_DOUBLE_EQ(Section(i).Frame().Height(), h);
    const geometry::Box2D button = Section(i).DetailsButton()->Frame();
    EXPECT_DOUBLE_EQ(button.X(), 390.0 - 49.0);
    EXPECT_DOUBLE_EQ(button.Y(), (h - 44.0) / 2.0);
    EXPECT_DOUBLE_EQ(button.Width(), 44.0);
    EXPECT_DOUBLE_EQ(button.Height(), 44.0);
  }
  // As built the distance labels are hidden: the test page shows them on the first section.
  EXPECT_TRUE(Strip(0).Visible());
  EXPECT_FALSE(Strip(1).Visible());
}

// 2 m typed from the end of the 6 m member: the one position is 4 m, on both sections.
TEST_F(ResultSectionsAt390, ADistanceTypedOnTheFirstSectionsEndLabelMovesBoth) {
  TapLabel(Section(0), *Strip(0).EndLayer());
  ASSERT_TRUE(presenter_->IsOpen());
  Type("2");
  EXPECT_NEAR(Position(), 4.0, 1e-12);
  ASSERT_TRUE(Section(1).CurrentKeypadValue().has_value());
  EXPECT_NEAR(Section(1).CurrentKeypadValue()->BaseValue(), 2.0, 1e-12);
  ExpectMarkersAt(4.0);
}

// Over the second section's 258-point chart a finger moved by 43 moves the position by
// 43 / 258 × 6 = 1 m: from 1.5 m to 2.5 m, on both; 10 more are 0.2326 m, snapped to 2.73 m.
TEST_F(ResultSectionsAt390, ADragOnTheSecondSectionMovesTheMarkerOnBoth) {
  const double x = MarkerX(1);
  ASSERT_DOUBLE_EQ(x, XOf(1, 1.5));
  Drag(Section(1), x, {x + 20, x + 43}, 44);
  EXPECT_NEAR(Position(), 2.5, 1e-12);
  ExpectMarkersAt(2.5);
  Drag(Section(1), MarkerX(1), {MarkerX(1) + 10}, 44);
  EXPECT_NEAR(Position(), 2.73, 1e-12);
  ExpectMarkersAt(2.73);
}

TEST_F(ResultSectionsAt390, ACancelledDragPutsThePositionBackOnBoth) {
  const double x = MarkerX(1);
  Drag(Section(1), x, {x + 43}, 44, true);
  EXPECT_NEAR(Position(), 1.5, 1e-12);
  ExpectMarkersAt(1.5);
}

TEST_F(ResultSectionsAt390, TheDetailsButtonAsksForTheContentsDetails) {
  Tap(*Section(0).DetailsButton());
  EXPECT_EQ(details_, std::vector<std::string>{"MomentSeriesContent"});
  // Disabled, a tap only closes the keypad.
  Section(0).SetButtonDisabled(true);
  TapLabel(Section(0), *Strip(0).EndLayer());
  ASSERT_TRUE(presenter_->IsOpen());
  Tap(*Section(0).DetailsButton());
  EXPECT_FALSE(presenter_->IsOpen());
  EXPECT_EQ(details_.size(), 1u);
}

TEST_F(ResultSectionsAt390, ANewResultOrSelectionIsDrawnAtTheNextPass) {
  const std::string before = Drawn(0);
  // A member of 4 m: the marker at 1.5 m now lies 1.5 / 4 along the chart, 2.5 m from the end.
  Section(0).ShowResult(BeamResult(4.0));
  const std::string shorter = Drawn(0);
  EXPECT_NE(shorter, before);
  EXPECT_NEAR(MarkerX(0), 66.0 + 1.5 / 4.0 * 258.0, 1e-9);
  EXPECT_NE(shorter.find(">2.5<"), std::string::npos);
  // A selection at 2 m marks the curve there; the member range and the position stay.
  Section(0).ShowPackedResult(resultfigurestest::PointAt(2.0, 40000.0));
  EXPECT_NE(Drawn(0), shorter);
  EXPECT_DOUBLE_EQ(Section(0).TouchController()->MemberLength().BaseValue(), 4.0);
  EXPECT_NEAR(Position(), 1.5, 1e-12);
}

TEST_F(ResultSectionsAt390, EmphasisFillsTheBackgroundUntilCleared) {
  const std::string plain = Drawn(1);
  Section(1).SetEmphasis(true);
  EXPECT_TRUE(Section(1).Emphasised());
  const std::string emphasised = Drawn(1);
  EXPECT_NE(emphasised, plain);
  Section(1).SetEmphasis(true);
  EXPECT_EQ(Drawn(1), emphasised);
  Section(1).SetEmphasis(false);
  EXPECT_EQ(Drawn(1), plain);
}

TEST(ResultDiagramSection, ShowsNoResultBeforeItIsBuilt) {
  const resultfigurestest::InstalledTheme theme(false);
  ResultDiagramSection section;
  EXPECT_THROW(section.ShowResult(BeamResult()), services::NullReferenceError);
  EXPECT_THROW(section.ShowPackedResult(std::nullopt), services::NullReferenceError);
  EXPECT_FALSE(section.CurrentKeypadValue().has_value());
}

// A page pushed over this one detaches the sections: no drag source, no button action, and a
// change the controller reports reaches nothing. Back on screen they are attached again with a
// new drag source over the same position, draw as before and drag as before.
TEST_F(ResultSectionsAt390, DetachedTheyKeepNoHandlerAndAttachedAgainTheyDrawTheSame) {
  const std::string before = Drawn(1);
  const auto firstSource = Section(1).DragSource();
  Host().PushPage(std::make_shared<SectionPage>(), std::any(), std::nullopt, 1, [](const std::any&) {});
  harness_.Advance(std::chrono::milliseconds(1000));
  for (int i : {0, 1}) {
    EXPECT_EQ(Section(i).DragSource(), nullptr);
    EXPECT_EQ(Section(i).TouchController()->Handle(), nullptr);
    EXPECT_FALSE(Section(i).DetailsButton()->TapAction());
    Section(i).TouchController()->PositionChanged()();
  }
  EXPECT_EQ(calculations_, 0);

  harness_.TapLeftBarButton();
  harness_.Advance(std::chrono::milliseconds(1000));
  ASSERT_NE(Section(1).DragSource(), nullptr);
  EXPECT_NE(Section(1).DragSource(), firstSource);
  EXPECT_EQ(Section(1).DragSource()->ValueHolder(), position_);
  EXPECT_EQ(Drawn(1), before);
  const double x = MarkerX(1);
  Drag(Section(1), x, {x + 43}, 44);
  EXPECT_NEAR(Position(), 2.5, 1e-12);
  EXPECT_EQ(calculations_, 1);
}

// A section without a mapping from x to a position (a chart of no width, a member of no length)
// beside a normal one: a drag on it leaves the shared position as it was, and the normal one
// still drags it.
class DegenerateBesideNormal : public ResultSectionsOnAPage,
                               public ::testing::WithParamInterface<std::tuple<const char*, std::optional<double>, double>> {};

TEST_P(DegenerateBesideNormal, LeavesTheSharedPositionFiniteAndTheOtherWorking) {
  const auto [name, width, length] = GetParam();
  UseWindow(390, 844, false);
  Open(width, length);
  EXPECT_DOUBLE_EQ(Section(0).Frame().Height(), 110.0 + 66.0);
  EXPECT_FALSE(Strip(0).MarkerX().has_value());
  const double w = Section(0).Frame().Width();
  Drag(Section(0), w / 2, {w / 2 + 20, w / 2 + 40}, 22);
  Drag(Section(0), 1, {w - 1}, 150);
  EXPECT_EQ(Position(), 1.5);
  const double x = MarkerX(1);
  Drag(Section(1), x, {x + 43}, 44);
  EXPECT_NEAR(Position(), 2.5, 1e-12);
  EXPECT_TRUE(std::isfinite(Position()));
}

INSTANTIATE_TEST_SUITE_P(Sections, DegenerateBesideNormal,
                         ::testing::Values(std::make_tuple("Narrow", std::optional<double>(100.0), kSpan),
                                           std::make_tuple("NoLength", std::optional<double>(), 0.0)),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

class ResultSectionScreens : public ResultSectionsOnAPage,
                             public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(ResultSectionScreens, MatchTheirReviewedGoldens) {
  const auto [landscape, dark] = GetParam();
  const std::string name =
      std::string("sections-") + (landscape ? "844x390" : "390x844") + (dark ? "-dark" : "-light");
  UseWindow(landscape ? 844 : 390, landscape ? 390 : 844, dark);
  Open();
  TapLabel(Section(0), *Strip(0).EndLayer());
  ASSERT_TRUE(presenter_->IsOpen());
  Type("2");
  harness_.RunUntilIdle();
  WriteScreen(harness_, ShotFolder("ui-sketch-sections"), name);
  testsupport::ExpectScreenMatchesGoldens(ShotFolder("ui-sketch-sections"),
                                          hosttests::SourceFolder() / "tests/ui/sketch/sections/goldens", name,
                                          "scripts/update-section-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(Forms, ResultSectionScreens, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Landscape" : "Portrait") +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace sectionscreens
