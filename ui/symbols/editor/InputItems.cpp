// The three records' Id, kind and ordering value.
#include "ui/symbols/editor/InputItems.h"

#include "ui/symbols/scene/IInputValue.h"

namespace ui::symbols {

// The first record type that matches decides, and its Id is passed on even when absent, without
// trying the others.
std::optional<std::string> InputItems::IdOf(IInputValue& item) {
  if (const auto* value = item.AsInputValue()) return value->Id;
  if (const auto* range = item.AsRangeInputValue()) return range->Id;
  if (const auto* bound = item.AsBoundInputValue()) return bound->Id;
  return std::nullopt;
}

std::string InputItems::KindOf(IInputValue& item) {
  std::optional<std::string> kind;
  if (const auto* value = item.AsInputValue()) kind = value->Kind;
  if (const auto* range = item.AsRangeInputValue()) kind = range->Kind;
  if (const auto* bound = item.AsBoundInputValue()) kind = bound->Kind;
  // Covers both a missing record and a record without a kind, so callers needn't tell them apart.
  return kind.value_or(std::string());
}

double InputItems::SortValueOf(IInputValue& item) {
  if (const auto* value = item.AsInputValue()) return value->Value.BaseValue();
  if (const auto* range = item.AsRangeInputValue()) return range->StartValue.BaseValue();
  if (const auto* bound = item.AsBoundInputValue()) {
    // A support without a stiffness therefore sorts level with a spring of stiffness 0.
    return bound->SpringStiffness ? bound->SpringStiffness->BaseValue() : 0.0;
  }
  return 0.0;
}

}  // namespace ui::symbols
