// RangeEditing: the value rules of a distributed load, edited one number at a time on the keypad.
// The five value kinds are 1 the start value, 2 the end value, 3 the start position, 4 the end
// position and 5 the distance from the far end. Reversed (the start lies beyond the end) swaps the
// reference side: positions are then shown from the other end.
//
// Distances are worked out in exact decimal arithmetic (each double taken to 15 significant
// digits), so a typed distance comes back exactly as typed: 10 - 9.9 shows 0.1. Every position
// written back lies on the member, between 0 and the extent; a distance that would place it
// elsewhere is reported through the soft guard and the position is held at the nearer end.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "ui/symbols/scene/SceneParts.h"

namespace engine::records {
struct RangeInputValue;
}

namespace ui::symbols {

class SpanLabelItem;

class RangeEditing final : public ElementValueRules {
 public:
  // (a - b) and (a + b) in decimal arithmetic.
  [[nodiscard]] static double Difference(double a, double b);
  [[nodiscard]] static double Sum(double a, double b);

  // Loads the number of the kind into the state: its number, unit and upper limit. A kind outside
  // 1..5 fails through the strict guard; a negative computed distance is reported through the
  // soft guard and loaded as it is.
  static void ComputeByKind(sketch::ValueEditState& state, const engine::records::RangeInputValue& range, int kind,
                            const numeric::Quantity& extent, bool reversed);
  // Writes the edited number of the kind back, keeping the two positions in order from the
  // reference side.
  static void ApplyByKind(engine::records::RangeInputValue& range, const numeric::Quantity& edited, int kind,
                          const numeric::Quantity& extent, bool reversed);
  // The start lies beyond the end (SI values).
  [[nodiscard]] static bool PositionsCrossed(const engine::records::RangeInputValue& range);
  // Two items stay as they are. Of three, the first two are swapped when their positions are out of
  // order for the side (reversed: a >= b, else a > b); the third never moves. Another count, or
  // three without a side, fails through the strict guard.
  static void OrderPair(std::span<std::shared_ptr<SpanLabelItem>> items, std::optional<bool> reversed);

  // ElementValueRules over a distributed load's element: the reference value is the extent and
  // the flag Reversed. An element holding no distributed load is a services::InvalidCastError.
  void CreateEditState(sketch::ValueEditState& state, IInputValue& element, int kind,
                       const numeric::Quantity& referenceValue, bool flag) const override;
  void ApplyValue(IInputValue& element, int kind, const numeric::Quantity& entered,
                  const numeric::Quantity& referenceValue, bool flag, double number) const override;
  // The value layers are checked as OrderPair checks its items; the interface hands them over
  // read-only, so their order is the caller's.
  void PrepareLayers(std::span<const std::shared_ptr<SymbolValueLayer>> layers,
                     std::optional<bool> flag) const override;
};

}  // namespace ui::symbols
