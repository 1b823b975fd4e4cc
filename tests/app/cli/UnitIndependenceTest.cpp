// The W18X50 beam of AISC Design Example F.1-1A entered once in US customary units (the example
// document) and once in SI units is the same beam: every ratio of the run summary agrees to 1e-9.
// The SI values are the exact conversions (1 ft = 0.3048 m, 1 lbf = 4.4482216152605 N):
// 35 ft = 10.668 m, 800 in4 = 33298.514048 cm4, 14.7 in2 = 94.83852 cm2, 29000 ksi =
// 199947.96 MPa, 50 ksi = 344.74 MPa, 0.45 and 0.75 kip/ft = 6.5673 and 10.945 kN/m.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/cli/CommandStartUp.h"
#include "app/cli/DesignFile.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitPreferences.h"
#include "tests/app/cli/CommandTestSupport.h"

namespace {

using engine::calculation::RunSummary;

// The values carry up to 17 digits because the comparison allows only 1e-9: 0.45 kip/ft is
// 6.567256321742864 kN/m, and the rounded 6.5673 would already be off by about 7e-6. Loads are
// negative because they act downward, as in the US customary document.
constexpr const char* kSiDesign = R"json({
  "Kind": "Design", "Id": "W18x50BracedLrfdSiAAAA", "Text3": "W18X50 floor beam in SI units",
  "DesignCodeKey": "LRFD",
  "Length": {"Value": 10.668, "Unit": "m"},
  "Summary": {"ShapeKind": "IBeam", "SecondMoment": {"Value": 33298.514048, "Unit": "cm4"},
              "Area": {"Value": 94.83852, "Unit": "cm2"}, "Section": {"Reference1": "W18X50", "RotationAngle": 0}},
  "Model": {"Material": {"MaterialId": "ASTM A992"}, "MaterialKind": "Steel",
            "ElasticModulus": {"Value": 199947.96150188247, "Unit": "megapascal"},
            "ShearModulus": {"Value": 77221.28168348565, "Unit": "megapascal"},
            "UnitWeight": {"Value": 76972.85728466064, "Unit": "newton/metre^3"},
            "YieldStrength": {"Value": 344.73786465841806, "Unit": "megapascal"},
            "TensileStrength": {"Value": 448.15922405594347, "Unit": "megapascal"}},
  "DistributedLoads": [
    {"Id": "DeadLoadAAAAAAAAAAAAAA", "StartPosition": {"Value": 0, "Unit": "m"},
     "StartValue": {"Value": -6.567256321742864, "Unit": "kilonewton/metre"}, "EndPosition": {"Value": 10.668, "Unit": "m"},
     "EndValue": {"Value": -6.567256321742864, "Unit": "kilonewton/metre"}, "PositionUnit": "m", "Kind": "Distributed",
     "Category": "1"},
    {"Id": "LiveLoadAAAAAAAAAAAAAA", "StartPosition": {"Value": 0, "Unit": "m"},
     "StartValue": {"Value": -10.945427202904774, "Unit": "kilonewton/metre"}, "EndPosition": {"Value": 10.668, "Unit": "m"},
     "EndValue": {"Value": -10.945427202904774, "Unit": "kilonewton/metre"}, "PositionUnit": "m", "Kind": "Distributed",
     "Category": "2"}
  ],
  "Nodes": [
    {"Id": "LeftSupportAAAAAAAAAAA", "Kind": "Pinned", "Position": {"Value": 0, "Unit": "m"}, "PositionUnit": "m"},
    {"Id": "RightSupportAAAAAAAAAA", "Kind": "Roller", "Position": {"Value": 10.668, "Unit": "m"}, "PositionUnit": "m"}
  ],
  "IncludeSelfWeight": false,
  "Parameters": {"UnbracedLength": {"Value": 0, "Unit": "m"}}
})json";

// Takes a document from its text through reading, the calculability check, input collection and
// the calculation to the summary, so unit conversion is exercised from the file format onwards.
// Both documents take this same path with default unit preferences, which leaves the units they
// were entered in as the difference under test.
RunSummary Summarise(const std::string& text) {
  const app::cli::LoadedDesign loaded = app::cli::DesignFile::ReadText(text);
  app::cli::DesignFile::CheckCalculable(loaded);
  const auto inputs = engine::records::CalculationInputs::Collect(*loaded.Design, std::nullopt, std::nullopt);
  const auto outcome = engine::calculation::Calculation::RunSingle(loaded.Design->DesignCodeKey, inputs, loaded.Shape,
                                                                   false, numeric::UnitPreferences());
  return RunSummary::FromResult(outcome.Result);
}

// Two missing ratios count as equal, but one missing is a failure, and the assertion then leaves
// this helper before the dereference while the caller goes on to the next ratio. The tolerance is
// relative to the first value: for 0.703 it is about 7e-10, and for exactly 0 the second value
// must be 0 too.
void ExpectSame(const char* group, const std::optional<double>& a, const std::optional<double>& b) {
  SCOPED_TRACE(group);
  ASSERT_EQ(a.has_value(), b.has_value());
  if (a) {
    EXPECT_LE(std::fabs(*a - *b), 1e-9 * std::fabs(*a)) << *a << " vs " << *b;
  }
}

TEST(MemberCalcUnits, TheBracedBeamInSiUnitsGivesTheRatiosOfTheUsCustomaryDocument) {
  // Set up from the resources folder before the first document is read, and kept in scope for both
  // runs.
  const app::cli::CommandStartUp startUp(appclitest::SourceRoot() / "resources");
  const RunSummary us = Summarise(appclitest::ReadAll(appclitest::ExamplePath("w18x50-braced-lrfd")));
  const RunSummary si = Summarise(kSiDesign);
  // ExpectSame would pass if both runs gave no ratio at all, so the two main ones must exist; this
  // also guards the dereference below.
  ASSERT_TRUE(us.FlexureRatio && us.ShearRatio);
  // Ties the result to a hand calculation, since two equally wrong runs would still agree: (1.2 ·
  // 0.45 + 1.6 · 0.75) · 35² / 8 = 266.4 kip ft over 0.9 · 50 · 101 / 12 = 378.75 kip ft.
  EXPECT_NEAR(*us.FlexureRatio, 0.703, 0.0035);  // 266.4 / 378.75 kip ft
  ExpectSame("axial", us.AxialRatio, si.AxialRatio);
  ExpectSame("shear", us.ShearRatio, si.ShearRatio);
  ExpectSame("flexure", us.FlexureRatio, si.FlexureRatio);
  ExpectSame("deflection", us.DeflectionRatio, si.DeflectionRatio);
  ExpectSame("first derived", us.FirstDerivedRatio, si.FirstDerivedRatio);
  ExpectSame("second and third derived", us.SecondThirdDerivedRatio, si.SecondThirdDerivedRatio);
  // States are compared exactly, because ratios that agree to 1e-9 could still fall on different
  // sides of a limit.
  EXPECT_EQ(us.FlexureStatus.State, si.FlexureStatus.State);
  EXPECT_EQ(us.ShearStatus.State, si.ShearStatus.State);
  EXPECT_EQ(us.AxialStatus.State, si.AxialStatus.State);
  EXPECT_EQ(us.DeflectionStatus.State, si.DeflectionStatus.State);
}

}  // namespace
