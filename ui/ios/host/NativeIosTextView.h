// NativeIosTextView: the multi-line text input. It reports every change the user makes to its
// element's TextChanged, and the start and end of editing to its element's Editing, while it is
// attached, ends editing on Escape, closes the content the host shows over the page when it
// takes the focus, and draws its placeholder while it is editable and empty.
//
// The view is redrawn only when its text turns empty or non-empty (ShownText keeps the text it
// last took note of): on a program's SetText, on each change the user makes and at the end of
// editing. The placeholder is drawn at the text container's left inset, one line height of the
// view's font below its top inset, in PlaceholderColor (all zero, fully transparent, until one
// is set). While collapsed the view shows neither text nor placeholder and keeps both. Main
// thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/values/ColorRgba.h"
#include "platform/views/ControlEvent.h"
#include "platform/views/TextArea.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/ios/host/NativePeerView.h"

namespace ui::framework {
class PeerControlF;
}

namespace ui::ios {

class NativeIosTextView : public NativePeerView<platform::TextArea>, public framework::ITextViewPeer {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosTextView";

  // Styled for its editability, on the theme's input field colour.
  NativeIosTextView();

  // Any owner is stored, without a check of its class.
  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override { owner_ = owner; }
  // The owner when it is a text view element, else null.
  [[nodiscard]] std::shared_ptr<framework::PeerControlF> OwnerElement() const;

  [[nodiscard]] const std::string& PlaceholderText() const { return placeholderText_; }
  void SetPlaceholderText(std::string text) { placeholderText_ = std::move(text); }
  [[nodiscard]] const geometry::ColorRgba& PlaceholderColor() const { return placeholderColor_; }
  void SetPlaceholderColor(const geometry::ColorRgba& color) { placeholderColor_ = color; }
  [[nodiscard]] const std::optional<std::string>& ShownText() const { return shownText_; }
  // Takes note of the text without changing the view: a redraw when exactly one of the noted
  // text and this one is empty.
  void SetShownText(std::optional<std::string> text);
  [[nodiscard]] bool IsCollapsed() const { return collapsed_; }

  // --- ITextViewPeer ---
  [[nodiscard]] std::string Text() const override { return platform::TextInput::Text(); }
  // Sets the text, then takes note of it.
  void SetText(const std::string& text) override;
  void SetTextColor(const geometry::ColorRgba& color) override;
  void SetFont(const geometry::FontSpec& font) override;
  void SetHint(const std::string& text) override { SetPlaceholderText(text); }
  void SetHintColor(const geometry::ColorRgba& color) override { SetPlaceholderColor(color); }
  // Editable: the theme's border colour, width 0 and corner radius 5; read-only: border width 0.
  void SetEditable(bool value) override;
  // Top, bottom, left, right: the text container inset in the platform's order.
  void SetInset(double top, double bottom, double left, double right) override;
  void SetCollapsed(bool value) override;
  void SetFirstResponder(bool active) override;
  // The shared attach, then the two change handlers (subscribed once however often it runs).
  void Attached() override;
  // The shared detach, then the change handlers go.
  void Detached() override;

  // --- The platform's callbacks ---
  void DrawRect(platform::Rect rect) override;
  void PressesBegan(const platform::PressSet& presses) override;
  bool BecomeFirstResponder() override;

 private:
  void ApplyStyle();
  void NotifyText();
  // Notes the view's own text (a redraw when it turned empty or non-empty).
  void SyncShownText();
  void Unsubscribe();

  std::weak_ptr<framework::FrameworkObject> owner_;
  std::optional<std::string> shownText_;
  std::string placeholderText_;
  geometry::ColorRgba placeholderColor_{0, 0, 0, 0};
  std::optional<platform::ControlEvent<platform::TextArea&>::Token> changedToken_;
  std::optional<platform::ControlEvent<platform::TextArea&>::Token> beganToken_;
  std::optional<platform::ControlEvent<platform::TextArea&>::Token> endedToken_;
  bool collapsed_ = false;
  // The text colour to show again when the view is no longer collapsed.
  std::optional<platform::Color> shownTextColor_;
};

}  // namespace ui::ios
