// RouteTarget and PageAddress: the values that travel between screens when a page is opened.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine::records {
struct DesignInput;
struct ProjectDocument;
}  // namespace engine::records

namespace ui::screens {

// A document a route saves or shares, held whole (records are never changed in place): a design
// or a project. Empty when the route has nothing to write.
using RouteDocument = std::variant<std::monostate, std::shared_ptr<const engine::records::DesignInput>,
                                   std::shared_ptr<const engine::records::ProjectDocument>>;

// Value equality of two documents: the same kind and equal records (two empties are equal).
[[nodiscard]] bool SameDocument(const RouteDocument& a, const RouteDocument& b);
[[nodiscard]] inline bool IsEmpty(const RouteDocument& document) {
  return std::holds_alternative<std::monostate>(document);
}

// The object a screen works on, what qualifies it, and its state as last saved.
struct RouteTarget {
  std::shared_ptr<const void> Target;
  std::shared_ptr<const void> Argument;
  RouteDocument Snapshot;
};

// The four references that name the current page: the store collection its document lies in
// (which also tells the document's kind), the document's id, its revision and its title.
struct PageAddress {
  std::string Subject;
  std::optional<std::string> Argument;
  std::optional<std::string> Option;
  std::optional<std::string> Name;
  friend bool operator==(const PageAddress&, const PageAddress&) = default;
};

}  // namespace ui::screens
