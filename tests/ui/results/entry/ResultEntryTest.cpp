// Tests of the result entry: the zeroed block, the status without flags, copies that share sample
// arrays but not members, and the text keys of the result screens.
#include "ui/results/entry/ResultEntry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "numeric/UnitDefinitions.h"
#include "ui/results/entry/TextKeys.h"

namespace ui::results {
namespace {

using engine::records::AnalysisSeries;
using numeric::BoundedVector;

// The twelve vectors of a series set, in their order.
std::array<const BoundedVector*, 12> VectorsOf(const AnalysisSeries& s) {
  // The pointers refer into s itself, so the array must not be used after that series is gone.
  return {&s.Positions,    &s.Polynomial0,       &s.Polynomial1,        &s.Polynomial1Positive,
          &s.Polynomial1Negative, &s.Polynomial2, &s.Polynomial3,        &s.Polynomial5,
          &s.Polynomial4,  &s.ScaledPolynomial0, &s.ScaledPolynomial2B, &s.ScaledPolynomial2C};
}

TEST(ResultBlock, ANewBlockIsTheZeroedBlock) {
  // The block is const and untouched, so the values read below come from construction alone.
  const ResultBlock block;
  EXPECT_FALSE(block.Checks().has_value());
  EXPECT_FALSE(block.Demands().has_value());
  EXPECT_FALSE(block.StressDemands().has_value());
  for (const BoundedVector* v : VectorsOf(block.Series())) EXPECT_TRUE(v->IsAbsent());
  EXPECT_FALSE(block.FadeCurves());
  EXPECT_FALSE(block.CaseSeries().has_value());
  // The order matters for the failure message: index i is reported as flag i + 1, so ShowLengthA
  // at index 15 appears as show flag 16.
  const std::array<bool, 17> flags = {
      block.ShowStress(), block.ShowShear(),  block.ShowAxial(),  block.ShowMoment(),  block.ShowLength(),
      block.ShowAngle(),  block.ShowFlag7(),  block.ShowFlag8(),  block.ShowFlag9(),   block.ShowFlag10(),
      block.ShowFlag11(), block.ShowFlag12(), block.ShowFlag13(), block.ShowFlag14(),  block.ShowFlag15(),
      block.ShowLengthA(), block.ShowFlag17()};
  for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_FALSE(flags[i]) << "show flag " << i + 1;

  const CalculationStatus& status = block.Status();
  const std::array<bool, 8> statusFlags = {status.Flag14, status.Flag8,  status.Flag9, status.Flag11,
                                           status.Flag12, status.Flag13, status.Flag6, status.Flag7};
  for (bool flag : statusFlags) EXPECT_FALSE(flag);
  EXPECT_EQ(status.Code10, 0);
  // Both sides would follow a changed default member value together, so the explicit false and
  // zero checks above are what pin the defaults.
  EXPECT_EQ(status, CalculationStatus{});
}

TEST(ResultEntry, ACopySharesTheSampleArraysButNotItsMembers) {
  AnalysisSeries series;
  // The length 201 marks the original series; the replacement further down has 3 samples, so a
  // count tells which one an entry holds.
  series.Positions = BoundedVector(201);
  series.Polynomial2 = BoundedVector(201);
  ResultBlock block;
  block.SetSeries(series);
  block.SetCaseSeries(ResultBlock::SeriesList{series, series});
  block.SetShowMoment(true);
  ResultEntry original;
  original.SetValue(numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 6.0));
  original.SetNumberFormat(services::TextRecord("Engineering", 4));
  original.SetBlock(block);

  ResultEntry copy = original;
  EXPECT_TRUE(copy.Block().Series().Polynomial2.SameItems(original.Block().Series().Polynomial2));
  // The comparison is with the local series, so the array must stay shared through the list, the
  // block, the original entry and its copy.
  EXPECT_TRUE(copy.Block().CaseSeries()->at(1).Positions.SameItems(series.Positions));
  EXPECT_EQ(copy.FormatText(), "Engineering");
  EXPECT_EQ(copy.SignificantDigits(), 4);

  // This is a separate block value: the edits below reach the copy only through SetBlock.
  ResultBlock changed = copy.Block();
  changed.SetShowMoment(false);
  changed.SetFadeCurves(true);
  AnalysisSeries other;
  // A whole new vector replaces the shared one and no shared sample is written, so the test covers
  // replacing members, not writing into a shared array.
  other.Polynomial2 = BoundedVector(3);
  changed.SetSeries(other);
  changed.SetStatus(CalculationStatus{.Flag14 = true});
  copy.SetBlock(changed);
  copy.SetInvertFlag(true);

  EXPECT_TRUE(original.Block().ShowMoment());
  EXPECT_FALSE(original.Block().FadeCurves());
  EXPECT_EQ(original.Block().Series().Polynomial2.Count(), 201);
  EXPECT_FALSE(original.Block().Status().Flag14);
  EXPECT_FALSE(original.InvertFlag());
  // Without this check the expectations on the original would also pass if SetBlock had stored
  // nothing.
  EXPECT_EQ(copy.Block().Series().Polynomial2.Count(), 3);
}

TEST(TextKeys, EachKeyNamesItsKeySetAndMember) {
  EXPECT_EQ(to_key(ResultFormatText::MissingValue), "ResultFormatText.MissingValue");
  EXPECT_EQ(to_key(ResultFormatText::PercentFormat), "ResultFormatText.PercentFormat");
  EXPECT_EQ(ToString(ResultFormatText::PercentFormat), to_key(ResultFormatText::PercentFormat));
  // Seven matches no named member, so the number takes the place of the name after the dot, and
  // the key still tells which set it came from.
  EXPECT_EQ(to_key(static_cast<ResultFormatText>(7)), "ResultFormatText.7");
  EXPECT_EQ(to_key(LabelText::Moment), "LabelText.Moment");
  EXPECT_EQ(to_key(LabelText::CombinedStress), "LabelText.CombinedStress");
  EXPECT_EQ(ToString(LabelText::Stress), "LabelText.Stress");
  EXPECT_EQ(to_key(static_cast<LabelText>(9)), "LabelText.9");  // no member has the number 9
}

}  // namespace
}  // namespace ui::results
