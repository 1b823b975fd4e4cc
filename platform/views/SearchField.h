// The search bar of the platform stand-in: a box with an inner search text field, a placeholder,
// the cancel button (shown only through its setter) and the bar's events.
//
// A tap on the bar (outside the cancel button) or the inner field becoming first responder
// begins editing; resigning ends it; return ends editing and raises nothing else. A tap on the
// shown cancel button raises cancel clicked and nothing more: clearing the text and ending the
// editing are the native view's to do. The inner field is reachable through SearchTextField() and,
// as older systems reach it, through the one private key the stand-in knows.
//
// Every member runs on the main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kit/Color.h"
#include "platform/views/ControlEvent.h"
#include "platform/views/View.h"

namespace platform {

class TextField;

enum class SearchBarStyle : int { Default = 0, Prominent = 1, Minimal = 2 };

class SearchField : public View {
 public:
  // The key under which the bar answers its text field.
  static constexpr std::string_view kTextFieldKey = "searchField";
  // The width of the cancel button at the bar's right end, in points.
  static constexpr double kCancelWidth = 70;

  SearchField();
  explicit SearchField(Rect frame);
  ~SearchField() override;

  [[nodiscard]] std::string Text() const;
  // A program's change: raises nothing.
  void SetText(std::string text);
  [[nodiscard]] const std::string& Placeholder() const { return placeholder_; }
  void SetPlaceholder(std::string placeholder);
  [[nodiscard]] SearchBarStyle BarStyle() const { return style_; }
  void SetBarStyle(SearchBarStyle style);
  [[nodiscard]] std::optional<Color> BarTintColor() const { return barTint_; }
  void SetBarTintColor(std::optional<Color> color);
  [[nodiscard]] bool ShowsCancelButton() const { return showsCancel_; }
  // Animated or not, the button's state changes at once (the stand-in has no transition).
  void SetShowsCancelButton(bool shows, bool animated = false);
  // Where the cancel button is, in the bar's bounds; an empty rectangle while it is hidden.
  [[nodiscard]] Rect CancelButtonFrame() const;
  [[nodiscard]] bool EnablesReturnKeyAutomatically() const { return returnAuto_; }
  void SetEnablesReturnKeyAutomatically(bool enables) { returnAuto_ = enables; }

  // The inner text field (what systems from 13.0 on use).
  [[nodiscard]] std::shared_ptr<TextField> SearchTextField() const;
  // The inner text field for kTextFieldKey (what older systems use), none for any other key.
  [[nodiscard]] std::shared_ptr<TextField> TextFieldForKey(std::string_view key) const;

  // The text colour of labels contained in search bars: one value for the whole process.
  [[nodiscard]] static std::optional<Color> LabelAppearanceTextColor();
  static void SetLabelAppearanceTextColor(std::optional<Color> color);

  // Raised with the new whole text after each change a user's key made.
  ControlEvent<SearchField&, const std::string&> TextChanged;
  ControlEvent<SearchField&> CancelClicked;
  ControlEvent<SearchField&> EditingBegan;
  ControlEvent<SearchField&> EditingEnded;

  void LayoutSubviews() override;
  void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;

 protected:
  // The inner field joins the bar's subviews when the bar first enters a window.
  void DidMoveToWindow() override;

 private:
  class InnerField;
  friend class InnerField;

  std::shared_ptr<InnerField> field_;
  std::string placeholder_;
  SearchBarStyle style_ = SearchBarStyle::Default;
  std::optional<Color> barTint_;
  bool showsCancel_ = false;
  bool returnAuto_ = false;
};

}  // namespace platform
