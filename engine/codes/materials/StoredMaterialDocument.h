// The stored material document: one material in the JSON form of stored documents.
//
// The document is a JSON object whose members are the 27 field names of MaterialRecordData;
// absent texts and quantities are left out; a decimal quantity is {"Value": "<exact decimal
// text>", "UnitSymbol": "<unit text>"} with "DisplayUnit" when present; a band list is an array
// of {"ProductKind", "MaxThickness", "Strength"}; the range is {"Minimum", "Maximum"}; the size
// table is its delimited text. The reader maps each field explicitly and creates nothing else
// from the document.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codes/materials/MaterialRecordData.h"

namespace engine::codes {

struct StoredMaterialReading {
  // Absent when the document was rejected.
  std::optional<MaterialRecordData> Record;
  // One line per ignored member, and the reason when the document was rejected.
  std::vector<std::string> Reports;
};

class StoredMaterialDocument {
 public:
  // Reads a document; its content is untrusted and never makes this throw. Unknown members are
  // ignored and reported. The document is rejected (no record, a report saying why) when it is
  // over 16 MiB, is not a JSON object, lacks ElasticModulus or UnitWeight, or holds a value of
  // the wrong form: a malformed decimal, a decimal given as a JSON number, a unit text that names
  // no unit of the catalogue, a product kind other than 0, 1 or 2.
  [[nodiscard]] static StoredMaterialReading Read(std::string_view text);

  // The document of the record (indented JSON, members in field order). util::StoredDocumentError
  // when a unit text of the record names no unit of the catalogue.
  [[nodiscard]] static std::string Write(const MaterialRecordData& record);
};

}  // namespace engine::codes
