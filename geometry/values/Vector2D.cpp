// Vector2D: a 2-D point of the drawing surface.
#include "geometry/values/Vector2D.h"

#include "geometry/values/NumberText.h"

namespace geometry {

std::string Vector2D::ToString() const {
  std::string text = "(";
  AppendDouble(text, X);
  text += ", ";
  AppendDouble(text, Y);
  text += ')';
  return text;
}

}  // namespace geometry
