// DimensionItem: one editable dimension of the section shape view. Its label is the value label of
// a drawing layer, so that taps hit it and the keypad edits it; the item gives the keypad the
// dimension's value and, when the edit ends, passes the typed value through the commit gate.
//
// The gate tries the value on a copy of the shape first: a value that is negative or not finite,
// or whose shape would cross its own outline, turn inside out, or have an area or second moment
// that is not positive or beyond what the stored records can hold (2^96 in mm² and mm⁴), is
// dropped without a message and leaves shape, model and view as they were. Only a value that
// passes reaches the commit callback.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "geometry/outlines/OutlineMeasures.h"
#include "numeric/Quantity.h"
#include "numeric/UnitKey.h"
#include "ui/symbols/scene/DrawingLayer.h"

namespace engine::codes {
class DimensionDescriptor;
class ParametricShape;
}  // namespace engine::codes

namespace ui::sketch {
class ValueEditState;
}

namespace ui::calculation {

class IShapePage;

// What a trial value gives the shape: the area properties of its outline and whether the
// outline's edges cross.
struct TrialMeasures {
  geometry::OutlineProperties Properties;
  bool Crosses = false;
};

class DimensionItem final : public symbols::DrawingLayer {
 public:
  // Takes a value that passed the gate.
  using CommitCallback = std::function<void(const numeric::Quantity&)>;
  // A copy of the view's current shape (the caller's to change) and the stored turn in degrees.
  using ShapeProvider = std::function<std::pair<std::unique_ptr<engine::codes::ParametricShape>, std::int32_t>()>;
  // Asks the view to draw again.
  using UpdateCallback = std::function<void()>;

  // The largest magnitude the stored records hold: 2^96 (the range of a 96-bit decimal).
  [[nodiscard]] static double RecordLimit();

  // The page outlives the item (it owns the keypad that may hold the item). A descriptor without
  // its accessors fails when it is first read.
  DimensionItem(std::shared_ptr<const engine::codes::ParametricShape> shape,
                std::shared_ptr<const engine::codes::DimensionDescriptor> descriptor, CommitCallback commit,
                ShapeProvider shapeProvider, UpdateCallback update, IShapePage* page);

  // The shape the dimension is read from; the view hands its items the shape it adopts after a
  // commit.
  [[nodiscard]] const std::shared_ptr<const engine::codes::ParametricShape>& Shape() const { return shape_; }
  void SetShape(std::shared_ptr<const engine::codes::ParametricShape> shape) { shape_ = std::move(shape); }
  [[nodiscard]] const std::shared_ptr<const engine::codes::DimensionDescriptor>& Descriptor() const {
    return descriptor_;
  }

  // The dimension's value on the shape, shown in its own display unit or, without one, in the
  // user's unit of section dimensions; lower limit 0 in the value's own display unit (inclusive).
  [[nodiscard]] std::shared_ptr<sketch::ValueEditState> CreateEditState() const;
  // The gate: the value v in unit u, shown in u. Rejected (false) when v is negative or not
  // finite (before any outline is built), or when the trial shape fails (Accepts); otherwise the
  // commit callback gets it (true).
  bool CommitValue(double value, const numeric::UnitKey& unit);
  // The value set on a copy of the shape (turned by the stored turn): the properties of its
  // outline at the section properties' resolution and whether its corner outline crosses itself.
  [[nodiscard]] TrialMeasures Trial(const numeric::Quantity& proposed) const;
  // Whether the trial shape may be taken: its outline does not cross itself and is not turned
  // inside out, its area is positive and, in mm², within the record limit, and each second
  // moment is positive and, in mm⁴, within it; non-finite measures fail.
  [[nodiscard]] static bool Accepts(const TrialMeasures& trial);
  // Runs the update callback.
  void InvokeUpdate() const;

  // --- The keypad's side ---

  // The state of the edit under way (its typed value once there is one); made by CreateEditState
  // when the edit starts.
  [[nodiscard]] std::shared_ptr<sketch::ValueEditState> EditState() override;
  // Keeps the typed number and unit for the commit when the edit ends; an emptied entry keeps
  // nothing. Answers whether the state's limits take the value.
  bool ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) override;
  [[nodiscard]] bool EntryShowsSign() const override { return false; }
  void Invalidate() override { InvokeUpdate(); }
  // The typed value, when one was typed, through CommitValue; the edit's state is dropped either
  // way. Answers whether a value was taken.
  bool CommitEntry();

 private:
  std::shared_ptr<const engine::codes::ParametricShape> shape_;
  std::shared_ptr<const engine::codes::DimensionDescriptor> descriptor_;
  CommitCallback commit_;
  ShapeProvider shapeProvider_;
  UpdateCallback update_;
  IShapePage* page_;
  std::shared_ptr<sketch::ValueEditState> editState_;
  std::optional<std::pair<double, numeric::UnitKey>> entry_;
};

}  // namespace ui::calculation
