// DrawingLayer: a value shown on a drawing that the keypad can edit. It owns the value's label and
// adds what editing needs: the blinking caret, the callback run when editing ends, and the
// members through which the keypad reads the value's edit state and hands over what is typed.
// Symbol views, diagram sections and result rows derive their layers from it.
//
// The caret blinks on the main loop (platform::Runtime::Main), not on a timer thread: BeginEdit
// sets a main-loop timer due at once, and each tick sets the next one 700 ms later, so every call
// into a layer, Invalidate included, runs on the main thread. A tick runs only while the layer is
// editing and only for the edit that set it: EndEdit cancels the pending timer and moves on the
// edit's generation number, so a tick that fell due before EndEdit but runs after it leaves the
// caret off. Layers live and die on the main thread; a layer cancels its timer when destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "platform/runtime/MainLoop.h"
#include "ui/symbols/scene/ITouchTarget.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace numeric {
class UnitKey;
}

namespace ui::sketch {
class ValueEditState;
}

namespace ui::symbols {

class DrawingLayer : public ITouchTarget {
 public:
  // The caret's period.
  static constexpr platform::Milliseconds BlinkPeriod{700};

  ~DrawingLayer() override;
  DrawingLayer(const DrawingLayer&) = delete;
  DrawingLayer& operator=(const DrawingLayer&) = delete;

  // The value's label, made with the layer and never replaced.
  [[nodiscard]] ValueLabel& Label() { return label_; }
  [[nodiscard]] const ValueLabel& Label() const { return label_; }
  // The pending caret tick while editing; absent otherwise.
  [[nodiscard]] const std::optional<platform::MainTimer>& BlinkTimer() const { return blinkTimer_; }
  // The layer's position along the member.
  [[nodiscard]] const numeric::Quantity& Position() const { return position_; }
  void SetPosition(numeric::Quantity position) { position_ = std::move(position); }
  // Run by EndEdit when an edit ends; optional.
  [[nodiscard]] const std::function<void()>& EditEndedCallback() const { return editEnded_; }
  void SetEditEndedCallback(std::function<void()> callback) { editEnded_ = std::move(callback); }
  // True between BeginEdit and EndEdit.
  [[nodiscard]] bool IsEditing() const { return isEditing_; }
  // Two marks the layer classes give their own meaning; the result row's layer draws by Flag.
  [[nodiscard]] bool Flag() const { return flag_; }
  void SetFlag(bool value) { flag_ = value; }
  [[nodiscard]] bool FlagB() const { return flagB_; }
  void SetFlagB(bool value) { flagB_ = value; }

  // Starts editing and the caret: the first tick comes in the main loop's next turn, so the caret
  // shows at once. A second call keeps the running blink. std::logic_error without an installed
  // main loop.
  void BeginEdit();
  // Turns the caret off and stops its ticks; when the layer was editing, ends the edit, runs
  // OnEditEnded, EditEndedCallback (when set) and then Invalidate.
  void EndEdit();
  // One blink: the caret flips and the layer asks to be redrawn.
  void ToggleCaret();

  // The layer whose label's hit box holds the point (first in order), else the first whose touch
  // box holds it, else none: an exact hit on a later layer wins over a touch-box hit on an
  // earlier one. services::NullReferenceError for an empty entry.
  [[nodiscard]] static std::shared_ptr<DrawingLayer> HitTest(std::span<const std::shared_ptr<DrawingLayer>> layers,
                                                             const numeric::DoubleVector& point);

  // --- What the keypad asks of the layer it edits ---

  // The state of the value being edited.
  [[nodiscard]] virtual std::shared_ptr<sketch::ValueEditState> EditState() = 0;
  // Takes over the value typed so far (entered: the typed number, absent for an empty entry;
  // number: what to store, keeping the typed sign; unit: the keypad's unit) and answers the
  // owner's commit result. The base takes nothing and answers false.
  virtual bool ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit);
  // Whether the keypad shows the typed number with its sign (false: its magnitude).
  [[nodiscard]] virtual bool EntryShowsSign() const = 0;
  // Whether a negative number may be typed; false unless a layer class says so.
  [[nodiscard]] virtual bool AllowsNegativeEntry() const { return false; }
  // Asks for the view that holds the layer to be redrawn. The base does nothing.
  virtual void Invalidate();

 protected:
  // A new label; not editing, no callback, both flags clear.
  DrawingLayer() = default;
  // Run by EndEdit when an edit ends, before EditEndedCallback.
  virtual void OnEditEnded() {}

 private:
  void SetTick(platform::Milliseconds delay);
  void Tick(std::uint64_t generation);

  ValueLabel label_;
  std::optional<platform::MainTimer> blinkTimer_;
  numeric::Quantity position_;
  std::function<void()> editEnded_;
  bool isEditing_ = false;
  bool flag_ = false;
  bool flagB_ = false;
  // Moved on by every EndEdit; a tick set during an earlier edit finds it changed and stops.
  std::uint64_t editGeneration_ = 0;
};

}  // namespace ui::symbols
