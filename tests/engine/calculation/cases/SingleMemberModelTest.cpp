/*
 * Tests how the collected inputs of one member become the model that is solved. Blocks are
 * assembled with loads, ranges and supports, passed to Build, and the resulting records are read
 * back. The tests cover three things: what lies on the member is kept and the rest dropped with a
 * flag, values and order carry over from the inputs, and a load with a part along the axis is
 * flagged. No frame is solved here, so blocks without supports are fine.
 */
#include "engine/calculation/cases/SingleMemberModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

#include "engine/records/CalculationRequest.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/QuantityKind.h"
#include "tests/engine/calculation/cases/InputBlocks.h"

namespace {

using engine::calculation::SingleMemberModel;
using engine::records::BoundInputValue;
using engine::records::CalculationInputBlock;
using engine::records::DistributedLoad;
using engine::records::ElementKindTags;
using engine::records::InputValue;
using engine::records::PointLoad;
using engine::records::PointMoment;
using engine::records::RangeInputValue;
using numeric::Quantity;
using numeric::QuantityKind;

using inputblocks::Q;

// Both the length of every block and the reference for positions at or beyond the end, so the
// boundary cases follow if it changes.
constexpr double kLength = 6.0;

// IPE 300, E = 210 GPa, 6 m, unit weight 78.5 kN/m³ (w = 0.4223 kN/m).
CalculationInputBlock Block(std::vector<InputValue> points, std::vector<RangeInputValue> ranges,
                            std::vector<BoundInputValue> nodes, bool ownWeight = false) {
  CalculationInputBlock c;
  c.DesignId = "design";
  c.MemberLength = Q(QuantityKind::Length, kLength);
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(QuantityKind::Stress, 210e9);
  model->UnitWeight = Q(QuantityKind::ForcePerVolume, 78.5e3);
  c.MemberModel = model;
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, 53.8e-4);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, 8356e-8);
  c.MemberSummary = summary;
  c.IncludeSelfWeight = ownWeight;
  // Taken from the records just filled, 53.8e-4 x 78.5e3 = 422.33 N/m, and set whether or not
  // ownWeight is on. The flag alone decides if the load enters the model.
  c.SelfWeight = summary->Area.BaseValue() * model->UnitWeight.BaseValue();
  // The entries are moved out of the by-value parameters into shared const records in the order
  // given, which the load order test relies on.
  std::vector<std::shared_ptr<const InputValue>> p;
  for (auto& v : points) p.push_back(std::make_shared<const InputValue>(std::move(v)));
  c.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(std::move(p));
  std::vector<std::shared_ptr<const RangeInputValue>> r;
  for (auto& v : ranges) r.push_back(std::make_shared<const RangeInputValue>(std::move(v)));
  c.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(std::move(r));
  std::vector<std::shared_ptr<const BoundInputValue>> n;
  for (auto& v : nodes) n.push_back(std::make_shared<const BoundInputValue>(std::move(v)));
  c.Nodes = std::make_shared<const std::vector<std::shared_ptr<const BoundInputValue>>>(std::move(n));
  return c;
}

// An angle of 0.0 lies along the member and is different from no angle, which means across it. The
// test below is on whether the optional is present, so 0.0 is passed on.
InputValue Point(double at, double value, std::optional<double> angle = std::nullopt) {
  return engine::records::ToInputValue(Q(QuantityKind::Length, at), Q(QuantityKind::Force, value),
                                       angle ? std::optional(Q(QuantityKind::Angle, *angle)) : std::nullopt);
}

// The ends may be given in either order; a greater than b is used on purpose to test the sorting
// in Build.
RangeInputValue Range(double a, double p, double b, double q) {
  return engine::records::ToRangeInputValue(Q(QuantityKind::Length, a), Q(QuantityKind::ForcePerLength, p),
                                            Q(QuantityKind::Length, b), Q(QuantityKind::ForcePerLength, q));
}

// Every support is entered with a stiffness of 5e6 N/m, even a pinned one, so that a test can show
// it is ignored for kinds other than the spring.
BoundInputValue Support(double at, std::string_view kind) {
  return engine::records::ToBoundInputValue(Q(QuantityKind::Length, at), kind, Q(QuantityKind::ForcePerLength, 5e6));
}

TEST(SingleMemberModel, LoadsAndSupportsOnTheMemberAreKeptAndTheOthersFlagged) {
  struct Case {
    const char* name;
    double at;
    bool kept;
  };
  // Both ends belong to the member. 1 mm beyond either end is already off it, so a tolerance of
  // that size in Build would fail here.
  for (const auto& [name, at, kept] :
       {Case{"at 0", 0, true}, Case{"at L", kLength, true}, Case{"1 mm beyond L", kLength + 0.001, false},
        Case{"before 0", -0.001, false}}) {
    SCOPED_TRACE(name);
    const auto loads = SingleMemberModel::Build(Block({Point(at, -50e3)}, {}, {}));
    EXPECT_EQ(kept ? 1U : 0U, loads.Loads->size());
    EXPECT_EQ(!kept, loads.HasRejectedLoad.value());
    EXPECT_FALSE(loads.HasRejectedSupport.value());
    // The range starts at 1 m, on the member, so only its other end decides. It is dropped as a
    // whole and not cut at the end: up to 6.001 m no load remains. For the positions at 0 and
    // before 0 the range is also entered backwards.
    const auto ranges = SingleMemberModel::Build(Block({}, {Range(1, -1e3, at, -1e3)}, {}));
    EXPECT_EQ(kept ? 1U : 0U, ranges.Loads->size());
    EXPECT_EQ(!kept, ranges.HasRejectedLoad.value());
    // Loads and supports have separate flags, so a stray support must leave the load flag false,
    // and the other way round.
    const auto supports = SingleMemberModel::Build(Block({}, {}, {Support(at, ElementKindTags::Pinned)}));
    EXPECT_EQ(kept ? 1U : 0U, supports.Supports->size());
    EXPECT_EQ(!kept, supports.HasRejectedSupport.value());
    EXPECT_FALSE(supports.HasRejectedLoad.value());
  }
}

TEST(SingleMemberModel, StiffnessLoadOrderAndSupportsAreTakenFromTheInputs) {
  auto moment = engine::records::ToInputValueWithDefault(Q(QuantityKind::Length, 3), Q(QuantityKind::Moment, 8e3));
  // Expected order of loads: point loads as entered, then distributed loads, then own weight, 2 +
  // 1 + 1 = 4 records. The supports are entered from the far end to show that they are not sorted.
  const auto m = SingleMemberModel::Build(
      Block({Point(2, -50e3), moment}, {Range(4, -2e3, 1, -5e3)},
            {Support(kLength, ElementKindTags::Spring), Support(0, ElementKindTags::Pinned)}, true));
  // Compared exactly: these values are handed over in base units without any arithmetic.
  EXPECT_EQ(kLength, m.Length);
  EXPECT_EQ(210e9, m.Modulus);
  EXPECT_EQ(8356e-8, m.Inertia);
  EXPECT_EQ(53.8e-4, m.Area);
  EXPECT_EQ(nullptr, m.SpanProperties);
  ASSERT_EQ(4U, m.Loads->size());
  // std::get throws on another alternative, so these two lines also check that the force and the
  // moment became different record types.
  EXPECT_EQ(-50e3, std::get<PointLoad>((*m.Loads)[0]).Value.Value());
  EXPECT_EQ(8e3, std::get<PointMoment>((*m.Loads)[1]).Value.Value());
  // Entered from 4 m to 1 m: stored from 1 m to 4 m, the values following their positions.
  const auto& d = std::get<DistributedLoad>((*m.Loads)[2]);
  // The value -5e3 was entered at 1 m, so it must be the start value after the swap. Exchanging
  // only the positions would turn the load's slope around.
  EXPECT_EQ(1, d.StartPosition.Value());
  EXPECT_EQ(-5e3, d.StartValue.Value());
  EXPECT_EQ(4, d.EndPosition.Value());
  EXPECT_EQ(-2e3, d.EndValue.Value());
  // Own weight last: A x unit weight = 53.8 cm² x 78.5 kN/m³ = 422.33 N/m downward over the member.
  const auto& own = std::get<DistributedLoad>((*m.Loads)[3]);
  EXPECT_EQ(0, own.StartPosition.Value());
  EXPECT_EQ(kLength, own.EndPosition.Value());
  // A product of two rounded numbers, hence the tolerance. SelfWeight is a positive amount in the
  // inputs and gets its minus sign in the model.
  EXPECT_NEAR(-422.33, own.StartValue.Value(), 1e-9);
  EXPECT_NEAR(-422.33, own.EndValue.Value(), 1e-9);
  // The own weight carries the design's Id, the key by which LoadCases::CategoryOf recognises it
  // as permanent.
  EXPECT_EQ("design", own.Id.value_or(""));
  // Supports as entered; the spring stiffness only on the spring kind.
  ASSERT_EQ(2U, m.Supports->size());
  EXPECT_EQ(ElementKindTags::Spring, (*m.Supports)[0]->Kind);
  EXPECT_EQ(5e6, (*m.Supports)[0]->Spring);
  EXPECT_EQ(kLength, (*m.Supports)[0]->Position);
  // The pinned support was entered with 5e6 as well, yet its stiffness must be 0.
  EXPECT_EQ(0, (*m.Supports)[1]->Spring);
  EXPECT_FALSE(m.HasAxialLoad.value());
}

TEST(SingleMemberModel, ALoadAlongTheMemberSetsTheAxialFlag) {
  struct Case {
    const char* name;
    CalculationInputBlock inputs;
    bool axial;
  };
  // The same load as in the "across" case, turned by 45 degrees, so the angle alone makes the
  // difference.
  auto sloped = Range(0, -1e3, kLength, -1e3);
  sloped.Angle = Q(QuantityKind::Angle, std::numbers::pi / 4);
  // The last case puts an axial load at 7 m on the 6 m member. It is rejected, and a rejected load
  // must not set the axial flag.
  const Case cases[] = {
      {"across", Block({Point(2, -1e3)}, {Range(0, -1e3, kLength, -1e3)}, {}), false},
      {"point load along the axis", Block({Point(kLength, -1e3, 0.0)}, {}, {}), true},
      {"sloped distributed load", Block({}, {sloped}, {}), true},
      {"axial load off the member", Block({Point(kLength + 1, -1e3, 0.0)}, {}, {}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.axial, SingleMemberModel::Build(c.inputs).HasAxialLoad.value());
  }
}

}  // namespace
