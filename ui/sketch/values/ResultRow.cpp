/*
 * Runs one editable quantity from tap to drawing. A tap saves the present value and hands the
 * row's layer to the presenter; the layer passes typed numbers back into value_, a working copy,
 * and the edit-ended callback then settles whether that copy is kept. Drawing does not read
 * value_: it asks the edit state, then the default, so a change becomes visible once the state
 * holds it. The row and the keypad share the layer's label. The presenter must be set before the
 * row is tapped or formats a value.
 */
#include "ui/sketch/values/ResultRow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/UnitKey.h"
#include "numeric/UnitPreferences.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

std::shared_ptr<ValueEditState> ResultRowLayer::EditState() {
  return owner_ ? owner_->CurrentEditState() : nullptr;
}

bool ResultRowLayer::ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) {
  return owner_ && owner_->TakeEntry(entered, number, unit);
}

void ResultRowLayer::Invalidate() {
  if (owner_) owner_->Refresh();
}

ResultRow::ResultRow()
    : editingStyle_(symbols::DrawingStyleSet::CreateStandard().FirstStateStyle),
      emptyText_(kDefaultEmptyText) {
  layer_ = std::make_shared<ResultRowLayer>(this);
  SetTapAction([](framework::Element& row) { static_cast<ResultRow&>(row).OpenKeypad(); });
}

ResultRow::~ResultRow() {
  // The layer may outlive the row (the keypad holds its target): it must not call back.
  if (layer_) {
    layer_->SetEditEndedCallback(nullptr);
    layer_->ForgetOwner();
  }
}

// The row's own flag is kept besides the blocked taps because OpenKeypad tests it, so a direct
// call is refused too.
void ResultRow::SetDisabled(bool value) {
  disabled_ = value;
  SetActivationBlocked(value);
}

void ResultRow::SetLayerFlag(bool value) {
  layer_->SetFlag(value);
  Refresh();
}

// The callback holds a plain pointer to the row, so it has to be cleared before the row dies.
// While unbound, an edit that ends does not reach EditEnded and commits nothing.
void ResultRow::Connect() {
  layer_->SetEditEndedCallback([this] { EditEnded(); });
}

void ResultRow::Disconnect() { layer_->SetEditEndedCallback(nullptr); }

void ResultRow::OnAttached() {
  TypedElement::OnAttached();
  Connect();
}

void ResultRow::OnDetached() {
  Disconnect();
  TypedElement::OnDetached();
}

numeric::DoubleVector ResultRow::Measure() const {
  if (RequestedSize()) return RequestedSize();
  return numeric::DoubleVector::CreateXY(0.0, 44.0);
}

std::shared_ptr<ValueEditState> ResultRow::SourceState() const {
  if (editState_) return editState_;
  if (editStateProvider_) return editStateProvider_();
  return nullptr;
}

// The row's own state wins over the provider and is cloned, so changes to the copy do not touch
// editState_ before EditEnded. A provider's state is handed out exactly as the provider returns
// it.
std::shared_ptr<ValueEditState> ResultRow::CurrentEditState() const {
  if (editState_) return editState_->Clone();
  if (editStateProvider_) return editStateProvider_();
  return nullptr;
}

std::string ResultRow::FormatEntry(const numeric::Quantity& quantity) const {
  const services::TextRecord format = presenter_->NumberFormat();
  return services::NumberText::FormatQuantityValue(quantity, format, false, true, true,
                                                   fixedDigits_ ? std::optional<int>(kFixedDigitCount) : std::nullopt,
                                                   true);
}

std::string ResultRow::FormatValue(const numeric::Quantity& quantity) const {
  // Kept in a local because the formatter receives its address, which must stay valid during the
  // call.
  const numeric::UnitPreferences preferences = presenter_->Preferences();
  const std::optional<std::string_view> tag =
      unitKind_ ? std::optional<std::string_view>(*unitKind_) : std::optional<std::string_view>();
  return services::NumberText::FormatQuantity(quantity, tag, &preferences, presenter_->NumberFormat(), true, false,
                                              true, false, true);
}

void ResultRow::ReportUsage() const {
  if (usageEvent_) usageTracking_.ReportQuantity(*usageEvent_, value_);
}

void ResultRow::OpenKeypad() {
  if (disabled_ || layer_->IsEditing()) return;
  // The value the edit starts from: what the row shows now.
  const auto state = SourceState();
  const auto entry = state ? state->GetQuantity() : std::nullopt;
  // The first quantity present wins: with 5 in the state, 3 in value_ and 1 as default, the edit
  // starts from 5.
  valueBeforeEdit_ = entry ? entry : (value_ ? value_ : defaultValue_);
  // Both flags are reset before Show, so a value handed over while the keypad opens already counts
  // for this edit.
  entryTaken_ = false;
  entryEmptied_ = false;
  presenter_->Show(keypadOwner_ ? *keypadOwner_ : static_cast<framework::Element&>(*this), Bounds(), layer_,
                   keypadArgument_);
  if (keypadOpened_) keypadOpened_();
  RequestRedraw();
}

// Uses the uncopied state because its validator is needed. Without a state there are no limits,
// and every number passes.
bool ResultRow::Acceptable(const std::optional<numeric::Quantity>& value) const {
  if (!value) return optionalEntry_;
  const auto state = SourceState();
  return !state || !state->ViolatesLimits(*value);
}

// Stores the number even when the answer is false: with an upper limit of 10, typing 12 leaves 12
// in value_ until EditEnded puts the old value back.
bool ResultRow::TakeEntry(std::optional<double> entered, double number, const numeric::UnitKey& unit) {
  entryTaken_ = true;
  // An emptied entry on a required value has no number to stand for: the value stays as it was.
  entryEmptied_ = !entered && !optionalEntry_;
  if (entryEmptied_) {
    value_ = valueBeforeEdit_;
    return false;
  }
  // An absent entry gets this far only on an optional row, where it becomes no value.
  value_ = entered ? std::optional<numeric::Quantity>(numeric::Quantity::Of(unit, optionalEntry_ ? *entered : number))
                   : std::nullopt;
  return Acceptable(value_);
}

void ResultRow::EditEnded() {
  if (entryTaken_) {
    // Cleared before the callback runs, so a second end notice cannot commit the same entry again.
    entryTaken_ = false;
    if (!entryEmptied_ && Acceptable(value_)) {
      // The state is updated first, so the callback already finds the new value there. A
      // provider's state is not written here; its owner learns of the value through the callback,
      // whose result is ignored.
      if (editState_) editState_->SetQuantity(value_);
      if (valueCommitted_) valueCommitted_(value_);
    } else {
      value_ = valueBeforeEdit_;
    }
  }
  ReportUsage();
  Refresh();
}

void ResultRow::DrawUnitHint(geometry::IDrawingTarget& target, const std::string& text, double x) const {
  const auto theme = symbols::AppTheme::Current();
  const geometry::FontSpec font = theme->Font12();
  const numeric::DoubleVector size = target.MeasureText(text, font);
  const geometry::SolidBrush brush(enteredStyle_.TextColor.value_or(theme->DefaultStyle().Text.Main));
  // The y given is the text's centre, so its lower edge meets the row's: in a row 44 high, a text
  // 14 high is centred at 37.
  geometry::DrawingTargetExtensions::DrawTextCentered(target, text, font, &brush, x,
                                                      Bounds().Height() - size.Y() / 2.0);
}

void ResultRow::DrawContent(geometry::IDrawingTarget& target) {
  const auto theme = symbols::AppTheme::Current();
  const std::shared_ptr<ValueEditState> state = CurrentEditState();
  const std::optional<numeric::Quantity> entry = state ? state->GetQuantity() : std::nullopt;
  const bool entered = entry.has_value();
  std::optional<numeric::Quantity> shown = entered ? entry : defaultValue_;
  // Only the shown copy loses its sign; entry keeps it and later picks the icon.
  if (iconSource_ && shown) shown = shown->Abs();

  std::optional<std::string> main;
  if (entered) {
    main = FormatEntry(*entry);
  } else if (shown) {
    main = FormatValue(*shown);
  } else if (!iconSource_) {
    main = emptyText_;
  }
  const std::string second = shown ? FormatValue(*shown) : std::string();

  std::vector<std::shared_ptr<geometry::ILabelContent>> parts;
  if (caption_) {
    parts.push_back(caption_);
    parts.push_back(geometry::LabelLayout::InitWithContent(std::string(kSeparator)));
  }
  if (main) {
    std::optional<std::string> filtered = textFilter_ ? textFilter_(*main, entered) : std::nullopt;
    parts.push_back(geometry::LabelLayout::InitWithContent(filtered ? std::move(*filtered) : *main));
  }

  symbols::ValueLabel& label = layer_->Label();
  geometry::TextLabel& placement = label.Geometry().Placement();
  placement.Layout = std::make_shared<geometry::InlineGroup>(std::move(parts));
  const geometry::Box2D bounds = Bounds();
  placement.Anchor = numeric::DoubleVector::CreateXY(bounds.Width() / 2.0, bounds.Height() / 2.0 - kLabelLift);

  util::VisualStyle chosen;
  // Order matters: an active or invalid entry outranks plain editing, which outranks the look at
  // rest.
  if (label.EntryActive() || label.Highlighted() || (state && state->IsEntryInvalid())) {
    chosen = theme->CreateEditingLabelStyle();
  } else if (layer_->IsEditing()) {
    chosen = editingStyle_;
  } else if (entered) {
    chosen = enteredStyle_;
  } else {
    chosen = enteredStyle_;
    // Only the text colour is taken from the plain style; if that is unset, the entered colour is
    // cleared too.
    chosen.TextColor = plainStyle_.TextColor;
  }
  geometry::TextLabelStyle style;
  style.Font = theme->Font14();
  style.HorizontalAlign = 1;
  style.VerticalAlign = 1;
  style.InsetY = 1.0;
  placement.Style = chosen.ApplyTo(style);
  label.SetAvailableSize(numeric::DoubleVector::CreateXY(std::max(0.0, bounds.Width() - 4.0),
                                                         std::max(0.0, bounds.Height() - 2.0 * style.InsetY)));

  if (iconSource_ && entered) {
    // Tests the sign bit, so negative zero counts as negative.
    const bool positive = !std::signbit(entry->Value());
    label.SetIconDrawer([source = iconSource_, positive](geometry::IDrawingTarget& t,
                                                         const geometry::TextLabelStyle& s,
                                                         const numeric::DoubleVector& origin,
                                                         const numeric::DoubleVector& size) {
      source->DrawSignIcon(t, s, origin, size, positive);
    });
  } else {
    // The label outlives a single drawing, so an earlier icon must be removed.
    label.SetIconDrawer(nullptr);
  }
  layer_->SetFlagB(iconSource_ == nullptr);

  // Update has to precede reading the size, and the inset must be set before Draw. A row 200 wide
  // with a label of 80 gets an inset of 60; a label wider than the row gets 0.
  label.Update(target);
  const double measured = label.Geometry().Size() ? label.Geometry().Size().X() : 0.0;
  placement.Style.InsetX = std::max(0.0, (bounds.Width() - measured) * 0.5);
  label.Draw(target);

  if (!shown) return;
  const numeric::UnitPreferences preferences = presenter_->Preferences();
  const auto preferred = unitKind_ ? preferences.TryGetUnit(*unitKind_) : std::nullopt;
  // The hint repeats the value in the preferred unit only when its own differs, for example metres
  // against preferred feet.
  if (preferred && !(shown->EffectiveDisplayUnit() == *preferred)) {
    DrawUnitHint(target, second, placement.Anchor.X());
  }
}

}  // namespace ui::sketch
