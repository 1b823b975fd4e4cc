// The span figure section on a page with a real page controller: the rows of two spans (0 to 3 m
// and 3 to 7 m), their range texts, the detail toggle that flips the page between span-relative
// and absolute positions, and the figures drawn through the inline formula layout.
#include "ui/results/lists/SpanFigureSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/LabelLayout.h"
#include "tests/ui/results/lists/ListsFixture.h"

namespace ui::results {
namespace {

using numeric::BoundedDouble;
using liststest::LoggingTarget;

// "a + b·x" as the inline formula of a span.
std::shared_ptr<geometry::FormulaLayout> Formula(const std::string& a, const std::string& b) {
  auto formula = geometry::FormulaLayout::Init();
  formula->AddTerm(geometry::FormulaTerm(geometry::LabelLayout::InitWithContent(a), {}, true));
  formula->AddTerm(geometry::FormulaTerm(geometry::LabelLayout::InitWithContent(b + "\u00b7x"), {}, true));
  return formula;
}

std::vector<SpanFigureEntry> TwoSpans() {
  return {SpanFigureEntry{"1", nullptr, Formula("12", "4"), BoundedDouble::Exact(0), BoundedDouble::FromDouble(3.0)},
          SpanFigureEntry{"2", nullptr, Formula("24", "6"), BoundedDouble::FromDouble(3.0),
                          BoundedDouble::FromDouble(7.0)}};
}

class SpanFigureSectionTest : public liststest::ListsFixture {
 protected:
  std::shared_ptr<SpanFigureSection> OpenSection(double width = 375) {
    auto section = std::make_shared<SpanFigureSection>();
    section->SetController(&controller_);
    OpenPage({section}, width, width >= 768 ? 1024 : 667);
    section->SetSpans(TwoSpans(), controller_.AbsolutePositions());
    // The page section lays its page out again for the new rows.
    page_->content->InvalidateLayout();
    harness_.RunUntilIdle();
    return section;
  }
};

TEST_F(SpanFigureSectionTest, WritesEqualAndDifferentBoundsAsOneValueOrARange) {
  // Equal within their bounds: label = start.
  EXPECT_EQ(SpanFigureRows::RangeText("x", BoundedDouble::FromDouble(3.0), BoundedDouble(3.0 + 1e-15, 1.0), controller_)
                .FullText,
            "x = 3 m");
  const auto texts = SpanFigureRows::RangeTexts(TwoSpans()[1], controller_);
  EXPECT_EQ(texts.Span.StartText, "3 m");
  EXPECT_EQ(texts.Span.FullText, "3 m \u2264 x \u2264 7 m");
  EXPECT_EQ(texts.Length.FullText, "0 m \u2264 x\u2032 \u2264 4 m");
  // A point span: both texts are single values; a start within its bound of zero is written 0.
  const SpanFigureEntry point{"3", nullptr, nullptr, BoundedDouble(1e-16, 1.0), BoundedDouble(1e-16, 1.0)};
  const auto pointTexts = SpanFigureRows::RangeTexts(point, controller_);
  EXPECT_EQ(pointTexts.Span.FullText, "x = 0 m");
  EXPECT_EQ(pointTexts.Length.FullText, "x\u2032 = 0 m");
}

TEST_F(SpanFigureSectionTest, MeasuresOneRowPerSpanBelowTheButtonAndDrawsTheRowsThere) {
  const auto section = OpenSection();
  const double s = SpanFigureRows::Spacing();
  EXPECT_DOUBLE_EQ(section->MeasureHeight(375), s + 44 + 2 * 88);
  EXPECT_DOUBLE_EQ(section->Frame().Height(), s + 44 + 2 * 88);
  EXPECT_EQ(section->ToggleButton()->Frame(), geometry::Box2D::Init(5, 0, 44, 44));

  LoggingTarget target;
  section->DrawContent(target);
  std::vector<double> separators;
  for (const auto& line : target.lines) {
    if (line.x1 == 0 && line.x2 == 375 && line.y1 == line.y2) separators.push_back(line.y1);
  }
  EXPECT_EQ(separators, (std::vector<double>{s + 44, s + 44 + 88}));
  // Absolute positions (the page's start): the span texts, no start on the right.
  EXPECT_TRUE(target.Drew("0 m \u2264 x \u2264 3 m"));
  EXPECT_TRUE(target.Drew("3 m \u2264 x \u2264 7 m"));
  EXPECT_FALSE(target.Drew("start 3 m"));
  // The figures went through the formula layout: measured in the row's width and drawn.
  EXPECT_GT(section->Spans()[0].Figure->Size().X(), 0.0);
  EXPECT_TRUE(target.Drew("12"));
  EXPECT_TRUE(target.Drew("6\u00b7x"));

  // No spans: the button alone.
  section->SetSpans({}, true);
  EXPECT_DOUBLE_EQ(section->MeasureHeight(375), s + 44);
}

TEST_F(SpanFigureSectionTest, TheToggleSwitchesEveryRowBetweenAbsoluteAndSpanRelativePositions) {
  const auto section = OpenSection();
  ASSERT_TRUE(controller_.AbsolutePositions());
  Shoot("spans-toggle-before");
  Tap(*section->ToggleButton());
  EXPECT_FALSE(controller_.AbsolutePositions());
  // The page section hands the spans again with the page's new flag.
  section->SetSpans(TwoSpans(), controller_.AbsolutePositions());
  harness_.RunUntilIdle();
  Shoot("spans-toggle-after");

  LoggingTarget target;
  section->DrawContent(target);
  EXPECT_TRUE(target.Drew("0 m \u2264 x\u2032 \u2264 3 m"));
  EXPECT_TRUE(target.Drew("0 m \u2264 x\u2032 \u2264 4 m"));
  EXPECT_TRUE(target.Drew("start 3 m"));
  EXPECT_FALSE(target.Drew("3 m \u2264 x \u2264 7 m"));
  EXPECT_EQ(section->ToggleButton()->Caption(), SpanFigureRows::RelativeCaption);

  Tap(*section->ToggleButton());
  EXPECT_TRUE(controller_.AbsolutePositions());
}

TEST_F(SpanFigureSectionTest, ATapBesideTheButtonClosesWhatIsPresented) {
  const auto section = OpenSection();
  host_->log.clear();
  const auto view = std::dynamic_pointer_cast<platform::View>(section->NativePeer());
  harness_.Tap(At(*view, 300, 100));
  harness_.RunUntilIdle();
  EXPECT_EQ(host_->log, (std::vector<std::string>{"close"}));
}

using liststest::ShotParam;
class SpanFigureScreens : public SpanFigureSectionTest, public ::testing::WithParamInterface<ShotParam> {};

TEST_P(SpanFigureScreens, ShowTwoSpansWithTheirFiguresAndRanges) {
  const auto [width, dark, relative] = GetParam();
  SetDark(dark);
  controller_.SetAbsolutePositions(!relative);
  const auto section = OpenSection(width);
  const std::string name = "spans-" + std::to_string(width) + (dark ? "-dark" : "-light") + (relative ? "-relative" : "");
  Shoot(name);
  ExpectGolden(name);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpanFigureScreens, liststest::ShotParams(),
                         [](const ::testing::TestParamInfo<liststest::ShotParam>& info) {
                           return liststest::ShotParamName(info.param, "Relative");
                         });

}  // namespace
}  // namespace ui::results
