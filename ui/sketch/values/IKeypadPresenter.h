// IKeypadPresenter: what a value shown on a screen asks of whoever presents the value-entry
// keypad. The screens' presenter (above this library) implements it; the result rows only call it.
//
// A presenter shows one keypad for one target at a time. Show over an open edit first closes that
// edit (its target's edit ends as on Close, so the target commits or restores its value), then
// attaches the keypad to the new target. Close detaches the keypad, which ends the target's edit.
#pragma once

#include <any>
#include <memory>
#include <optional>

#include "geometry/drawing/Box2D.h"
#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"

namespace ui::framework {
class Element;
}
namespace ui::symbols {
class DrawingLayer;
}

namespace ui::sketch {

class IKeypadPresenter {
 public:
  virtual ~IKeypadPresenter() = default;

  // Closes an open keypad, places the keypad at the anchor (in the owner's coordinates; absent:
  // the presenter's own place), attaches it to the target and presents it. The argument is the
  // caller's, handed back to the presenter's own commit handling.
  virtual void Show(framework::Element& owner, const std::optional<geometry::Box2D>& anchor,
                    const std::shared_ptr<symbols::DrawingLayer>& target, const std::any& argument) = 0;
  // Ends the open edit and hides the keypad; nothing when none is open.
  virtual void Close() = 0;
  // The value the keypad shows now (reloaded from its target); none without a keypad or a number.
  [[nodiscard]] virtual std::optional<numeric::Quantity> GetKeypadValue() = 0;
  [[nodiscard]] virtual bool IsOpen() const = 0;
  // The user's units, by which values are shown.
  [[nodiscard]] virtual numeric::UnitPreferences Preferences() const = 0;
  // The number format values are written in.
  [[nodiscard]] virtual services::TextRecord NumberFormat() const = 0;
};

}  // namespace ui::sketch
