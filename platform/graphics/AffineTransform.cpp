// The platform's affine transform.
#include "platform/graphics/AffineTransform.h"

#include <cmath>

#include "services/guard/DoubleText.h"

namespace platform {

// Composes, inverts and applies the six-number transforms in the row-vector convention, so
// composition reads left to right.
AffineTransform AffineTransform::Rotation(double angle) {
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  return {cosine, sine, -sine, cosine, 0, 0};
}

// The order matters: scaling by 2 and then moving by 10 gives tx = 10 and sends x = 3 to 16, while
// the reverse gives tx = 20 and sends it to 26.
AffineTransform AffineTransform::Then(const AffineTransform& next) const {
  return {a * next.a + b * next.c,
          a * next.b + b * next.d,
          c * next.a + d * next.c,
          c * next.b + d * next.d,
          tx * next.a + ty * next.c + next.tx,
          tx * next.b + ty * next.d + next.ty};
}

bool AffineTransform::IsInvertible() const {
  const double entries[] = {a, b, c, d, tx, ty};
  for (const double entry : entries) {
    if (!std::isfinite(entry)) return false;
  }
  // The reciprocal is tested too, because a determinant such as 1e-310 is not zero yet its
  // reciprocal overflows to infinity.
  const double determinant = Determinant();
  return determinant != 0 && std::isfinite(1 / determinant);
}

std::optional<AffineTransform> AffineTransform::Inverted() const {
  if (!IsInvertible()) return std::nullopt;
  const double determinant = Determinant();
  const double ia = d / determinant;
  const double ib = -b / determinant;
  const double ic = -c / determinant;
  const double id = a / determinant;
  // The offset is undone through the inverted linear part: for scale 2 and tx = 10, ia is 0.5 and
  // the new tx is -5, so 16 returns to 3.
  return AffineTransform{ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::Apply(Point point) const {
  return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

Point AffineTransform::ApplyToVector(Point vector) const {
  return {a * vector.x + c * vector.y, b * vector.x + d * vector.y};
}

std::string AffineTransform::ToString() const {
  std::string text = "(";
  const double entries[] = {a, b, c, d, tx, ty};
  for (std::size_t i = 0; i < 6; ++i) {
    if (i > 0) text += ", ";
    services::AppendDouble(text, entries[i]);
  }
  text += ")";
  return text;
}

}  // namespace platform
