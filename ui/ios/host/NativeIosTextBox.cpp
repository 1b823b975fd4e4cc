/*
 * Connects a single-line platform text field to the text box element that owns it. The constructor
 * subscribes the editing events for the life of the view, and each handler looks the owner up when
 * it fires, so a new owner is picked up without subscribing again. Focus changes, whether asked
 * for by the program or by a tap, meet in BecomeFirstResponder. Placeholder text and colour are
 * stored first and then applied together by UpdatePlaceholder.
 */
#include "ui/ios/host/NativeIosTextBox.h"

#include <algorithm>
#include <utility>

#include "ui/framework/controls/PeerControls.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/TextInputSupport.h"

namespace ui::ios {

NativeIosTextBox::NativeIosTextBox() {
  SetClassName(std::string(kClassName));
  SetShouldReturn([](platform::TextField& field) {
    field.ResignFirstResponder();
    // False tells the platform to skip its own handling of the return key.
    return false;
  });
  EditingChanged.Add([this](platform::TextField&) { NotifyText(); });
  EditingDidBegin.Add([this](platform::TextField&) {
    if (const auto owner = OwnerElement()) owner->Editing().NotifyBegan();
  });
  EditingDidEnd.Add([this](platform::TextField&) {
    if (const auto owner = OwnerElement()) owner->Editing().NotifyEnded(LabelText());
  });
  UpdatePlaceholder();
}

std::shared_ptr<framework::PeerControlE> NativeIosTextBox::OwnerElement() const {
  return std::dynamic_pointer_cast<framework::PeerControlE>(Owner());
}

void NativeIosTextBox::SetPlaceholderText(std::string text) {
  placeholderText_ = std::move(text);
  UpdatePlaceholder();
}

void NativeIosTextBox::SetPlaceholderColor(const geometry::ColorRgba& color) {
  placeholderColor_ = color;
  UpdatePlaceholder();
}

void NativeIosTextBox::SetInset(double top, double bottom, double left, double right) {
  // The middle two arguments swap places: SetInset(1, 2, 3, 4) gives Insets{1, 3, 2, 4}.
  SetTextInset(platform::Insets{top, left, bottom, right});
}

void NativeIosTextBox::SetFirstResponder(bool active) {
  if (active) {
    BecomeFirstResponder();
  } else {
    ResignFirstResponder();
  }
}

void NativeIosTextBox::PressesBegan(const platform::PressSet& presses) {
  // Escape is tested before the base class sees the presses, and the early return keeps the whole
  // set from it.
  if (TextInputSupport::HoldsEscape(presses)) {
    ResignFirstResponder();
    return;
  }
  BaseNativeIosLabel::PressesBegan(presses);
}

bool NativeIosTextBox::BecomeFirstResponder() {
  // The host's content stays open when the platform refuses the focus, so closing it must wait for
  // the base call's answer.
  if (!BaseNativeIosLabel::BecomeFirstResponder()) return false;
  TextInputSupport::CloseHostContent();
  return true;
}

// An attributed placeholder carries its font and colour inside it, so a change to either means
// building a new one. Without a font of its own the field leaves that attribute unset.
void NativeIosTextBox::UpdatePlaceholder() {
  TextInputSupport::ApplyInputBorder(GetLayer());
  platform::TextAttributes attributes;
  if (const auto& font = GetFont()) attributes.font = font->Descriptor();
  attributes.foreground = ToUiColor(placeholderColor_);
  SetAttributedPlaceholder(platform::AttributedText(placeholderText_, std::move(attributes)));
}

void NativeIosTextBox::NotifyText() {
  const auto owner = OwnerElement();
  if (owner && owner->TextChanged()) owner->TextChanged()(LabelText());
}

}  // namespace ui::ios
