// Two frame calculations on two threads over one shared project share no mutable state: each
// gives the rows and the member result of the same calculation run alone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/calculation/driver/DesignInputs.h"

namespace {

using engine::calculation::Calculation;
using engine::calculation::CaseOutcome;
using engine::calculation::FrameCalculation;
using engine::calculation::FrameCalculationResult;
using engine::calculation::FrameInput;
using engine::calculation::MemberContext;
using engine::records::DesignInput;
using engine::records::SketchMember;
using engine::records::SketchNode;

// In base units; it is both the column height and the beam length, and the extent of the loads in
// Span, so the sketch geometry and the member designs agree.
constexpr double kLength = 6;

// Each call builds a new DesignInput, so the three members do not share one design object. The
// loads act downward (negative) over the full length: 10e3 for D and 5e3 for L.
std::shared_ptr<DesignInput> Span(const char* id) {
  const auto inputs = designinputs::Ipe300(
      inputblocks::Block(kLength, {},
                         {inputblocks::Range("D", 0, -10e3, kLength, -10e3, "0"),
                          inputblocks::Range("L", 0, -5e3, kLength, -5e3)},
                         {}));
  auto design = std::make_shared<DesignInput>();
  design->Id = id;
  design->Length = inputs.MemberLength;
  design->Summary = inputs.MemberSummary;
  design->Model = inputs.MemberModel;
  design->Parameters = inputs.DesignParameters;
  // The loads are added to the list that a new DesignInput already holds; the pointer itself is
  // not replaced.
  for (const auto& d : *inputs.DistributedLoads) design->DistributedLoads->Add(d);
  return design;
}

// A portal: fixed bases, two columns of L and a beam of L under D and L.
FrameInput Portal() {
  // One argument sets all three flags, so a node is either held in every one of them or in none.
  auto node = [](const char* id, double x, double y, bool fixed) {
    SketchNode n;
    n.Id = id;
    n.Position.X = inputblocks::Q(numeric::QuantityKind::Length, x);
    n.Position.Y = inputblocks::Q(numeric::QuantityKind::Length, y);
    n.Flag1 = n.Flag2 = n.Flag3 = fixed;
    return n;
  };
  auto member = [](const char* id, const char* start, const char* end) {
    SketchMember m;
    m.Id = id;
    m.StartNodeId = start;
    m.EndNodeId = end;
    return m;
  };
  FrameInput frame;
  frame.Model.Id = "portal";
  frame.Model.DesignCodeKey = "LRFD";
  frame.Model.Nodes = std::make_shared<const std::vector<SketchNode>>(
      std::vector<SketchNode>{node("A", 0, 0, true), node("B", 0, kLength, false), node("C", kLength, kLength, false),
                              node("D", kLength, 0, true)});
  // Both columns start at their base (A and D), so the right one runs from D up to C. The ids
  // given here must be those of the nodes above.
  frame.Model.Members = std::make_shared<const std::vector<SketchMember>>(
      std::vector<SketchMember>{member("left", "A", "B"), member("beam", "B", "C"), member("right", "D", "C")});
  // The contexts are pushed in the order of the members; the test below relies on it when it takes
  // Contexts[0] as the left column.
  for (const char* id : {"left", "beam", "right"}) frame.Contexts.push_back(MemberContext{Span(id), nullptr});
  return frame;
}

// Keeps an absent quantity absent instead of turning it into 0, so two results compare equal only
// if both lack the value or both have the same number.
std::optional<double> Si(const std::optional<numeric::Quantity>& q) {
  return q ? std::optional<double>(q->BaseValue()) : std::nullopt;
}

// Compares with exact equality, since the same operations on the same input must give the same
// bits; a tolerance could hide a small disturbance from the other thread. The size assertions come
// before the loops because both sides are indexed with the same i.
void ExpectSame(const FrameCalculationResult& a, const FrameCalculationResult& b) {
  ASSERT_TRUE(a.Rows && b.Rows);
  ASSERT_EQ(a.Rows->NodeRows.size(), b.Rows->NodeRows.size());
  for (std::size_t i = 0; i < a.Rows->NodeRows.size(); ++i) {
    const auto& x = a.Rows->NodeRows[i];
    const auto& y = b.Rows->NodeRows[i];
    EXPECT_EQ(Si(x.Largest.Reactions.V), Si(y.Largest.Reactions.V));
    EXPECT_EQ(Si(x.Smallest.Reactions.M), Si(y.Smallest.Reactions.M));
    EXPECT_EQ(x.Largest.DisplacementX.BaseValue(), y.Largest.DisplacementX.BaseValue());
  }
  ASSERT_EQ(a.Rows->MemberRows.size(), b.Rows->MemberRows.size());
  for (std::size_t i = 0; i < a.Rows->MemberRows.size(); ++i) {
    const auto& x = *a.Rows->MemberRows[i].Row.Calculation;
    const auto& y = *b.Rows->MemberRows[i].Row.Calculation;
    EXPECT_EQ(x.SeriesB, y.SeriesB);
    // The chain is followed without checks, so each member compared here must have a flexure
    // result with a ratio; Portal's loads bend all its members.
    EXPECT_EQ(x.Result.Evaluation->Flexure.Value->Ratio->Value(), y.Result.Evaluation->Flexure.Value->Ratio->Value());
    EXPECT_EQ(x.Result.Notes, y.Result.Notes);
  }
}

// The counterpart for a single member: it compares a whole result vector, so a difference at any
// sample shows, and the compression state instead of the flexure ratio.
void ExpectSame(const CaseOutcome& a, const CaseOutcome& b) {
  EXPECT_EQ(a.Result.Vectors.Polynomial2.ToSnappedDoubleVector(), b.Result.Vectors.Polynomial2.ToSnappedDoubleVector());
  EXPECT_EQ(a.Result.Evaluation->Compression.Status.State, b.Result.Evaluation->Compression.Status.State);
  EXPECT_EQ(a.Result.Notes, b.Result.Notes);
}

TEST(ParallelFrameCalculation, TwoThreadsGiveTheResultsOfTheFrameCalculationsRunAlone) {
  designinputs::UseShippedCatalogue();
  const FrameInput frame = Portal();
  // A reference into frame, which both threads read as well; frame is declared outside the block
  // and so outlives them.
  const auto& column = frame.Contexts[0].Design;
  const numeric::UnitPreferences si;
  // The reference results are made before any thread starts, so nothing can disturb them.
  const FrameCalculationResult alone = FrameCalculation::Run(frame.Model, frame.Contexts);
  const auto columnAlone = Calculation::RunCase(std::string("LRFD"), frame, column, nullptr, true, si);
  ASSERT_TRUE(columnAlone.has_value());

  // Each thread writes only the slots of its own index, so the arrays need no lock.
  std::optional<FrameCalculationResult> runs[2];
  std::optional<CaseOutcome> cases[2];
  {
    // The jthread destructors join at the end of the block, so both threads have finished before
    // the slots are read below.
    std::jthread a([&] {
      runs[0] = FrameCalculation::Run(frame.Model, frame.Contexts);
      cases[0] = Calculation::RunCase(std::string("LRFD"), frame, column, nullptr, true, si);
    });
    // The order is the reverse of the first thread's, so a frame calculation can overlap a
    // single-member one and not only its own kind.
    std::jthread b([&] {
      cases[1] = Calculation::RunCase(std::string("LRFD"), frame, column, nullptr, true, si);
      runs[1] = FrameCalculation::Run(frame.Model, frame.Contexts);
    });
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(runs[i] && cases[i]);
    ExpectSame(alone, *runs[i]);
    ExpectSame(*columnAlone, *cases[i]);
  }
}

}  // namespace
