// The size-table text of stored materials: a header of sizes in inches, then one row of
// strengths in psi per header size. Expected quantities are the cells read by hand.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/materials/MaterialLibrary.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/TestSupport.h"

namespace engine::analysis {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

Quantity Inches(double v) { return Quantity::Create(UnitDefinitions::Inch(), v); }
Quantity Psi(double v) { return Quantity::Create(UnitDefinitions::PoundPerSquareInch(), v); }

// Takes the rows straight from ParseTable, with the cell and row functions of size tables, so the
// tests see them before a SizeTable is made.
std::vector<codes::SizeTableRow> Rows(std::string_view text) {
  return MaterialLibrary::ParseTable(text, &MaterialLibrary::ParseStressCell, &MaterialLibrary::BuildSizeRow);
}

TEST(SizeTableText, EachDataRowTakesItsKeyFromTheHeaderByPosition) {
  // Data row i is keyed by header size i, and each strength is paired with the size above it. So
  // 2200, first cell of the second row, belongs to key 6 and point 4.
  const std::vector<codes::SizeTableRow> expected = {
      {Inches(4), {{Inches(4), Psi(2400)}, {Inches(6), Psi(2300)}}},
      {Inches(6), {{Inches(4), Psi(2200)}}},  // the empty second cell holds no value
  };
  struct Case {
    const char* source;
    // Every text holds the same numbers and must give the same two rows; only line ends and white
    // space differ.
    const char* text;
  } cases[] = {
      {"three lines", "4,6\n2400,2300\n2200,"},
      {"a final line feed", "4,6\n2400,2300\n2200,\n"},
      {"several final line feeds", "4,6\n2400,2300\n2200,\n\n"},
      {"CR LF line ends", "4,6\r\n2400,2300\r\n2200,\r\n"},
      {"white space around the numbers", " 4 , 6\n2400 ,\t2300\n 2200 ,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Rows(c.text), expected);
  }
}

TEST(SizeTableText, NumbersAreReadInvariantlyInTheirUnits) {
  // The size parser takes surrounding blanks, a sign and an exponent, and does not itself limit
  // the range: "-1e1" is read as -10 inches.
  EXPECT_EQ(MaterialLibrary::ParseSizeKey(" 5.125 "), Inches(5.125));
  EXPECT_EQ(MaterialLibrary::ParseSizeKey("-1e1"), Inches(-10));
  EXPECT_EQ(MaterialLibrary::ParseStressCell("2.4e3"), Psi(2400));
  // A blank strength means that the table has no value there, whereas a blank size is an error, as
  // the failures below show.
  EXPECT_EQ(MaterialLibrary::ParseStressCell(""), std::nullopt);
  EXPECT_EQ(MaterialLibrary::ParseStressCell("  "), std::nullopt);
  // The parsers are called directly here, so the messages name only the text; the line number is
  // added when a whole table is read.
  testsupport::ExpectFailures({
      {"a comma decimal", [] { (void)MaterialLibrary::ParseSizeKey("5,125"); },
       testsupport::FailsWith<std::invalid_argument>, "the size \"5,125\" is not a number"},
      {"an empty size", [] { (void)MaterialLibrary::ParseSizeKey(""); }, testsupport::FailsWith<std::invalid_argument>,
       "the size \"\" is not a number"},
      {"a word", [] { (void)MaterialLibrary::ParseStressCell("high"); },
       testsupport::FailsWith<std::invalid_argument>, "the strength \"high\" is not a number"},
      {"an infinity", [] { (void)MaterialLibrary::ParseStressCell("inf"); },
       testsupport::FailsWith<std::invalid_argument>, "the strength \"inf\" is not a number"},
  });
}

TEST(SizeTableText, RowsWithoutPointsAreDroppedFromTheTableButKeepTheirPlace) {
  // The blank first data row still uses up size 4, so 2400,,2200 is keyed by 6. Dropping blank
  // rows before the keys are given would move it to 4.
  const codes::SizeTable table = MaterialLibrary::ReadSizeTable("4,6,8\n,,\n2400,,2200\n,,");
  ASSERT_EQ(table.Rows().size(), 1u);
  EXPECT_EQ(table.Rows()[0].Key, Inches(6));  // the second data row: its key is the second size
  // The empty middle cell gives no point, so size 6 is missing from the points although it is the
  // row's key.
  EXPECT_EQ(table.Rows()[0].Row, (std::vector<codes::TablePoint>{{Inches(4), Psi(2400)}, {Inches(8), Psi(2200)}}));

  // Rows that are all blank and a header with no rows both end as an empty table, not as a
  // failure.
  EXPECT_TRUE(MaterialLibrary::ReadSizeTable("4,6\n,\n,\n").Empty());
  EXPECT_TRUE(MaterialLibrary::ReadSizeTable("4,6").Empty());
}

TEST(SizeTableText, ATableThatCannotBeReadWholeFails) {
  // The inner lambda keeps its own copy of the text, because it runs only after read has returned
  // and its parameter is gone.
  const auto read = [](std::string text) { return [text] { (void)MaterialLibrary::ReadSizeTable(text); }; };
  testsupport::ExpectFailures({
      {"a row with fewer cells than the header", read("4,6\n2400"), testsupport::FailsWith<std::invalid_argument>,
       "line 2 has 1 cells, the header 2"},
      {"a row with more cells", read("4,6\n2400,2300\n1,2,3"), testsupport::FailsWith<std::invalid_argument>,
       "line 3 has 3 cells, the header 2"},
      {"a stress that is not a number", read("4,6\n2400,x"), testsupport::FailsWith<std::invalid_argument>,
       "line 2 of the table: the strength \"x\" is not a number"},
      {"a size that is not a number", read("4,six\n2400,2300"), testsupport::FailsWith<std::invalid_argument>,
       "line 2 of the table: the size \"six\" is not a number"},
      {"more data rows than sizes", read("4,6\n1,2\n3,4\n5,6"), testsupport::FailsWith<std::invalid_argument>,
       "line 4 of the table: row 2 of the size table has no size in a header of 2"},
      {"an empty line between rows would shift the later rows", read("4,6\n2400,2300\n\n2200,2100"),
       testsupport::FailsWith<std::invalid_argument>, "line 3 of the table: the line is empty between rows of the table"},
  });
}

}  // namespace
}  // namespace engine::analysis
