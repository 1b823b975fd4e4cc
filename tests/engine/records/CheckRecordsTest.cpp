// Tests of the records of the checks and the analysis: section properties, factor sets and the
// flexure set-up, check results and outcomes, member strengths, solve status, the combination
// scan and the analysis set-up.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "MemberOrder.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CheckResults.h"
#include "engine/records/CheckSetup.h"
#include "engine/records/CombinationScan.h"
#include "engine/records/MemberStrengths.h"
#include "engine/records/SectionProperties.h"
#include "engine/records/SolveStatus.h"
#include "numeric/BoundedVector.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/TestSupport.h"

namespace engine::records {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using testing_support::ListsMembersInOrder;

// --- Section properties --------------------------------------------------------------------

TEST(SectionProperties, ANewRecordHoldsZerosAndAbsences) {
  const SectionProperties p;
  EXPECT_FALSE(p.ShapeKind);
  EXPECT_EQ(p.Symmetry, SectionSymmetry::None);
  EXPECT_FALSE(p.IsAxisAligned || p.IsMajorAxisBending || p.IsSquare || p.IsFlipped || p.IsAngleSection);
  // One sum stands for several members: a single non-zero default would show up in it, unless
  // another cancelled it.
  EXPECT_EQ(p.Area + p.ElasticModulus + p.InertiaX + p.SectionModulusXTop + p.PlasticModulusY + p.RadiusOfGyrationY, 0);
  EXPECT_FALSE(p.ShearModulus || p.WarpingConstant || p.TorsionConstant || p.MinFlangeWidth || p.WallThickness);
  EXPECT_FALSE(p.AuxiliaryDimensionA || p.PrincipalAngle || p.FirstFlange || p.SecondFlange);
  EXPECT_TRUE(p == SectionProperties{});
  // Equal records must have equal hashes, or they could not serve as keys in a hashed container.
  EXPECT_EQ(p.GetHashCode(), SectionProperties{}.GetHashCode());
}

TEST(SectionProperties, EveryFieldTakesPartInEquality) {
  const SectionProperties p;
  struct Case {
    const char* what;
    SectionProperties other;
  };
  // With returns a changed copy and leaves p alone, so each case differs from p in exactly one
  // field. The first two set zeros where p holds nothing: an absent value must not compare equal
  // to a zero.
  const Case cases[] = {
      {"a never-filled auxiliary dimension", p.With(&SectionProperties::AuxiliaryDimensionA, 0.0)},
      {"an absent flange against (0, 0)", p.With(&SectionProperties::FirstFlange, std::pair{0.0, 0.0})},
      {"symmetry", p.With(&SectionProperties::Symmetry, SectionSymmetry::Double)},
      {"the last field", p.With(&SectionProperties::SecondFlange, std::pair{0.2, 0.0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(p == c.other);
  }
  // Flange pairs compare by their numbers: two separately built pairs (0.15, 0.0107) are equal,
  // while a change of 0.0001 in the second number is enough to differ.
  const SectionProperties flanged = p.With(&SectionProperties::FirstFlange, std::pair{0.15, 0.0107});
  EXPECT_TRUE(flanged == p.With(&SectionProperties::FirstFlange, std::pair{0.15, 0.0107}));
  EXPECT_FALSE(flanged == p.With(&SectionProperties::FirstFlange, std::pair{0.15, 0.0108}));
}

TEST(SectionProperties, TextFormListsTheFortySevenMembersWithThePairsLast) {
  SectionProperties p;
  p.Symmetry = SectionSymmetry::Single;
  p.FirstFlange = std::pair{0.2, 0.01};
  const std::string text = p.ToString();
  // The list fixes both the names and their order, so adding, renaming or moving a member of the
  // record means changing it here too.
  EXPECT_TRUE(ListsMembersInOrder(
      text, "SectionProperties",
      {"ShapeKind",        "Symmetry",          "IsAxisAligned",         "IsMajorAxisBending",
       "IsSquare",         "IsFlipped",         "IsAngleSection",        "Area",
       "ElasticModulus",   "ShearModulus",      "TensileStrength",       "YieldStrength",
       "InertiaX",         "InertiaY",          "WarpingConstant",       "SectionModulusX",
       "SectionModulusXTop", "SectionModulusY", "BendingSectionModulus", "TorsionConstant",
       "FlangeCentroidDistance", "PlasticModulusX", "PlasticModulusY",   "BendingPlasticModulus",
       "FlexuralConstant", "PolarRadiusOfGyration", "RadiusOfGyrationX", "RadiusOfGyrationY",
       "PrincipalRadiusW", "PrincipalRadiusZ",  "MinFlangeWidth",        "FlangeWidth",
       "Depth",            "OutsideDiameter",   "FlangeThickness",       "WebHeight",
       "AuxiliaryDimensionA", "AuxiliaryDimensionB", "WebThickness",     "WallThickness",
       "AuxiliaryDimensionC", "AuxiliaryDimensionD", "ShearCenterX",     "ShearCenterY",
       "PrincipalAngle",   "FirstFlange",       "SecondFlange"}));
  // An enumeration is written by its name, not by its number.
  EXPECT_NE(text.find("Symmetry = Single,"), std::string::npos);
  // An absent member prints as nothing after the equals sign. As SecondFlange comes last, two
  // spaces are left before the closing brace.
  EXPECT_NE(text.find("FirstFlange = (0.2, 0.01), SecondFlange =  }"), std::string::npos);
}

// --- Factor sets and the flexure set-up ----------------------------------------------------

TEST(CheckSetup, NewSetsHoldZerosAndAbsencesAndAPresentFactorDiffersFromAnAbsentOne) {
  const ResistanceFactorSet compression;
  // Omega, Phi and the Z factor are plain numbers that start at 0, while the X and Y factors are
  // optional and start absent.
  EXPECT_EQ(compression.Omega + compression.Phi + compression.EffectiveLengthFactorZ, 0);
  EXPECT_FALSE(compression.EffectiveLengthFactorX || compression.EffectiveLengthFactorY);
  // An absent factor is not read as 1.0, so a set with an explicit 1.0 is a different set.
  EXPECT_FALSE(compression == compression.With(&ResistanceFactorSet::EffectiveLengthFactorX, 1.0));

  const FlexureCheckSetup flexure;
  EXPECT_FALSE(flexure.LateralBucklingLimits || flexure.UnbracedLength || flexure.MomentGradientFactor);
  EXPECT_FALSE(flexure.LateralBucklingApplies || flexure.HasLateralBucklingLimits);
  EXPECT_FALSE(flexure.DesignPlasticMoment || flexure.DesignLimitingMoment || flexure.MaxSegmentLength);
  // A user's Lb of 0 (braced continuously) is a value, not the absence of one.
  EXPECT_FALSE(flexure == flexure.With(&FlexureCheckSetup::UnbracedLength, 0.0));

  // Limits compare deeply: equal limits in two objects are equal set-ups.
  LateralBucklingLimits limits;
  limits.Lp = 1.9;
  // make_shared copies limits, so a and b each own a separate object with Lp = 1.9, and the later
  // change to the local limits reaches neither.
  const auto a = flexure.With(&FlexureCheckSetup::LateralBucklingLimits, std::make_shared<const LateralBucklingLimits>(limits));
  const auto b = flexure.With(&FlexureCheckSetup::LateralBucklingLimits, std::make_shared<const LateralBucklingLimits>(limits));
  EXPECT_TRUE(a == b);
  // Only now does the content differ: a keeps the default Lr, the new object has 6.0. Together
  // with the equality above, this shows that the comparison looks through the pointer.
  limits.Lr = 6.0;
  EXPECT_FALSE(a == flexure.With(&FlexureCheckSetup::LateralBucklingLimits,
                                 std::make_shared<const LateralBucklingLimits>(limits)));

  const ShearFactorSet shear;
  EXPECT_FALSE(shear.StiffenerSpacing || shear.StiffenersApply);
  const TensionFactorSet tension;
  // Adding the five factors checks all their zero defaults in one go.
  EXPECT_EQ(tension.OmegaYielding + tension.OmegaRupture + tension.PhiYielding + tension.PhiRupture +
                tension.EffectiveAreaRatio,
            0);

  // The text forms are checked on default records, so names and order are covered even where a
  // member has no value to print.
  EXPECT_TRUE(ListsMembersInOrder(compression.ToString(), "ResistanceFactorSet",
                                  {"Omega", "Phi", "EffectiveLengthFactorX", "EffectiveLengthFactorY",
                                   "EffectiveLengthFactorZ"}));
  EXPECT_TRUE(ListsMembersInOrder(flexure.ToString(), "FlexureCheckSetup",
                                  {"Omega", "Phi", "LateralBucklingLimits", "UnbracedLength", "MomentGradientFactor",
                                   "LateralBucklingApplies", "HasLateralBucklingLimits", "DesignPlasticMoment",
                                   "DesignLimitingMoment", "MaxSegmentLength"}));
  EXPECT_TRUE(ListsMembersInOrder(shear.ToString(), "ShearFactorSet",
                                  {"Omega", "Phi", "StiffenerSpacing", "StiffenersApply"}));
  EXPECT_TRUE(ListsMembersInOrder(tension.ToString(), "TensionFactorSet",
                                  {"OmegaYielding", "OmegaRupture", "PhiYielding", "PhiRupture",
                                   "EffectiveAreaRatio"}));
}

// --- Check results -------------------------------------------------------------------------

CheckResult Strength(double value) {
  // Only Value is set; NotApplicable keeps its default of false, so this is an evaluated result.
  CheckResult r;
  r.Value = value;
  return r;
}

TEST(CheckResult, WithFactorScalesAPresentValueOnACopy) {
  // 100 kN·m nominal: φ = 0.9 gives 90 kN·m; Ω = 1.67 gives 100 / 1.67 = 59.88 kN·m (hand
  // calculation).
  const CheckResult nominal = Strength(100000.0);
  // WithFactor multiplies, so a caller with a safety factor Ω has to pass its reciprocal, as the
  // next check does with 1 / 1.67.
  EXPECT_EQ(*nominal.WithFactor(0.9).Value, 90000.0);
  EXPECT_NEAR_REL(59880.24, *nominal.WithFactor(1.0 / 1.67).Value, 1e-6);
  EXPECT_EQ(*nominal.Value, 100000.0);  // the source keeps its value

  // A factor of 0 gives a present value of 0. Comparing with an optional checks both the presence
  // and the number.
  EXPECT_EQ(nominal.WithFactor(0.0).Value, std::optional<double>(0.0));

  CheckResult notApplicable;
  notApplicable.NotApplicable = true;
  // There is nothing to scale here: the value stays absent instead of becoming 0, and the flag is
  // carried over to the copy.
  const CheckResult scaled = notApplicable.WithFactor(0.9);
  EXPECT_FALSE(scaled.Value);
  EXPECT_TRUE(scaled.NotApplicable);

  // Empty values differ by the flag: "does not apply" is not "could not be evaluated".
  EXPECT_FALSE(CheckResult{} == notApplicable);
}

TEST(CheckResults, ResultsCompareLimitStateByLimitState) {
  // Both results are held by shared pointers, so several flexure results can refer to the same
  // limit state.
  const auto yielding = std::make_shared<const CheckResult>(Strength(250000));
  const auto ltb = std::make_shared<const CheckResult>(Strength(180000));
  // Form code 0 sets two limit states; code 5 sets four with the same first two.
  FlexureResult code0;
  code0.Yielding = yielding;
  code0.LateralTorsionalBuckling = ltb;
  // The copy shares the first two limit states with code0, so the inequality below can come only
  // from the two added ones.
  FlexureResult code5 = code0;
  // An empty result is still a present limit state, and it differs from the null pointer that
  // code0 holds in this place.
  code5.FlangeLocalBuckling = std::make_shared<const CheckResult>();
  code5.WebLocalBuckling = std::make_shared<const CheckResult>();
  EXPECT_FALSE(code0 == code5);

  // Limit states in other objects with equal values are equal.
  FlexureResult again;
  // These are new objects with the same 250000 and 180000, so equality here has to come from the
  // contents and not from the addresses.
  again.Yielding = std::make_shared<const CheckResult>(Strength(250000));
  again.LateralTorsionalBuckling = std::make_shared<const CheckResult>(Strength(180000));
  EXPECT_TRUE(code0 == again);

  // Limit states that were not set are still listed, so the text has the same ten names for every
  // result.
  EXPECT_TRUE(ListsMembersInOrder(FlexureResult{}.ToString(), "FlexureResult",
                                  {"Yielding", "LateralTorsionalBuckling", "LocalBuckling", "FlangeLocalBuckling",
                                   "CompressionFlangeLocalBuckling", "WebLocalBuckling", "StemLocalBuckling",
                                   "CompressionFlangeYielding", "TensionFlangeYielding", "LegLocalBuckling"}));
  EXPECT_TRUE(ListsMembersInOrder(ShearResult{}.ToString(), "ShearResult",
                                  {"Governing", "WithoutTensionFieldAction", "WithTensionFieldAction"}));
  EXPECT_TRUE(ListsMembersInOrder(CompressionResult{}.ToString(), "CompressionResult",
                                  {"FlexuralBucklingX", "FlexuralBucklingY", "TorsionalBuckling"}));
  EXPECT_TRUE(ListsMembersInOrder(TensionResult{}.ToString(), "TensionResult", {"Yielding", "Rupture"}));
}

TEST(CheckResults, OutcomesCompareTheirArraysByIdentity) {
  // Two segments of 90000 each; the array sits behind a shared pointer, and that pointer is what
  // the outcome compares.
  auto strengths = std::make_shared<std::vector<BoundedDouble>>(2, BoundedDouble::FromDouble(90000));
  FlexureOutcome outcome;
  outcome.SegmentStrengths = strengths;
  outcome.PositionStrengths = BoundedVector::FromValues({BoundedDouble::FromDouble(90000)});
  // Copying the outcome copies the pointer and not the array, so the clone refers to the same
  // object and is equal.
  const FlexureOutcome clone = outcome;
  EXPECT_TRUE(clone == outcome);

  FlexureOutcome rebuilt = outcome;
  // Rebuilding the array with equal numbers makes the outcome unequal. Code that wants to detect
  // an unchanged outcome has to pass the same array on.
  rebuilt.SegmentStrengths = std::make_shared<std::vector<BoundedDouble>>(*strengths);  // same numbers
  EXPECT_FALSE(rebuilt == outcome);
  // The position strengths are a vector and compare by their values.
  rebuilt = outcome.With(&FlexureOutcome::PositionStrengths,
                         BoundedVector::FromValues({BoundedDouble::FromDouble(90000)}));
  // This rebuilt outcome starts again from the original and so shares its segment array; only the
  // position vector is a new object.
  EXPECT_TRUE(rebuilt == outcome);

  // Outcomes of different kinds with equal fields are told apart by their class identity.
  EXPECT_NE(CompressionOutcome{}.GetHashCode(), ShearOutcome{}.GetHashCode());

  // SegmentStrengths comes first here but after the design strength in the outcomes below, so the
  // orders can't be taken from one another.
  EXPECT_TRUE(ListsMembersInOrder(FlexureOutcome{}.ToString(), "FlexureOutcome",
                                  {"SegmentStrengths", "PositionStrengths", "SegmentResults", "PositionSegments"}));
  EXPECT_TRUE(ListsMembersInOrder(CompressionOutcome{}.ToString(), "CompressionOutcome",
                                  {"DesignStrength", "SegmentStrengths", "PositionStrengths", "Limits"}));
  EXPECT_TRUE(ListsMembersInOrder(TensionOutcome{}.ToString(), "TensionOutcome",
                                  {"YieldingStrength", "RuptureStrength", "DesignStrength", "SegmentStrengths",
                                   "PositionStrengths", "Limits"}));
}

// --- Member strengths ----------------------------------------------------------------------

TEST(MemberStrengths, PlainValuesCompareMemberByMember) {
  using U = numeric::UnitDefinitions;
  MemberStrengths a;
  // The second value is InBand: true here, and switched to false on the copy below while the 355
  // MPa stay the same.
  a.YieldStrength = BandedStrength{numeric::Quantity::Of(U::Megapascal().Key, 355), true};
  MemberStrengths b = a;
  EXPECT_TRUE(a == b);
  b.YieldStrength->InBand = false;  // the default band was used
  EXPECT_FALSE(a == b);
  // The optional holds the strength itself and not a pointer to it, so the change made through b
  // can't reach a.
  EXPECT_TRUE(a.YieldStrength->InBand);  // copies are values

  StressValues stresses;
  stresses.SecondStress = a.YieldStrength;
  // Undoes the change to InBand, so that Stresses is the only difference left for the next
  // comparison.
  b = a;
  b.Stresses = stresses;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(MemberStrengths{} == MemberStrengths{});
}

// --- Solve status and the combination scan -------------------------------------------------

TEST(SolveStatus, AStatusWithoutSolutionEqualsADefaultOne) {
  const SolveStatus none;
  // Two records built separately without a solution are equal, so nothing in the default state
  // depends on the object's identity.
  EXPECT_TRUE(none == SolveStatus{});
  SolveStatus solved;
  solved.HasSolution = true;
  EXPECT_FALSE(solved == none);

  const CombinationSetStatus status;
  EXPECT_FALSE(status.HasRejectedLoad);
  // The flag has three states: absent, false and true. An explicit false is an answer and must not
  // compare equal to having none.
  EXPECT_FALSE(status == status.With(&CombinationSetStatus::HasRejectedLoad, false));
  EXPECT_TRUE(ListsMembersInOrder(status.ToString(), "CombinationSetStatus",
                                  {"HasSolution", "SecondCondition", "ThirdCondition", "FourthCondition",
                                   "FifthCondition", "SolutionFlagged", "HasRejectedLoad"}));
  // SolveStatus has a Details member in place of the further conditions that CombinationSetStatus
  // lists.
  EXPECT_TRUE(ListsMembersInOrder(none.ToString(), "SolveStatus",
                                  {"HasSolution", "SecondCondition", "SolutionFlagged", "Details"}));
}

TEST(CombinationScan, FindsAnEntryWithEitherFlag) {
  using Flags = std::pair<bool, bool>;
  // The entries are their own flags here, so the table below spells out directly what the scan
  // sees; the position is ignored.
  const auto byTable = [](const Flags& entry, std::size_t) { return entry; };
  struct Case {
    const char* what;
    std::vector<Flags> entries;
    bool expected;
  };
  // The flagged entry stands last in the positive cases, so a scan that looked only at the first
  // entry would fail. An empty list counts as not flagged.
  const Case cases[] = {
      {"empty", {}, false},
      {"only the last entry flagged", {{false, false}, {false, false}, {true, false}}, true},
      {"only a second flag", {{false, false}, {false, true}}, true},
      {"all clear", {{false, false}, {false, false}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CombinationScan::AnyFlagged(c.entries, byTable), c.expected);
  }

  // Positions are passed in order, and evaluation stops at the first flagged entry.
  std::vector<std::size_t> seen;
  // The value 7 stands at positions 2 and 4, so a scan that ran on after its first hit would
  // record more than three positions.
  const std::array<int, 5> values{0, 0, 7, 0, 7};
  EXPECT_TRUE(CombinationScan::AnyFlagged(values, [&](int v, std::size_t position) {
    // The position is recorded before the flags are returned, so the flagged entry itself is in
    // the list as well.
    seen.push_back(position);
    // Only the second flag is ever set, so the early stop is shown to work for it too and not just
    // for the first.
    return Flags{false, v == 7};
  }));
  // Positions 3 and 4 are missing: the scan ended at 2, the first 7. A callback with side effects
  // must not count on being called for every entry.
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2}));
}

// --- Analysis set-up -----------------------------------------------------------------------

AnalysisSeries SeriesOf(const std::array<BoundedVector, 12>& v) {
  // The index follows the member order of the text form, in which Polynomial5 comes before
  // Polynomial4: v[7] goes to the former and v[8] to the latter.
  AnalysisSeries s;
  s.Positions = v[0];
  s.Polynomial0 = v[1];
  s.Polynomial1 = v[2];
  s.Polynomial1Positive = v[3];
  s.Polynomial1Negative = v[4];
  s.Polynomial2 = v[5];
  s.Polynomial3 = v[6];
  s.Polynomial5 = v[7];
  s.Polynomial4 = v[8];
  s.ScaledPolynomial0 = v[9];
  s.ScaledPolynomial2B = v[10];
  s.ScaledPolynomial2C = v[11];
  return s;
}

TEST(AnalysisSetup, SeriesCompareByTheVectorsOwnEquality) {
  std::array<BoundedVector, 12> vectors;
  for (int i = 0; i < 12; ++i) {
    // Vector i holds i and 2i, for example {3, 6} for i = 3. All twelve differ, so two swapped
    // members would make the set-ups unequal.
    vectors[static_cast<std::size_t>(i)] =
        BoundedVector::FromValues({BoundedDouble::FromDouble(i), BoundedDouble::FromDouble(2.0 * i)});
  }
  AnalysisSetup a;
  a.Series = SeriesOf(vectors);
  AnalysisSetup b;
  b.Series = SeriesOf(vectors);  // the same twelve vectors
  EXPECT_TRUE(a == b);

  // Equal values in other vector objects are equal; other values are not.
  std::array<BoundedVector, 12> copies;
  // Copy makes new vector objects with the same values, so the equality below can't rest on shared
  // storage.
  for (std::size_t i = 0; i < 12; ++i) copies[i] = BoundedVector::Copy(vectors[i]);
  b.Series = SeriesOf(copies);
  EXPECT_TRUE(a == b);
  // Index 8 is Polynomial4 in SeriesOf. Its values {8, 16} become {1}, and this one changed vector
  // out of twelve is enough.
  copies[8] = BoundedVector::FromValues({BoundedDouble::FromDouble(1)});
  b.Series = SeriesOf(copies);
  EXPECT_FALSE(a == b);

  EXPECT_TRUE(ListsMembersInOrder(AnalysisSeries{}.ToString(), "AnalysisSeries",
                                  {"Positions", "Polynomial0", "Polynomial1", "Polynomial1Positive",
                                   "Polynomial1Negative", "Polynomial2", "Polynomial3", "Polynomial5", "Polynomial4",
                                   "ScaledPolynomial0", "ScaledPolynomial2B", "ScaledPolynomial2C"}));
}

TEST(AnalysisSetup, SetUpsWithoutAnalysisShareTheOneEmptySampleArray) {
  // Pins the two sample counts, so a change to either constant has to be made on purpose here as
  // well.
  EXPECT_EQ(AnalysisSetup::SampleCountFine, 600);
  EXPECT_EQ(AnalysisSetup::SampleCountCoarse, 50);

  const auto& empty = AnalysisSetup::EmptySampleValues();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  // Comparing shared pointers compares addresses, so this holds only if every call hands out the
  // same array.
  EXPECT_EQ(empty, AnalysisSetup::EmptySampleValues());  // one object

  const BoundedVector positions = BoundedVector::FromValues({BoundedDouble(0), BoundedDouble::FromDouble(4)});
  AnalysisSetup a;
  // SampleValues takes part in equality by its address. Both set-ups have to take the shared empty
  // array, or two set-ups without analysis would not be equal.
  a.SampleValues = AnalysisSetup::EmptySampleValues();
  a.Series.Positions = positions;
  AnalysisSetup b;
  b.SampleValues = AnalysisSetup::EmptySampleValues();
  b.Series.Positions = positions;
  EXPECT_TRUE(a == b);
  // Without an analysis the pieces are absent, unlike the sample values, which are set to an empty
  // array.
  EXPECT_FALSE(a.Pieces);

  // Another empty array is another object.
  b.SampleValues = std::make_shared<const AnalysisSetup::SampleArray>();
  // Both arrays are empty and the series are still equal, so only the address of the sample array
  // tells the two apart.
  EXPECT_FALSE(a == b);

  // The series nests a text form with members of its own.
  const std::string text = AnalysisSetup{}.ToString();
  // A result of 0 means that the text begins with this string. Null pointers print as nothing,
  // while the series, held by value, always prints its own braces.
  EXPECT_EQ(text.find("AnalysisSetup { Pieces = , SampleValues = , Series = AnalysisSeries {"), 0u);
  // The first brace closes the nested series; the members of the set-up itself go on after it.
  EXPECT_NE(text.find("}, NodeReactions = , EndActionEntries =  }"), std::string::npos);
}

TEST(AnalysisSetup, NodeReactionValuesCompareMemberByMember) {
  NodeReactionValues a;
  a.NodeIndex = 2;
  // The reaction is held by a shared pointer, so the copy made below refers to the same entry and
  // is equal.
  a.ReactionY = std::make_shared<const InputValue>();
  NodeReactionValues b = a;
  EXPECT_TRUE(a == b);
  b.ReactionY = std::make_shared<const InputValue>();  // an equal entry in another object
  // Equal contents are not enough here: the entry is compared by address, unlike the lateral
  // buckling limits of a flexure set-up, which compare by value.
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace engine::records
