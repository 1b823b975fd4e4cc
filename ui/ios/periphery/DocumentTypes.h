// The document types the application opens and exports: a key (the file extension) paired with
// the platform's type identifier.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui::ios {

using DocumentTypeTable = std::vector<std::pair<std::string, std::string>>;

// The application's design documents and plain JSON.
inline constexpr std::string_view kDesignDocumentKey = "tovmar";
inline constexpr std::string_view kDesignDocumentType = "com.tovmar.design";
inline constexpr std::string_view kJsonDocumentKey = "json";
inline constexpr std::string_view kJsonDocumentType = "public.json";

// The two entries above, made once.
[[nodiscard]] const DocumentTypeTable& ApplicationDocumentTypes();

// The type of the first pair whose key equals the key (exact comparison); none without one.
[[nodiscard]] std::optional<std::string> DocumentTypeFor(const DocumentTypeTable& table, std::string_view key);

}  // namespace ui::ios
