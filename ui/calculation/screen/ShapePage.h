// IShapePage: what the section shape view asks of the page that holds it: the page's first shape
// slot (read the shape and its stored turn, push a new shape or turn), the member the shape belongs
// to, the keypad, the content presented over the page, and the units and number format labels are
// written in. PageShapeSlot answers it over the page controller; tests answer it with a recording
// page.
//
// The slot's writes run under the page's gate and schedule the page's update; a push names its
// origin so that the refresh that follows can skip the element that caused it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"

namespace engine::codes {
class ParametricShape;
}
namespace engine::records {
struct MemberModel;
}
namespace ui::navigation {
class PageController;
}
namespace ui::screens {
class KeypadPresenter;
}

namespace ui::calculation {

// The shape the model holds and its stored turn in whole degrees, in [0, 360).
struct ShapeReading {
  std::shared_ptr<const engine::codes::ParametricShape> Shape;
  std::int32_t RotationDegrees = 0;
};

class IShapePage {
 public:
  virtual ~IShapePage() = default;

  // The model's shape and turn; none while the model has no shape.
  [[nodiscard]] virtual std::optional<ShapeReading> ReadShape() const = 0;
  // Stores the shape (which the page then holds; the caller keeps no writable copy) and the turn,
  // and schedules the page's update with the origin.
  virtual void PushShape(std::shared_ptr<const void> origin, std::shared_ptr<const engine::codes::ParametricShape> shape,
                         std::int32_t rotationDegrees) = 0;
  // Stores the turn when the model holds a shape; nothing otherwise.
  virtual void PushRotation(std::int32_t rotationDegrees) = 0;
  // The member the shape belongs to (its material kind picks the figure's palette and whether
  // the section is drawn with cut marks); null without a design.
  [[nodiscard]] virtual std::shared_ptr<const engine::records::MemberModel> DesignContext() const = 0;
  // Whether the page's subject lets the shape be turned.
  [[nodiscard]] virtual bool TurningAllowed() const = 0;
  [[nodiscard]] virtual screens::KeypadPresenter& Keypad() = 0;
  // Closes what is presented over the page, an open keypad included (which commits its edit).
  virtual void ClosePresentedContent() = 0;
  [[nodiscard]] virtual numeric::UnitPreferences Units() const = 0;
  [[nodiscard]] virtual services::TextRecord NumberFormat() const = 0;

 protected:
  IShapePage() = default;
  IShapePage(const IShapePage&) = default;
  IShapePage& operator=(const IShapePage&) = default;
};

// The page controller's first shape slot: the member's section definition and placement angle of
// the bound design.
class PageShapeSlot final : public IShapePage {
 public:
  // The controller outlives the slot (the page owns both).
  explicit PageShapeSlot(navigation::PageController& controller) : controller_(controller) {}

  // The bound design's resolved section definition and angle.
  [[nodiscard]] std::optional<ShapeReading> ReadShape() const override;
  // The definition applied at the angle, the design stored and the update scheduled with the
  // origin as its argument.
  void PushShape(std::shared_ptr<const void> origin, std::shared_ptr<const engine::codes::ParametricShape> shape,
                 std::int32_t rotationDegrees) override;
  // The bound definition applied again at the new angle; no origin, so every panel refreshes.
  void PushRotation(std::int32_t rotationDegrees) override;
  [[nodiscard]] std::shared_ptr<const engine::records::MemberModel> DesignContext() const override;
  // No subject of this system locks the turn.
  [[nodiscard]] bool TurningAllowed() const override { return true; }
  [[nodiscard]] screens::KeypadPresenter& Keypad() override;
  // The page's keypad closed, then the host's presented content.
  void ClosePresentedContent() override;
  [[nodiscard]] numeric::UnitPreferences Units() const override;
  // The page's number-format text (empty while it has none) with its code as the digits.
  [[nodiscard]] services::TextRecord NumberFormat() const override;

 private:
  navigation::PageController& controller_;
};

}  // namespace ui::calculation
