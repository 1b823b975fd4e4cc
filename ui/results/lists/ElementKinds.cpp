/*
 * Resolves the kind name of a load or support record to an index, a symbol, a template and a
 * caption. KindIndex does the name lookup for the other methods, which take its index into
 * kSymbols or turn it into a SymbolKindText member, so Names, kSymbols and that enum must keep one
 * order. An unknown name does not stop the caller: captions fall back to the name, SymbolOf to no
 * symbol, and CreateKind to a plain template after a soft report.
 */
#include "ui/results/lists/ElementKinds.h"

#include <string>

#include "engine/records/ElementKindTags.h"
#include "services/guard/Guard.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using KindTags = engine::records::ElementKindTags;
using symbols::SymbolKind;

// The symbol of each key index; none for the free end.
constexpr std::array<std::optional<SymbolKind>, ElementKinds::Count> kSymbols = {
    SymbolKind::Force,    SymbolKind::Moment,          SymbolKind::RangeLoad,
    SymbolKind::Support3, SymbolKind::Support4,        SymbolKind::HorizontalGuide,
    std::nullopt,         SymbolKind::Spring,          SymbolKind::Support5,
    SymbolKind::VerticalGuide};

// The kind is a template argument of KindTemplate, so a kind known only at run time has to go
// through the switch in TemplateOf.
template <SymbolKind Kind>
std::shared_ptr<symbols::SymbolTemplate> Make() {
  return std::make_shared<symbols::KindTemplate<Kind>>();
}

std::shared_ptr<symbols::SymbolTemplate> TemplateOf(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::Force:
      return Make<SymbolKind::Force>();
    case SymbolKind::Moment:
      return Make<SymbolKind::Moment>();
    case SymbolKind::RangeLoad:
      return Make<SymbolKind::RangeLoad>();
    case SymbolKind::Support3:
      return Make<SymbolKind::Support3>();
    case SymbolKind::Support4:
      return Make<SymbolKind::Support4>();
    case SymbolKind::Support5:
      return Make<SymbolKind::Support5>();
    case SymbolKind::Support6:
      return Make<SymbolKind::Support6>();
    case SymbolKind::Spring:
      return Make<SymbolKind::Spring>();
    case SymbolKind::VerticalGuide:
      return Make<SymbolKind::VerticalGuide>();
    case SymbolKind::HorizontalGuide:
      return Make<SymbolKind::HorizontalGuide>();
  }
  // Reached only by a value outside the cases above; a kind added to kSymbols without a case here
  // would make CreateKind return null.
  return nullptr;
}

}  // namespace

const std::array<std::string_view, ElementKinds::Count> ElementKinds::Names = {
    KindTags::Force, KindTags::Moment, KindTags::Distributed, KindTags::Fixed,  KindTags::Pinned,
    KindTags::Roller, KindTags::FreeEnd, KindTags::Spring,    KindTags::HingedSupport, KindTags::AxialSupport};

std::optional<int> ElementKinds::KindIndex(std::string_view name) {
  for (int i = 0; i < Count; ++i) {
    if (Names[static_cast<std::size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

std::optional<SymbolKind> ElementKinds::SymbolOf(std::string_view name) {
  const auto index = KindIndex(name);
  // KindTags::Roller is found at 5, and kSymbols[5] is HorizontalGuide. KindTags::FreeEnd is found
  // at 6, whose entry is empty, so its result looks the same as that of an unknown name.
  return index ? kSymbols[static_cast<std::size_t>(*index)] : std::nullopt;
}

std::shared_ptr<symbols::SymbolTemplate> ElementKinds::CreateKind(std::string_view name) {
  const auto index = KindIndex(name);
  if (!index) {
    services::Guard::Fail(services::Guard::Soft(), "an element of an unknown kind is listed without a symbol: '" +
                                                        std::string(name) + "'");
    return std::make_shared<PlainKindTemplate>(std::string(name));
  }
  const auto symbol = kSymbols[static_cast<std::size_t>(*index)];
  // The free end is a known kind, so it gets its plain template without a report.
  if (!symbol) return std::make_shared<PlainKindTemplate>(std::string(name));
  return TemplateOf(*symbol);
}

std::string ElementKinds::KindCaption(std::string_view name, const util::KeyedRegistry& registry,
                                      const util::LanguageChoice& language) {
  const auto index = KindIndex(name);
  if (!index) return std::string(name);
  const std::string key = to_key(static_cast<SymbolKindText>(*index));
  std::string text = registry.GetTextFor(key, language);
  // An empty text counts as missing, so the caption shows the key rather than a blank.
  return text.empty() ? key : text;
}

std::string ElementKinds::KindCaption(std::string_view name) {
  const auto index = KindIndex(name);
  if (!index) return std::string(name);
  const auto& registry = util::TextRegistry::Default();
  const std::string key = to_key(static_cast<SymbolKindText>(*index));
  std::string text = registry.GetText(key);
  return text.empty() ? key : text;
}

}  // namespace ui::results
