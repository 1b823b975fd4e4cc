// The material library: the stored materials kept among the application's resources, their
// conversion into material records, and the comma-separated tables the library reads (the size
// tables of stored materials among them).
//
// Table reading: header and data lines are split by the one row parser of the delimited-text
// reader (commas outside double quotes; a line without a comma is a row of one cell). The first
// line is the header whatever it holds (an empty first line is a header of one empty name); a
// UTF-8 byte-order mark before it is dropped. Lines are cut at line feeds and trimmed, so a final
// line feed and CR LF line ends change nothing. ReadTable is lenient: a blank line gives no row,
// and a row whose cell count differs from the header's, or whose cell conversion or row factory
// fails, is reported with its line number and skipped. ParseTable is strict: every data line
// must make its row, because a row's position is part of its meaning.
//
// Stored materials: the library is the resource folder "materials"; a material of key K is the
// resource "materials/K.json", a stored material document. Listing reads each document on its
// own: one that cannot be read, parsed or converted is reported and skipped, and the others load.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/analysis/materials/MaterialLookup.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/materials/MaterialRecordData.h"
#include "engine/codes/materials/SizeTable.h"
#include "numeric/Quantity.h"

namespace util {
class IContentSource;
}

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

// The stored materials of the library, in the order of their resource names, and those skipped.
template <class Material>
struct StoredListing {
  std::vector<Material> Materials;
  std::vector<SkippedMaterial> Skipped;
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

  // Reads a table whose every data line makes one row, in order: cells through parseCell (cell
  // text -> cell), then buildRow (parsed cells, header texts, row index) makes the row; the row
  // index is the data line's position (the line after the header is row 0). Empty lines at the
  // end of the text are no rows. std::invalid_argument naming the line when a data line has
  // another cell count than the header, when parsing a cell or building a row fails (the reason
  // follows), or when an empty line stands between data lines (it would shift every later row).
  template <class ParseCell, class BuildRow>
  [[nodiscard]] static auto ParseTable(std::string_view text, ParseCell&& parseCell, BuildRow&& buildRow) {
    using Cell = std::decay_t<std::invoke_result_t<ParseCell&, std::string_view>>;
    using Row =
        std::decay_t<std::invoke_result_t<BuildRow&, const std::vector<Cell>&, const std::vector<std::string>&, int>>;
    std::vector<Row> rows;
    std::vector<std::string> header;
    std::vector<SkippedTableRow> skipped;
    int nextLine = 2;
    SplitTable(
        text, header,
        [&](const std::vector<std::string>& cells, int line) {
          if (!skipped.empty()) throw std::invalid_argument(skipped.front().Reason);
          if (line != nextLine) FailTable({nextLine, "the line is empty between rows of the table"});
          ++nextLine;
          try {
            std::vector<Cell> parsed;
            parsed.reserve(cells.size());
            for (const auto& cell : cells) parsed.push_back(parseCell(std::string_view(cell)));
            rows.push_back(buildRow(std::as_const(parsed), std::as_const(header), line - 2));
          } catch (const std::exception& failure) {
            FailTable({line, failure.what()});
          }
        },
        skipped);
    if (!skipped.empty()) throw std::invalid_argument(skipped.front().Reason);
    return rows;
  }

  // ---- Size tables of stored materials: a header of sizes in inches, then per size (by its
  // position in the header) one row of strengths in psi, one per header size; an empty cell
  // holds no value. Column c of data row r is the strength at width header[c] and depth
  // header[r]. Numbers are read invariantly, white space around them allowed.

  // Absent for an empty (or white-space) cell; otherwise the number in psi.
  // std::invalid_argument naming the text when it is not a number.
  [[nodiscard]] static std::optional<numeric::Quantity> ParseStressCell(std::string_view text);
  // The number in inches; std::invalid_argument naming the text when it is not a number.
  [[nodiscard]] static numeric::Quantity ParseSizeKey(std::string_view text);
  // The row of data row `rowIndex`: key = its header size; points = (header size, strength) of
  // every present cell, in column order. std::out_of_range when the header has no size at
  // rowIndex (more data rows than sizes).
  [[nodiscard]] static codes::SizeTableRow BuildSizeRow(const std::vector<std::optional<numeric::Quantity>>& cells,
                                                        const std::vector<std::string>& headerCells, int rowIndex);
  // Whether the row holds a point.
  [[nodiscard]] static bool HasPoints(const codes::SizeTableRow& row);
  // The size table of a stored material's text: ParseTable with the two parsers above, keeping
  // the rows that hold a point (a text whose rows are all empty makes an empty table). Failures
  // as ParseTable's.
  [[nodiscard]] static codes::SizeTable ReadSizeTable(std::string_view text);

  // ---- The stored materials.

  // The resource folder of the library and the name parts around a material's key.
  static constexpr std::string_view kLibraryName = "materials";
  static constexpr std::string_view kNamePrefix = "materials/";
  static constexpr std::string_view kNameSuffix = ".json";

  // The resource name of the material of the key: only for a key of 1 to 64 ASCII letters,
  // digits, '_', '.' and '-' whose name stays inside the library folder; absent otherwise.
  [[nodiscard]] static std::optional<std::string> ResourceNameOf(std::string_view key);

  // The stored materials: every resource directly in the library folder whose name ends in
  // ".json", in name order, each read as a stored material document (at most 16 MiB). A document
  // that cannot be opened, read or parsed is reported through the guarded runner (its name and
  // the reason) and listed in Skipped; members the reader ignored are logged. The resources are
  // the given source's, else the application's current ones.
  [[nodiscard]] static StoredListing<codes::MaterialRecordData> LoadStored(
      std::shared_ptr<const util::IContentSource> source = nullptr);
  // LoadStored, each converted with MaterialRecordFromData; a material whose conversion fails
  // (a size table that cannot be read) is reported and skipped the same way.
  [[nodiscard]] static StoredListing<codes::MaterialRecord> ListStored(
      std::shared_ptr<const util::IContentSource> source = nullptr);
  // The stored material of the key, converted; neither material nor failure when there is no such
  // resource, or when the key names none (ResourceNameOf: refused and reported through the soft
  // guard). A document that cannot be read or converted is reported through the guarded runner and
  // given back as Unreadable, so that a caller never takes a material the user stored for one that
  // does not exist.
  [[nodiscard]] static MaterialLookup Find(std::string_view key,
                                           std::shared_ptr<const util::IContentSource> source = nullptr);

  // The splitting under ReadTable: fills the header's cell texts, then calls onRow with the cells
  // and line number of every data line whose cell count matches the header's; other data lines
  // are added to `skipped`.
  static void SplitTable(std::string_view text, std::vector<std::string>& header,
                         const std::function<void(const std::vector<std::string>& cells, int line)>& onRow,
                         std::vector<SkippedTableRow>& skipped);

 private:
  // std::invalid_argument "line <n> of the table: <reason>".
  [[noreturn]] static void FailTable(const SkippedTableRow& row);
};

// The working record of a stored material: texts copied, decimal quantities converted, the
// range and band lists converted in order (an absent list stays absent), the size-table text
// read with MaterialLibrary::ReadSizeTable. The stored form has no shear modulus and no hidden
// flag: the record has no shear modulus and is visible. Failures of the units
// (services::InvalidOperationError) and of the size table (std::invalid_argument,
// std::out_of_range) reach the caller.
[[nodiscard]] codes::MaterialRecord MaterialRecordFromData(const codes::MaterialRecordData& data);

}  // namespace engine::analysis
