// The kind table: one text per code.
#include "ui/symbols/editor/SymbolKind.h"

#include "engine/records/ElementKindTags.h"

namespace ui::symbols {

namespace {

using Tags = engine::records::ElementKindTags;

// Indexed by code.
constexpr std::array<std::string_view, SymbolKinds::Count> kKeys = {
    Tags::Force, Tags::Moment, Tags::Distributed, Tags::Fixed,        Tags::Pinned,
    Tags::HingedSupport, Tags::Hinge, Tags::Spring, Tags::AxialSupport, Tags::Roller};

}  // namespace

// Must stay in the order of the enum's codes, like the key table, which is indexed by code. Find
// goes through this list, so a kind left out here could not be found by its text.
const std::array<SymbolKind, SymbolKinds::Count> SymbolKinds::All = {
    SymbolKind::Force,    SymbolKind::Moment,   SymbolKind::RangeLoad, SymbolKind::Support3,      SymbolKind::Support4,
    SymbolKind::Support5, SymbolKind::Support6, SymbolKind::Spring,    SymbolKind::VerticalGuide, SymbolKind::HorizontalGuide};

// Keep in step with IsLoad, which takes codes 0 to 2 as loads.
const std::array<std::string_view, 3> SymbolKinds::LoadKinds = {Tags::Force, Tags::Moment, Tags::Distributed};

// A value outside 0 to 9 cast to the enum throws std::out_of_range, since at() checks the index.
std::string_view SymbolKinds::KeyOf(SymbolKind kind) { return kKeys.at(static_cast<std::size_t>(kind)); }

std::optional<SymbolKind> SymbolKinds::Find(std::string_view key) {
  for (const SymbolKind kind : All) {
    if (KeyOf(kind) == key) return kind;
  }
  return std::nullopt;
}

}  // namespace ui::symbols
