// Vector2D: a 2-D point of the drawing surface.
#include "geometry/values/Vector2D.h"

#include "services/guard/DoubleText.h"

namespace geometry {

std::string Vector2D::ToString() const {
  std::string text = "(";
  services::AppendDouble(text, X);
  text += ", ";
  services::AppendDouble(text, Y);
  text += ')';
  return text;
}

}  // namespace geometry
