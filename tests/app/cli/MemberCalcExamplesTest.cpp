// The examples through the command, against published design-example values and hand formulas:
// AISC Design Examples (v16) F.1-1A and F.1-2A (W18X50 beam), E.1A (W14X132 column), and the
// hand values the issue of the command lists for the rectangular bar (F11, G4) and the IPE 300
// (F2 yielding, G2.1). Ratios are read from result.json, where they carry 3 decimals, and the
// demands and capacities in the design's units with 4 significant digits: 0.5 % covers the
// rounding of the printed values and of the report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/app/cli/CommandTestSupport.h"
#include "tests/support/TestFolder.h"
#include "util/base/JsonText.h"

namespace {

using appclitest::CommandRun;
using appclitest::ExamplePath;
using appclitest::ReadAll;
using appclitest::RunCommand;
using appclitest::WriteAll;

// The status is compared for each entry. The other fields are compared only when set, so a zero or
// an empty text means "not looked at" and does not claim that the report leaves the value out: the
// lipped Z's tension passes with a ratio of 0 here.
struct Expected {
  const char* check;  // member of Checks
  const char* status;
  double ratio;     // 0 where the entry has none
  double demand;    // in the design's unit; 0 where not compared
  double capacity;  // in the design's unit; 0 where not compared
  const char* limitState;  // "" where not compared
};

// One run of the command: an example, at most one replacement in its text, the exit status, and
// the checks to compare. Checks of the report that are not listed are not looked at, so the column
// cases name compression alone.
struct ExampleCase {
  const char* source;
  const char* stem;
  // A change to the document before the run ("" keeps it): replace `from` by `to`.
  const char* from;
  const char* to;
  int exitStatus;
  std::vector<Expected> checks;
};

// The larger of the two tolerances holds. The absolute one matters for small ratios: 5.0 / 179.6 =
// 0.02784 is reported as 0.028, which is 0.00016 away, while 0.5 % of it allows only 0.00014. The
// 0.0005 given for ratios is half a unit of their third decimal.
bool Near(double expected, double actual, double relTol, double absTol) {
  return std::fabs(actual - expected) <= std::max(relTol * std::fabs(expected), absTol);
}

// Compares one entry of Checks with its expected row. A failed ASSERT leaves this function only,
// so the caller's loop still goes on to the remaining checks, and the trace names the check that
// failed.
void ExpectCheck(const util::JsonValue& checks, const Expected& e) {
  SCOPED_TRACE(e.check);
  ASSERT_TRUE(checks.contains(e.check));
  const auto& row = checks[e.check];
  ASSERT_TRUE(row.is_object()) << row.dump();
  EXPECT_EQ(row["Status"].get<std::string>(), e.status);
  // The expected ratio is the unrounded quotient of demand and capacity, so the reported one may
  // differ by its rounding to 3 decimals.
  if (e.ratio > 0) {
    ASSERT_TRUE(row.contains("Ratio")) << row.dump();
    EXPECT_TRUE(Near(e.ratio, row["Ratio"].get<double>(), 0.005, 0.0005)) << row["Ratio"].dump() << " vs " << e.ratio;
  }
  // With an absolute tolerance of 0 the comparison is purely relative: a demand of 266.4 may be
  // off by 1.33. The numbers are compared without their unit, so the expected ones must be in the
  // unit the design reports.
  if (e.demand > 0) {
    EXPECT_TRUE(Near(e.demand, row["Demand"]["Value"].get<double>(), 0.005, 0)) << row["Demand"].dump();
  }
  if (e.capacity > 0) {
    EXPECT_TRUE(Near(e.capacity, row["Capacity"]["Value"].get<double>(), 0.005, 0)) << row["Capacity"].dump();
  }
  // The text must match whole, including the section of the specification in brackets, so a check
  // that reaches the right number by another rule still fails.
  if (*e.limitState != '\0') {
    EXPECT_EQ(row["LimitState"].get<std::string>(), e.limitState);
  }
}

// Runs each case through the whole command and reads the files it wrote. The exit statuses in the
// table follow the checks: 0 when they pass or are not required, 1 when one fails, 2 when one has
// no rule. NotRequired alone leaves the status at 0, as the first beam shows.
TEST(MemberCalcExamples, GiveThePublishedFiguresAndTheirExitStatus) {
  // The figures can be redone by hand. For the unbraced beam, 1.2 kip/ft on 35 ft gives 1.2 x 35^2
  // / 8 = 183.75 kip-ft, 92.0 / 1.67 = 55.1, and the limit is 420 in / 360 = 1.167 in. The two
  // column cases share one nominal strength: 893.2 / 0.9 = 992.4, and 992.4 / 1.67 = 594.3.
  const ExampleCase cases[] = {
      {"AISC F.1-1A: W18X50, 35 ft, braced, 1.2D + 1.6L",
       "w18x50-braced-lrfd", "", "", 0,
       {{"Flexure", "Passes", 266.4 / 378.75, 266.4, 378.75, "yielding (F2)"},
        {"Shear", "Passes", 30.45 / 191.7, 30.45, 191.7, "web shear (G2.1)"},
        {"Compression", "NotRequired", 0, 0, 0, ""},
        {"Tension", "NotRequired", 0, 0, 0, ""},
        {"Deflection", "NotRequired", 0, 0, 0, ""}}},
      {"AISC F.1-2A (Lb = 35 ft, Mn = 92.0 kip-ft) and 5wL^4/384EI against L/360, D + L",
       "w18x50-unbraced-asd", "", "", 1,
       {{"Flexure", "Fails", 183.75 / 55.10, 183.75, 55.10, "lateral-torsional buckling (F2)"},
        {"Shear", "Passes", 21.0 / 127.8, 21.0, 127.8, "web shear (G2.1)"},
        {"Deflection", "Fails", 1.746 / 1.167, 1.746, 1.167, "deflection limit L/360"}}},
      {"AISC E.1A: W14X132, 30 ft, K = 1.0, 1.2D + 1.6L",
       "w14x132-column-lrfd", "", "", 0,
       {{"Compression", "Passes", 840.0 / 893.2, 840.0, 893.2, "flexural buckling about y (E3)"}}},
      {"AISC E.1A: the same column under the allowable-stress code, D + L",
       "w14x132-column-lrfd", "\"DesignCodeKey\": \"LRFD\"", "\"DesignCodeKey\": \"ASD\"", 0,
       {{"Compression", "Passes", 560.0 / 594.3, 560.0, 594.3, "flexural buckling about y (E3)"}}},
      {"hand: 20 x 100 mm bar, F11-3 Mn = 11.953 kN m over 1.67; G4 0.6 Fy A over 1.67",
       "rect-bar-cantilever-asd", "", "", 0,
       {{"Flexure", "Passes", 5.0 / 7.158, 5.0, 7.158, "lateral-torsional buckling (F11)"},
        {"Shear", "Passes", 5.0 / 179.6, 5.0, 179.6, "shear (G4)"}}},
      {"hand: IPE 300, 1.35G + 1.5Q, 0.9 Fy Zx and 0.6 Fy d tw",
       "ipe300-partial-factor", "", "", 0,
       {{"Flexure", "Passes", 94.5 / 200.8, 94.5, 200.8, "yielding (F2)"},
        {"Shear", "Passes", 63.0 / 453.7, 63.0, 453.7, "web shear (G2.1)"}}},
      {"a lipped Z: no rule for flexure, shear or compression; tension by D2",
       "lipped-z-not-checked", "", "", 2,
       {{"Flexure", "NotChecked", 0, 0, 0, ""},
        {"Shear", "NotChecked", 0, 0, 0, ""},
        {"Compression", "NotChecked", 0, 0, 0, ""},
        {"Tension", "Passes", 0, 0, 0, "tensile rupture (D2)"}}},
  };
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.source);
    std::string document = ReadAll(ExamplePath(c.stem));
    // Only the first occurrence is replaced. The ASSERT ends the test when the text is not there,
    // since the unchanged document would otherwise be judged against the figures of another design
    // code.
    if (*c.from != '\0') {
      const auto at = document.find(c.from);
      ASSERT_NE(at, std::string::npos);
      document.replace(at, std::string(c.from).size(), c.to);
    }
    // The file and the folder take their names from the stem, which the two column cases share.
    // The second run therefore writes into the folder of the first, and each case has to read its
    // results before the next one starts.
    const auto design = folder / (std::string(c.stem) + ".json");
    WriteAll(design, document);
    const auto out = folder / c.stem;
    const CommandRun run = RunCommand({design.string(), "--out", out.string()});
    EXPECT_EQ(run.Status, c.exitStatus) << run.Err;
    // ReadAll gives an empty text for a file that is not there, so the test stops here and shows
    // the error stream instead of failing later on JSON that cannot be parsed.
    ASSERT_TRUE(std::filesystem::exists(out / "result.json")) << run.Err;
    // The report printed is the report written, and result.json is JSON the project reads.
    EXPECT_EQ(run.Out, ReadAll(out / "report.txt"));
    const util::JsonValue result = util::JsonText::DeserializeValue(ReadAll(out / "result.json"));
    for (const Expected& e : c.checks) ExpectCheck(result["Checks"], e);
  }
  std::filesystem::remove_all(folder);
}

// result.json carries what report.txt shows: every check's status and ratio, the governing
// combination and every note appear in the text as the text writes them.
TEST(MemberCalcExamples, WriteTheSameContentAsTextAndAsJson) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  // The output folder exists already here, unlike in the other tests, and the files land directly
  // in it. Status 1 is expected because flexure and deflection fail for this beam; a failing
  // design still gets its full report.
  const CommandRun run = RunCommand({ExamplePath("w18x50-unbraced-asd").string(), "--out", folder.string()});
  ASSERT_EQ(run.Status, 1) << run.Err;
  const std::string text = ReadAll(folder / "report.txt");
  const util::JsonValue result = util::JsonText::DeserializeValue(ReadAll(folder / "result.json"));
  const std::vector<std::string> sections{"Inputs", "Combinations", "Checks", "Reactions", "Summary", "Notes", "Files"};
  std::vector<std::string> members;
  // Comparing the whole list pins the order of the sections as well as their names, so one that is
  // added, dropped or moved fails here.
  for (const auto& [name, value] : result.items()) members.push_back(name);
  EXPECT_EQ(members, sections);
  const auto shown = [&text](const std::string& line) { return text.find(line) != std::string::npos; };
  // The JSON carries the code on the left and the text report the words on the right. A status
  // that is renamed or added has to be changed in this table too.
  const std::pair<const char*, const char*> statuses[] = {
      {"Passes", "OK"}, {"Fails", "FAILS"}, {"NotChecked", "NOT CHECKED"}, {"NotRequired", "NOT REQUIRED"}};
  for (const auto& [name, row] : result["Checks"].items()) {
    SCOPED_TRACE(name);
    const std::string status = row["Status"].get<std::string>();
    for (const auto& [code, words] : statuses) {
      if (status == code) {
        EXPECT_TRUE(shown("  " + name + ": " + words)) << text;
      }
    }
    if (row.contains("Ratio")) {
      // Five characters are a ratio below 10 with its 3 decimals: 183.75 / 55.10 is 3.335. A
      // shorter number such as 0.5 is taken whole, because substr stops at the end of the text.
      EXPECT_TRUE(shown("Ratio: " + row["Ratio"].dump().substr(0, 5))) << row["Ratio"].dump();
    }
    if (row.contains("Combination")) {
      const auto& combination = row["Combination"];
      // The number is read as a double and made an int so that to_string writes "2" and not
      // "2.000000", and so that it can serve as an index below.
      const int number = static_cast<int>(combination["Number"].get<double>());
      EXPECT_TRUE(shown("Combination: " + std::to_string(number) + ": " + combination["Value"].get<std::string>()));
      // Combinations are numbered from 1 and the array from 0, so number 1 is element 0. This ties
      // the combination a check names to the entry in the list.
      EXPECT_EQ(result["Combinations"][number - 1]["Value"].get<std::string>(), combination["Value"].get<std::string>());
    }
  }
  // Without this an empty list would let the loop below pass without comparing anything.
  ASSERT_FALSE(result["Notes"].empty());
  for (const auto& note : result["Notes"]) EXPECT_TRUE(shown("- " + note["Value"].get<std::string>()));
  std::filesystem::remove_all(folder);
}

// A design code the engine does not know runs as the allowable-stress code, and the report says
// so where it shows the code and among the notes.
TEST(MemberCalcExamples, ShowAnUnknownDesignCodeAsTheDefaultWithItsNote) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  std::string document = ReadAll(ExamplePath("w18x50-braced-lrfd"));
  const std::string from = "\"DesignCodeKey\": \"LRFD\"";
  // If the example lost this text, find would return npos and replace would throw
  // std::out_of_range. The test would then fail rather than run the unchanged LRFD document.
  document.replace(document.find(from), from.size(), "\"DesignCodeKey\": \"StrengthDesign\"");
  WriteAll(folder / "design.json", document);
  const CommandRun run = RunCommand({(folder / "design.json").string(), "--out", (folder / "out").string()});
  ASSERT_EQ(run.Status, 0) << run.Err;
  const util::JsonValue result = util::JsonText::DeserializeValue(ReadAll(folder / "out" / "result.json"));
  // Three things must hold together: the value names the code that was really used, the source
  // says it was not the document's choice, and the remark repeats the key that was not recognised.
  const auto& code = result["Inputs"]["DesignCode"];
  EXPECT_EQ(code["Value"].get<std::string>(), "allowable-stress design (ASD)");
  EXPECT_EQ(code["Source"].get<std::string>(), "default");
  ASSERT_TRUE(code.contains("Remark"));
  EXPECT_NE(code["Remark"].get<std::string>().find("StrengthDesign"), std::string::npos) << code.dump();
  bool noted = false;
  // Other notes may stand beside this one, so the loop only asks whether at least one carries the
  // code.
  for (const auto& note : result["Notes"]) noted = noted || note["Code"].get<std::string>() == "design-code";
  EXPECT_TRUE(noted);
  std::filesystem::remove_all(folder);
}

// Member stress limits add the section-stress rows; without them the rows are left out and the
// summary's groups are not required.
TEST(MemberCalcExamples, ShowTheSectionStressRowsOnlyWhenStressLimitsAreSet) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  std::string document = ReadAll(ExamplePath("w18x50-braced-lrfd"));
  const std::string from = "\"YieldStrength\": {\"Value\": 50, \"Unit\": \"ksi\"}";
  // The replacement begins with the original text, so the yield strength stays and the three
  // limits follow it as further members of the same object.
  document.replace(document.find(from), from.size(),
                   from + ", \"MemberStrength1\": {\"Value\": 20, \"Unit\": \"ksi\"}, "
                          "\"MemberStrength2\": {\"Value\": 30, \"Unit\": \"ksi\"}, "
                          "\"MemberStrength3\": {\"Value\": 30, \"Unit\": \"ksi\"}");
  WriteAll(folder / "limits.json", document);
  const CommandRun limited = RunCommand({(folder / "limits.json").string(), "--out", (folder / "limits").string()});
  // The unchanged example is the control: the two documents differ only in the limits, so a
  // difference in the rows comes from them.
  const CommandRun plain = RunCommand({ExamplePath("w18x50-braced-lrfd").string(), "--out", (folder / "plain").string()});
  // Status 3 is a refused document, which leaves no result to read. Whether the beam meets the
  // limits does not matter here, so the other statuses are accepted.
  ASSERT_NE(limited.Status, 3) << limited.Err;
  const util::JsonValue a = util::JsonText::DeserializeValue(ReadAll(folder / "limits" / "result.json"));
  const util::JsonValue b = util::JsonText::DeserializeValue(ReadAll(folder / "plain" / "result.json"));
  for (const char* row : {"FirstStress", "SecondStressPositive", "SecondStressNegative", "ThirdStressPositive",
                          "ThirdStressNegative"}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(a["Checks"].contains(row));
    EXPECT_FALSE(b["Checks"].contains(row));
  }
  // The group must have been judged, whichever way the verdict went. In the plain run the group is
  // still there, marked as not required, while its rows are gone.
  EXPECT_NE(a["Summary"]["SecondThirdStress"]["Status"].get<std::string>(), "NotRequired");
  EXPECT_EQ(b["Summary"]["SecondThirdStress"]["Status"].get<std::string>(), "NotRequired");
  std::filesystem::remove_all(folder);
}

// A doubly symmetric I-shape whose web is noncompact (h/tw = 960/8 = 120, between 3.76 and
// 5.70 sqrt(E/Fy) at Fy = 345 MPa) falls under F4, which has no rule here: flexure is NOT
// CHECKED, its summary group too (never blank), and the command ends with status 2.
TEST(MemberCalcExamples, LeaveAnIShapeOfCaseF4NotChecked) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  // A bundle with its own shape, so the section comes from the parameters and not from a
  // catalogue. The clear web is 1000 - 2 x 20 = 960 mm. With sqrt(200000 / 345) = 24.08 the limits
  // are 90.5 and 137.2, and 120 lies between them. The flange, 150 / 20 = 7.5, is below 0.38 x
  // 24.08 = 9.15 and so compact: the web alone decides the case. Changing a thickness can move the
  // girder out of F4.
  WriteAll(folder / "girder.json", R"json({"Kind": "Shape", "Design": {"Kind": "Design", "Id": "PlateGirderF4AAAAAAAAA", "Text3": "1000 mm plate girder with a noncompact web", "DesignCodeKey": "LRFD", "Length": {"Value": 6, "Unit": "m"}, "Summary": {"ShapeKind": "IBeam", "SecondMoment": {"Value": 200000, "Unit": "cm4"}, "Area": {"Value": 200, "Unit": "cm2"}}, "Model": {"MaterialKind": "Steel", "ElasticModulus": {"Value": 200, "Unit": "gigapascal"}, "ShearModulus": {"Value": 77, "Unit": "gigapascal"}, "UnitWeight": {"Value": 77000, "Unit": "newton/metre^3"}, "YieldStrength": {"Value": 345, "Unit": "megapascal"}, "TensileStrength": {"Value": 400, "Unit": "megapascal"}}, "PointLoads": [], "Nodes": [{"Id": "LAAAAAAAAAAAAAAAAAAAAA", "Kind": "Pinned", "Position": {"Value": 0, "Unit": "m"}, "PositionUnit": "m"}, {"Id": "RAAAAAAAAAAAAAAAAAAAAA", "Kind": "Roller", "Position": {"Value": 6, "Unit": "m"}, "PositionUnit": "m"}], "IncludeSelfWeight": false, "DistributedLoads": [{"Id": "UniformAAAAAAAAAAAAAAA", "StartPosition": {"Value": 0, "Unit": "m"}, "StartValue": {"Value": -20, "Unit": "kilonewton/metre"}, "EndPosition": {"Value": 6, "Unit": "m"}, "EndValue": {"Value": -20, "Unit": "kilonewton/metre"}, "PositionUnit": "m", "Kind": "Distributed", "Category": "1"}]}, "Shape": {"Kind": "Shape", "Id": "PlateGirderAAAAAAAAAAA", "ShapeKind": "IBeam", "ParameterEntries": [{"Name": "Height", "Value": {"Value": 1000, "Unit": "mm"}}, {"Name": "WebThickness", "Value": {"Value": 8, "Unit": "mm"}}, {"Name": "FlangeWidth", "Value": {"Value": 300, "Unit": "mm"}}, {"Name": "FlangeThickness", "Value": {"Value": 20, "Unit": "mm"}}, {"Name": "TopFlangeWidth", "Value": {"Value": 300, "Unit": "mm"}}, {"Name": "TopFlangeThickness", "Value": {"Value": 20, "Unit": "mm"}}], "DescriptorData": []}})json");
  const CommandRun run = RunCommand({(folder / "girder.json").string(), "--out", (folder / "out").string()});
  // Shear passes, yet one check without a rule is enough for status 2: the command must not report
  // success for a member it has judged only in part.
  EXPECT_EQ(run.Status, 2) << run.Err;
  const util::JsonValue result = util::JsonText::DeserializeValue(ReadAll(folder / "out" / "result.json"));
  EXPECT_EQ(result["Checks"]["Flexure"]["Status"].get<std::string>(), "NotChecked");
  EXPECT_EQ(result["Checks"]["Flexure"]["Remark"].get<std::string>(), "no rule for this section");
  EXPECT_EQ(result["Summary"]["Flexure"]["Status"].get<std::string>(), "NotChecked");
  EXPECT_EQ(result["Checks"]["Shear"]["Status"].get<std::string>(), "Passes");
  std::filesystem::remove_all(folder);
}

// A welded girder of JIS G 3101 SS540, whose yield strengths are tabulated up to 40 mm, with
// 50 mm flanges: Fy is the last band's, which the material's table does not promise at that
// thickness. The warning stands beside the material and among the notes, in both files.
TEST(MemberCalcExamples, WarnWhenAPlateIsThickerThanTheMaterialsTable) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  // The material is named by its MaterialId, and both flanges are 50 mm thick, 10 mm over the last
  // band of 40 mm. The 12 mm web alone would lie within the table, so the flanges are what brings
  // the warning.
  WriteAll(folder / "thick.json", R"json({"Kind": "Shape", "Design": {"Kind": "Design", "Id": "ThickFlangeGirderAAAAA", "Text3": "600 mm girder with 50 mm flanges of SS540", "DesignCodeKey": "LRFD", "Length": {"Value": 6, "Unit": "m"}, "Summary": {"ShapeKind": "IBeam", "SecondMoment": {"Value": 240000, "Unit": "cm4"}, "Area": {"Value": 360, "Unit": "cm2"}}, "Model": {"Material": {"MaterialId": "JIS G 3101 SS540"}, "MaterialKind": "Steel", "ElasticModulus": {"Value": 200, "Unit": "gigapascal"}, "ShearModulus": {"Value": 77.2, "Unit": "gigapascal"}, "UnitWeight": {"Value": 77000, "Unit": "newton/metre^3"}, "YieldStrength": {"Value": 390, "Unit": "megapascal"}, "TensileStrength": {"Value": 540, "Unit": "megapascal"}}, "PointLoads": [], "Nodes": [{"Id": "LAAAAAAAAAAAAAAAAAAAAA", "Kind": "Pinned", "Position": {"Value": 0, "Unit": "m"}, "PositionUnit": "m"}, {"Id": "RAAAAAAAAAAAAAAAAAAAAA", "Kind": "Roller", "Position": {"Value": 6, "Unit": "m"}, "PositionUnit": "m"}], "IncludeSelfWeight": false, "Parameters": {"UnbracedLength": {"Value": 0, "Unit": "m"}}, "DistributedLoads": [{"Id": "UniformAAAAAAAAAAAAAAA", "StartPosition": {"Value": 0, "Unit": "m"}, "StartValue": {"Value": -20, "Unit": "kilonewton/metre"}, "EndPosition": {"Value": 6, "Unit": "m"}, "EndValue": {"Value": -20, "Unit": "kilonewton/metre"}, "PositionUnit": "m", "Kind": "Distributed", "Category": "1"}]}, "Shape": {"Kind": "Shape", "Id": "ThickFlangeShapeAAAAAA", "ShapeKind": "IBeam", "ParameterEntries": [{"Name": "Height", "Value": {"Value": 600, "Unit": "mm"}}, {"Name": "WebThickness", "Value": {"Value": 12, "Unit": "mm"}}, {"Name": "FlangeWidth", "Value": {"Value": 300, "Unit": "mm"}}, {"Name": "FlangeThickness", "Value": {"Value": 50, "Unit": "mm"}}, {"Name": "TopFlangeWidth", "Value": {"Value": 300, "Unit": "mm"}}, {"Name": "TopFlangeThickness", "Value": {"Value": 50, "Unit": "mm"}}], "DescriptorData": []}})json");
  const CommandRun run = RunCommand({(folder / "thick.json").string(), "--out", (folder / "out").string()});
  // The warning does not make the document invalid. The verdict on the girder is left open, since
  // only the warning is tested.
  ASSERT_NE(run.Status, 3) << run.Err;
  const std::string warning =
      "Fy lies beyond the thickness table of JIS G 3101 SS540: the section's thickest plate is thicker than the "
      "table's last band, whose strength was used.";
  const util::JsonValue result = util::JsonText::DeserializeValue(ReadAll(folder / "out" / "result.json"));
  EXPECT_EQ(result["Inputs"]["Material"]["Warning"].get<std::string>(), warning) << result["Inputs"].dump();
  // Counted rather than searched for, because the two flanges are equally thick and the note must
  // still appear exactly once.
  int noted = 0;
  for (const auto& note : result["Notes"]) {
    if (note["Code"].get<std::string>() == "strength-beyond-table") {
      ++noted;
      EXPECT_EQ(note["Value"].get<std::string>(), warning);
    }
  }
  EXPECT_EQ(noted, 1) << result["Notes"].dump();
  const std::string report = ReadAll(folder / "out" / "report.txt");
  // The indent and the label tell the line beside the material from the item in the list of notes,
  // which has the same sentence. The newline at the end makes sure that the sentence is neither
  // cut nor continued.
  EXPECT_NE(report.find("    Warning: " + warning + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("  - " + warning + "\n"), std::string::npos) << report;
  std::filesystem::remove_all(folder);
}

// The interactive resolution samples the member at 50 points instead of 600: the governing
// values move by less than the report's rounding for a uniformly loaded span.
TEST(MemberCalcExamples, GiveTheSameVerdictAtTheInteractiveResolution) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  const CommandRun fine = RunCommand({ExamplePath("w18x50-braced-lrfd").string(), "--out", (folder / "fine").string()});
  const CommandRun coarse =
      RunCommand({ExamplePath("w18x50-braced-lrfd").string(), "--coarse", "--out", (folder / "coarse").string()});
  ASSERT_EQ(fine.Status, 0) << fine.Err;
  ASSERT_EQ(coarse.Status, 0) << coarse.Err;
  const util::JsonValue a = util::JsonText::DeserializeValue(ReadAll(folder / "fine" / "result.json"));
  const util::JsonValue b = util::JsonText::DeserializeValue(ReadAll(folder / "coarse" / "result.json"));
  for (const char* check : {"Flexure", "Shear"}) {
    SCOPED_TRACE(check);
    EXPECT_EQ(a["Checks"][check]["Status"], b["Checks"][check]["Status"]);
    // The tolerance is two units of the third decimal. The moment of a uniform load falls by 4
    // (d/L)^2 at a distance d from midspan. With about 50 samples the nearest is at most some L/98
    // away, which costs 0.0004 of the peak, or 0.0003 on a flexure ratio of 0.703. A load that
    // peaks sharply between samples could need more room.
    EXPECT_NEAR(a["Checks"][check]["Ratio"].get<double>(), b["Checks"][check]["Ratio"].get<double>(), 0.002);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
