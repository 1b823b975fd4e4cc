// Comma-separated tables read into rows of the caller's type.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/materials/MaterialLibrary.h"

namespace engine::analysis {
namespace {

// A row that records what the factory was given.
struct Row {
  // Cells and Header are copies taken in the factory, so a row can still be compared after
  // ReadTable has returned.
  std::vector<std::string> Cells;
  std::vector<std::string> Header;
  int Index = 0;
};

// The cell converter copies each text unchanged, so the rows show exactly how ReadTable split,
// trimmed and unquoted the input. The factory stores its three arguments and never fails, which
// leaves the cell count as the one reason for a skipped line in these cases.
TableReading<Row> Read(std::string_view text) {
  return MaterialLibrary::ReadTable(
      text, [](std::string_view cell) { return std::string(cell); },
      [](const std::vector<std::string>& cells, const std::vector<std::string>& header, int index) {
        return Row{cells, header, index};
      });
}

std::vector<std::vector<std::string>> CellsOf(const TableReading<Row>& reading) {
  std::vector<std::vector<std::string>> cells;
  for (const Row& row : reading.Rows) cells.push_back(row.Cells);
  return cells;
}

TEST(MaterialLibrary, ReadsTablesLineByLine) {
  using Cells = std::vector<std::vector<std::string>>;
  struct Case {
    const char* source;
    std::string text;
    std::vector<std::string> header;
    Cells rows;
    std::vector<int> skippedLines;
  };
  const Case cases[] = {
      {"header only", "a,b", {"a", "b"}, {}, {}},
      {"empty text", "", {""}, {}, {}},
      {"plain rows", "a,b\n1,2\n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, {}},
      {"final line feed", "a,b\n1,2\n3,4\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, {}},
      {"CR LF line ends", "a,b\r\n1,2\r\n3,4\r\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, {}},
      {"blank lines give no row", "a,b\n\n1,2\n   \n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, {}},
      // The first line is the header whatever it holds: here one empty name.
      {"leading empty line", "\na,b\nx", {""}, {{"x"}}, {2}},
      {"only whole lines are trimmed", " a , b \n 1 , 2 ", {"a ", " b"}, {{"1 ", " 2"}}, {}},
      {"quoted commas in the header", "\"w,h\",b\n\"1,5\",2", {"w,h", "b"}, {{"1,5", "2"}}, {}},
      {"one column", "name\nS235\nS275", {"name"}, {{"S235"}, {"S275"}}, {}},
      {"short and long rows are skipped", "a,b\n1\n1,2,3\n5,6", {"a", "b"}, {{"5", "6"}}, {2, 3}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a,b\n1,2",
       {"a", "b"},
       {{"1", "2"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto reading = Read(c.text);
    EXPECT_EQ(CellsOf(reading), c.rows);
    std::vector<int> skipped;
    for (const auto& s : reading.Skipped) skipped.push_back(s.Line);
    EXPECT_EQ(skipped, c.skippedLines);
    // A line skipped for its cell count uses up no index, so the index equals the position in
    // Rows.
    for (std::size_t i = 0; i < reading.Rows.size(); ++i) {
      EXPECT_EQ(reading.Rows[i].Header, c.header);  // every row sees the same header texts
      EXPECT_EQ(reading.Rows[i].Index, static_cast<int>(i));
    }
  }
  // The case table compares line numbers only; the texts of the reasons are checked here.
  const auto reading = Read("a,b\n1\n1,2,3\n5,6");
  EXPECT_EQ(reading.Skipped[0], (SkippedTableRow{2, "line 2 has 1 cells, the header 2"}));
  EXPECT_EQ(reading.Skipped[1], (SkippedTableRow{3, "line 3 has 3 cells, the header 2"}));
}

TEST(MaterialLibrary, ConvertsCellsLeftToRightBeforeMakingTheRowAndSkipsRowsThatFail) {
  std::vector<std::string> calls;
  const auto reading = MaterialLibrary::ReadTable(
      "w,h\n4,6\nx,1\n2400,2300\n7,bad",
      [&](std::string_view cell) -> std::optional<double> {
        calls.push_back("cell " + std::string(cell));
        // A throwing converter ends its row at once: "1", the next cell of that line, never
        // appears in calls, and the exception's text becomes the skip reason.
        if (cell == "x") throw std::invalid_argument("\"x\" is not a number");
        // An empty optional is an ordinary converted value, so the row still reaches the factory,
        // which decides whether it can do without it.
        if (cell == "bad") return std::nullopt;
        return std::stod(std::string(cell));
      },
      [&](const std::vector<std::optional<double>>& cells, const std::vector<std::string>&, int index) {
        calls.push_back("row " + std::to_string(index));
        if (!cells[1]) throw std::runtime_error("no height");
        return std::pair<double, double>(*cells[0], *cells[1]);
      });
  // The "x" line never reaches the factory and takes no index, so 2400,2300 is row 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"cell 4", "cell 6", "row 0", "cell x", "cell 2400", "cell 2300", "row 1",
                                             "cell 7", "cell bad", "row 2"}));
  ASSERT_EQ(reading.Rows.size(), 2u);
  EXPECT_EQ(reading.Rows[1], (std::pair<double, double>(2400, 2300)));  // a value type as the row
  ASSERT_EQ(reading.Skipped.size(), 2u);
  EXPECT_EQ(reading.Skipped[0], (SkippedTableRow{3, "\"x\" is not a number"}));
  EXPECT_EQ(reading.Skipped[1], (SkippedTableRow{5, "no height"}));
}

}  // namespace
}  // namespace engine::analysis
