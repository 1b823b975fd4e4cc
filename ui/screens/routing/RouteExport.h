// RouteExport: the route's export of the document it shows, as a JSON file the user shares or saves.
//
// The offered file name comes from the document's own name, which the user typed: it is cut to a
// leaf here so that no name can reach outside the export folder, and the platform's exporter
// checks it again before it writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ui::screens {

class RouteExport {
 public:
  // The name offered when the document's name leaves nothing usable.
  static constexpr std::string_view kDefaultFileName = "design";
  static constexpr std::string_view kJsonExtension = "json";

  // The file name (without extension) to offer for a document name: the text after the last '/'
  // or '\', without NUL, control characters or "..", trimmed and made safe as one component;
  // a name that is absent, empty or only white space after that gives kDefaultFileName.
  [[nodiscard]] static std::string OfferedFileName(const std::optional<std::string>& name);
};

}  // namespace ui::screens
