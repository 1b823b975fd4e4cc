// Reader of comma-separated tables.
#include "util/core/DelimitedTextReader.h"

#include <istream>

#include "services/guard/Exceptions.h"

namespace util {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Includes '\r', so lines ending in "\r\n" lose the rest of their line break in Trim.
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace

void DelimitedTextReader::ReadRows(const LineSource& lines, const HeaderCallback& onHeader, const RowCallback& onRow) {
  if (!lines) throw services::NullReferenceError("delimited text: no line source");
  // A negative count means not known yet. Resetting it here keeps a reused reader from checking a
  // new table against the previous one's columns.
  expectedColumns_ = fixedColumnCount_.value_or(-1);
  bool inData = firstLineIsData_;
  bool firstLine = true;
  int index = 0;
  int lineNumber = 0;
  for (auto line = lines(); line.has_value(); line = lines()) {
    ++lineNumber;
    std::string_view text = *line;
    // Must come before Trim, which does not count the mark as white space; left in place, it would
    // become part of the first field and hide an opening quote.
    if (firstLine && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    firstLine = false;
    text = Trim(text);
    if (text.empty()) continue;  // blank lines (a table's trailing ones) hold neither header nor row
    // Each line is checked alone, so a quoted field cannot continue on the next line.
    if (strict_ && EndsInsideQuotes(text)) {
      throw DelimitedTextError("delimited text line " + std::to_string(lineNumber) +
                               " has a quote that is not closed");
    }
    if (inData) {
      auto row = ParseRow(text);
      // A derived ParseRow may return absent to drop a line; no row index is used up.
      if (!row) continue;
      const int found = static_cast<int>(row->size());
      if (expectedColumns_ < 0) expectedColumns_ = found;
      if (strict_ && found != expectedColumns_) {
        throw DelimitedTextError("delimited text line " + std::to_string(lineNumber) + " has " +
                                 std::to_string(found) + " fields, expected " + std::to_string(expectedColumns_));
      }
      // Changes the row only when the check is not strict: with 3 columns expected, "a,b" gains an
      // absent third field and "a,b,c,d" loses its d.
      row->resize(static_cast<std::size_t>(expectedColumns_));
      if (!onRow) throw services::NullReferenceError("delimited text: no row callback");
      onRow(*row, index);
      ++index;
    } else {
      // The header is split like a row, so quoted names lose their quotes and keep their commas.
      Header header;
      if (auto names = ParseRow(text)) {
        // The size is read before the new element is added, which gives the 0-based column
        // position.
        for (auto& name : *names) header.emplace_back(std::move(name).value_or(""), static_cast<int>(header.size()));
      }
      if (!onHeader) throw services::NullReferenceError("delimited text: no header callback");
      onHeader(header);
      // Replaces a fixed column count as well, so that setting governs rows only when the first
      // line is data.
      expectedColumns_ = static_cast<int>(header.size());
      inData = true;
    }
  }
}

void DelimitedTextReader::Read(std::istream& stream, const HeaderCallback& onHeader, const RowCallback& onRow) {
  ReadRows(
      [&stream]() -> std::optional<std::string> {
        std::string line;
        if (!std::getline(stream, line)) return std::nullopt;
        return line;
      },
      onHeader, onRow);
}

std::optional<DelimitedTextReader::Row> DelimitedTextReader::ParseRow(std::string_view line) const {
  if (line.empty()) return std::nullopt;
  Row row;
  bool inQuotes = false;
  std::size_t start = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == kQuote) {
      // A doubled quote flips the state twice and so leaves it unchanged: "a""b,c",d splits into
      // two fields.
      inQuotes = !inQuotes;
    } else if (line[at] == kSeparator && !inQuotes) {
      row.emplace_back(Field(line, start, at - start));
      start = at + 1;
    }
  }
  // The last field has no separator after it. A line "a," therefore gives two fields, the second
  // an empty text that is present, not absent.
  row.emplace_back(Field(line, start, line.size() - start));
  return row;
}

bool DelimitedTextReader::EndsInsideQuotes(std::string_view line) {
  bool inQuotes = false;
  for (const char c : line) {
    if (c == kQuote) inQuotes = !inQuotes;
  }
  return inQuotes;
}

std::string DelimitedTextReader::Field(std::string_view line, std::size_t start, std::size_t length) {
  std::string_view field = line.substr(start, length);
  // The size test stops a lone quote mark from counting as both the opening and the closing one.
  // Fields are not trimmed, so a space before the opening quote keeps the quotes in the text.
  if (field.size() < 2 || field.front() != kQuote || field.back() != kQuote) return std::string(field);
  // Inside a quoted field a quote mark is written twice; the text holds it once.
  field = field.substr(1, field.size() - 2);
  std::string text;
  text.reserve(field.size());
  for (std::size_t at = 0; at < field.size(); ++at) {
    text += field[at];
    // Steps over the second mark of a pair after the first was copied, so three marks in a row
    // yield two.
    if (field[at] == kQuote && at + 1 < field.size() && field[at + 1] == kQuote) ++at;
  }
  return text;
}

}  // namespace util
