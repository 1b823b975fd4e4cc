// How the curve tests print the drawing values in their failure messages.
#pragma once

#include <ostream>

#include "geometry/drawing/FontSpec.h"
#include "geometry/values/ColorRgba.h"

namespace geometry {
inline void PrintTo(const ColorRgba& color, std::ostream* out) { *out << color.ToString(); }
inline void PrintTo(const FontSpec& font, std::ostream* out) { *out << font.ToString(); }
}  // namespace geometry
