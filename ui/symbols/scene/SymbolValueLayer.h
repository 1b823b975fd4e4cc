// The drawing layers through which the keypad edits the values of a symbol scene's elements.
//
// SymbolValueLayer edits one value of its owner item's element, chosen by its Kind:
//   0  nothing (a blank edit state);
//   1  the signed value of a point load or moment;
//   3  the element's position from the member start, 0 to the member length;
//   5  the element's position measured from the member end, 0 to the member length;
//   2, 4 and others are not edited (a strict guard failure).
// A distributed load's values are decided by the scene's value rules instead.
// SecondaryValueLayer edits a node's spring stiffness, which must be above 0.
//
// Each typed value is checked against the layer's edit state before it reaches the element: a
// value outside the limits (a position before the start or beyond the end, a stiffness of 0) is
// not written, so the element and the analysis only ever see valid values. When the keypad closes
// on such an entry, the layer commits the element's last valid value again so that its view shows
// it. The owner item is held weakly (the item owns the view that owns the layer).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "numeric/Quantity.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/SpanLabelRow.h"

namespace engine::records {
struct BoundInputValue;
}

namespace ui::symbols {

class IInputValue;
class SceneElement;

// What both layer classes share: the owner, the changed callback, and the refusal of a value that
// breaks the edit state's limits until a valid one follows or the edit ends.
class ElementValueLayer : public DrawingLayer {
 public:
  // The item whose element the layer edits; null once it is gone.
  [[nodiscard]] std::shared_ptr<SceneElement> Owner() const { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<SceneElement>& owner) { owner_ = owner; }
  // Run by Invalidate; the views bind it to a refresh of the scene's editor.
  [[nodiscard]] const std::function<void()>& Changed() const { return changed_; }
  void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  // The last typed value broke the limits and was not written.
  [[nodiscard]] bool HoldsRefusedEntry() const { return refused_; }

  // Runs Changed. services::NullReferenceError without it.
  void Invalidate() override;
  // Writes the typed number in the unit when the edit state accepts it and answers the owner's
  // commit; answers false and leaves the element as it was otherwise.
  bool ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) final;

 protected:
  ElementValueLayer() = default;
  // The owner; services::NullReferenceError without one.
  [[nodiscard]] SceneElement& RequireOwner() const;
  // Writes an accepted value into the element.
  virtual void WriteValue(const numeric::Quantity& entered, double number) = 0;
  void OnEditEnded() override;

 private:
  std::weak_ptr<SceneElement> owner_;
  std::function<void()> changed_;
  bool refused_ = false;
};

class SymbolValueLayer final : public ElementValueLayer, public SpanLabelItem {
 public:
  SymbolValueLayer() = default;

  [[nodiscard]] int Kind() const { return kind_; }
  void SetKind(int kind) { kind_ = kind; }
  // The owner's reference value, the member length.
  [[nodiscard]] numeric::Quantity OwnerValue() const;

  [[nodiscard]] std::shared_ptr<sketch::ValueEditState> EditState() override;
  [[nodiscard]] bool EntryShowsSign() const override { return kind_ != 0; }
  [[nodiscard]] bool AllowsNegativeEntry() const override { return kind_ == 1 || kind_ == 2; }
  // Whether a touch may start editing the layer; a layer that only shows a value refuses them.
  [[nodiscard]] bool AcceptsTouch() const override { return takesTouches_; }
  void SetTakesTouches(bool value) { takesTouches_ = value; }

  // As an item of its view's span row: the layer's position and label.
  [[nodiscard]] numeric::Quantity Position() const override { return DrawingLayer::Position(); }
  [[nodiscard]] ValueLabel& Label() override { return DrawingLayer::Label(); }
  [[nodiscard]] const ValueLabel& Label() const { return DrawingLayer::Label(); }

 private:
  void WriteValue(const numeric::Quantity& entered, double number) override;
  // The owner's element. services::NullReferenceError without one.
  [[nodiscard]] IInputValue& RequireElement() const;
  // The distributed load view's rule switch. services::InvalidCastError when the owner's view
  // gives none.
  [[nodiscard]] bool RulesFlag() const;

  int kind_ = 0;
  bool takesTouches_ = true;
};

class SecondaryValueLayer final : public ElementValueLayer {
 public:
  SecondaryValueLayer() = default;

  // The owner's element as a node record; null without an element. services::InvalidCastError for
  // any other element.
  [[nodiscard]] engine::records::BoundInputValue* Element() const;

  [[nodiscard]] std::shared_ptr<sketch::ValueEditState> EditState() override;
  [[nodiscard]] bool EntryShowsSign() const override { return true; }
  // The validator of its edit states: above 0.
  [[nodiscard]] static bool IsPositive(const numeric::Quantity& quantity) { return quantity.BaseValue() > 0.0; }

 private:
  void WriteValue(const numeric::Quantity& entered, double number) override;
};

}  // namespace ui::symbols
