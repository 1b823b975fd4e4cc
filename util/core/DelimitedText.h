// Delimited text turned into a list of records in one call.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/core/DelimitedTextReader.h"

namespace util {

class DelimitedText {
 public:
  // Reads the text with a default reader (header line, strict column count), lines split at
  // '\n' only (a '\r' before it is trimmed by the reader). Each present field goes through the
  // converter, an absent one becomes a value-initialised Field; the factory makes one record of
  // (converted fields, header names, row index). Records come back in row order.
  template <class Field, class Record>
  static std::vector<Record> ParseRecords(
      std::string_view text, const std::function<Field(const std::string&)>& converter,
      const std::function<Record(const std::vector<Field>&, const std::vector<std::string>&, int)>& factory) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
      const auto end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    std::size_t next = 0;
    std::vector<std::string> header;
    std::vector<Record> records;
    DelimitedTextReader reader;
    reader.ReadRows(
        [&]() -> std::optional<std::string> {
          if (next >= lines.size()) return std::nullopt;
          return std::string(lines[next++]);
        },
        [&](const DelimitedTextReader::Header& names) {
          header.clear();
          for (const auto& name : names) header.push_back(name.first);
        },
        [&](const DelimitedTextReader::Row& row, int index) {
          std::vector<Field> fields;
          fields.reserve(row.size());
          for (const auto& field : row) fields.push_back(field ? converter(*field) : Field{});
          records.push_back(factory(fields, header, index));
        });
    return records;
  }
};

}  // namespace util
