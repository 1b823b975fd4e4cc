// What the report says beyond the check values: the governing limit state of a braced member
// whose flange is noncompact, loads named as an engineer reads them, loads that the design code
// combines with nothing, the snow level of the combinations, and the support reactions.
//
// References: AISC 360-16 F2.2 and F3; AISC Manual Table 3-2 (W21X48: φMpx = 398 kip·ft, its flange
// noncompact); ASCE/SEI 7-22 2.3 and 2.4 (no temperature, accidental or seismic load in the
// combinations the program takes); hand statics of a simple span (R = wL/2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/cli/CommandTestSupport.h"
#include "tests/support/TestFolder.h"
#include "util/base/JsonText.h"

namespace {

using appclitest::ChangedExample;
using appclitest::CommandRun;
using appclitest::ExamplePath;
using appclitest::ReadAll;
using appclitest::RunCommand;
using appclitest::WriteAll;

struct ReportRun {
  CommandRun Run;
  std::string Text;
  util::JsonValue Json;
};

ReportRun RunDocument(const std::filesystem::path& folder, const std::string& document) {
  WriteAll(folder / "design.json", document);
  std::filesystem::remove_all(folder / "out");
  ReportRun run;
  run.Run = RunCommand({(folder / "design.json").string(), "--out", (folder / "out").string()});
  run.Text = ReadAll(folder / "out" / "report.txt");
  if (!run.Text.empty()) run.Json = util::JsonText::DeserializeValue(ReadAll(folder / "out" / "result.json"));
  return run;
}

bool HasNoteCode(const util::JsonValue& result, const std::string& code) {
  for (const auto& note : result["Notes"]) {
    if (note.is_object() && note.contains("Code") && note["Code"].get<std::string>() == code) return true;
  }
  return false;
}

// W21X48 continuously braced (Lb = 0): bf/2tf = 8.14/0.86 = 9.47 lies between λp = 9.15 and
// λr = 24.1 at Fy = 50 ksi, so F3 applies and lateral-torsional buckling does not (Lb <= Lp):
// Mn = 5350 - (5350 - 3255)(9.465 - 9.152)/(24.08 - 9.152) = 5306 kip·in, φMn = 398 kip·ft. The
// compact W18X50 braced is governed by yielding (F2).
TEST(ReportContent, NamesTheLimitStateThatAppliesAtTheUnbracedLength) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  struct Case {
    const char* source;
    std::string document;
    const char* limitState;
    double capacity;  // kip ft
  };
  const Case cases[] = {
      {"W21X48, noncompact flange, braced",
       ChangedExample("w18x50-braced-lrfd", {{"\"W18X50\"", "\"W21X48\""},
                                             {"{\"Value\": 800, \"Unit\": \"in4\"}", "{\"Value\": 959, \"Unit\": \"in4\"}"},
                                             {"{\"Value\": 14.7, \"Unit\": \"in2\"}", "{\"Value\": 14.1, \"Unit\": \"in2\"}"}}),
       "compression flange local buckling (F3)", 0.9 * 5306.0 / 12},
      {"W18X50, compact, braced", ReadAll(ExamplePath("w18x50-braced-lrfd")), "yielding (F2)", 0.9 * 50 * 101.0 / 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const ReportRun run = RunDocument(folder, c.document);
    ASSERT_EQ(run.Run.Status, 0) << run.Run.Err;
    const auto& flexure = run.Json["Checks"]["Flexure"];
    EXPECT_EQ(flexure["LimitState"].get<std::string>(), c.limitState);
    EXPECT_NEAR(flexure["Capacity"]["Value"].get<double>(), c.capacity, 0.001 * c.capacity);
  }
  std::filesystem::remove_all(folder);
}

// Loads are named by category and place in the list; identifiers stay in result.json; a factor
// is printed only where it has a value.
TEST(ReportContent, NamesLoadsByCategoryAndKeepsIdentifiersForPrograms) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  for (const char* stem : {"w18x50-braced-lrfd", "ipe300-partial-factor"}) {
    SCOPED_TRACE(stem);
    const ReportRun run = RunDocument(folder, ReadAll(ExamplePath(stem)));
    ASSERT_EQ(run.Run.Status, 0) << run.Run.Err;
    EXPECT_EQ(run.Text.find("AAAAAAAA"), std::string::npos) << run.Text;
    EXPECT_EQ(run.Text.find("γ= "), std::string::npos);
    EXPECT_EQ(run.Text.find("ψ= "), std::string::npos);
    EXPECT_EQ(run.Text.find("ψ=\n"), std::string::npos);
    const auto& terms = run.Json["Combinations"][1]["Terms"]["Items"];
    ASSERT_EQ(terms.size(), 2u) << run.Json["Combinations"].dump();
    EXPECT_NE(terms[0]["Id"].get<std::string>().find("AAAAAAAA"), std::string::npos);
    // 1.6 L under strength design, 1.5 Q under partial factors.
    EXPECT_NEAR(terms[1]["Factor"].get<double>(), std::string(stem) == "w18x50-braced-lrfd" ? 1.6 : 1.5, 1e-12);
  }
  const ReportRun lrfd = RunDocument(folder, ReadAll(ExamplePath("w18x50-braced-lrfd")));
  EXPECT_NE(lrfd.Text.find("2. [Strength] 1.2D + 1.6L + (0.5Lr or 0.3S or 0.5R): dead load 1 × 1.2 + live load 2 × 1.6\n"),
            std::string::npos)
      << lrfd.Text;
  const ReportRun partial = RunDocument(folder, ReadAll(ExamplePath("ipe300-partial-factor")));
  EXPECT_NE(partial.Text.find("5. [Serviceability] G + Q1 + ψ0Qi: permanent load 1 + imposed load 2 (deflection only)\n"),
            std::string::npos)
      << partial.Text;
  EXPECT_NE(partial.Text.find("2. [Ultimate] 1.35G + 1.5Q1 + 1.5ψ0Qi: permanent load 1 γ=1.35 + imposed load 2 γ=1.5\n"),
            std::string::npos);
  std::filesystem::remove_all(folder);
}

// W18X50: bf = 7.50 in, and the b of the flange's b/t is bf/2 = 3.75 in (AISC 360 Table B4.1b).
TEST(ReportContent, NamesTheFlangeWidthsForWhatTheyHold) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  const ReportRun run = RunDocument(folder, ReadAll(ExamplePath("w18x50-braced-lrfd")));
  ASSERT_EQ(run.Run.Status, 0) << run.Run.Err;
  const auto& properties = run.Json["Inputs"]["Section"]["Properties"];
  EXPECT_EQ(properties["FlangeWidth"]["Value"].get<double>(), 7.5);
  EXPECT_EQ(properties["FlangeElementWidth"]["Value"].get<double>(), 3.75);
  EXPECT_NE(run.Text.find("      bf: 7.5 in\n      b (flange half-width, for b/t): 3.75 in\n"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// A load of a category the design code combines with nothing is not checked: the notes and the
// summary say so and the command ends with 2, not 0. The partial-factor code has an accidental
// situation and checks it.
TEST(ReportContent, SaysWhichLoadsNoCombinationHoldsAndEndsNotChecked) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  const std::string live = "\"Category\": \"2\"}";
  const std::string third = "\"Category\": \"2\"},\n    {\"Id\": \"ThirdLoadAAAAAAAAAAAAA\", \"StartPosition\": {\"Value\": 0, "
                            "\"Unit\": \"ft\"}, \"StartValue\": {\"Value\": -0.3, \"Unit\": \"kip/ft\"}, \"EndPosition\": "
                            "{\"Value\": 35, \"Unit\": \"ft\"}, \"EndValue\": {\"Value\": -0.3, \"Unit\": \"kip/ft\"}, "
                            "\"PositionUnit\": \"ft\", \"Kind\": \"Distributed\", \"Category\": \"";
  struct Case {
    const char* source;
    const char* code;
    const char* category;
    int status;
    const char* named;  // "" when nothing is left out
  };
  const Case cases[] = {
      {"strength design, a downward seismic load", "LRFD", "19", 2, "seismic load 3"},
      {"allowable stress, an accidental load", "ASD", "17", 2, "accidental load 3"},
      {"allowable stress, a temperature load", "ASD", "16", 2, "temperature load 3"},
      {"partial factors, an accidental load", "EU", "17", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const ReportRun run = RunDocument(
        folder, ChangedExample("w18x50-braced-lrfd", {{"\"DesignCodeKey\": \"LRFD\"", std::string("\"DesignCodeKey\": \"") + c.code + "\""},
                                                      {live, third + c.category + "\"}"}}));
    EXPECT_EQ(run.Run.Status, c.status) << run.Run.Err;
    ASSERT_FALSE(run.Text.empty());
    if (*c.named == '\0') {
      EXPECT_FALSE(HasNoteCode(run.Json, "loads-not-checked"));
      EXPECT_FALSE(run.Json["Summary"].contains("Loads"));
      continue;
    }
    EXPECT_TRUE(HasNoteCode(run.Json, "loads-not-checked")) << run.Json["Notes"].dump();
    EXPECT_NE(run.Text.find("- Not checked: " + std::string(c.named) + " takes part in no load combination of"),
              std::string::npos)
        << run.Text;
    EXPECT_EQ(run.Json["Summary"]["Loads"]["Status"].get<std::string>(), "NotChecked");
    EXPECT_NE(run.Text.find("  Loads: NOT CHECKED (" + std::string(c.named) + " is in no load combination)"),
              std::string::npos);
    EXPECT_EQ(run.Json["Summary"]["Verdict"].get<std::string>(), "NotChecked");
  }
  std::filesystem::remove_all(folder);
}

// The snow factors of the two other codes take the snow load at strength level (ASCE 7-22); a
// design with a snow load is told so.
TEST(ReportContent, NotesTheLevelOfSnowLoadsWhereTheCombinationsTakeThemAtStrengthLevel) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  for (const char* code : {"LRFD", "ASD", "EU"}) {
    SCOPED_TRACE(code);
    const ReportRun run = RunDocument(
        folder, ChangedExample("w18x50-braced-lrfd", {{"\"DesignCodeKey\": \"LRFD\"", std::string("\"DesignCodeKey\": \"") + code + "\""},
                                                      {"\"Category\": \"2\"", "\"Category\": \"12\""}}));
    ASSERT_EQ(run.Run.Status, 0) << run.Run.Err;
    EXPECT_EQ(HasNoteCode(run.Json, "snow-level"), std::string(code) != "EU");
  }
  EXPECT_FALSE(HasNoteCode(RunDocument(folder, ReadAll(ExamplePath("w18x50-braced-lrfd"))).Json, "snow-level"));
  std::filesystem::remove_all(folder);
}

// The W18X50 of 35 ft under D 0.45 and L 0.75 kip/ft: each support carries wL/2, 7.875 kip of
// dead and 13.125 kip of live load; the largest factored reaction is (1.2 · 0.45 + 1.6 · 0.75) · 35/2
// = 30.45 kip under combination 2, the smallest 1.2 · 7.875 = 9.45 kip under 1.2D (combination 3).
TEST(ReportContent, GivesTheSupportReactionsByCategoryAndTheirFactoredExtremes) {
  const auto folder = testsupport::FreshTestFolder("member-calc-");
  const ReportRun run = RunDocument(folder, ReadAll(ExamplePath("w18x50-braced-lrfd")));
  ASSERT_EQ(run.Run.Status, 0) << run.Run.Err;
  const auto& supports = run.Json["Reactions"]["Supports"]["Items"];
  ASSERT_EQ(supports.size(), 2u) << run.Json["Reactions"].dump();
  for (const auto& support : supports) {
    const auto& across = support["Across"];
    EXPECT_NEAR(across["Unfactored"]["Items"][0]["Value"].get<double>(), 7.875, 0.001);
    EXPECT_EQ(across["Unfactored"]["Items"][0]["Category"].get<double>(), 1);
    EXPECT_NEAR(across["Unfactored"]["Items"][1]["Value"].get<double>(), 13.125, 0.01);
    EXPECT_NEAR(across["Largest"]["Value"].get<double>(), 30.45, 0.005);
    EXPECT_EQ(across["Largest"]["Combination"].get<double>(), 2);
    EXPECT_NEAR(across["Smallest"]["Value"].get<double>(), 9.45, 0.005);
    EXPECT_EQ(across["Smallest"]["Combination"].get<double>(), 3);
    EXPECT_FALSE(support.contains("Moment"));
  }
  EXPECT_TRUE(supports[0].contains("Along"));  // the pin holds the member along its axis
  EXPECT_FALSE(supports[1].contains("Along"));  // the roller does not
  EXPECT_EQ(supports[0]["Id"].get<std::string>(), "LeftSupportAAAAAAAAAAA");
  EXPECT_NE(run.Text.find("    1. Pinned at 0 ft\n      Vertical\n        Unfactored, by load category\n"
                          "          1: permanent (dead): 7.875 kip\n"),
            std::string::npos)
      << run.Text;
  std::filesystem::remove_all(folder);
}

}  // namespace
