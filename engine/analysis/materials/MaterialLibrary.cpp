// Table reading of the material library.
#include "engine/analysis/materials/MaterialLibrary.h"

#include "util/base/TextTrim.h"
#include "util/core/DelimitedTextReader.h"

namespace engine::analysis {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The row parser's cells as texts (it leaves none absent for a line it splits).
std::vector<std::string> Cells(const util::DelimitedTextReader& reader, std::string_view line) {
  std::vector<std::string> cells;
  if (auto row = reader.ParseRow(line)) {
    for (auto& cell : *row) cells.push_back(std::move(cell).value_or(""));
  }
  return cells;
}

}  // namespace

void MaterialLibrary::SplitTable(std::string_view text, std::vector<std::string>& header,
                                 const std::function<void(const std::vector<std::string>& cells, int line)>& onRow,
                                 std::vector<SkippedTableRow>& skipped) {
  const util::DelimitedTextReader reader;
  int lineNumber = 0;
  bool first = true;
  for (std::size_t start = 0; start <= text.size();) {
    const auto end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (first) {
      first = false;
      if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
      header = Cells(reader, util::TrimWhiteSpace(line));
      if (header.empty()) header.emplace_back();  // an empty header line names one empty column
      continue;
    }
    line = util::TrimWhiteSpace(line);
    if (line.empty()) continue;
    const std::vector<std::string> cells = Cells(reader, line);
    if (cells.size() != header.size()) {
      skipped.push_back({lineNumber, "line " + std::to_string(lineNumber) + " has " + std::to_string(cells.size()) +
                                         " cells, the header " + std::to_string(header.size())});
      continue;
    }
    onRow(cells, lineNumber);
  }
}

}  // namespace engine::analysis
