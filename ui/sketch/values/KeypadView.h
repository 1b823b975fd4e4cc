// KeypadView: the on-screen keypad on which the user types a number for a value shown in a
// drawing, with its keys (KeypadKey) and unit buttons (UnitButton).
//
// It edits one value at a time: the value's drawing layer (its target) gives it the value's edit
// state and receives every change at once; there is no commit step here. After every key the
// typed number goes to the target, and the keypad writes the typed text and unit into the
// target's label and marks the label while the value breaks its limits or differs from the value
// the target holds. Whoever attaches the keypad decides when editing ends: it commits the open
// edit (ends the target's edit) before it detaches the keypad or attaches it elsewhere.
//
// The keys: ten digits, the point, the sign, backspace, a strip of unit buttons (the units of the
// value's kind; a tap changes the unit of the typed number) and the value ruler on the right. A
// hardware keyboard drives the same steps through HandleKey.
//
// Main thread only. Each key step and each refresh holds the keypad's re-entrant lock, so that a
// target calling back into the keypad while it takes a value cannot interleave with the step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/Decimal.h"
#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"
#include "numeric/UnitPreferences.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/sketch/entry/KeypadEntry.h"
#include "ui/sketch/values/KeypadStyles.h"

namespace ui::sketch {
class ValueEditState;
}
namespace ui::symbols {
class DrawingLayer;
class ValueLabel;
}  // namespace ui::symbols

namespace ui::sketch {

class ValueRuler;

// A key of the keypad: a labelled control with the digit it types (absent for other keys), drawn
// as a round-ended button in its effective style's fill.
class KeypadKey : public framework::LabeledControl {
 public:
  // The caption, digit and (normal, pressed) styles; the release highlight ends without delay.
  KeypadKey(std::string_view caption, std::optional<std::int32_t> digit, const util::VisualStyle& normal,
            const util::VisualStyle& pressed);

  [[nodiscard]] const std::optional<std::int32_t>& Digit() const { return digit_; }

  // Fills the key's box, rounded by the style's corner radius (at most half of either side), in
  // the effective style's fill; nothing when the style has none.
  void DrawBackground(geometry::IDrawingTarget& target) override;

 private:
  std::optional<std::int32_t> digit_;
};

// A key that switches the typed number to its unit.
class UnitButton : public KeypadKey {
 public:
  // The unit's text as caption, no digit.
  UnitButton(std::string_view caption, const util::VisualStyle& normal, const util::VisualStyle& pressed)
      : KeypadKey(caption, std::nullopt, normal, pressed) {}

  [[nodiscard]] const numeric::UnitKey& Unit() const { return unit_; }
  void SetUnit(numeric::UnitKey unit) { unit_ = std::move(unit); }

 private:
  numeric::UnitKey unit_;
};

class KeypadView : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  using KeyList = std::vector<std::shared_ptr<UnitButton>>;

  // The captions of the sign and backspace keys.
  static constexpr std::string_view kSignCaption = "\u00B1";
  static constexpr std::string_view kBackspaceCaption = "\u232B";
  // What a hardware keyboard sends for the point and for the sign.
  static constexpr std::array<std::string_view, 2> kPointTexts{".", ","};
  static constexpr std::array<std::string_view, 2> kSignTexts{"-", "\u2212"};

  // An empty state and entry, negative numbers allowed; needs a current application theme (the
  // key styles are built from it).
  KeypadView();
  ~KeypadView() override;

  // --- Editing ---

  // Starts editing the target's value: the target's edit (its blinking caret) begins and the
  // keypad shows its value. The keypad first ends its own display of the previous target; that
  // target's edit must have been ended by whoever attached it (a keypad attached over an open
  // edit ends the program: it would lose or half-commit the user's value).
  void Attach(const std::shared_ptr<symbols::DrawingLayer>& target, const numeric::UnitPreferences& preferences);
  // Ends the target's edit and clears its label's typed texts; the entry and state stay.
  void Detach();
  // Shows the value the target now holds (after its data changed); nothing without a target.
  void Reload();
  [[nodiscard]] bool IsAttached() const { return target_ != nullptr; }
  // A hardware key: the point and sign texts, exactly one ASCII digit, or the delete command (0,
  // without a digit text). True when the keypad took it; false without a target.
  bool HandleKey(const std::string& text, std::optional<std::int32_t> command);
  // Reload, then the quantity of the state it read; none without a target or an entered number.
  [[nodiscard]] std::optional<numeric::Quantity> CurrentValue();

  // --- Key steps (what the keys run) ---

  void OnDigit(std::int32_t digit);
  void OnPoint();
  void OnBackspace();
  // Changes the sign only while negative numbers are allowed; otherwise does nothing at all.
  void OnSign();
  // The typed number keeps its digits and now means the button's unit.
  void SelectUnit(const UnitButton& button);
  // A value chosen on the ruler: loaded into the entry without re-ranging the ruler.
  void RulerValueChosen(const numeric::Decimal& value);

  // --- State ---

  [[nodiscard]] const KeypadStyle& Style() const { return style_; }
  // Absent (null) when there is no target.
  [[nodiscard]] const std::shared_ptr<ValueEditState>& State() const { return state_; }
  [[nodiscard]] const KeypadEntry& Entry() const { return entry_; }
  [[nodiscard]] const std::optional<numeric::UnitKey>& EntryUnit() const { return entryUnit_; }
  void SetEntryUnit(std::optional<numeric::UnitKey> unit) { entryUnit_ = std::move(unit); }
  // The unit of the typed number: EntryUnit, else the user's unit for the state's kind tag
  // (failing as ValueEditState::GetUnit does when there is none).
  [[nodiscard]] numeric::UnitKey GetEntryUnit(const numeric::UnitPreferences& preferences) const;
  [[nodiscard]] bool TallUnitStrip() const { return tallUnitStrip_; }
  void SetTallUnitStrip(bool value) { tallUnitStrip_ = value; }
  [[nodiscard]] const std::shared_ptr<symbols::DrawingLayer>& Target() const { return target_; }
  [[nodiscard]] const numeric::UnitPreferences& Preferences() const { return preferences_; }
  void SetPreferences(const numeric::UnitPreferences& preferences) { preferences_ = preferences; }
  // The label the typed text is written into (kept alive with its owner).
  [[nodiscard]] const std::shared_ptr<symbols::ValueLabel>& TargetLabel() const { return targetLabel_; }
  // ClearTargetLabel, then the label.
  void SetTargetLabel(std::shared_ptr<symbols::ValueLabel> label);
  // Clears the typed texts of the current label and forgets it.
  void ClearTargetLabel();
  void InvalidateTarget();
  // The target's answer; false without a target.
  [[nodiscard]] bool QueryAllowsNegative() const;
  [[nodiscard]] bool AllowsNegative() const { return allowsNegative_; }
  [[nodiscard]] const std::optional<numeric::QuantityKind>& StripKind() const { return stripKind_; }

  // --- Children ---

  [[nodiscard]] const std::shared_ptr<KeypadKey>& DigitKey(std::int32_t digit) const { return digitKeys_.at(digit); }
  [[nodiscard]] const std::shared_ptr<KeypadKey>& PointKey() const { return pointKey_; }
  [[nodiscard]] const std::shared_ptr<KeypadKey>& BackspaceKey() const { return backspaceKey_; }
  [[nodiscard]] const std::shared_ptr<KeypadKey>& SignKey() const { return signKey_; }
  [[nodiscard]] const std::shared_ptr<ValueRuler>& Ruler() const { return ruler_; }
  [[nodiscard]] const KeyList& UnitKeys() const { return unitKeys_; }

  // --- Layout ---

  // True when the view shows the ruler alone (every key hidden): in the side form, whose column
  // has room for the ruler only.
  [[nodiscard]] virtual bool ShowsRulerOnly() const;
  // The platform's side-form flag (false on this platform: its display metrics never set it).
  [[nodiscard]] static bool UsesSideForm();
  [[nodiscard]] static bool SideFormFlag();
  // Places the keys, the ruler and the unit buttons in a box of the bounds' size.
  void LayoutKeys(const geometry::Box2D& bounds);

  // --- Element ---
  void BuildContent() override;
  void OnTreeChanged() override;
  void OnAttached() override;
  void OnDetached() override;
  void LayoutChildren() override;

 private:
  void OnDigitKey(framework::Element& sender);
  void EntryChanged(bool updateRuler);
  void PushEntry();
  void RefreshDisplay(bool updateRuler, bool fromEntry);
  void ApplySignKeyVisibility();
  void UpdateRuler(const numeric::Decimal& value, const std::optional<numeric::Decimal>& lower,
                   const std::optional<numeric::Decimal>& upper, bool updateRuler, bool usCustomary);
  void RefreshUnitStrip();
  void ClearUnitKeys();
  void CreateUnitKeys();
  void RefreshUnitButtons();
  void WireUnitKeys();
  void UnwireUnitKeys();
  [[nodiscard]] std::weak_ptr<KeypadView> WeakKeypad();
  [[nodiscard]] std::vector<std::shared_ptr<KeypadKey>> Keys() const;

  KeypadStyle style_;
  std::shared_ptr<ValueEditState> state_;
  KeypadEntry entry_;
  std::optional<numeric::UnitKey> entryUnit_;
  std::array<std::shared_ptr<KeypadKey>, 10> digitKeys_;
  std::shared_ptr<KeypadKey> pointKey_;
  std::shared_ptr<KeypadKey> backspaceKey_;
  std::shared_ptr<KeypadKey> signKey_;
  std::shared_ptr<ValueRuler> ruler_;
  KeyList unitKeys_;
  std::shared_ptr<symbols::DrawingLayer> target_;
  numeric::UnitPreferences preferences_;
  std::shared_ptr<symbols::ValueLabel> targetLabel_;
  bool allowsNegative_ = true;
  bool tallUnitStrip_ = false;
  std::optional<numeric::QuantityKind> stripKind_;
  std::recursive_mutex mutex_;
};

}  // namespace ui::sketch
