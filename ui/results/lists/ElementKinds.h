// The ten element kinds of the load and support lists: the kind name a load or support record
// carries, the key index of its caption (a member of SymbolKindText) and the symbol template that
// draws it in a list panel's header band.
//
//   index  kind name       symbol
//   0      Force           the point force
//   1      Moment          the point moment
//   2      Distributed     the distributed load
//   3      Fixed           the fixed support
//   4      Pinned          the pinned support
//   5      Roller          the roller (the two-line support)
//   6      FreeEnd         none: a free end restrains nothing and draws nothing
//   7      Spring          the spring
//   8      HingedSupport   the support with the member hinged at it
//   9      AxialSupport    the vertical guide
//
// The names are the element kind texts of the records (engine::records::ElementKindTags), compared
// ordinally (case-sensitive). A node of another kind (the member hinge, or a name from a document
// written by something else) gets the fallback kind: no symbol, and its name as its caption; it is
// reported once through the soft guard, never thrown, since the lists draw whatever the design holds.
//
// Main thread only (the soft guard's report is the only side effect).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/results/entry/TextKeys.h"
#include "ui/symbols/editor/SymbolKind.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "util/core/LocalizedText.h"

namespace util {
class KeyedRegistry;
}

namespace ui::results {

// The template of a kind without a symbol: the free end, and the fallback kind of an unknown name.
// Its key is the name it was made for; it draws nothing.
class PlainKindTemplate final : public symbols::SymbolTemplate {
 public:
  explicit PlainKindTemplate(std::string name) : name_(std::move(name)) {}
  [[nodiscard]] std::optional<std::string_view> Key() const override { return std::string_view(name_); }
  void Render(geometry::IDrawingTarget& /*target*/) override {}

 private:
  std::string name_;
};

struct ElementKinds {
  static constexpr int Count = 10;
  // The kind names by key index.
  static const std::array<std::string_view, Count> Names;

  // The key index of the name (exact, case-sensitive); absent for any other name.
  [[nodiscard]] static std::optional<int> KindIndex(std::string_view name);
  // The symbol kind that draws the name's symbol; absent for the free end and unknown names.
  [[nodiscard]] static std::optional<symbols::SymbolKind> SymbolOf(std::string_view name);
  // A new template of the name's kind, one per call. An unknown name (empty, or differing only in
  // case) gives a PlainKindTemplate of that name and a report through services::Guard::Soft().
  [[nodiscard]] static std::shared_ptr<symbols::SymbolTemplate> CreateKind(std::string_view name);
  // The caption of the name's kind in the language: the registry's text of the SymbolKindText
  // member, or that member's key when the registry has no text for it. An unknown name is its own
  // caption.
  [[nodiscard]] static std::string KindCaption(std::string_view name, const util::KeyedRegistry& registry,
                                               const util::LanguageChoice& language);
  // The same in the default text registry and the current language.
  [[nodiscard]] static std::string KindCaption(std::string_view name);
};

}  // namespace ui::results
