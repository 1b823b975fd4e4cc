// The single-line text field of the platform stand-in: text with placeholder, alignment, a text
// inset and a minimum font size, a should-return handler and the editing events.
//
// Return asks the should-return handler once and inserts nothing (a field has one line).
//
// Every member runs on the main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/kit/AttributedText.h"
#include "platform/views/ControlEvent.h"
#include "platform/views/TextInput.h"

namespace platform {

enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

class TextField : public TextInput {
 public:
  TextField();
  explicit TextField(Rect frame);

  [[nodiscard]] TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  [[nodiscard]] double MinimumFontSize() const { return minimumFontSize_; }
  void SetMinimumFontSize(double size) { minimumFontSize_ = size; }
  // Drawn in its own attributes while the text is empty.
  [[nodiscard]] const std::optional<AttributedText>& AttributedPlaceholder() const { return placeholder_; }
  void SetAttributedPlaceholder(std::optional<AttributedText> placeholder);
  // Space between the bounds and the text (or placeholder); none from the start.
  [[nodiscard]] Insets TextInset() const { return inset_; }
  void SetTextInset(Insets inset);

  // Asked once per return key; its answer is the native view's to act on (the field inserts
  // nothing either way). Absent: return does nothing.
  using ShouldReturnHandler = std::function<bool(TextField&)>;
  void SetShouldReturn(ShouldReturnHandler handler) { shouldReturn_ = std::move(handler); }

  // Raised after each change a user's key made, with the field holding the new text.
  ControlEvent<TextField&> EditingChanged;
  ControlEvent<TextField&> EditingDidBegin;
  ControlEvent<TextField&> EditingDidEnd;

 protected:
  void HandleReturn() override;
  void TextDidChange() override { EditingChanged.Raise(*this); }
  void DidBeginEditing() override { EditingDidBegin.Raise(*this); }
  void DidEndEditing() override { EditingDidEnd.Raise(*this); }

 private:
  TextAlignment alignment_ = TextAlignment::Left;
  double minimumFontSize_ = 0;
  std::optional<AttributedText> placeholder_;
  Insets inset_;
  ShouldReturnHandler shouldReturn_;
};

}  // namespace platform
