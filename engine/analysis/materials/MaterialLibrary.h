// The material library's table reading: comma-separated text with a header line turned into a
// list of rows of the caller's type.
//
// Header and data lines are split by the one row parser of the delimited-text reader (commas
// outside double quotes; a line without a comma is a row of one cell). The first line is the
// header whatever it holds (an empty first line is a header of one empty name); a UTF-8
// byte-order mark before it is dropped. Lines are cut at line feeds and trimmed, so a final line
// feed and CR LF line ends change nothing, and a blank line gives no row. A row whose cell count
// differs from the header's, or whose cell conversion or row factory fails, is reported with its
// line number and skipped; the other rows load.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::analysis {

// One data line that made no row.
struct SkippedTableRow {
  int Line = 0;  // 1 for the header line
  std::string Reason;

  friend bool operator==(const SkippedTableRow&, const SkippedTableRow&) = default;
};

template <class Row>
struct TableReading {
  std::vector<Row> Rows;  // in the order of their lines
  std::vector<SkippedTableRow> Skipped;
};

class MaterialLibrary {
 public:
  // Reads the table: every cell of a data line goes through convertCell (cell text ->
  // cell), left to right, then makeRow (converted cells, header texts, row index) makes the row.
  // The row index counts the rows made before (0, 1, 2, ...), whatever lines lie between. Cell
  // texts are not trimmed: only whole lines are.
  template <class ConvertCell, class MakeRow>
  [[nodiscard]] static auto ReadTable(std::string_view text, ConvertCell&& convertCell, MakeRow&& makeRow) {
    using Cell = std::decay_t<std::invoke_result_t<ConvertCell&, std::string_view>>;
    using Row =
        std::decay_t<std::invoke_result_t<MakeRow&, const std::vector<Cell>&, const std::vector<std::string>&, int>>;
    TableReading<Row> reading;
    std::vector<std::string> header;
    SplitTable(
        text, header,
        [&](const std::vector<std::string>& cells, int line) {
          try {
            std::vector<Cell> converted;
            converted.reserve(cells.size());
            for (const auto& cell : cells) converted.push_back(convertCell(std::string_view(cell)));
            reading.Rows.push_back(
                makeRow(std::as_const(converted), std::as_const(header), static_cast<int>(reading.Rows.size())));
          } catch (const std::exception& failure) {
            reading.Skipped.push_back({line, failure.what()});
          }
        },
        reading.Skipped);
    return reading;
  }

  // The splitting under ReadTable: fills the header's cell texts, then calls onRow with the cells
  // and line number of every data line whose cell count matches the header's; other data lines
  // are added to `skipped`.
  static void SplitTable(std::string_view text, std::vector<std::string>& header,
                         const std::function<void(const std::vector<std::string>& cells, int line)>& onRow,
                         std::vector<SkippedTableRow>& skipped);
};

}  // namespace engine::analysis
