/*
 * Keeps the application's table of document types and finds a type by scanning a table in order.
 */
#include "ui/ios/periphery/DocumentTypes.h"

namespace ui::ios {

const DocumentTypeTable& ApplicationDocumentTypes() {
  static const DocumentTypeTable table{{std::string(kDesignDocumentKey), std::string(kDesignDocumentType)},
                                       {std::string(kJsonDocumentKey), std::string(kJsonDocumentType)}};
  return table;
}

std::optional<std::string> DocumentTypeFor(const DocumentTypeTable& table, std::string_view key) {
  for (const auto& [k, type] : table) {
    // Case counts: "JSON" finds nothing where the table holds "json".
    if (k == key) return type;
  }
  return std::nullopt;
}

}  // namespace ui::ios
