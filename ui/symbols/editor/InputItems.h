// What the editor reads of any of the three input records behind a scene element, through one
// set of questions: its Id, the kind text that chooses its symbol, and the value selection cycling
// orders by.
#pragma once

#include <optional>
#include <string>

namespace ui::symbols {

class IInputValue;

struct InputItems {
  // The record's Id; absent for a record without one or an element holding no record.
  [[nodiscard]] static std::optional<std::string> IdOf(IInputValue& item);
  // The record's kind text; empty when the record has none (or there is no record).
  [[nodiscard]] static std::string KindOf(IInputValue& item);
  // The SI value a selection is ordered by: a load's value (a distributed load's start value), a
  // spring's stiffness; 0 for a support without one.
  [[nodiscard]] static double SortValueOf(IInputValue& item);
};

}  // namespace ui::symbols
