// Colour spaces and colours from components.
#include "platform/graphics/ColorSpace.h"

#include <stdexcept>
#include <string>

namespace platform {

// Names a colour space and turns a span of components into a colour.
std::string_view ColorSpace::Name() const {
  return kind_ == Kind::DeviceRgb ? "device RGB" : "standard RGB";
}

Color ColorSpace::MakeColor(std::span<const double> components) const {
  // The extra one is alpha: 3 + 1 = 4. Checking first keeps the four index accesses below within
  // the span.
  if (components.size() != ComponentCount() + 1) {
    throw std::invalid_argument("a colour in the " + std::string(Name()) + " space takes 4 components, not " +
                                std::to_string(components.size()));
  }
  return {components[0], components[1], components[2], components[3]};
}

}  // namespace platform
