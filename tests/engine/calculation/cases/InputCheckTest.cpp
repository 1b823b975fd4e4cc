/*
 * Checks which collected inputs of a member are accepted, and what reason is given for the others.
 * Each test starts from a fresh valid block and changes it, either directly or through helpers
 * that swap in an edited copy of a load. The block's records are shared and const, so a change
 * replaces a pointer and does not write through it. IsValid and Validate are run on the same
 * faulty block and have to agree. The last test fixes the order of the checks, which decides the
 * reason reported when several faults meet.
 */
#include "engine/calculation/cases/InputCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/CalculationRequest.h"
#include "engine/records/InputValues.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"
#include "tests/engine/calculation/cases/InputBlocks.h"

namespace {

using engine::calculation::InputCheck;
using engine::records::BoundInputValue;
using engine::records::CalculationInputBlock;
using engine::records::InputValue;
using engine::records::RangeInputValue;
using numeric::Quantity;
using numeric::QuantityKind;

using inputblocks::Q;

// An IPE 300 of 6 m, E = 210 GPa, with one load of each kind and one position.
CalculationInputBlock Valid() {
  // The baseline every fault is applied to. It has to pass the check as it stands, otherwise a
  // case could be rejected for something other than its own fault.
  CalculationInputBlock c;
  c.MemberLength = Q(QuantityKind::Length, 6);
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(QuantityKind::Stress, 210e9);
  c.MemberModel = model;
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, 53.8e-4);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, 8356e-8);
  c.MemberSummary = summary;
  // The order matters to the fault cases: index 0 is the force at 2 m and index 1 the moment at 3
  // m. They are built by different functions, and the entry keeps which of the two it is when only
  // its value is replaced later.
  c.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(
      std::vector<std::shared_ptr<const InputValue>>{
          std::make_shared<const InputValue>(engine::records::ToInputValue(
              Q(QuantityKind::Length, 2), Q(QuantityKind::Force, -50e3), std::nullopt)),
          std::make_shared<const InputValue>(engine::records::ToInputValueWithDefault(
              Q(QuantityKind::Length, 3), Q(QuantityKind::Moment, 10e3)))});
  // One load over the full 6 m, with equal end values, so a fault in either end is the only
  // irregular thing about it.
  c.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(
      std::vector<std::shared_ptr<const RangeInputValue>>{std::make_shared<const RangeInputValue>(
          engine::records::ToRangeInputValue(Q(QuantityKind::Length, 0), Q(QuantityKind::ForcePerLength, -10e3),
                                             Q(QuantityKind::Length, 6), Q(QuantityKind::ForcePerLength, -10e3)))});
  c.Nodes = std::make_shared<const std::vector<std::shared_ptr<const BoundInputValue>>>(
      std::vector<std::shared_ptr<const BoundInputValue>>{std::make_shared<const BoundInputValue>(
          engine::records::ToBoundInputValue(Q(QuantityKind::Length, 0), "Pinned", std::nullopt))});
  return c;
}

// Replaces the first point load (index 0) or the second (index 1) of the block.
void SetPoint(CalculationInputBlock& c, std::size_t index, const std::function<void(InputValue&)>& change) {
  // Copies the list of pointers, then the one entry, since the entries are const. The block ends
  // up with a new list, and any other holder of the old one sees no change. PointLoads must not be
  // null and index must be below the list's size; neither is tested here.
  auto points = *c.PointLoads;
  auto edited = *points[index];
  change(edited);
  points[index] = std::make_shared<const InputValue>(std::move(edited));
  c.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(std::move(points));
}

// Edits a copy of the first distributed load and makes it the whole list. Further loads would be
// dropped, which is harmless while Valid() holds just one.
void SetRange(CalculationInputBlock& c, const std::function<void(RangeInputValue&)>& change) {
  auto edited = *(*c.DistributedLoads)[0];
  change(edited);
  c.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(
      std::vector<std::shared_ptr<const RangeInputValue>>{std::make_shared<const RangeInputValue>(std::move(edited))});
}

// Absent lists come in two forms, a null pointer (point loads, positions) and an empty vector
// (distributed loads), and both have to pass. Stiffness, section and length stay in place, as
// those are required.
TEST(InputCheck, ValidInputsAndInputsWithoutLoadsOrPositionsPass) {
  EXPECT_TRUE(InputCheck::IsValid(Valid()));
  auto bare = Valid();
  bare.PointLoads = nullptr;
  bare.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>();
  bare.Nodes = nullptr;
  // No reason means valid, so the empty optional is the passing result.
  EXPECT_EQ(std::nullopt, InputCheck::Validate(bare));
}

// Each fault alone makes the inputs invalid, never throws, and the reason names the faulty
// entry and what was wanted.
TEST(InputCheck, EachFaultIsRejectedWithItsReason) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(CalculationInputBlock&)> fault;
    const char* reasonPart;
  };
  // Each reasonPart is a fragment searched for in the whole reason, so wording around it may
  // change freely. Loads and positions are counted from 1 in the reasons: a fault set through
  // SetPoint(c, 1, ...) is expected as "point load 2".
  const std::vector<Case> cases = {
      {"zero length", [](auto& c) { c.MemberLength = Q(QuantityKind::Length, 0); }, "member length is 0"},
      {"negative length", [](auto& c) { c.MemberLength = Q(QuantityKind::Length, -1); }, "finite and above 0"},
      {"length not finite", [nan](auto& c) { c.MemberLength = Q(QuantityKind::Length, nan); }, "member length"},
      {"length without a kind", [](auto& c) { c.MemberLength = Quantity(numeric::UnitKey(), 6); },
       "member length 6 ? has a unit of no kind"},
      {"zero E",
       [](auto& c) {
         // Copies the model and changes E alone, so the rejection can only come from the modulus.
         // The section cases below do the same with the summary.
         auto m = std::make_shared<engine::records::MemberModel>(*c.MemberModel);
         m->ElasticModulus = Q(QuantityKind::Stress, 0);
         c.MemberModel = m;
       },
       "elastic modulus E is 0"},
      {"negative I",
       [](auto& c) {
         auto s = std::make_shared<engine::records::MemberSummary>(*c.MemberSummary);
         s->SecondMoment = Q(QuantityKind::SecondMoment, -1e-6);
         c.MemberSummary = s;
       },
       "second moment of area I"},
      {"area not finite",
       [nan](auto& c) {
         // NaN compares false with everything, so a plain "is it 0 or less" test would let it
         // pass; this case needs a check for finite values.
         auto s = std::make_shared<engine::records::MemberSummary>(*c.MemberSummary);
         s->Area = Q(QuantityKind::Area, nan);
         c.MemberSummary = s;
       },
       "section area A"},
      {"no section summary", [](auto& c) { c.MemberSummary = nullptr; }, "no section summary"},
      {"moment entered with a force unit",
       [](auto& c) { SetPoint(c, 1, [](InputValue& p) { p.Value = Q(QuantityKind::Force, 10e3); }); },
       "point load 2: value"},
      {"point load with a moment unit",
       [](auto& c) { SetPoint(c, 0, [](InputValue& p) { p.Value = Q(QuantityKind::Moment, 10e3); }); },
       "a unit of Force is needed"},
      {"point position without a kind",
       [](auto& c) { SetPoint(c, 0, [](InputValue& p) { p.Position = Quantity(numeric::UnitKey(), 2); }); },
       "point load 1: position"},
      {"distributed value with a force unit",
       [](auto& c) { SetRange(c, [](RangeInputValue& d) { d.EndValue = Q(QuantityKind::Force, -10e3); }); },
       "distributed load 1: end value"},
      {"distributed position with a force unit",
       [](auto& c) { SetRange(c, [](RangeInputValue& d) { d.StartPosition = Q(QuantityKind::Force, 0); }); },
       "a unit of Length is needed"},
      {"position with an area unit",
       [](auto& c) {
         // An area of 1 m² stands where a length belongs. The number itself would fit on the 6 m
         // member, so only the kind of its unit can reject it.
         c.Nodes = std::make_shared<const std::vector<std::shared_ptr<const BoundInputValue>>>(
             std::vector<std::shared_ptr<const BoundInputValue>>{std::make_shared<const BoundInputValue>(
                 engine::records::ToBoundInputValue(Q(QuantityKind::Area, 1), "Pinned", std::nullopt))});
       },
       "position 1"},
  };
  for (const auto& [name, fault, reasonPart] : cases) {
    SCOPED_TRACE(name);
    // A new block for each case, so that faults do not add up from one case to the next.
    auto inputs = Valid();
    fault(inputs);
    EXPECT_FALSE(InputCheck::IsValid(inputs));
    const auto reason = InputCheck::Validate(inputs);
    // Guards the dereference below. A failure here leaves the test function, so the remaining
    // cases do not run.
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(std::string::npos, reason->find(reasonPart)) << *reason;
  }
}

// The length is tested first: a zero-length member with faulty loads is reported for its length.
TEST(InputCheck, TheFirstFailingTestIsReported) {
  auto inputs = Valid();
  inputs.MemberLength = Q(QuantityKind::Length, 0);
  // A second fault, a force where the moment entry needs a moment, which the reason must not
  // mention first.
  SetPoint(inputs, 1, [](InputValue& p) { p.Value = Q(QuantityKind::Force, 1); });
  const auto reason = InputCheck::Validate(inputs);
  ASSERT_TRUE(reason.has_value());
  // Position 0 means the reason begins with the length, which is stricter than the search anywhere
  // in the text used for the single faults.
  EXPECT_EQ(0U, reason->find("the member length is 0")) << *reason;
}

}  // namespace
