/*
 * Runs the value-entry keypad: it turns taps, hardware keys, ruler moves and unit choices into an
 * entry and passes that entry to the attached target. Input changes entry_ or entryUnit_ and then
 * goes through EntryChanged, which pushes the entry, reads the target's edit state back and
 * redraws. Attach and Reload go the other way and load the entry from the target. Methods that
 * hold mutex_ call others that lock it again, so it has to be a recursive mutex. BuildContent must
 * have created the keys before they can be wired or laid out.
 */
#include "ui/sketch/values/KeypadView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/Quantity.h"
#include "numeric/UnitCatalog.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitTables.h"
#include "services/core/NumberText.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/ValueRuler.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/ValueLabel.h"
#include "util/core/Platform.h"

namespace ui::sketch {
namespace {

using numeric::Decimal;

// The keypad's keys vibrate lightly when pressed.
constexpr std::int32_t kKeyHapticKind = 2;

// Exactly one ASCII digit: what a hardware keyboard sends for a digit key. Integer parsing would
// also take "+5", " 5" or "05", which no digit key sends.
std::optional<std::int32_t> ParseDigit(const std::string& text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
  return text[0] - '0';
}

// A limit in the unit u as a decimal; absent when unset or beyond what a decimal holds (such a
// limit bounds nothing the ruler can show).
std::optional<Decimal> LimitIn(const std::optional<numeric::Quantity>& limit, const numeric::UnitKey& unit) {
  if (!limit) return std::nullopt;
  const double value = limit->ValueIn(unit);
  if (!std::isfinite(value) || std::abs(value) >= 7.9e28) return std::nullopt;
  return Decimal::FromDouble(value);
}

// |(a − b) / a| > 1e-6, with the divisor 1 when a = 0.
bool ChangedBeyondTolerance(double a, double b) { return std::abs((a - b) / (a == 0.0 ? 1.0 : a)) > 1e-6; }

}  // namespace

// The digit is empty for the point, sign and backspace keys, which have handlers of their own;
// OnDigitKey relies on it being set for the rest.
KeypadKey::KeypadKey(std::string_view caption, std::optional<std::int32_t> digit, const util::VisualStyle& normal,
                     const util::VisualStyle& pressed)
    : digit_(digit) {
  SetNormalStyle(normal);
  SetAlternateStyle(pressed);
  SetText(caption);
  SetHapticKind(kKeyHapticKind);
  SetDelayRelease(false);
}

void KeypadKey::DrawBackground(geometry::IDrawingTarget& target) {
  const util::VisualStyle style = GetEffectiveStyle();
  if (!style.FillColor) return;
  const geometry::Box2D box = Bounds();
  // Limits the corner radius to half the shorter side: a radius of 44 on a box of 62 × 62 becomes
  // 31, a full circle. A style without a radius gives square corners.
  const double radius = std::min({style.CornerRadius.value_or(0.0), box.Width() / 2, box.Height() / 2});
  const geometry::SolidBrush brush(*style.FillColor);
  geometry::DrawingTargetExtensions::DrawBox(target, &brush, box, radius);
}

KeypadView::KeypadView() = default;
KeypadView::~KeypadView() = default;

// Needs the keypad to be owned by a shared_ptr already; shared_from_this throws otherwise, so this
// cannot be called from the constructor.
std::weak_ptr<KeypadView> KeypadView::WeakKeypad() {
  return std::static_pointer_cast<KeypadView>(shared_from_this());
}

// The pointers are null until BuildContent has run, so a caller checks signKey_ first.
std::vector<std::shared_ptr<KeypadKey>> KeypadView::Keys() const {
  std::vector<std::shared_ptr<KeypadKey>> keys(digitKeys_.begin(), digitKeys_.end());
  keys.push_back(pointKey_);
  keys.push_back(backspaceKey_);
  keys.push_back(signKey_);
  return keys;
}

// --- Editing ---

void KeypadView::Attach(const std::shared_ptr<symbols::DrawingLayer>& target,
                        const numeric::UnitPreferences& preferences) {
  // Checked before anything changes, so a refused call leaves the present target attached.
  if (!target) throw std::invalid_argument("the keypad needs a target to attach to");
  if (target_ && target_->IsEditing()) {
    // Committing is the attacher's: taking the keypad over an open edit would lose the value or
    // commit it half-typed, so it is a programming error, not a state to recover from.
    std::fputs("KeypadView::Attach: the previous target's edit is still open\n", stderr);
    std::abort();
  }
  const std::lock_guard lock(mutex_);
  ClearTargetLabel();
  preferences_ = preferences;
  target_ = target;
  // The edit is opened before its state is read below, so that state_ describes the edit now in
  // progress.
  target_->BeginEdit();
  // Shares ownership of the target while pointing at the label inside it: the label stays valid as
  // long as targetLabel_ is held, and is never deleted by itself.
  targetLabel_ = std::shared_ptr<symbols::ValueLabel>(target, &target->Label());
  state_ = target_->EditState();
  RefreshDisplay(true, false);
}

void KeypadView::Detach() {
  const std::lock_guard lock(mutex_);
  // The edit ends while target_ and its label are still set; both are let go afterwards. Without a
  // target this step is skipped, so a second Detach ends nothing twice.
  if (target_) target_->EndEdit();
  target_.reset();
  ClearTargetLabel();
}

// Drops what the entry holds in favour of the target's own number and unit, and sets the ruler's
// range anew.
void KeypadView::Reload() {
  const std::lock_guard lock(mutex_);
  if (!target_) return;
  state_ = target_->EditState();
  RefreshDisplay(true, false);
}

std::optional<numeric::Quantity> KeypadView::CurrentValue() {
  const std::lock_guard lock(mutex_);
  // Reading the value also reloads the entry and redraws the display, so this is more than a plain
  // getter.
  Reload();
  return state_ ? state_->GetQuantity() : std::nullopt;
}

// Answers whether the key was used, so that the caller can pass on the ones that were not. Texts
// are tried before the command. A sign key counts as used even when the target takes no negative
// values and OnSign ignores it.
bool KeypadView::HandleKey(const std::string& text, std::optional<std::int32_t> command) {
  if (!target_) return false;
  if (std::find(kPointTexts.begin(), kPointTexts.end(), text) != kPointTexts.end()) {
    OnPoint();
    return true;
  }
  if (std::find(kSignTexts.begin(), kSignTexts.end(), text) != kSignTexts.end()) {
    OnSign();
    return true;
  }
  if (const auto digit = ParseDigit(text)) {
    OnDigit(*digit);
    return true;
  }
  if (command && *command == 0) {
    OnBackspace();
    return true;
  }
  return false;
}

// --- Key steps ---

void KeypadView::OnDigitKey(framework::Element& sender) {
  // Throws when the sender is not a KeypadKey or carries no digit, so this handler belongs on
  // digit keys alone.
  const auto& key = dynamic_cast<KeypadKey&>(sender);
  OnDigit(key.Digit().value());
}

void KeypadView::OnDigit(std::int32_t digit) {
  const std::lock_guard lock(mutex_);
  entry_.AppendDigit(digit);
  EntryChanged(true);
}

void KeypadView::OnPoint() {
  const std::lock_guard lock(mutex_);
  entry_.BeginFraction();
  EntryChanged(true);
}

void KeypadView::OnBackspace() {
  const std::lock_guard lock(mutex_);
  entry_.Backspace();
  EntryChanged(true);
}

void KeypadView::OnSign() {
  const std::lock_guard lock(mutex_);
  // Hiding the sign key is not enough, because HandleKey also leads here from a hardware keyboard.
  if (!allowsNegative_) return;
  entry_.ToggleSign();
  EntryChanged(true);
}

// The number typed stays and is read in the new unit, with no conversion: an entry of 12 becomes
// 12 of the unit chosen.
void KeypadView::SelectUnit(const UnitButton& button) {
  const std::lock_guard lock(mutex_);
  entryUnit_ = button.Unit();
  EntryChanged(true);
}

void KeypadView::RulerValueChosen(const Decimal& value) {
  const std::lock_guard lock(mutex_);
  std::optional<Decimal> exact = value;
  entry_.Load(exact, std::nullopt);
  // False leaves the ruler's range alone: the value came from the ruler itself, and setting the
  // range again would shift the scale under the user's finger.
  EntryChanged(false);
}

// The order matters: the entry is pushed first, then the state is fetched again so that the
// display compares the entry with what the target holds after the push. Without a target the state
// becomes null and RefreshDisplay does nothing.
void KeypadView::EntryChanged(bool updateRuler) {
  const std::lock_guard lock(mutex_);
  PushEntry();
  state_ = target_ ? target_->EditState() : nullptr;
  RefreshDisplay(updateRuler, true);
}

void KeypadView::PushEntry() {
  const EntryValue v = entry_.ToValue();
  std::optional<double> entered;
  // With no number to push, the entry's sign still reaches the target as 0.0 or -0.0, while the
  // absent entered value tells it that there is no number.
  double number = v.IsPositive ? 0.0 : -0.0;
  if (v.Number) {
    // A number that is not finite is not pushed; the target keeps what it had.
    if (!std::isfinite(v.Number->Value)) return;
    entered = v.Number->Value;
    number = v.Number->Value;
  }
  if (target_) target_->ApplyEnteredValue(entered, number, GetEntryUnit(preferences_));
}

// Serves both directions. With fromEntry the typed number and unit stand and are compared with the
// stored value; without it both are first loaded from the state. With updateRuler the ruler's
// range is set as well.
void KeypadView::RefreshDisplay(bool updateRuler, bool fromEntry) {
  const std::lock_guard lock(mutex_);
  if (!state_) return;
  if (!fromEntry) {
    std::optional<Decimal> exact;
    entry_.Load(exact, state_->Entered());
    entryUnit_ = state_->Unit();
  }
  RefreshUnitStrip();
  // Kept in a field because OnSign and LayoutChildren use the answer later; it must be current
  // before the sign key's visibility is set from it.
  allowsNegative_ = QueryAllowsNegative();
  ApplySignKeyVisibility();

  const numeric::UnitKey unit = GetEntryUnit(preferences_);
  const EntryValue v = entry_.ToValue();
  std::optional<numeric::Quantity> e;
  if (v.Number) e = numeric::Quantity(unit, v.Number->Value);

  bool changed = false;
  if (fromEntry) {
    const auto stored = state_->GetQuantity();
    // Compares in base units, relative to the stored value, with a missing value counted as 0.
    // Stored 2.0 against 2.000001 differs by 5e-7 and counts as unchanged; against 2.00001 it
    // differs by 5e-6 and counts as changed. As the state was read after the push, a change means
    // that the target holds something other than what was typed.
    changed = ChangedBeyondTolerance(stored ? stored->BaseValue() : 0.0, e ? e->BaseValue() : 0.0);
  }
  // While typing, the limits are checked against the typed number, which the target may not have
  // taken; otherwise against the stored one. No value breaks no limit.
  const std::optional<numeric::Quantity> checked = fromEntry ? e : state_->GetQuantity();
  const bool invalid = checked ? state_->ViolatesLimits(*checked) : false;

  std::string text;
  if (v.Number) {
    const bool signShown = target_ && target_->EntryShowsSign();
    // A target that does not show the sign in its entry gets the absolute value: -1.5 is then
    // written as 1.5. The count of fraction digits comes from the entry, so a typed 1.50 keeps its
    // last zero.
    const Decimal shown = signShown ? v.Number->Exact : Decimal::Abs(v.Number->Exact);
    text = services::NumberText::FormatFixed(shown, entry_.FractionDigitCount(), entry_.IsPointPending(),
                                             entry_.IsBareMinus());
  }
  const std::string unitText(fromEntry ? unit.Text() : state_->GetUnit(preferences_).Text());

  // A unit that the tables do not know is treated as not US customary.
  const numeric::UnitDefinition* definition = numeric::UnitTables::TryFind(unit);
  const bool usCustomary = definition != nullptr && definition->System == numeric::UnitSystem::UsCustomary;
  // An empty entry puts the ruler at 0. The limits are converted to the entry unit, because the
  // ruler's scale is in that unit.
  UpdateRuler(v.Number ? v.Number->Exact : Decimal(0), LimitIn(state_->LowerLimit(), unit),
              LimitIn(state_->UpperLimit(), unit), updateRuler, usCustomary);

  if (targetLabel_ && entry_.HoldsRefusedValue()) {
    // The stored value is not a number the entry can hold (infinite, say): the label shows it as
    // it is, not as an empty entry.
    targetLabel_->Clear();
  } else if (targetLabel_) {
    targetLabel_->SetEntryText(text);
    targetLabel_->SetEntryUnitText(unitText);
    // The entry is marked for either reason: it breaks a limit, or the target's value differs from
    // it.
    targetLabel_->SetEntryActive(invalid || changed);
  }
  InvalidateTarget();
}

void KeypadView::ApplySignKeyVisibility() {
  // Two conditions decide together, so visibility is set here and not by the general loop in
  // LayoutChildren.
  if (signKey_) signKey_->SetHidden(!allowsNegative_ || ShowsRulerOnly());
}

void KeypadView::UpdateRuler(const Decimal& value, const std::optional<Decimal>& lower,
                             const std::optional<Decimal>& upper, bool updateRuler, bool usCustomary) {
  if (!ruler_) return;
  if (updateRuler) ruler_->SetRange(value, lower, upper, usCustomary);
  // The qualified name calls Element's own Refresh, even if ValueRuler overrides it.
  ruler_->Element::Refresh();
}

// --- State ---

numeric::UnitKey KeypadView::GetEntryUnit(const numeric::UnitPreferences& preferences) const {
  // The entry's own unit comes first, then the unit of the edit state; with neither, a default
  // edit state picks one from the preferences.
  if (entryUnit_) return *entryUnit_;
  return state_ ? state_->GetUnit(preferences) : ValueEditState().GetUnit(preferences);
}

void KeypadView::SetTargetLabel(std::shared_ptr<symbols::ValueLabel> label) {
  ClearTargetLabel();
  targetLabel_ = std::move(label);
}

void KeypadView::ClearTargetLabel() {
  // Cleared before it is released, so the old label does not go on showing entry text.
  if (targetLabel_) targetLabel_->Clear();
  targetLabel_.reset();
}

void KeypadView::InvalidateTarget() {
  if (target_) target_->Invalidate();
}

bool KeypadView::QueryAllowsNegative() const { return target_ ? target_->AllowsNegativeEntry() : false; }

// --- Unit strip ---

void KeypadView::RefreshUnitStrip() {
  const std::optional<numeric::QuantityKind> kind = GetEntryUnit(preferences_).Kind();
  // The buttons are rebuilt only when the kind of quantity changes. A tap on a unit button leads
  // back here through SelectUnit, and since the new unit is of the same family, the button being
  // tapped is not removed in the middle of its own action.
  if (kind != stripKind_) {
    stripKind_ = kind;
    ClearUnitKeys();
    CreateUnitKeys();
  }
  RefreshUnitButtons();
}

void KeypadView::ClearUnitKeys() {
  // The tap actions go first, so a button that someone still holds can no longer reach the keypad.
  UnwireUnitKeys();
  for (const auto& button : unitKeys_) RemoveChild(button);
  unitKeys_.clear();
}

void KeypadView::CreateUnitKeys() {
  // Without a kind, as for a unit that has none, the strip stays empty.
  if (stripKind_) {
    ElementList children;
    for (const numeric::UnitDefinition& definition : numeric::UnitCatalog::Default().TryFamily(*stripKind_)) {
      auto button = std::make_shared<UnitButton>(definition.Key.Text(), KeypadStyles::UnitNormal(),
                                                 KeypadStyles::UnitPressed());
      button->SetUnit(definition.Key);
      unitKeys_.push_back(button);
      children.push_back(button);
    }
    if (!children.empty()) AddChildren(std::move(children));
  }
  WireUnitKeys();
}

void KeypadView::RefreshUnitButtons() {
  const numeric::UnitKey unit = GetEntryUnit(preferences_);
  for (const auto& button : unitKeys_) {
    // Only the normal style follows the choice; the pressed style stays as it was when the button
    // was created.
    button->SetNormalStyle(button->Unit() == unit ? KeypadStyles::UnitSelected() : KeypadStyles::UnitNormal());
    button->Refresh();
  }
}

void KeypadView::WireUnitKeys() {
  // The buttons are children of the keypad, so a strong reference in their actions would form a
  // cycle and keep the keypad alive for good.
  const auto self = WeakKeypad();
  for (const auto& button : unitKeys_) {
    button->SetTapAction([self](framework::Element& sender) {
      if (const auto keypad = self.lock()) keypad->SelectUnit(dynamic_cast<UnitButton&>(sender));
    });
  }
}

void KeypadView::UnwireUnitKeys() {
  for (const auto& button : unitKeys_) button->SetTapAction({});
}

// --- Layout ---

bool KeypadView::ShowsRulerOnly() const { return UsesSideForm(); }

// Asks the platform on each call; without a platform or display metrics the answer is the normal
// form.
bool KeypadView::UsesSideForm() {
  const auto platform = util::Platform::TryCurrent();
  const auto metrics = platform ? platform->DisplayMetrics() : nullptr;
  return metrics && metrics->SecondaryFlag();
}

bool KeypadView::SideFormFlag() { return UsesSideForm(); }

void KeypadView::LayoutChildren() {
  const geometry::Box2D bounds = Frame();
  const bool rulerOnly = ShowsRulerOnly();
  if (ruler_) ruler_->SetRulerOnly(rulerOnly);
  if (rulerOnly) {
    // The top 54 points of the side column are left free above the ruler.
    if (ruler_) ruler_->SetFrame(geometry::Box2D::Init(0, 54, bounds.Width(), bounds.Height() - 54));
  } else {
    LayoutKeys(bounds);
  }
  for (const auto& child : Children()) {
    // The sign key is left out because it may have to stay hidden even when the other keys are
    // shown; ApplySignKeyVisibility settles it afterwards.
    if (child != signKey_ && std::dynamic_pointer_cast<KeypadKey>(child)) child->SetHidden(rulerOnly);
  }
  ApplySignKeyVisibility();
}

// Five columns of square keys, centred in the normal form: a width of 400 with keys of 66 leaves
// 35 on each side. Column 0 holds the zero key with three lower keys above it, columns 1 to 3 the
// digits, and column 4 the ruler.
void KeypadView::LayoutKeys(const geometry::Box2D& bounds) {
  const double w = bounds.Width();
  const double k = KeypadLayout::KeySize(w);
  const double s = KeypadLayout::KeySpacing();
  const double x0 = UsesSideForm() ? w - 5 * k : (w - 5 * k) / 2;
  const double yb = bounds.Height() - s - KeypadLayout::BottomInset();
  const KeyGrid main{x0, yb, k, k, 2.0, 2.0};
  // Starts one key above the bottom; three cells of two thirds fill exactly two rows, 3 × 44 = 2 ×
  // 66.
  const KeyGrid side{x0, yb - k, k, k * 0.6666666666666666, 2.0, 2.0};
  if (ruler_) ruler_->SetFrame(KeypadLayout::Cell(4, 0, main, 1, 3));
  if (digitKeys_[0]) {
    digitKeys_[0]->SetFrame(KeypadLayout::Cell(0, 0, main));
    // Digits count from the bottom left: 5 goes to column 2, row 1, and 7, 8 and 9 form the top
    // row.
    for (int d = 1; d <= 9; ++d) digitKeys_[d]->SetFrame(KeypadLayout::Cell(1 + (d - 1) % 3, (d - 1) / 3, main));
    pointKey_->SetFrame(KeypadLayout::Cell(0, 0, side));
    signKey_->SetFrame(KeypadLayout::Cell(0, 1, side));
    backspaceKey_->SetFrame(KeypadLayout::Cell(0, 2, side));
  }
  // Also keeps the division by the number of buttons below from dividing by zero.
  if (unitKeys_.empty()) return;
  const double n = static_cast<double>(unitKeys_.size());
  const KeyGrid strip{x0 + k, yb, (5 * k - k) / n, tallUnitStrip_ ? k : k * 0.5, 2.0, 4.0};
  // Rows are counted in the strip's own cell height, so three rows of k and six of k / 2 both
  // start right above the three digit rows. The strip ends at 4 or 3.5 keys, matching
  // KeypadLayout::Height.
  const int row = tallUnitStrip_ ? 3 : 6;
  for (std::size_t i = 0; i < unitKeys_.size(); ++i) {
    unitKeys_[i]->SetFrame(KeypadLayout::Cell(static_cast<int>(i), row, strip));
  }
}

// --- Element ---

void KeypadView::BuildContent() {
  const auto key = [this](std::string_view caption, std::optional<std::int32_t> digit, bool accent) {
    return std::make_shared<KeypadKey>(caption, digit, accent ? style_.AccentNormal() : style_.KeyNormal(),
                                       accent ? style_.AccentPressed() : style_.KeyPressed());
  };
  signKey_ = key(kSignCaption, std::nullopt, false);
  signKey_->SetShrinkCaptionToFit(false);
  backspaceKey_ = key(kBackspaceCaption, std::nullopt, true);
  backspaceKey_->SetHapticKind(0);  // deleting is felt by no vibration, typing is
  pointKey_ = key(services::NumberText::CultureSuffix(), std::nullopt, false);
  for (const std::int32_t d : {3, 6, 9, 0, 2, 5, 8, 1, 4, 7}) digitKeys_[d] = key(std::to_string(d), d, false);
  ruler_ = std::make_shared<ValueRuler>();
  AddChildrenInOrder({ruler_, pointKey_, digitKeys_[3], digitKeys_[6], digitKeys_[9], digitKeys_[0], digitKeys_[2],
                      digitKeys_[5], digitKeys_[8], backspaceKey_, digitKeys_[1], digitKeys_[4], digitKeys_[7],
                      signKey_});
  // Gives the ruler a range around 0 without limits, so it can be drawn before a target is
  // attached.
  UpdateRuler(Decimal(0), std::nullopt, std::nullopt, true, false);
}

void KeypadView::OnTreeChanged() {
  // Background and ruler colours are taken from the theme anew here, whereas the keys keep the
  // styles that style_ built at construction.
  SetBackgroundColor(KeypadStyles::ControlStyle().Background);
  if (ruler_) ruler_->SetStyle(KeypadStyles::RulerControlStyle());
}

void KeypadView::OnAttached() {
  const auto self = WeakKeypad();
  // Wraps a member function without arguments into a tap action that does nothing once the keypad
  // is gone.
  const auto run = [self](void (KeypadView::*step)()) {
    return [self, step](framework::Element& /*sender*/) {
      if (const auto keypad = self.lock()) ((*keypad).*step)();
    };
  };
  if (signKey_) {
    signKey_->SetTapAction(run(&KeypadView::OnSign));
    pointKey_->SetTapAction(run(&KeypadView::OnPoint));
    backspaceKey_->SetTapAction(run(&KeypadView::OnBackspace));
    for (const auto& digitKey : digitKeys_) {
      digitKey->SetTapAction([self](framework::Element& sender) {
        if (const auto keypad = self.lock()) keypad->OnDigitKey(sender);
      });
    }
  }
  // Unit buttons may have been created before this point; setting the action again merely replaces
  // the earlier one.
  WireUnitKeys();
  if (ruler_) {
    ruler_->SetValueChanged([self](const Decimal& value) {
      if (const auto keypad = self.lock()) keypad->RulerValueChosen(value);
    });
  }
}

void KeypadView::OnDetached() {
  // BuildContent creates all keys together, so one pointer tells whether any of them exist.
  if (signKey_) {
    for (const auto& key : Keys()) key->SetTapAction({});
  }
  UnwireUnitKeys();
  if (ruler_) ruler_->SetValueChanged({});
}

}  // namespace ui::sketch
