// The combination strip on a page with a real page controller: the loads of each card scaled by
// their combination's factors, the cards matched by the combinations' texts, tapping a card to
// choose the page's combination, and the layout of the band.
#include "ui/results/lists/CombinationStrip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/results/lists/ListsFixture.h"
#include "ui/framework/theme/LayoutMetrics.h"

namespace ui::results {
namespace {

using engine::codes::CategorizedLoad;
using engine::codes::CombinationKind;
using engine::codes::CombinationLabel;
using engine::codes::LoadCombination;
using engine::codes::PartialFactor;
using numeric::Quantity;
using numeric::UnitDefinitions;

using Combination = std::shared_ptr<const LoadCombination>;

Combination Make(std::string text, CombinationKind kind, std::vector<PartialFactor> terms) {
  return std::make_shared<const LoadCombination>(
      CombinationLabel{std::move(text), kind}, std::nullopt,
      std::make_shared<const std::vector<PartialFactor>>(std::move(terms)), std::nullopt);
}

// 1.2D + 1.6L of the strength-design code.
Combination StrengthDl() {
  return Make("1.2D + 1.6L", CombinationKind::Strength,
              {PartialFactor(CategorizedLoad("dead", 1), 1.2), PartialFactor(CategorizedLoad("live", 2), 1.6),
               PartialFactor(CategorizedLoad("line", 1), 1.2)});
}
// D + L of the allowable-stress code.
Combination AllowableDl() {
  return Make("D + L", CombinationKind::AllowableStress,
              {PartialFactor(CategorizedLoad("dead", 1), 1.0), PartialFactor(CategorizedLoad("live", 2), 1.0)});
}

std::shared_ptr<const engine::records::InputValue> PointLoad(std::string id, double position, double kilonewtons) {
  auto load = engine::records::ToInputValue(Quantity::Create(UnitDefinitions::Metre(), position),
                                            Quantity::Create(UnitDefinitions::Kilonewton(), kilonewtons), std::nullopt);
  load.Id = std::move(id);
  return std::make_shared<const engine::records::InputValue>(std::move(load));
}

std::shared_ptr<const engine::records::RangeInputValue> LineLoad(std::string id, double start, double end,
                                                                 double startValue, double endValue) {
  auto load = engine::records::ToRangeInputValue(
      Quantity::Create(UnitDefinitions::Metre(), start), Quantity::Create(UnitDefinitions::KilonewtonPerMetre(), startValue),
      Quantity::Create(UnitDefinitions::Metre(), end), Quantity::Create(UnitDefinitions::KilonewtonPerMetre(), endValue));
  load.Id = std::move(id);
  return std::make_shared<const engine::records::RangeInputValue>(std::move(load));
}

// A 6 m member with a dead point load of 10 kN at 2 m and a live one of 5 kN at 4 m, both
// downwards, and a dead line load of 2 kN/m over the whole member.
CombinationSubject Subject(std::vector<Combination> combinations) {
  CombinationSubject subject;
  subject.Request.MemberLength = Quantity::Create(UnitDefinitions::Metre(), 6);
  subject.PointLoads = {PointLoad("dead", 2, -10), PointLoad("live", 4, -5)};
  subject.DistributedLoads = {LineLoad("line", 0, 6, -2, -2)};
  for (auto& combination : combinations) subject.Combinations.emplace_back(std::move(combination), CombinationSource{});
  return subject;
}

// A frame as (x, y, width, height), comparable and printable.
std::vector<double> Rect(const geometry::Box2D& box) {
  return {box.Start().X(), box.Start().Y(), box.Width(), box.Height()};
}

double KilonewtonsOf(const Quantity& value) { return value.ValueIn(UnitDefinitions::Kilonewton().Key); }

// Hand values: 1.2 x 10 = 12 kN, 1.6 x 5 = 8 kN; 1.5 x 0.7 = 1.05; an explicit factor wins.
TEST(CombinationRows, ScaleEveryLoadByItsTermsEffectiveFactorAndLeaveOutLoadsWithoutATerm) {
  CombinationSubject subject = Subject({});
  subject.PointLoads = {PointLoad("dead", 2, 10), PointLoad("live", 4, 5), PointLoad("wind", 3, 7)};
  subject.DistributedLoads = {LineLoad("snow", 0, 6, 2, 3), LineLoad("dead", 1, 5, 4, 4)};

  const CombinationRow row = CombinationStrip::BuildRow(subject, *StrengthDl());
  ASSERT_EQ(row.PointLoads.size(), 2u);
  EXPECT_EQ(row.PointLoads[0].Id, "dead");
  EXPECT_NEAR(KilonewtonsOf(row.PointLoads[0].Value), 12.0, 1e-12);
  EXPECT_EQ(row.PointLoads[0].Value.Unit(), UnitDefinitions::Kilonewton().Key);
  EXPECT_EQ(row.PointLoads[1].Id, "live");
  EXPECT_NEAR(KilonewtonsOf(row.PointLoads[1].Value), 8.0, 1e-12);
  // Positions stay; the wind and snow loads have no term and are absent.
  EXPECT_EQ(row.PointLoads[0].Position, subject.PointLoads[0]->Position);
  ASSERT_EQ(row.DistributedLoads.size(), 1u);
  EXPECT_EQ(row.DistributedLoads[0].Id, "dead");
  EXPECT_NEAR(row.DistributedLoads[0].StartValue.BaseValue(), 1.2 * 4000.0, 1e-9);
  EXPECT_NEAR(row.DistributedLoads[0].EndValue.BaseValue(), 1.2 * 4000.0, 1e-9);

  // Partial and combination factors without an explicit one: 1.5 x 0.7; an explicit 1.35 whatever
  // they hold. Both ends of a distributed load are scaled.
  const auto partial = Make("1.5 x 0.7 S", CombinationKind::Ultimate,
                            {PartialFactor(CategorizedLoad("snow", 3), 1.5, 0.7)});
  const CombinationRow snow = CombinationStrip::BuildRow(subject, *partial);
  ASSERT_EQ(snow.DistributedLoads.size(), 1u);
  EXPECT_NEAR(snow.DistributedLoads[0].StartValue.BaseValue(), 2000.0 * 1.05, 1e-9);
  EXPECT_NEAR(snow.DistributedLoads[0].EndValue.BaseValue(), 3000.0 * 1.05, 1e-9);
  EXPECT_TRUE(snow.PointLoads.empty());

  PartialFactor explicitTerm(CategorizedLoad("wind", 4), 1.5, 0.7);
  explicitTerm.Override = 1.35;
  const CombinationRow wind = CombinationStrip::BuildRow(subject, *Make("1.35 W", CombinationKind::Ultimate, {explicitTerm}));
  ASSERT_EQ(wind.PointLoads.size(), 1u);
  EXPECT_NEAR(KilonewtonsOf(wind.PointLoads[0].Value), 7.0 * 1.35, 1e-12);
}

TEST(CombinationCaptions, NameTheKindAndFallBackToTheBareNameForAnUnknownKind) {
  EXPECT_EQ(CombinationCell::CaptionText(*StrengthDl()), "Strength \u00b7 1.2D + 1.6L");
  EXPECT_EQ(CombinationCell::CaptionText(*AllowableDl()), "Allowable \u00b7 D + L");
  const auto unknown = Make("1.0D", static_cast<CombinationKind>(7), {});
  EXPECT_EQ(CombinationCell::CaptionText(*unknown), "1.0D");
}

class CombinationStripTest : public liststest::ListsFixture {
 protected:
  std::shared_ptr<CombinationStrip> OpenStrip(const std::vector<Combination>& combinations, double width = 375,
                                              bool alternate = false) {
    auto strip = std::make_shared<CombinationStrip>();
    strip->SetController(&controller_);
    strip->SetAlternateBackground(alternate);
    OpenPage({strip}, width, width >= 768 ? 1024 : 667);
    CombinationStrip::Post(strip, Subject(combinations));
    harness_.RunUntilIdle();
    return strip;
  }
};

TEST_F(CombinationStripTest, ATapChoosesTheCardsCombinationAndASecondTapClearsIt) {
  const auto strip = OpenStrip({StrengthDl(), AllowableDl()});
  ASSERT_EQ(strip->Cells().size(), 2u);
  EXPECT_FALSE(strip->Cells()[0]->IsCurrent());
  EXPECT_FALSE(strip->Cells()[1]->IsCurrent());

  Tap(*strip->Cells()[0]);
  ASSERT_TRUE(controller_.SelectedCombination());
  EXPECT_EQ(controller_.SelectedCombination()->Describe(), StrengthDl()->Describe());
  EXPECT_TRUE(strip->Cells()[0]->IsCurrent());
  EXPECT_FALSE(strip->Cells()[1]->IsCurrent());

  // Another record with the same text is the same combination for the highlight.
  controller_.SetSelectedCombination(StrengthDl());
  EXPECT_TRUE(strip->Cells()[0]->IsCurrent());

  Tap(*strip->Cells()[0]);
  EXPECT_FALSE(controller_.SelectedCombination());
  EXPECT_FALSE(strip->Cells()[0]->IsCurrent());
}

TEST_F(CombinationStripTest, KeepsOneCardPerCombinationMatchedByTextAndOccurrence) {
  const auto strip = OpenStrip({AllowableDl(), AllowableDl(), StrengthDl()});
  // Two equal combinations: two cards.
  ASSERT_EQ(strip->Cells().size(), 3u);
  const auto cells = strip->Cells();

  // The same combinations again (new records): every card kept.
  strip->Update(Subject({AllowableDl(), AllowableDl(), StrengthDl()}));
  EXPECT_EQ(strip->Cells(), cells);

  // One of the two equal ones removed: exactly one card goes, the others keep their objects.
  strip->Update(Subject({AllowableDl(), StrengthDl()}));
  ASSERT_EQ(strip->Cells().size(), 2u);
  EXPECT_EQ(strip->Cells()[0], cells[0]);
  EXPECT_EQ(strip->Cells()[1], cells[2]);
  EXPECT_EQ(strip->Children().size(), 2u);

  // No combinations: no cards.
  strip->Update(Subject({}));
  EXPECT_TRUE(strip->Cells().empty());
  EXPECT_TRUE(strip->Children().empty());
}

// Cards at most 264 wide, centred when they fit (x = max(s, (w - total) / 2)), else from the small
// spacing; a gap of s before a card whose name or kind differs from the previous one's.
TEST_F(CombinationStripTest, LaysTheCardsOutCentredWithGapsBetweenDifferentCombinations) {
  const double s = framework::LayoutMetrics::Snap(44.0 / 3.0);
  const auto strip = OpenStrip({StrengthDl()}, 500);
  EXPECT_DOUBLE_EQ(strip->Frame().Height(), 176.0);
  ASSERT_EQ(strip->Cells().size(), 1u);
  // (500 - 264) / 2 = 118.
  EXPECT_EQ(Rect(strip->Cells()[0]->Frame()), (std::vector<double>{framework::LayoutMetrics::Snap(118.0), 0, 264, 176}));

  // Narrower than a card: every card as wide as the strip, the first at s.
  harness_.ResizeWindow(200, 667);
  harness_.RunUntilIdle();
  EXPECT_EQ(Rect(strip->Cells()[0]->Frame()), (std::vector<double>{s, 0, 200, 176}));

  // A, A, B: gaps 0, 0 and s.
  strip->Update(Subject({AllowableDl(), AllowableDl(), StrengthDl()}));
  harness_.ResizeWindow(500, 667);
  harness_.RunUntilIdle();
  const auto& cells = strip->Cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(Rect(cells[0]->Frame()), (std::vector<double>{s, 0, 264, 176}));
  EXPECT_EQ(Rect(cells[1]->Frame()), (std::vector<double>{s + 264, 0, 264, 176}));
  EXPECT_EQ(Rect(cells[2]->Frame()), (std::vector<double>{s + 528 + s, 0, 264, 176}));
}

using liststest::ShotParam;
class CombinationStripScreens : public CombinationStripTest, public ::testing::WithParamInterface<ShotParam> {};

// The strength-design cards of a 6 m member with 10 kN dead and 5 kN live point loads, the second
// card chosen; the read-only screen shows the alternate card colour.
TEST_P(CombinationStripScreens, ShowTheScaledLoadsOfEachCombination) {
  const auto [width, dark, alternate] = GetParam();
  SetDark(dark);
  const auto dead = Make("1.4D", CombinationKind::Strength,
                         {PartialFactor(CategorizedLoad("dead", 1), 1.4), PartialFactor(CategorizedLoad("line", 1), 1.4)});
  const auto strip = OpenStrip({dead, StrengthDl()}, width, alternate);
  controller_.SetSelectedCombination(StrengthDl());
  for (const auto& cell : strip->Cells()) cell->Refresh();
  harness_.RunUntilIdle();
  const std::string name = "strip-" + std::to_string(width) + (dark ? "-dark" : "-light") + (alternate ? "-readonly" : "");
  Shoot(name);
  ExpectGolden(name);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CombinationStripScreens, liststest::ShotParams(),
                         [](const ::testing::TestParamInfo<liststest::ShotParam>& info) {
                           return liststest::ShotParamName(info.param, "ReadOnly");
                         });

}  // namespace
}  // namespace ui::results
