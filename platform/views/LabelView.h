// The label of the platform stand-in: one line of text with its colour and font, shrunk to fit
// the width when asked (the table cell's title and detail are labels).
//
// Every member runs on the main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/kit/Color.h"
#include "platform/views/View.h"

namespace platform {

class LabelView : public View {
 public:
  // A shrinking label keeps at least this share of its font's size.
  static constexpr double kMinimumScale = 0.5;

  LabelView();
  explicit LabelView(Rect frame);

  [[nodiscard]] const std::string& Text() const { return text_; }
  void SetText(std::string text);
  [[nodiscard]] std::optional<Color> TextColor() const { return textColor_; }
  void SetTextColor(std::optional<Color> color);
  // Absent: the body font.
  [[nodiscard]] const std::optional<Font>& GetFont() const { return font_; }
  void SetFont(std::optional<Font> font);
  // The size of the regular font the label shows while it has no font of its own.
  [[nodiscard]] double DefaultFontSize() const { return defaultSize_; }
  void SetDefaultFontSize(double size);
  [[nodiscard]] bool AdjustsFontSizeToFitWidth() const { return adjusts_; }
  void SetAdjustsFontSizeToFitWidth(bool adjusts);

  [[nodiscard]] std::optional<std::string> DumpText() const override { return text_; }

 private:
  std::string text_;
  std::optional<Color> textColor_;
  std::optional<Font> font_;
  bool adjusts_ = false;
  double defaultSize_ = Font::kBodySize;
};

}  // namespace platform
