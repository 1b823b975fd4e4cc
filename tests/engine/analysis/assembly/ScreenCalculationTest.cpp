// The calculation entries of the screens on a copy of the design, and the design holder whose
// snapshots the calculation worker reads while the screens change the design.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/assembly/MemberSummaries.h"
#include "engine/analysis/assembly/ScreenCalculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/engine/calculation/driver/DesignInputs.h"

namespace engine::analysis {
namespace {

using records::DesignInput;

// The W18X50 beam of AISC Design Example F.1-1A as a design of the catalogue section with the
// section's own material.
std::shared_ptr<DesignInput> W18x50Design(std::optional<std::string> id = std::nullopt) {
  const auto row = assemblydata::Row("W18X50");
  const auto inputs = designinputs::W18x50Beam(std::nullopt, std::nullopt);
  auto [summary, model] = DesignModels::BuildForSection(std::nullopt, *row, 0, numeric::UnitPreferences::Create(),
                                                        inputs.MemberLength);
  auto design = std::make_shared<DesignInput>();
  // The id stays absent unless a test needs the design to be found among the members of a project.
  design->Id = std::move(id);
  design->DesignCodeKey = "LRFD";
  design->Length = inputs.MemberLength;
  // The summary and model are shared as constants while the design itself can still be changed. A
  // test alters a design by putting a new summary in place, not by editing the one it holds.
  design->Summary = std::make_shared<const records::MemberSummary>(std::move(summary));
  design->Model = std::move(model);
  design->Parameters = inputs.DesignParameters;
  for (const auto& d : *inputs.DistributedLoads) design->DistributedLoads->Add(d);
  for (const auto& n : *inputs.Nodes) design->Nodes->Add(n);
  return design;
}

// A run that was told not to calculate is recognised by none of these being set. A ratio added to
// the summary has to be added here too, or the checks for an empty run would miss it.
bool AnyRatio(const calculation::RunSummary& run) {
  return run.AxialRatio || run.ShearRatio || run.FlexureRatio || run.DeflectionRatio || run.FirstDerivedRatio ||
         run.SecondThirdDerivedRatio;
}

TEST(ScreenCalculation, BothEntriesLeaveTheGivenDesignUnchanged) {
  const std::shared_ptr<const DesignInput> design = W18x50Design();
  // The copy is taken before either entry runs and compared again after the last one, so a change
  // made by any of the calls shows.
  const DesignInput before = *design;
  const codes::MaterialRecord chosen = project::MaterialCatalog::DefaultSteel();
  const auto units = numeric::UnitPreferences::Create();

  const ScreenRun withMaterial = ScreenCalculation::RunWithOverrides(design, nullptr, chosen, units, std::nullopt, true);
  EXPECT_EQ(*design, before);
  ASSERT_TRUE(withMaterial.Model && withMaterial.Model->Material);
  EXPECT_EQ(withMaterial.Model->Material->MaterialId, chosen.Name);
  // The flag tells a chosen material from the section's own: it is false here and true in the
  // model that W18x50Design builds.
  EXPECT_EQ(withMaterial.Model->Material->Flag, false);
  EXPECT_TRUE(withMaterial.Run.FlexureRatio);

  // The last argument decides only whether the checks are run. Without them the model and the
  // value have to be the same as before, and just the ratios are missing.
  const ScreenRun noRun = ScreenCalculation::RunWithOverrides(design, nullptr, chosen, units, std::nullopt, false);
  EXPECT_EQ(*noRun.Model, *withMaterial.Model);
  EXPECT_EQ(noRun.Value, withMaterial.Value);
  EXPECT_FALSE(AnyRatio(noRun.Run));

  const auto other = assemblydata::Row("W14X132");
  EXPECT_TRUE(ScreenCalculation::RunForScreen(*other, design, std::nullopt, true).FlexureRatio);
  EXPECT_FALSE(AnyRatio(ScreenCalculation::RunForScreen(*other, design, std::nullopt, false)));
  EXPECT_EQ(*design, before);
}

// The source design is given square inches and a rotation of 90 degrees on purpose. A preview that
// copied either from it, instead of starting at 0 degrees in square metres, would then fail.
TEST(ScreenCalculation, APreviewIsPlacedAtRotationZeroInBaseUnits) {
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(numeric::QuantityKindTags::Area, numeric::UnitDefinitions::SquareInch().Key);
  auto design = W18x50Design();
  design->Summary = std::make_shared<const records::MemberSummary>(
      MemberSummaries::Create(assemblydata::Row("W18X50").get(), 90, units));
  const auto copy = ScreenCalculation::PreviewCopy(*assemblydata::Row("W14X132"), *design, std::nullopt);
  ASSERT_TRUE(copy->Summary->Section);
  EXPECT_EQ(copy->Summary->Section->RotationAngle, 0);
  EXPECT_EQ(copy->Summary->Section->Reference1, assemblydata::Row("W14X132")->GetKind());
  EXPECT_EQ(copy->Summary->Area.EffectiveDisplayUnit(), numeric::UnitDefinitions::SquareMetre().Key);
  // The preview has a summary of its own: the design it was made from still stands at 90 degrees.
  EXPECT_EQ(design->Summary->Section->RotationAngle, 90);
}

TEST(ScreenCalculation, AMemberOfAProjectTakesItsLengthAndDesignCodeFromTheProject) {
  auto design = W18x50Design("m1");
  // The design and the project are given different codes, and their lengths differ too (35 ft
  // against 5 m), so each expectation shows which of the two the value came from.
  design->DesignCodeKey = "ASD";
  calculation::FrameInput frame;
  frame.Model.DesignCodeKey = "LRFD";
  const auto node = [](const char* id, double x, double y) {
    records::SketchNode n;
    n.Id = id;
    n.Position.X = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, x);
    n.Position.Y = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, y);
    return n;
  };
  records::SketchMember member;
  member.Id = "m1";
  member.StartNodeId = "A";
  member.EndNodeId = "B";
  // The nodes lie at (0, 0) and (3, 4), so the member length is the square root of 9 + 16, which
  // is 5. A length taken along one axis would give 3 or 4.
  frame.Model.Nodes = std::make_shared<const std::vector<records::SketchNode>>(std::vector{node("A", 0, 0), node("B", 3, 4)});
  frame.Model.Members = std::make_shared<const std::vector<records::SketchMember>>(std::vector{member});

  EXPECT_NEAR(ScreenCalculation::LengthOf(*design, frame)->BaseValue(), 5.0, 1e-12);
  EXPECT_EQ(ScreenCalculation::DesignCodeOf(*design, frame), "LRFD");
  EXPECT_EQ(ScreenCalculation::LengthOf(*design, std::nullopt), design->Length);
  EXPECT_EQ(ScreenCalculation::DesignCodeOf(*design, std::nullopt), "ASD");

  // An id that matches no member falls back to the design's own length. With the project's code
  // cleared as well, the design's own code is used, so neither case fails.
  design->Id = "not in the project";
  EXPECT_EQ(ScreenCalculation::LengthOf(*design, frame), design->Length);
  frame.Model.DesignCodeKey.reset();
  EXPECT_EQ(ScreenCalculation::DesignCodeOf(*design, frame), "ASD");
}

TEST(DesignHolder, RebuildAndSectionChangePublishCompleteDesigns) {
  const auto units = numeric::UnitPreferences::Create();
  const auto start = W18x50Design();
  DesignHolder holder(start);
  const codes::MaterialRecord chosen = project::MaterialCatalog::DefaultSteel();

  DesignModels::RebuildModel(chosen, nullptr, holder, start->Length, units);
  const auto rebuilt = holder.Snapshot();
  // Compares pointers, not contents: the rebuild replaces the model alone and passes the same
  // summary object on to the new design.
  EXPECT_EQ(rebuilt->Summary, start->Summary);
  ASSERT_TRUE(rebuilt->Model->Material);
  EXPECT_EQ(rebuilt->Model->Material->MaterialId, chosen.Name);
  EXPECT_EQ(rebuilt->Model->Material->Flag, false);
  EXPECT_EQ(start->Model->Material->Flag, true);  // the old snapshot is untouched

  // The chosen steel is kept across a change to another steel section, turned 90 degrees.
  const auto other = assemblydata::Row("W14X132");
  // An angle of -270 degrees is the same turn as 90, since -270 + 360 = 90. The expected pair is
  // built with 90, so the change has to bring the angle into that form before it builds.
  DesignModels::WithChange(holder, *other, -270, units, start->Length);
  const auto changed = holder.Snapshot();
  const auto expected = DesignModels::BuildForSection(rebuilt->Model->Material, *other, 90, units, start->Length);
  EXPECT_EQ(*changed->Summary, expected.first);
  EXPECT_EQ(*changed->Model, *expected.second);
  EXPECT_EQ(changed->Model->Material->MaterialId, chosen.Name);
}

// The screens change the section while the worker calculates: every snapshot the worker takes
// holds a summary and the model that was built with it, never a new summary with an old model.
TEST(DesignHolder, ACalculationNeverSeesASummaryWithAnotherSectionsModel) {
  const auto units = numeric::UnitPreferences::Create();
  const auto first = assemblydata::Row("W18X50");
  // A rectangular hollow section of another steel, so that the two models differ.
  const auto second = assemblydata::Row("HSS8X8X1/4");
  const auto start = W18x50Design();
  DesignHolder holder(start);
  const auto pairFor = [&](const codes::PropertySet& row) {
    return DesignModels::BuildForSection(start->Model->Material, row, 0, units, start->Length);
  };
  const auto a = pairFor(*first);
  const auto b = pairFor(*second);
  // The test depends on this: if both sections had equal models, a summary paired with the other
  // section's model would pass unnoticed.
  ASSERT_NE(*a.second, *b.second);

  std::atomic<bool> done{false};
  std::thread screens([&] {
    // Even steps set the second section and odd steps the first, so the last step, 39, leaves the
    // first section in the holder. The final check after the join relies on that.
    for (int i = 0; i < 40; ++i) DesignModels::WithChange(holder, i % 2 ? *first : *second, 0, units, start->Length);
    done = true;
  });
  const codes::MaterialRecord steel = project::MaterialCatalog::DefaultSteel();
  int checked = 0;
  // The second condition makes the loop run at least once even when the other thread has finished
  // before the first snapshot is taken.
  while (!done || checked == 0) {
    // One snapshot serves the whole pass. Asking the holder separately for the summary and for the
    // model could return parts of two different designs and report a mix that the holder did not
    // publish.
    const auto snapshot = holder.Snapshot();
    const bool isA = *snapshot->Summary == a.first && *snapshot->Model == *a.second;
    const bool isB = *snapshot->Summary == b.first && *snapshot->Model == *b.second;
    const bool isStart = snapshot == start;
    // This has to be an EXPECT: a failed ASSERT would return from the test while the thread is
    // still joinable, and destroying such a thread ends the program.
    EXPECT_TRUE(isA || isB || isStart);
    // Snapshots are taken back to back so that a torn state would be seen; every 16th is calculated.
    if (checked % 16 == 0) {
      const ScreenRun run = ScreenCalculation::RunWithOverrides(snapshot, nullptr, steel, units, std::nullopt, false);
      EXPECT_TRUE(run.Model);
    }
    ++checked;
  }
  // The join comes before the last snapshot, so that all 40 changes are in, and before the holder
  // and the rows that the thread uses go out of scope.
  screens.join();
  EXPECT_EQ(*holder.Snapshot()->Summary, a.first);
}

}  // namespace
}  // namespace engine::analysis
