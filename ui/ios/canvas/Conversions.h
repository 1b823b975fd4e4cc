// The conversions between the system's plane values, colours and fonts and the platform's.
//
// The system's values stay free of platform types; these functions make a new platform value on
// every call. Colour and font conversions read the installed graphics service (PlatformFonts)
// and fail with services::NullReferenceError before it is installed.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/kit/AttributedText.h"
#include "platform/kit/Color.h"
#include "platform/kit/Rect.h"

namespace numeric {
class DoubleVector;
}

namespace geometry {
class Box2D;
class ColorRgba;
class FontSpec;
struct Vector2D;
}  // namespace geometry

namespace ui::ios {

// ---- Rectangles, points and sizes.

// (start x, start y, width, height); negative sizes pass through. NullReferenceError for a box
// without a start, std::out_of_range for a start of fewer than two components.
[[nodiscard]] platform::Rect ToNativeRect(const geometry::Box2D& box);
[[nodiscard]] geometry::Box2D FromNativeRect(const platform::Rect& rect);
[[nodiscard]] platform::Point ToNativePoint(const geometry::Vector2D& point);
[[nodiscard]] std::vector<platform::Point> ToNativePoints(std::span<const geometry::Vector2D> points);
// A new two-component vector.
[[nodiscard]] numeric::DoubleVector FromNativePoint(const platform::Point& point);
[[nodiscard]] numeric::DoubleVector FromNativePoint(const platform::Size& size);
// (component 0, component 1); std::out_of_range for fewer than two components.
[[nodiscard]] platform::Size ToNativeSize(const numeric::DoubleVector& vector);

// ---- Colours. Channels become single precision, then double, divided by 255; not clamped.

// The drawing-layer colour, made in the service's colour space when it has one.
[[nodiscard]] platform::Color ToCgColor(const geometry::ColorRgba& color);
// The view colour made from ToCgColor's colour (the stand-in has one colour value for both).
[[nodiscard]] platform::Color ToUiColor(const geometry::ColorRgba& color);
// Each component times 255, truncated toward zero.
[[nodiscard]] geometry::ColorRgba FromNativeUiColor(const platform::Color& color);
[[nodiscard]] geometry::ColorRgba FromNative(const platform::Color& color);

// ---- Fonts.

// The platform's body font descriptor for the service's bold family (with the bold trait) or its
// system family (as it is); none for any other family. Face and style play no part.
[[nodiscard]] std::optional<platform::FontDescriptor> SystemDescriptor(const geometry::FontSpec& font);
// The view font: the system descriptor's font at the font's size, else the font of the family
// name at that size, or none for a family the platform does not know.
[[nodiscard]] std::optional<platform::Font> ToNativeFont(const geometry::FontSpec& font);
// The text-layout descriptor: the system descriptor, none without one.
[[nodiscard]] std::optional<platform::FontDescriptor> CoreTextDescriptor(const geometry::FontSpec& font);
// The text-layout font: from the text-layout descriptor at the font's size, else by family name;
// a family the platform does not know falls back to its body family at that size, as the
// platform's text layout does.
[[nodiscard]] platform::Font ToCoreTextFont(const geometry::FontSpec& font);
// The font's family and point size (kept to one decimal, ties to even), no face, style 0.
[[nodiscard]] geometry::FontSpec FromNative(const platform::Font& font);
// The view font of the font's family at point size × factor rounded to single precision.
[[nodiscard]] std::optional<platform::Font> ScaledNativeFont(const platform::Font& font, double factor);

}  // namespace ui::ios
