// The conversions between the system's values and the platform's.
#include "ui/ios/canvas/Conversions.h"

#include <array>
#include <stdexcept>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/values/ColorRgba.h"
#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "ui/ios/canvas/PlatformFonts.h"

namespace ui::ios {

namespace {

// A channel of 0-255 as a component of 0-1: single precision first, as the platform's colour
// constructor takes it, then widened.
double Component(std::int32_t channel) { return static_cast<double>(static_cast<float>(channel)) / 255.0; }

// The product is cut, not rounded: 0.5 gives 127.5 and so 127. Nothing is clamped, so a component
// of 1.5 gives 382.
std::int32_t Channel(double component) { return static_cast<std::int32_t>(component * 255.0); }

std::string ComponentCountText(std::int32_t count) { return std::to_string(count); }

}  // namespace

platform::Rect ToNativeRect(const geometry::Box2D& box) {
  const numeric::DoubleVector& start = box.Start();
  // Absence is tested before the count, so a missing start and a start that is too short fail with
  // different exceptions.
  if (start.IsAbsent()) throw services::NullReferenceError("a box without a start has no rectangle");
  if (start.Count() < 2) {
    throw std::out_of_range("a box's start needs 2 components to make a rectangle, it has " +
                            ComponentCountText(start.Count()));
  }
  return {start[0], start[1], box.Width(), box.Height()};
}

geometry::Box2D FromNativeRect(const platform::Rect& rect) {
  return geometry::Box2D::Init(rect.x, rect.y, rect.width, rect.height);
}

platform::Point ToNativePoint(const geometry::Vector2D& point) { return {point.X, point.Y}; }

// Keeps the input order, one point for each. An empty span gives an empty vector, which
// DrawPolyline tests for before it asks for a context.
std::vector<platform::Point> ToNativePoints(std::span<const geometry::Vector2D> points) {
  std::vector<platform::Point> result;
  result.reserve(points.size());
  for (const geometry::Vector2D& point : points) result.push_back(ToNativePoint(point));
  return result;
}

numeric::DoubleVector FromNativePoint(const platform::Point& point) {
  return numeric::DoubleVector::CreateXY(point.x, point.y);
}

numeric::DoubleVector FromNativePoint(const platform::Size& size) {
  return numeric::DoubleVector::CreateXY(size.width, size.height);
}

platform::Size ToNativeSize(const numeric::DoubleVector& vector) {
  // An absent vector counts as 0 components here, so it fails with std::out_of_range like a short
  // one, whereas ToNativeRect reports an absent start as a NullReferenceError.
  const std::int32_t count = vector.IsAbsent() ? 0 : vector.Count();
  if (count < 2) throw std::out_of_range("a size needs 2 components, the vector has " + ComponentCountText(count));
  return {vector[0], vector[1]};
}

platform::Color ToCgColor(const geometry::ColorRgba& color) {
  const std::array<double, 4> components{Component(color.R), Component(color.G), Component(color.B),
                                         Component(color.A)};
  // The service is needed even when it has no colour space, because only the service can tell
  // that. The plain fallback below then uses the same four components, for example 128 / 255 ≈
  // 0.502 for a channel of 128.
  const std::shared_ptr<PlatformFonts> service = PlatformFonts::RequireCurrent();
  if (service->ColorSpace()) return service->ColorSpace()->MakeColor(components);
  return {components[0], components[1], components[2], components[3]};
}

platform::Color ToUiColor(const geometry::ColorRgba& color) { return ToCgColor(color); }

// Reads the colour's own fields, while FromNative below asks the colour space for the components.
geometry::ColorRgba FromNativeUiColor(const platform::Color& color) {
  return {Channel(color.alpha), Channel(color.red), Channel(color.green), Channel(color.blue)};
}

geometry::ColorRgba FromNative(const platform::Color& color) {
  const std::array<double, 4> components = platform::ColorSpace::ComponentsOf(color);
  // The components arrive as red, green, blue, alpha, but the result is built with alpha first,
  // hence index 3 at the front.
  return {Channel(components[3]), Channel(components[0]), Channel(components[1]), Channel(components[2])};
}

std::optional<platform::FontDescriptor> SystemDescriptor(const geometry::FontSpec& font) {
  const std::shared_ptr<PlatformFonts> service = PlatformFonts::RequireCurrent();
  // Bold first: a service whose two names were set alike gives the bold face.
  const bool bold = font.Family() == service->BoldFamily();
  // Only the two family names of the service lead to a system descriptor. An empty result tells
  // the callers to look the font up by name.
  if (!bold && font.Family() != service->SystemFamily()) return std::nullopt;
  // The descriptor still has the body style's own size here; ToNativeFont and ToCoreTextFont
  // overwrite it with the size of the font.
  platform::FontDescriptor descriptor = platform::Font::Preferred(platform::TextStyle::Body).Descriptor();
  descriptor.bold = bold;
  return descriptor;
}

std::optional<platform::Font> ToNativeFont(const geometry::FontSpec& font) {
  if (std::optional<platform::FontDescriptor> descriptor = SystemDescriptor(font)) {
    descriptor->size = font.Size();
    return platform::Font::FromDescriptor(*descriptor);
  }
  // This lookup can come back empty, and the result is passed on so that callers choose their own
  // fallback, as StringFont and MeasureText do.
  return platform::Font::Named(font.Family(), font.Size());
}

std::optional<platform::FontDescriptor> CoreTextDescriptor(const geometry::FontSpec& font) {
  return SystemDescriptor(font);
}

platform::Font ToCoreTextFont(const geometry::FontSpec& font) {
  std::optional<platform::Font> result;
  if (std::optional<platform::FontDescriptor> descriptor = CoreTextDescriptor(font)) {
    descriptor->size = font.Size();
    result = platform::Font::FromDescriptor(*descriptor);
  } else {
    result = platform::Font::Named(font.Family(), font.Size());
  }
  // Reached with an empty result when the lookup above found no font. The dereference below relies
  // on the platform knowing its regular family.
  if (!result) result = platform::Font::Named(platform::Font::kRegularFamily, font.Size());
  return *result;
}

geometry::FontSpec FromNative(const platform::Font& font) {
  return geometry::FontSpec::Init(font.FamilyName(), font.PointSize());
}

// The scaled font is resolved again from its family name, so a name equal to the service's bold or
// system family goes through the body descriptor and any other through the lookup by name.
std::optional<platform::Font> ScaledNativeFont(const platform::Font& font, double factor) {
  const double size = static_cast<double>(static_cast<float>(font.PointSize() * factor));
  return ToNativeFont(geometry::FontSpec::Init(font.FamilyName(), size));
}

}  // namespace ui::ios
