// What the page controller hands a member drawing besides the inputs, replaced whole on every
// design change: the member's details and extent, which the drawing reads, and the support table,
// whose items are drawn with the inputs and whose values the selected support's labels show.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::symbols {

class IInputValue;

// One entry of a member's support table: the kind text of the supports it stands for and its
// three items (each may be absent): the vertical and horizontal reactions and the moment, in the
// order the support labels show them.
struct SupportTableEntry {
  std::string Key;
  std::array<std::shared_ptr<IInputValue>, 3> Items;
};
using SupportTable = std::vector<SupportTableEntry>;

struct SymbolMemberContext {
  std::shared_ptr<const void> FirstDetail;
  std::shared_ptr<const void> SecondDetail;
  std::shared_ptr<const SupportTable> Supports;
  std::optional<std::array<double, 2>> Extent;
};

}  // namespace ui::symbols
