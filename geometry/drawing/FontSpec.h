// FontSpec: a font of a drawn text: family, optional face, size in points and style code.
//
// A font is an immutable value: every change makes a new font. The size is always stored
// rounded to one decimal (ties to even). Measuring operations go through the process-wide
// graphics service (GraphicsPlatform::Current).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numeric {
class DoubleVector;
}

namespace geometry {

class FontSpec {
 public:
  FontSpec() = default;
  // The size is rounded to one decimal, ties to even (11.25 gives 11.2).
  FontSpec(std::string family, double size, std::int32_t style = 0, std::optional<std::string> face = std::nullopt);

  [[nodiscard]] static FontSpec Init(std::string family, double size, std::int32_t style = 0,
                                     std::optional<std::string> face = std::nullopt) {
    return FontSpec(std::move(family), size, style, std::move(face));
  }
  [[nodiscard]] static FontSpec CopyFrom(const FontSpec& other) {
    return FontSpec(other.family_, other.size_, other.style_, other.face_);
  }

  [[nodiscard]] const std::string& Family() const { return family_; }
  // A face name chosen by the theme; the document recorder picks its width table by it.
  [[nodiscard]] const std::optional<std::string>& Face() const { return face_; }
  [[nodiscard]] double Size() const { return size_; }
  [[nodiscard]] std::int32_t Style() const { return style_; }

  // Size x factor, re-rounded to one decimal.
  [[nodiscard]] FontSpec Scaled(double factor) const;
  // Size floor(2 x size) / 2: 13.4 gives 13, 13.6 gives 13.5.
  [[nodiscard]] FontSpec RoundedToHalfPoint() const;
  [[nodiscard]] FontSpec WithFamily(std::string family) const;

  // The height of one sample text in this font, measured by the graphics service's measuring
  // target. NullReferenceError when no graphics service is installed.
  [[nodiscard]] double LineHeight() const;
  // This font, or a smaller one in which the text fits the available (width, height): the font
  // itself for an empty text, a non-positive available size or a text that measures empty.
  [[nodiscard]] FontSpec ShrinkToFit(std::string_view text, const numeric::DoubleVector& available) const;
  // Scaled by the smallest component of available / needed, never enlarged, rounded down to half
  // points.
  [[nodiscard]] FontSpec FitToBox(const numeric::DoubleVector& available, const numeric::DoubleVector& needed) const;

  friend bool operator==(const FontSpec&, const FontSpec&) = default;
  [[nodiscard]] std::int32_t GetHashCode() const;
  // "FontSpec(family, size, style, face)".
  [[nodiscard]] std::string ToString() const;

 private:
  std::string family_;
  std::optional<std::string> face_;
  double size_ = 0.0;
  std::int32_t style_ = 0;
};

}  // namespace geometry

template <>
struct std::hash<geometry::FontSpec> {
  std::size_t operator()(const geometry::FontSpec& font) const noexcept {
    return static_cast<std::uint32_t>(font.GetHashCode());
  }
};
