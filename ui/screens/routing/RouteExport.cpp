/*
 * Turns a route's document into indented JSON and hands it to the platform host to share or to
 * save, and compares two documents by value. Both asynchronous calls take the same path:
 * serialise, tidy the offered name, call the host, and return anything thrown on the way as a
 * failed task. The document is a variant whose empty alternative equals another empty one but is
 * refused for export.
 */
#include "ui/screens/routing/RouteExport.h"

#include <exception>
#include <stdexcept>
#include <variant>

#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ProjectDocument.h"
#include "services/store/DocumentStoreService.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/periphery/DocumentExport.h"
#include "util/base/PathText.h"

namespace ui::screens {
namespace {

// Takes an unsigned char because the bytes of non-ASCII UTF-8 letters are negative where char is
// signed; they would compare below 0x20 and be stripped from the name.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool SameDocument(const RouteDocument& a, const RouteDocument& b) {
  // Different alternatives are never equal, and this check is what lets std::get below read b
  // without throwing.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& held) -> bool {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::monostate>) {
          return true;
        } else {
          const Held& other = std::get<Held>(b);
          // The same pointer, or null on both sides, is equal without looking at the contents.
          // After the next check both are non-null and can be dereferenced.
          if (held == other) return true;
          if (!held || !other) return false;
          return *held == *other;
        }
      },
      a);
}

std::string RouteExport::OfferedFileName(const std::optional<std::string>& name) {
  const std::string leaf = util::PathText::FileName(name.value_or(std::string()));
  std::string kept;
  kept.reserve(leaf.size());
  for (char c : leaf) {
    // Control characters go before the dot pairs, since dropping one that stands between two dots
    // creates a new pair.
    if (!IsControl(static_cast<unsigned char>(c))) kept.push_back(c);
  }
  // Removes dots two at a time until no pair is left: "a...b" becomes "a.b" and "...." becomes
  // empty, while a single dot stays.
  for (auto dots = kept.find(".."); dots != std::string::npos; dots = kept.find("..")) kept.erase(dots, 2);
  std::size_t first = 0;
  std::size_t last = kept.size();
  while (first < last && IsSpace(kept[first])) ++first;
  while (last > first && IsSpace(kept[last - 1])) --last;
  // Trimming comes after the removals because they can expose a space at either end: ".. plan"
  // turns into " plan" and then "plan".
  kept = kept.substr(first, last - first);
  // Tested last, so a name used up by the steps above gets the default just as a missing one does.
  if (kept.empty()) return std::string(kDefaultFileName);
  // Clean leaves a safe component; the exporter's own check stays the last word before a write.
  return ios::DocumentExport::CheckedFileName(util::PathText::Clean(kept));
}

std::vector<std::uint8_t> RouteExport::ToJsonBytes(const RouteDocument& value) {
  const std::string text = std::visit(
      [](const auto& held) -> std::string {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::monostate>) {
          throw std::invalid_argument("there is no document to export");
        } else {
          // A typed alternative holding a null pointer is refused like the empty one, before it is
          // dereferenced.
          if (!held) throw std::invalid_argument("there is no document to export");
          return engine::project::DocumentJson::Write(*held, engine::project::JsonLayout::Indented);
        }
      },
      value);
  // The JSON text is UTF-8 already; the bytes are its own, with no byte-order mark.
  return {text.begin(), text.end()};
}

platform::AsyncTask<std::string> RouteExport::ShareAsync(const std::shared_ptr<framework::INativeView>& anchor,
                                                         const RouteDocument& value,
                                                         const std::optional<std::string>& name) {
  try {
    // Serialising inside the try, before the host is called, means a missing document never opens
    // a share menu and reaches the caller as a failed task.
    const std::vector<std::uint8_t> bytes = ToJsonBytes(value);
    return ios::IosPlatform::Current()->Host()->ShareFileAsync(std::string(kShareTitle), std::nullopt, bytes,
                                                               OfferedFileName(name), std::string(kJsonExtension),
                                                               anchor);
  } catch (...) {
    return platform::AsyncTask<std::string>::FromFailure(std::current_exception());
  }
}

platform::AsyncTask<bool> RouteExport::SaveAsync(const std::shared_ptr<framework::INativeView>& anchor,
                                                 const std::optional<std::string>& name, const RouteDocument& value) {
  try {
    const std::vector<std::uint8_t> bytes = ToJsonBytes(value);
    return ios::IosPlatform::Current()->Host()->SaveFileAsync(anchor, OfferedFileName(name), bytes,
                                                              std::string(kJsonExtension));
  } catch (...) {
    // A failure travels in the task and is not turned into false, which RunOnTargetAsync reads as
    // a menu closed without saving.
    return platform::AsyncTask<bool>::FromFailure(std::current_exception());
  }
}

std::shared_ptr<services::DocumentStoreService> RouteExport::Store() { return services::DocumentStoreService::Current(); }

}  // namespace ui::screens
