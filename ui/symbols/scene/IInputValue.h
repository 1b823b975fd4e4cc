// IInputValue: the element record behind a scene item, as the symbol scene and its value layers
// read and write it: its position along the member, that position in the unit it was entered in,
// and a way to change that unit; and the record itself, a point load or moment (InputValue), a
// distributed load (RangeInputValue) or a node (BoundInputValue).
//
// InputValueElement holds one such record by value and is the element the scene's items share: a
// value layer writes the typed value straight into it, and the editing side takes the record out
// again when the edit is committed. Identity is the element object's: two elements over equal
// records are still two elements.
#pragma once

#include <variant>

#include "engine/records/InputValues.h"
#include "numeric/Quantity.h"
#include "numeric/UnitKey.h"

namespace ui::symbols {

class IInputValue {
 public:
  virtual ~IInputValue() = default;
  IInputValue(const IInputValue&) = delete;
  IInputValue& operator=(const IInputValue&) = delete;

  // The position along the member from its start (the start position of a distributed load).
  [[nodiscard]] virtual numeric::Quantity Position() const = 0;
  virtual void SetPosition(const numeric::Quantity& position) = 0;
  // The position expressed in the unit positions are shown in (the unit it was entered in).
  [[nodiscard]] virtual numeric::Quantity PositionDisplay() const = 0;
  virtual void SetPositionUnit(const numeric::UnitKey& unit) = 0;
  // The element's identity, compared by address to tell the selected element from the others.
  [[nodiscard]] const IInputValue* Key() const { return this; }

  // The record, when the element holds one of that class; null otherwise.
  [[nodiscard]] virtual engine::records::InputValue* AsInputValue() { return nullptr; }
  [[nodiscard]] virtual engine::records::RangeInputValue* AsRangeInputValue() { return nullptr; }
  [[nodiscard]] virtual engine::records::BoundInputValue* AsBoundInputValue() { return nullptr; }

 protected:
  IInputValue() = default;
};

class InputValueElement final : public IInputValue {
 public:
  using Record =
      std::variant<engine::records::InputValue, engine::records::RangeInputValue, engine::records::BoundInputValue>;

  explicit InputValueElement(Record record) : record_(std::move(record)) {}

  [[nodiscard]] const Record& Value() const { return record_; }

  [[nodiscard]] numeric::Quantity Position() const override;
  void SetPosition(const numeric::Quantity& position) override;
  [[nodiscard]] numeric::Quantity PositionDisplay() const override;
  void SetPositionUnit(const numeric::UnitKey& unit) override;

  [[nodiscard]] engine::records::InputValue* AsInputValue() override {
    return std::get_if<engine::records::InputValue>(&record_);
  }
  [[nodiscard]] engine::records::RangeInputValue* AsRangeInputValue() override {
    return std::get_if<engine::records::RangeInputValue>(&record_);
  }
  [[nodiscard]] engine::records::BoundInputValue* AsBoundInputValue() override {
    return std::get_if<engine::records::BoundInputValue>(&record_);
  }

 private:
  Record record_;
};

}  // namespace ui::symbols
