// NativeIosTextBox: the single-line text input, a text-field label with editing on. It reports
// every change the user makes to its element's TextChanged and the start and end of editing to
// its element's Editing, ends editing on return (inserting nothing) and on Escape, closes the
// content the host shows over the page when it takes the focus, and shows its placeholder in its
// own colour inside the theme's input border.
//
// The placeholder colour is all zero (fully transparent) until one is set. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "geometry/values/ColorRgba.h"
#include "ui/ios/host/NativeIosLabel.h"

namespace ui::framework {
class PeerControlE;
}

namespace ui::ios {

class NativeIosTextBox : public BaseNativeIosLabel, public framework::ITextBoxPeer {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosTextBox";

  NativeIosTextBox();

  // The owner when it is a text box element, else null.
  [[nodiscard]] std::shared_ptr<framework::PeerControlE> OwnerElement() const;
  [[nodiscard]] const std::string& PlaceholderText() const { return placeholderText_; }
  void SetPlaceholderText(std::string text);
  [[nodiscard]] const geometry::ColorRgba& PlaceholderColor() const { return placeholderColor_; }
  void SetPlaceholderColor(const geometry::ColorRgba& color);

  // --- ITextBoxPeer ---
  [[nodiscard]] std::string Text() const override { return LabelText(); }
  void SetText(const std::string& text) override { SetLabelText(text); }
  void SetTextColor(const geometry::ColorRgba& color) override { SetLabelTextColor(color); }
  void SetFont(const geometry::FontSpec& font) override { SetLabelFont(font); }
  void SetHint(const std::string& text) override { SetPlaceholderText(text); }
  void SetHintColor(const geometry::ColorRgba& color) override { SetPlaceholderColor(color); }
  // Top, bottom, left, right: the text inset in the platform's order (top, left, bottom, right).
  void SetInset(double top, double bottom, double left, double right) override;
  // Takes (true) or gives up (false) the keyboard focus.
  void SetFirstResponder(bool active) override;

  // --- The platform's callbacks ---
  // Escape among the presses ends editing and none of them goes on; other presses are typed.
  void PressesBegan(const platform::PressSet& presses) override;
  // When the platform gives the focus, the host's content over the page is closed.
  bool BecomeFirstResponder() override;

 private:
  // The theme's input border and the placeholder in the field's font and PlaceholderColor.
  void UpdatePlaceholder();
  void NotifyText();

  std::string placeholderText_;
  geometry::ColorRgba placeholderColor_{0, 0, 0, 0};
};

}  // namespace ui::ios
