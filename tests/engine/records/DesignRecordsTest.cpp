// Tests of the design records: the design input with its item sets, the member summary, the
// design parameters and their check, the member model's setters and the calculation inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MemberOrder.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/DesignSettingsBlock.h"
#include "engine/records/InputValidation.h"
#include "engine/records/InputValues.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/Decimal.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::records {
namespace {

using numeric::Decimal;
using numeric::Quantity;
using testing_support::ListsMembersInOrder;
using U = numeric::UnitDefinitions;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// NaN needs cases of its own beside infinity: each ordered comparison with NaN is false, so a
// check written only as "value <= 0" would let it pass.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using testsupport::Metres;
Quantity Megapascals(double v) { return Quantity::Of(U::Megapascal().Key, v); }

// --- Design input --------------------------------------------------------------------------

TEST(DesignInput, ANewDesignHasThreeDistinctEmptySetsAndNothingElse) {
  const DesignInput design;
  // This is an ASSERT because the next line calls Count() through all three pointers, so the test
  // has to stop here if one of them is null. Counts cannot be negative, so a sum of 0 means that
  // each set is empty.
  ASSERT_TRUE(design.PointLoads && design.DistributedLoads && design.Nodes);
  EXPECT_EQ(design.PointLoads->Count() + design.DistributedLoads->Count() + design.Nodes->Count(), 0u);
  // The raw addresses are compared as const void*, which works whatever element type each set has.
  // The three pairs below cover every combination, so no two fields may share one set.
  const void* sets[] = {design.PointLoads.get(), design.DistributedLoads.get(), design.Nodes.get()};
  EXPECT_TRUE(sets[0] != sets[1] && sets[1] != sets[2] && sets[0] != sets[2]);
  // Each operand is true when it holds a value, even an empty one, so the chain fails as soon as
  // one of these fields is set in a new design.
  EXPECT_FALSE(design.Kind || design.Id || design.Text1 || design.DesignCodeKey || design.Length);
  EXPECT_FALSE(design.Summary || design.Model || design.Parameters || design.SettingsFallback || design.Settings);
  EXPECT_EQ(design.CreatedAt, 0);
  EXPECT_FALSE(design.Imported || design.IncludeSelfWeight);

  // Two new designs agree in every field but their sets, which are other objects.
  EXPECT_FALSE(design == DesignInput{});
  EXPECT_TRUE(design == design);
}

TEST(DesignInput, AClonesSharesItsSetsWithTheSource) {
  DesignInput design;
  design.Id = "D1";
  design.Length = Metres(8);
  // Copying the record copies the shared pointers to the sets, not the sets themselves. Both
  // designs therefore hold the same three objects, which is also what lets them compare equal.
  const DesignInput clone = design;
  EXPECT_TRUE(clone == design);

  // Through the design-document interface, as the screens add a load.
  const IDesignDocument& document = clone;
  // The document is a const reference, but constness stops at the pointer: the getter hands out
  // the shared set, and that set can still be changed. The load of 5 kN at 2 m lands in the one
  // set both designs hold, so the source counts 1 and the two stay equal.
  document.GetPointLoads()->Add(ToInputValue(Metres(2), Quantity::Of(U::Kilonewton().Key, 5), std::nullopt));
  EXPECT_EQ(design.PointLoads->Count(), 1u);
  EXPECT_TRUE(clone == design);

  // A changed clone differs; the source keeps its value. 8 m and 8000 mm are different values.
  const DesignInput longer = design.With(&DesignInput::Length, Quantity::Of(U::Millimetre().Key, 8000));
  // With returns a changed copy and leaves the design alone. The clone still shares the sets, so
  // the stored unit and number of the length are the only difference between the two.
  EXPECT_FALSE(longer == design);
  EXPECT_EQ(design.Length, Metres(8));
}

TEST(DesignInput, TheDocumentInterfaceReturnsTheFields) {
  DesignInput design;
  design.Id = "D2";
  design.Inclination = Quantity::Of(U::Degree().Key, 10);
  // The three nested records are compared below as shared pointers, that is by address. A getter
  // that returned an equal copy instead of the stored object would fail.
  design.Summary = std::make_shared<const MemberSummary>();
  design.Model = std::make_shared<const MemberModel>();
  design.Parameters = std::make_shared<const DesignParameters>();
  design.IncludeSelfWeight = true;
  const IDesignDocument& document = design;
  EXPECT_EQ(document.GetId(), design.Id);
  // The length was never set in this test, so this line compares two absent values; the
  // inclination on the next line is compared with a real value of 10 degrees.
  EXPECT_EQ(document.GetLength(), design.Length);
  EXPECT_EQ(document.GetInclination(), design.Inclination);
  EXPECT_EQ(document.GetSummary(), design.Summary);
  EXPECT_EQ(document.GetModel(), design.Model);
  EXPECT_EQ(document.GetParameters(), design.Parameters);
  EXPECT_TRUE(document.GetIncludeSelfWeight());
  EXPECT_EQ(document.GetDistributedLoads(), design.DistributedLoads);
  EXPECT_EQ(document.GetNodes(), design.Nodes);
}

TEST(DesignInput, NestedRecordsCompareDeeplyAndTheSettingsBlockMemberByMember) {
  DesignInput a;
  a.Summary = std::make_shared<const MemberSummary>();
  // Starting b as a copy of a matters: the two then share their load and node sets. Two designs
  // built separately would already differ by their sets, and the comparison of the nested summary
  // could not be seen.
  DesignInput b = a;
  b.Summary = std::make_shared<const MemberSummary>();  // another object, equal fields
  EXPECT_TRUE(a == b);

  auto units = std::make_shared<numeric::UnitPreferenceMap>();
  DesignSettingsBlock block;
  block.Units = units;
  block.Code = 3;
  a.Settings = block;
  b.Settings = block;
  EXPECT_TRUE(a == b);
  // The unit map compares by identity: an equal map in another object is other settings.
  b.Settings->Units = std::make_shared<numeric::UnitPreferenceMap>();
  EXPECT_FALSE(a == b);
  // This replaces the whole block, which brings back the shared unit map. Only Flag differs now;
  // had the other map stayed in place, it alone would explain the inequality.
  b.Settings = block.With(&DesignSettingsBlock::Flag, std::uint8_t{1});
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(ListsMembersInOrder(DesignSettingsBlock{}.ToString(), "DesignSettingsBlock",
                                  {"Units", "Text", "Code", "Flag"}));
}

// The expected names are written out by hand in the order of the text form, so moving or renaming
// a printed field means changing this list as well.
TEST(DesignInput, TextFormListsTheTwentyTwoFieldsInOrder) {
  EXPECT_TRUE(ListsMembersInOrder(
      DesignInput{}.ToString(), "DesignInput",
      {"Kind", "Id", "Text1", "Text2", "CreatedAt", "ModifiedAt", "Imported", "Text3", "Text4", "Text5",
       "DesignCodeKey", "Length", "Inclination", "Summary", "Model", "PointLoads", "DistributedLoads", "Nodes",
       "IncludeSelfWeight", "Parameters", "SettingsFallback", "Settings"}));
}

// --- Member summary ------------------------------------------------------------------------

TEST(MemberSummary, ValuesInOtherUnitsAndOtherChoicesAreOtherSummaries) {
  MemberSummary summary;
  // 1 cm4 is 10^4 mm4, so 1943 cm4 and the 19430000 mm4 of the first case are the same physical
  // size. The case shows that equality looks at the stored number and unit and does not convert.
  summary.SecondMoment = Quantity::Of(U::QuarticCentimetre().Key, 1943);
  summary.Area = Quantity::Of(U::SquareCentimetre().Key, 28.5);
  SectionChoice choice;
  choice.Reference1 = "IPE 220";
  summary.Section = choice;

  struct Case {
    const char* what;
    MemberSummary other;
  };
  // Each case changes exactly one field of the same base summary through With, so an unexpected
  // equality points straight at the field that the comparison ignores.
  const Case cases[] = {
      {"1943 cm4 as 19430000 mm4",
       summary.With(&MemberSummary::SecondMoment, Quantity::Of(U::QuarticMillimetre().Key, 19430000))},
      {"rotated by 90 degrees", summary.With(&MemberSummary::Section, choice.With(&SectionChoice::RotationAngle, 90.0))},
      {"no section", summary.With(&MemberSummary::Section, std::nullopt)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(summary == c.other);
  }
  // This is the counterweight to the loop: an equality that returned false for everything would
  // pass all the cases above, but it fails here.
  EXPECT_TRUE(summary == MemberSummary(summary));

  // An empty choice differs from a choice whose members are all empty or zero.
  EXPECT_FALSE(MemberSummary{} == MemberSummary{}.With(&MemberSummary::Section, SectionChoice{}));
  EXPECT_TRUE(ListsMembersInOrder(MemberSummary{}.ToString(), "MemberSummary",
                                  {"ShapeKind", "SecondMoment", "Area", "Section"}));
  EXPECT_TRUE(ListsMembersInOrder(SectionChoice{}.ToString(), "SectionChoice",
                                  {"Reference1", "Reference2", "Reference3", "Reference4", "Reference5",
                                   "Reference6", "RotationAngle"}));
}

// --- Design parameters ---------------------------------------------------------------------

TEST(DesignParameters, OverridesCompareByNumericValue) {
  const DesignParameters empty;
  // An absent override and a present one must differ, whatever the value, because absence means
  // that nothing was overridden.
  EXPECT_FALSE(empty == empty.With(&DesignParameters::FlexureSafetyFactor, Decimal::Parse("1.67")));

  const DesignParameters a = empty.With(&DesignParameters::CompressionResistanceFactor, Decimal::Parse("0.9"));
  const DesignParameters b = empty.With(&DesignParameters::CompressionResistanceFactor, Decimal::Parse("0.90"));
  EXPECT_TRUE(a == b);
  // Equal records need equal hashes, or a hash container would treat 0.9 and 0.90 as two keys. The
  // hash must therefore ignore the trailing zero, although Decimal keeps it and prints it.
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_TRUE(empty == DesignParameters{});
}

TEST(DesignParameterCheck, RejectsTheOverridesAFactorCannotUse) {
  using P = DesignParameters;
  struct Case {
    const char* what;
    DesignParameters parameters;
    const char* rejectedField;  // nullptr: accepted
    const char* reason;
  };
  // Every case starts from a record without overrides and sets one field, which is why the loop
  // can expect either no rejection or exactly one.
  const P none;
  // The cases sit on or beside the limits. A safety factor may be 1 but not 0.99; a resistance
  // factor may be 1 but not 0 or 1.01. Zero is accepted as an unbraced length but refused as a
  // stiffener spacing, so the two lengths need different lower limits and different reasons.
  const Case cases[] = {
      {"safety factor 1", none.With(&P::ShearSafetyFactor, Decimal::One), nullptr, nullptr},
      {"safety factor 0.99", none.With(&P::FlexureSafetyFactor, Decimal::Parse("0.99")), "FlexureSafetyFactor",
       "must be at least 1"},
      {"safety factor 0 (an infinite capacity)", none.With(&P::TensionRuptureSafetyFactor, Decimal::Zero),
       "TensionRuptureSafetyFactor", "must be at least 1"},
      {"resistance factor 1", none.With(&P::CompressionResistanceFactor, Decimal::One), nullptr, nullptr},
      {"resistance factor 0", none.With(&P::ShearResistanceFactor, Decimal::Zero), "ShearResistanceFactor",
       "must be greater than 0 and at most 1"},
      {"resistance factor 1.01", none.With(&P::TensionYieldResistanceFactor, Decimal::Parse("1.01")),
       "TensionYieldResistanceFactor", "must be greater than 0 and at most 1"},
      {"area ratio 0.85", none.With(&P::EffectiveAreaRatio, Decimal::Parse("0.85")), nullptr, nullptr},
      {"area ratio 1.2", none.With(&P::EffectiveAreaRatio, Decimal::Parse("1.2")), "EffectiveAreaRatio",
       "must be greater than 0 and at most 1"},
      {"K 0.65", none.With(&P::EffectiveLengthFactorY, Decimal::Parse("0.65")), nullptr, nullptr},
      {"K 0", none.With(&P::EffectiveLengthFactorZ, Decimal::Zero), "EffectiveLengthFactorZ",
       "must be greater than 0"},
      {"divisor 360", none.With(&P::SegmentRatio, Decimal(360)), nullptr, nullptr},
      {"divisor -240", none.With(&P::SegmentRatio, Decimal(-240)), "SegmentRatio", "must be greater than 0"},
      {"unbraced length 0 (braced continuously)", none.With(&P::UnbracedLength, Metres(0)), nullptr, nullptr},
      {"unbraced length -1 m", none.With(&P::UnbracedLength, Metres(-1)), "UnbracedLength",
       "must be finite and at least 0"},
      {"unbraced length NaN", none.With(&P::UnbracedLength, Metres(kNaN)), "UnbracedLength",
       "must be finite and at least 0"},
      {"stiffener spacing 1.5 m", none.With(&P::StiffenerSpacing, Metres(1.5)), nullptr, nullptr},
      {"stiffener spacing 0", none.With(&P::StiffenerSpacing, Metres(0)), "StiffenerSpacing",
       "must be finite and greater than 0"},
      {"stiffener spacing infinite", none.With(&P::StiffenerSpacing, Metres(kInfinity)), "StiffenerSpacing",
       "must be finite and greater than 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rejected = DesignParameterCheck::Validate(c.parameters);
    if (c.rejectedField == nullptr) {
      EXPECT_TRUE(rejected.empty());
      // An accepted case has to leave the loop here: its list is empty, so rejected[0] below would
      // read past the end, and its expected reason is null.
      continue;
    }
    // The ASSERT protects the two reads of rejected[0] and also shows that one bad field is
    // reported only once.
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(rejected[0].Field, c.rejectedField);
    EXPECT_EQ(rejected[0].Reason, c.reason);
  }
  // Absent overrides are not checked at all: a record with nothing set gives an empty list rather
  // than one entry for each missing field.
  EXPECT_TRUE(DesignParameterCheck::Validate(none).empty());
}

TEST(DesignParameterCheck, NamesEveryRejectedFieldWithItsValueInRecordOrder) {
  DesignParameters p;
  // The trailing zero is deliberate: the rejection below must report "0.50", so the value's text
  // keeps the scale in which it was entered.
  p.ShearSafetyFactor = Decimal::Parse("0.50");
  p.FlexureResistanceFactor = Decimal::Parse("0.90");  // accepted
  p.CompressionResistanceFactor = Decimal::Parse("-0.9");
  p.EffectiveLengthFactorX = Decimal::Zero;
  // Four fields are set and three are refused. The accepted 0.90 lies between two refused ones and
  // must neither stop the check nor leave an entry. The order of the result comes from the record,
  // since assignments to fields leave no order behind.
  const auto rejected = DesignParameterCheck::Validate(p);
  ASSERT_EQ(rejected.size(), 3u);
  EXPECT_EQ(rejected[0], (RejectedParameter{"ShearSafetyFactor", "0.50", "must be at least 1"}));
  EXPECT_EQ(rejected[1], (RejectedParameter{"CompressionResistanceFactor", "-0.9",
                                            "must be greater than 0 and at most 1"}));
  EXPECT_EQ(rejected[2].Field, "EffectiveLengthFactorX");
}

// --- Member model --------------------------------------------------------------------------

MemberModel::Shared CatalogueSteel() {
  // The tests below rely on which fields are set here. The material and its kind are present, so
  // dropping them can be seen; the shear modulus, the tensile strength and the three member
  // strengths stay absent.
  MemberModel model;
  MaterialKey key;
  key.MaterialId = "S355";
  key.Grade = "EN10025";
  key.Flag = true;
  model.Material = key;
  model.MaterialKind = "Steel";
  model.ElasticModulus = Megapascals(210000);
  model.UnitWeight = Quantity::Of(U::NewtonPerCubicMetre().Key, 77000);
  model.YieldStrength = Megapascals(355);
  // The model is shared as const, so a setter cannot change it in place. It has to return either
  // this same pointer or a new object, and the tests tell the two apart by comparing pointers.
  return std::make_shared<const MemberModel>(model);
}

TEST(MemberModel, ARefusedValueReturnsTheVerySameModel) {
  const auto model = CatalogueSteel();
  // The values cover both reasons for refusal: 0 and -1 are finite but not positive, while the
  // infinities and NaN are not finite. Comparing the pointers means that even an equal copy of the
  // model would fail.
  for (const double bad : {0.0, -1.0, kInfinity, -kInfinity, kNaN}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(MemberModel::WithElasticModulus(model, Megapascals(bad)), model);
    EXPECT_EQ(MemberModel::WithUnitWeight(model, Quantity::Of(U::NewtonPerCubicMetre().Key, bad)), model);
    EXPECT_EQ(MemberModel::WithTensileStrength(model, Megapascals(bad)), model);
  }
}

TEST(MemberModel, AnAcceptedValueGivesANewModelWithoutTheMaterial) {
  const auto model = CatalogueSteel();

  const auto noYield = MemberModel::WithYieldStrength(model, std::nullopt);  // an absent value passes
  // The pointer must differ, because absence is an accepted value here: it clears the yield
  // strength of 355 MPa that the source model had. The ASSERT also keeps the following lines from
  // examining the source by mistake.
  ASSERT_NE(noYield, model);
  EXPECT_FALSE(noYield->YieldStrength);
  EXPECT_FALSE(noYield->Material || noYield->MaterialKind);

  const auto stronger = MemberModel::WithYieldStrength(model, Megapascals(460));
  EXPECT_EQ(stronger->YieldStrength, Megapascals(460));
  EXPECT_FALSE(stronger->Material || stronger->MaterialKind);
  EXPECT_TRUE(model->Material && model->MaterialKind);  // the source keeps its material
  EXPECT_EQ(model->YieldStrength, Megapascals(355));

  // Each setter stores its own field.
  using Setter = MemberModel::Shared (*)(const MemberModel::Shared&, const std::optional<Quantity>&);
  // A function pointer paired with a pointer to member lets one loop run the same checks on each
  // setter and the field it should write.
  struct Case {
    const char* what;
    Setter set;
    std::optional<Quantity> MemberModel::*field;
  };
  const Case cases[] = {
      {"ShearModulus", &MemberModel::WithShearModulus, &MemberModel::ShearModulus},
      {"MemberStrength1", &MemberModel::WithMemberStrength1, &MemberModel::MemberStrength1},
      {"MemberStrength2", &MemberModel::WithMemberStrength2, &MemberModel::MemberStrength2},
      {"MemberStrength3", &MemberModel::WithMemberStrength3, &MemberModel::MemberStrength3},
      {"YieldStrength", &MemberModel::WithYieldStrength, &MemberModel::YieldStrength},
      {"TensileStrength", &MemberModel::WithTensileStrength, &MemberModel::TensileStrength},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the field: a set field is emptied (and the material dropped); clearing it again,
    // or clearing a field that was never set, keeps the very same model and its material.
    const MemberModel withField = model->With(c.field, std::optional<Quantity>(Megapascals(50)));
    // The instance method With changes only the named field and keeps the material, unlike the
    // static setters. This gives a model that has both a value to clear and a material to lose.
    const auto set = std::make_shared<const MemberModel>(withField);
    const auto cleared = c.set(set, std::nullopt);
    ASSERT_NE(cleared, set);
    EXPECT_FALSE((*cleared).*c.field);
    EXPECT_FALSE(cleared->Material || cleared->MaterialKind);
    EXPECT_EQ(c.set(cleared, std::nullopt), cleared);
    // The field is emptied through With because the base model already has a yield strength; for
    // the other fields in the table this changes nothing. The setter then finds nothing to clear
    // and must keep the material.
    const auto neverSet = std::make_shared<const MemberModel>(model->With(c.field, std::optional<Quantity>()));
    EXPECT_EQ(c.set(neverSet, std::nullopt), neverSet);
    EXPECT_TRUE(neverSet->Material && neverSet->MaterialKind);

    const auto changed = c.set(model, Megapascals(123));
    EXPECT_EQ((*changed).*c.field, Megapascals(123));
    // The expected model is the source with the field at 123 MPa and both material fields emptied.
    // Comparing whole records also catches a setter that writes a second field or loses one, which
    // a check of the single field would miss.
    const MemberModel expected = model->With(c.field, std::optional<Quantity>(Megapascals(123)))
                                     .With(&MemberModel::Material, std::nullopt)
                                     .With(&MemberModel::MaterialKind, std::nullopt);
    EXPECT_TRUE(*changed == expected);
  }
  EXPECT_EQ(MemberModel::WithElasticModulus(model, Megapascals(200000))->ElasticModulus, Megapascals(200000));

  // The value passed is a valid 1 MPa, so the failure can only come from the null model.
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)MemberModel::WithYieldStrength(nullptr, Megapascals(1)); }, "the member model to change is absent");
}

TEST(MemberModel, ModelsDifferingOnlyInTheMaterialFlagAreUnequal) {
  const auto model = CatalogueSteel();
  MaterialKey otherFlag = *model->Material;
  otherFlag.Flag = false;
  EXPECT_FALSE(*model == model->With(&MemberModel::Material, otherFlag));
  // The flag has three states: true, false and absent. Absent must not be treated as false or as
  // the catalogue's true, or two different materials would compare equal.
  otherFlag.Flag = std::nullopt;
  EXPECT_FALSE(*model == model->With(&MemberModel::Material, otherFlag));
  EXPECT_TRUE(ListsMembersInOrder(MemberModel{}.ToString(), "MemberModel",
                                  {"Material", "MaterialKind", "ElasticModulus", "ShearModulus", "UnitWeight",
                                   "MemberStrength1", "MemberStrength2", "MemberStrength3", "YieldStrength",
                                   "TensileStrength"}));
}

TEST(InputValidation, RefusesZeroNegativeInfiniteAndNaNButPassesAbsence) {
  struct Case {
    std::optional<Quantity> value;
    bool nonPositive;
    bool notFinite;
  };
  // The two conditions are independent. Positive infinity is only not finite, negative infinity is
  // both, and NaN is only not finite because "NaN <= 0" is false. Minus zero compares equal to
  // zero and so counts as not positive. An absent value fails neither check.
  const Case cases[] = {
      {std::nullopt, false, false},        {Megapascals(235), false, false}, {Megapascals(0), true, false},
      {Megapascals(-0.0), true, false},    {Megapascals(-5), true, false},   {Megapascals(kInfinity), false, true},
      {Megapascals(-kInfinity), true, true}, {Megapascals(kNaN), false, true},
  };
  for (const auto& c : cases) {
    // The conditional keeps the trace from dereferencing the empty optional of the first case.
    SCOPED_TRACE(c.value ? c.value->ToString() : "absent");
    EXPECT_EQ(InputValidation::IsNonPositive(c.value), c.nonPositive);
    EXPECT_EQ(InputValidation::IsNotFinite(c.value), c.notFinite);
    EXPECT_EQ(InputValidation::IsNonPositiveOrNotFinite(c.value), c.nonPositive || c.notFinite);
  }
}

// --- Calculation inputs --------------------------------------------------------------------

TEST(CalculationInputBlock, ACopySharesReferencesAndTheSnapshotsDoNotFollowTheDesign) {
  DesignInput design;
  design.Id = "D3";
  design.Parameters = std::make_shared<const DesignParameters>();
  // The node is added before the snapshots are taken, so the block starts with one node and no
  // point loads. The later checks for 1 and empty depend on this order.
  design.Nodes->Add(ToBoundInputValue(Metres(0), "Pinned", std::nullopt));

  CalculationInputBlock block;
  block.DesignId = design.Id;
  block.MemberLength = Metres(6);
  block.DesignParameters = design.Parameters;
  block.PointLoads = design.PointLoads->Snapshot();
  block.DistributedLoads = design.DistributedLoads->Snapshot();
  block.Nodes = design.Nodes->Snapshot();

  CalculationInputBlock copy = block;
  EXPECT_TRUE(copy == block);
  EXPECT_EQ(copy.Nodes, block.Nodes);
  // The new object holds the same default parameters as the old one, yet the blocks must now
  // differ: a block compares its parameters by identity. The assignment only redirects the copy's
  // pointer, so the original block keeps the design's object.
  copy.DesignParameters = std::make_shared<const DesignParameters>();
  EXPECT_EQ(block.DesignParameters, design.Parameters);
  EXPECT_FALSE(copy == block);

  // The design changes after the block was made: the block's snapshots do not.
  design.Nodes->Add(ToBoundInputValue(Metres(6), "Roller", std::nullopt));
  // By now the design holds two nodes and one point load. The block must still show one and none,
  // which would fail if a snapshot were only a view of the live set.
  design.PointLoads->Add(ToInputValueWithDefault(Metres(3), Quantity::Of(U::KilonewtonMetre().Key, 4)));
  EXPECT_EQ(block.Nodes->size(), 1u);
  EXPECT_TRUE(block.PointLoads->empty());

  CalculationRequest request;
  request.DesignId = block.DesignId;
  request.Nodes = block.Nodes;
  // Copying a request shares its node list in the same way. Changing the length of the copy makes
  // the two requests unequal without detaching that list.
  CalculationRequest requestCopy = request;
  requestCopy.MemberLength = Metres(7);
  EXPECT_FALSE(requestCopy == request);
  EXPECT_EQ(requestCopy.Nodes, request.Nodes);
}

}  // namespace
}  // namespace engine::records
