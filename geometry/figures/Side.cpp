/*
 * Maps side codes to directions, box edges and their successors under rotation. Check guards the
 * lookups, so a bad code is reported and yields a neutral result instead of indexing outside the
 * turn table.
 */
#include "geometry/figures/Side.h"

#include <string>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Guard.h"

namespace geometry::figures {

bool Side::Check(std::int32_t side) {
  if (side >= 0 && side <= 3) return true;
  services::Guard::Fail(services::Guard::Soft(),
                        "dimension side " + std::to_string(side) +
                            " is not one of 0 (left), 1 (right), 2 (top), 3 (bottom)");
  return false;
}

numeric::DoubleVector Side::OutwardVector(std::int32_t side) {
  if (!Check(side)) return numeric::DoubleVector::Zero2();
  switch (side) {
    case 0: return numeric::DoubleVector::CreateXY(-1, 0);
    case 1: return numeric::DoubleVector::CreateXY(1, 0);
    case 2: return numeric::DoubleVector::CreateXY(0, -1);
    default: return numeric::DoubleVector::CreateXY(0, 1);
  }
}

numeric::DoubleVector Side::AlongVector(std::int32_t side) {
  if (!Check(side)) return numeric::DoubleVector::Zero2();
  return side <= 1 ? numeric::DoubleVector::CreateXY(0, 1) : numeric::DoubleVector::CreateXY(1, 0);
}

std::int32_t Side::QuarterTurn(std::int32_t side) {
  if (!Check(side)) return side;
  // Repeated turns run 0, 2, 1, 3 and back to 0, so four of them restore the side.
  constexpr std::int32_t kTurned[] = {2, 3, 1, 0};
  return kTurned[side];
}

std::int32_t Side::RotateByAngle(std::int32_t side, std::int32_t angleDegrees) {
  // Into [0, 360) first: a remainder that keeps the angle's sign would leave every negative
  // angle unturned, so -90 would measure a height along the wrong axis.
  std::int32_t n = angleDegrees % 360;
  if (n < 0) n += 360;
  // The condition means n > 45. For 225 the loop turns at 225 and 135 and stops at 45, two turns;
  // for 350 it turns four times and ends at -10 with the original side.
  while (n + 90 > 135) {
    side = QuarterTurn(side);
    n -= 90;
  }
  return side;
}

double Side::BaseCoordinate(const Box2D& box, std::int32_t side) {
  if (!Check(side)) return 0.0;
  switch (side) {
    case 0: return box.Start().X();
    case 1: return box.End().X();
    case 2: return box.Start().Y();
    default: return box.End().Y();
  }
}

}  // namespace geometry::figures
