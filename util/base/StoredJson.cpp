// The texts of stored documents: decimals, units and reports.
#include "util/base/StoredJson.h"

#include <algorithm>

#include "numeric/UnitDefinition.h"
#include "numeric/UnitTables.h"

namespace util {

// Converts the decimals, units and member names of stored documents to text and back, and throws
// StoredDocumentError for what it refuses. The header's JSON templates call these functions with
// paths built by MemberPath, so a message can point at a nested value. Unknown members are the
// exception: they are collected and reported, not thrown. A document of exactly 16777216 bytes
// still passes the size check.
void StoredJson::CheckDocumentSize(std::size_t bytes) {
  if (bytes > kMaxDocumentBytes) {
    throw StoredDocumentError("a stored document of " + std::to_string(bytes) + " bytes is over the limit of " +
                              std::to_string(kMaxDocumentBytes) + " bytes");
  }
}

std::string StoredJson::DecimalText(const numeric::Decimal& value) { return value.ToString(); }

numeric::Decimal StoredJson::ParseDecimal(std::string_view text, std::string_view member) {
  if (auto value = numeric::Decimal::TryParse(text)) return *value;
  throw StoredDocumentError("member " + std::string(member) + ": \"" + std::string(text) + "\" is not a decimal");
}

std::string StoredJson::UnitSymbol(const numeric::UnitKey& unit) {
  const numeric::UnitDefinition* definition = numeric::UnitTables::TryFind(unit);
  // The symbol must also be found by text, because UnitOfSymbol reads it back that way; otherwise
  // a document could be written that its reader refuses.
  if (definition == nullptr || !numeric::UnitTables::FindByText(definition->Symbol)) {
    throw StoredDocumentError("the unit " + unit.ToString() + " is not in the unit catalogue");
  }
  return definition->Symbol;
}

numeric::UnitKey StoredJson::UnitOfSymbol(std::string_view symbol, std::string_view member) {
  if (auto unit = numeric::UnitTables::FindByText(symbol)) return *unit;
  throw StoredDocumentError("member " + std::string(member) + ": \"" + std::string(symbol) +
                            "\" names no unit of the unit catalogue");
}

std::vector<std::string> StoredJson::UnknownMembers(std::span<const std::string> names,
                                                    std::span<const std::string_view> known) {
  std::vector<std::string> unknown;
  for (const auto& name : names) {
    // Names are compared exactly, including case, and a name given twice is listed twice.
    if (std::find(known.begin(), known.end(), name) == known.end()) unknown.push_back(name);
  }
  return unknown;
}

std::string StoredJson::UnknownMemberReport(std::string_view path) {
  return "unknown member \"" + std::string(path) + "\" ignored";
}

std::string StoredJson::MemberPath(std::string_view path, std::string_view name) {
  // No leading dot at the top level: "" and "Value" give "Value", while "Strength" and "Value"
  // give "Strength.Value".
  if (path.empty()) return std::string(name);
  std::string out(path);
  out += '.';
  out += name;
  return out;
}

}  // namespace util
