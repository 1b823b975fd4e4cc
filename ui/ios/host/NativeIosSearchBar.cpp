/*
 * Feeds the user's typing in a platform search field to the owning search element and keeps the
 * field's colours in step. The constructor builds four handlers, Attached subscribes them and
 * keeps a token for each, and Detached takes them off again through Unsubscribe. Text events
 * travel through Report, which finds the owner afresh each time, so an owner that has gone just
 * ends the report. The placeholder and colour setters store their value and then call
 * ApplyColours, which rewrites the whole styling from the stored fields.
 */
#include "ui/ios/host/NativeIosSearchBar.h"

#include <utility>

#include "platform/kit/AttributedText.h"
#include "platform/kit/Device.h"
#include "platform/views/TextField.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/ios/canvas/Conversions.h"

namespace ui::ios {

NativeIosSearchBar::NativeIosSearchBar() {
  SetClassName(std::string(kClassName));
  SetEnablesReturnKeyAutomatically(true);
  textChangedHandler_ = [this](platform::SearchField&, const std::string& text) { Report(text); };
  // The owner is told of the empty text by an explicit Report here, next to the SetText that
  // clears the bar.
  cancelHandler_ = [this](platform::SearchField&) {
    View::EndEditing(false);
    SetText({});
    Report({});
  };
  beganHandler_ = [this](platform::SearchField&) { SetShowsCancelButton(true, true); };
  endedHandler_ = [this](platform::SearchField&) {
    if (Text().empty()) SetShowsCancelButton(false, true);
  };
  SetBarStyle(platform::SearchBarStyle::Minimal);
}

std::shared_ptr<framework::FrameworkObject> NativeIosSearchBar::Owner() const { return owner_.lock(); }

void NativeIosSearchBar::SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) {
  // The owner is held weakly, so the bar does not keep its element alive. A rejected value still
  // replaces the former owner, which leaves the bar without one.
  owner_ = std::dynamic_pointer_cast<framework::PeerControlD>(owner) ? owner : nullptr;
}

void NativeIosSearchBar::SetBackgroundColor(const geometry::ColorRgba& color) {
  View::SetBackgroundColor(ToUiColor(color));
  SetBarTintColor(ToUiColor(color));
}

// The tokens are left as they are: live subscriptions are removed by Unsubscribe, which Attached
// and Detached call.
void NativeIosSearchBar::Release() {
  textChangedHandler_ = nullptr;
  cancelHandler_ = nullptr;
  beganHandler_ = nullptr;
  endedHandler_ = nullptr;
}

void NativeIosSearchBar::Attached() {
  NativePeerView::Attached();
  // Old subscriptions must go before new tokens are stored. A second attach would otherwise
  // overwrite the tokens, and the earlier handlers could no longer be removed and would report
  // each change twice.
  Unsubscribe();
  if (textChangedHandler_) textChangedToken_ = TextChanged.Add(textChangedHandler_);
  if (cancelHandler_) cancelToken_ = CancelClicked.Add(cancelHandler_);
  if (beganHandler_) beganToken_ = EditingBegan.Add(beganHandler_);
  if (endedHandler_) endedToken_ = EditingEnded.Add(endedHandler_);
}

void NativeIosSearchBar::Detached() {
  NativePeerView::Detached();
  Unsubscribe();
}

void NativeIosSearchBar::Unsubscribe() {
  // The exchange empties the token as it hands it to Remove, so a repeated call finds nothing to
  // do.
  if (textChangedToken_) TextChanged.Remove(*std::exchange(textChangedToken_, std::nullopt));
  if (cancelToken_) CancelClicked.Remove(*std::exchange(cancelToken_, std::nullopt));
  if (beganToken_) EditingBegan.Remove(*std::exchange(beganToken_, std::nullopt));
  if (endedToken_) EditingEnded.Remove(*std::exchange(endedToken_, std::nullopt));
}

void NativeIosSearchBar::SetFirstResponder(bool active) {
  if (!active) View::EndEditing(false);
}

void NativeIosSearchBar::SetPlaceholderText(std::optional<std::string> text) {
  placeholderText_ = std::move(text);
  ApplyColours();
}

void NativeIosSearchBar::SetTextColor(const geometry::ColorRgba& color) {
  textColor_ = color;
  SetTintColor(ToUiColor(color));
  ApplyColours();
}

void NativeIosSearchBar::SetPlaceholderColor(const geometry::ColorRgba& color) {
  placeholderColor_ = color;
  ApplyColours();
}

// Both colours and the placeholder are written on each call, whichever setter ran, so a value not
// yet set goes out as its all-zero default. System 12.4 takes the keyed lookup, 13.0 the search
// text field. When no field is found, only the application-wide label colour is set.
void NativeIosSearchBar::ApplyColours() {
  const auto field = platform::Device::Current().CheckSystemVersion(13, 0)
                         ? SearchTextField()
                         : TextFieldForKey(platform::SearchField::kTextFieldKey);
  if (field) {
    field->SetTintColor(ToUiColor(textColor_));
    field->SetTextColor(ToUiColor(textColor_));
    platform::TextAttributes attributes;
    attributes.foreground = ToUiColor(placeholderColor_);
    field->SetAttributedPlaceholder(platform::AttributedText(placeholderText_.value_or(std::string()), attributes));
  }
  platform::SearchField::SetLabelAppearanceTextColor(ToUiColor(placeholderColor_));
}

void NativeIosSearchBar::Report(const std::string& text) const {
  // The local pointer keeps the element alive while its callback runs. An element without a
  // TextChanged callback is passed over.
  const auto owner = std::dynamic_pointer_cast<framework::PeerControlD>(Owner());
  if (owner && owner->TextChanged()) owner->TextChanged()(text);
}

}  // namespace ui::ios
