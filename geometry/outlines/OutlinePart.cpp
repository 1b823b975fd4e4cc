// Outline parts and their binding to a resolution.
#include "geometry/outlines/OutlinePart.h"

#include "geometry/outlines/OutlineResolution.h"
#include "geometry/outlines/SectionOutline.h"

namespace geometry {

// Builds outline parts in one of two forms. A secondary list of exactly three points sends both
// lists through SectionOutline::CirclePolygon, and any other length keeps both as given. The
// resolution is checked before the form is chosen, so a bad n is refused even for a polygonal
// part, whose points do not depend on it.
OutlinePart OutlinePart::FromPointLists(std::span<const Vector2D> boundaryPoints,
                                        std::span<const Vector2D> secondaryPoints, int n) {
  OutlineResolution::Check(n);
  if (secondaryPoints.size() == 3) {
    // For n = 16 each list becomes 17 points and the markers are {0, 8}, half a turn apart because
    // the allowed resolutions are even.
    return OutlinePart{SectionOutline::CirclePolygon(boundaryPoints, n),
                       SectionOutline::CirclePolygon(secondaryPoints, n), std::vector<std::int32_t>{0, n / 2}};
  }
  return OutlinePart{Polygon(boundaryPoints.begin(), boundaryPoints.end()),
                     Polygon(secondaryPoints.begin(), secondaryPoints.end()), std::nullopt};
}

OutlinePart OutlinePart::Pair(Polygon boundaryPoints, Polygon secondaryPoints) {
  return OutlinePart{std::move(boundaryPoints), std::move(secondaryPoints), std::nullopt};
}

std::string OutlinePart::ToString() const {
  std::string text = "OutlinePart(" + std::to_string(Boundary.size()) + " points, " +
                     std::to_string(Secondary.size()) + " secondary";
  // A present but empty marker list prints "markers {}"; an absent one prints nothing.
  if (Markers) {
    text += ", markers {";
    for (std::size_t i = 0; i < Markers->size(); ++i) {
      if (i > 0) text += ", ";
      text += std::to_string((*Markers)[i]);
    }
    text += "}";
  }
  return text + ")";
}

}  // namespace geometry
