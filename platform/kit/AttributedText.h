// Text with the attributes it is drawn with: font, colours, stroke, kerning, ligatures and lines.
// The graphics library draws and measures it.
#pragma once

#include <optional>
#include <string>

#include "platform/kit/Color.h"

namespace platform {

// A font by family, size in points and face.
struct FontDescriptor {
  std::string family;
  double size = 0;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontDescriptor&, const FontDescriptor&) = default;
};

struct TextAttributes {
  std::optional<FontDescriptor> font;  // absent: the drawing's current font
  std::optional<Color> foreground;     // absent: the drawing context's fill colour
  std::optional<Color> background;
  std::optional<Color> strokeColor;
  double strokeWidth = 0;  // points; positive strokes only, negative strokes and fills
  double kerning = 0;      // points between characters
  int ligatures = 1;       // 0 none, 1 the default ones
  bool underline = false;
  bool strikethrough = false;
  friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

// Text with one set of attributes over all of it.
class AttributedText {
 public:
  AttributedText() = default;
  explicit AttributedText(std::string text, TextAttributes attributes = {})
      : text_(std::move(text)), attributes_(std::move(attributes)) {}

  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] const TextAttributes& Attributes() const { return attributes_; }
  [[nodiscard]] bool IsEmpty() const { return text_.empty(); }
  friend bool operator==(const AttributedText&, const AttributedText&) = default;

 private:
  std::string text_;
  TextAttributes attributes_;
};

}  // namespace platform
