// InputValueElement.
#include "ui/symbols/scene/IInputValue.h"

#include <type_traits>

namespace ui::symbols {

namespace {

// The start position of a distributed load stands for its position; the other records have one.
template <class T>
auto& PositionOf(T& record) {
  if constexpr (std::is_same_v<std::remove_const_t<T>, engine::records::RangeInputValue>) {
    return record.StartPosition;
  } else {
    return record.Position;
  }
}

}  // namespace

numeric::Quantity InputValueElement::Position() const {
  return std::visit([](const auto& record) { return PositionOf(record); }, record_);
}

void InputValueElement::SetPosition(const numeric::Quantity& position) {
  std::visit([&position](auto& record) { PositionOf(record) = position; }, record_);
}

numeric::Quantity InputValueElement::PositionDisplay() const {
  return std::visit(
      [](const auto& record) {
        const numeric::Quantity& position = PositionOf(record);
        // A record made without an entry unit shows its position as it is held.
        const numeric::UnitKey& unit =
            record.PositionUnit == numeric::UnitKey() ? position.EffectiveDisplayUnit() : record.PositionUnit;
        return numeric::Quantity::Of(unit, position.ValueIn(unit));
      },
      record_);
}

void InputValueElement::SetPositionUnit(const numeric::UnitKey& unit) {
  std::visit([&unit](auto& record) { record.PositionUnit = unit; }, record_);
}

}  // namespace ui::symbols
