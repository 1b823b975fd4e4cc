// NativeIosSearchBar: the search field's native view. It shows a placeholder, colours its text
// field, reports every change of its text to the search element's TextChanged while attached,
// and shows its cancel button while the user edits.
//
// Cancel clears the text, ends editing and reports the empty text once. Ending an edit with an
// empty bar hides the cancel button; a bar with text keeps it. The colour of labels inside search
// bars is one setting for the whole application: every bar's placeholder colour sets it. Main
// thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/values/ColorRgba.h"
#include "platform/views/ControlEvent.h"
#include "platform/views/SearchField.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/ios/host/NativePeerView.h"

namespace ui::framework {
class PeerControlD;
}

namespace ui::ios {

class NativeIosSearchBar : public NativePeerView<platform::SearchField>, public framework::ISearchPeer {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosSearchBar";

  // The return key enabled only with text, the four handlers made, the minimal bar style.
  NativeIosSearchBar();

  // Only a search element is stored; any other value is stored as none.
  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override;
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override;
  // The view's background and the bar's tint.
  void SetBackgroundColor(const geometry::ColorRgba& color) override;
  // Drops the four handlers: an attach after the release subscribes nothing.
  void Release() override;
  // The shared attach, then the four handlers (subscribed once however often it runs).
  void Attached() override;
  void Detached() override;
  // False ends editing; true is ignored.
  void SetFirstResponder(bool active) override;

  [[nodiscard]] const std::optional<std::string>& PlaceholderText() const { return placeholderText_; }
  // None shows the empty placeholder.
  void SetPlaceholderText(std::optional<std::string> text);
  [[nodiscard]] const geometry::ColorRgba& TextColor() const { return textColor_; }
  // The text colour and the tint (cursor and buttons) of the bar and its text field.
  void SetTextColor(const geometry::ColorRgba& color);
  [[nodiscard]] const geometry::ColorRgba& PlaceholderColor() const { return placeholderColor_; }
  void SetPlaceholderColor(const geometry::ColorRgba& color);

  // --- ISearchPeer ---
  void SetColorA(const geometry::ColorRgba& color) override { SetTextColor(color); }
  void SetColorB(const geometry::ColorRgba& color) override { SetPlaceholderColor(color); }
  void SetTextA(const std::string& text) override { SetPlaceholderText(text); }
  void SetTextB(const std::string& text) override { SetText(text); }

 private:
  using Token = std::uint64_t;
  // Colours the bar's text field (from system 13.0 its search text field, before that the field
  // under the private key) and sets the application's search-bar label colour.
  void ApplyColours();
  void Report(const std::string& text) const;
  void Unsubscribe();

  std::weak_ptr<framework::FrameworkObject> owner_;
  std::function<void(platform::SearchField&, const std::string&)> textChangedHandler_;
  std::function<void(platform::SearchField&)> cancelHandler_;
  std::function<void(platform::SearchField&)> beganHandler_;
  std::function<void(platform::SearchField&)> endedHandler_;
  std::optional<Token> textChangedToken_;
  std::optional<Token> cancelToken_;
  std::optional<Token> beganToken_;
  std::optional<Token> endedToken_;
  std::optional<std::string> placeholderText_;
  geometry::ColorRgba textColor_{0, 0, 0, 0};
  geometry::ColorRgba placeholderColor_{0, 0, 0, 0};
};

}  // namespace ui::ios
