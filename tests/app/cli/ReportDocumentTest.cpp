/*
 * Builds small report trees by hand and compares what ReportDocument writes from them with exact
 * strings. One tree goes through both Text() and Json(), which pins where the two forms differ:
 * labels against keys, wording against codes, and entries held back from one of them. Number
 * rounding is tested directly on ReportValue, and a tree with a repeated member name must make
 * Json() throw.
 */
#include "app/cli/ReportDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/TestSupport.h"

namespace {

using app::cli::ReportDocument;
using app::cli::ReportEntry;
using app::cli::ReportValue;

// One small report, written both ways: the text nests by two spaces, result.json holds plain
// values as themselves and quantities with their unit and SI value, lists under their section,
// and each form leaves out what belongs only to the other.
TEST(ReportDocument, WritesOneTreeAsTextAndAsJson) {
  ReportDocument report;
  report.Title = "Member check: beam";
  ReportEntry inputs = ReportEntry::Group("Inputs", "Inputs");
  // Text shows the quantity as entered, 35 ft; JSON adds the SI value, 35 · 0.3048 = 10.668 m.
  inputs.Add(ReportEntry::Item("Length", "Length",
                               ReportValue::OfQuantity(numeric::Quantity(numeric::UnitDefinitions::Foot().Key, 35)),
                               "given"));
  ReportEntry checks = ReportEntry::Group("Checks", "Checks");
  ReportValue ok = ReportValue::OfText("OK");
  // JSON writes the code "Passes" where the text writes "OK", so the wording can change without
  // touching what programs read.
  ok.Code = "Passes";
  ReportEntry flexure = ReportEntry::Item("Flexure", "Flexure", ok);
  // An entry with children becomes a JSON object, so its own value needs a member name there:
  // "Status" in place of the default "Value".
  flexure.ValueKey = "Status";
  flexure.Add(ReportEntry::Item("Ratio", "Ratio", ReportValue::OfRatio(0.70345)));
  // Add returns the entry stored in the tree, so the flag set on its result takes effect after the
  // move.
  flexure.Add(ReportEntry::Item("Number", "Number", ReportValue::OfNumber(2))).JsonOnly = true;
  flexure.Add(ReportEntry::Item("Note", "Note", ReportValue::OfText("none"))).TextOnly = true;
  checks.Add(std::move(flexure));
  ReportEntry files = ReportEntry::List("Files", "Files written");
  // The key is empty because list items become bare array elements; "-" is only the text label.
  files.Add(ReportEntry::Item("", "-", ReportValue::OfText("report.txt")));
  report.Sections = {inputs, checks, files};

  EXPECT_EQ(report.Text(),
            "Member check: beam\n"
            "\nInputs\n  Length: 35 ft [given]\n"
            "\nChecks\n  Flexure: OK\n    Ratio: 0.703\n    Note: none\n"
            "\nFiles written\n  - report.txt\n");
  EXPECT_EQ(report.Json(),
            "{\n"
            "  \"Inputs\": {\n"
            "    \"Length\": {\n      \"Value\": 35.0,\n      \"Unit\": \"ft\",\n      \"SI\": 10.668,\n"
            "      \"Source\": \"given\"\n    }\n  },\n"
            "  \"Checks\": {\n"
            "    \"Flexure\": {\n      \"Status\": \"Passes\",\n      \"Ratio\": 0.703,\n      \"Number\": 2.0\n    }\n"
            "  },\n"
            "  \"Files\": [\n    \"report.txt\"\n  ]\n"
            "}\n");
}

TEST(ReportDocument, RoundsAsTheReportShowsNumbers) {
  struct Case {
    const char* source;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"four significant digits", 378.75, "378.8"}, {"trailing zeros dropped", 0.9, "0.9"},
      {"plain thousands", 29000, "29000"},          {"plain small", 0.064321, "0.06432"},
      {"exponent above 1e7", 1.23456e8, "1.235E8"}, {"zero", 0, "0"},
      {"negative", -0.45, "-0.45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ReportValue::SignificantText(c.value), c.text);
  }
  // Ratios round to three decimals, not to significant digits: 0.0278 gives 0.028, where four
  // digits would keep 0.0278.
  EXPECT_EQ(ReportValue::RatioText(0.0278), "0.028");
  EXPECT_EQ(ReportValue::RatioText(3.3349), "3.335");
}

TEST(ReportDocument, RefusesTwoMembersOfOneName) {
  ReportDocument report;
  ReportEntry loads = ReportEntry::Group("Loads", "Loads");
  // The load's own text has no ValueKey, so it is written as "Value" and collides with the child
  // of that key added next.
  ReportEntry load = ReportEntry::Item("1", "1.", ReportValue::OfText("point load"));
  load.Add(ReportEntry::Item("Value", "Value", ReportValue::OfText("-5 kN")));
  loads.Add(std::move(load));
  report.Sections = {loads};
  // Building the tree accepts the clash; the exception comes from Json().
  testsupport::ExpectFailure<std::logic_error>([&report] { (void)report.Json(); },
                                               "result.json member \"Value\" given twice");
}

}  // namespace
