// RouteExport: the route's export of the document it shows, as a JSON file the user shares or saves.
//
// The offered file name comes from the document's own name, which the user typed: it is cut to a
// leaf here so that no name can reach outside the export folder, and the platform's exporter
// checks it again before it writes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/AsyncTask.h"
#include "ui/screens/routing/RouteTarget.h"

namespace services {
class DocumentStoreService;
}
namespace ui::framework {
class INativeView;
}

namespace ui::screens {

class RouteExport {
 public:
  // The name offered when the document's name leaves nothing usable.
  static constexpr std::string_view kDefaultFileName = "design";
  static constexpr std::string_view kJsonExtension = "json";
  // The subject of a shared file.
  static constexpr std::string_view kShareTitle = "Share design";

  // The file name (without extension) to offer for a document name: the text after the last '/'
  // or '\', without NUL, control characters or "..", trimmed and made safe as one component;
  // a name that is absent, empty or only white space after that gives kDefaultFileName.
  [[nodiscard]] static std::string OfferedFileName(const std::optional<std::string>& name);

  // The document's indented JSON text (its stored form) as UTF-8 bytes without a byte-order mark.
  // std::invalid_argument for an empty document.
  [[nodiscard]] static std::vector<std::uint8_t> ToJsonBytes(const RouteDocument& value);

  // Shares the document as OfferedFileName(name).json through the platform host; answers the
  // path written. Any failure (no platform, nothing to write, a refused name) fails the task.
  [[nodiscard]] static platform::AsyncTask<std::string> ShareAsync(const std::shared_ptr<framework::INativeView>& anchor,
                                                                   const RouteDocument& value,
                                                                   const std::optional<std::string>& name);
  // Offers the document as OfferedFileName(name).json to other applications; answers true when
  // the user chose one, false when the menu was closed. Failures fail the task.
  [[nodiscard]] static platform::AsyncTask<bool> SaveAsync(const std::shared_ptr<framework::INativeView>& anchor,
                                                           const std::optional<std::string>& name,
                                                           const RouteDocument& value);

  // The application's document store; null before one is published.
  [[nodiscard]] static std::shared_ptr<services::DocumentStoreService> Store();
};

}  // namespace ui::screens
