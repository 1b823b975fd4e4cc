// SymbolModel: Id-keyed lists.
#include "ui/symbols/editor/SymbolModel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "services/guard/Guard.h"
#include "ui/symbols/editor/InputItems.h"
#include "ui/symbols/scene/IInputValue.h"

namespace ui::symbols {

namespace {

// The address is compared first so that a record without an Id still matches itself. The test for
// an Id keeps two records without one from counting as equal, as two empty optionals would.
bool SameRecord(IInputValue& a, IInputValue& b) {
  if (&a == &b) return true;
  const std::optional<std::string> id = InputItems::IdOf(a);
  return id && id == InputItems::IdOf(b);
}

}  // namespace

// The guard may return instead of throwing, so callers must handle null.
SymbolModel::List* SymbolModel::ListOf(IInputValue& e) {
  if (e.AsInputValue() != nullptr) return &inputValues_;
  if (e.AsRangeInputValue() != nullptr) return &rangeInputValues_;
  if (e.AsBoundInputValue() != nullptr) return &boundInputValues_;
  services::Guard::Fail(services::Guard::Strict(), "the symbol model holds point, distributed and node records only");
  return nullptr;
}

// Looks only in the list of the record's own class, so a point load and a node may share an Id.
bool SymbolModel::Add(const std::shared_ptr<IInputValue>& element) {
  if (!element) return false;
  List* list = ListOf(*element);
  if (list == nullptr) return false;
  const bool present =
      std::any_of(list->begin(), list->end(), [&](const auto& entry) { return SameRecord(*entry, *element); });
  if (present) return false;
  list->push_back(element);
  return true;
}

// The stored object may be another one with the same Id. The remaining records keep their order.
bool SymbolModel::Remove(IInputValue& element) {
  List* list = ListOf(element);
  if (list == nullptr) return false;
  const auto it =
      std::find_if(list->begin(), list->end(), [&](const auto& entry) { return SameRecord(*entry, element); });
  if (it == list->end()) return false;
  list->erase(it);
  return true;
}

bool SymbolModel::Update(const std::shared_ptr<IInputValue>& element, bool add) {
  if (add) return Add(element);
  return element && Remove(*element);
}

}  // namespace ui::symbols
