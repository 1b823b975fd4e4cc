// The element stiffness in its four release cases, with and without shear deformation.
#include "engine/loads/ElementStiffness.h"

#include <optional>

#include "numeric/BoundedMatrix.h"

namespace engine::loads {

using BD = numeric::BoundedDouble;
using numeric::BoundedMatrix;
using records::SharedMatrix;

namespace {

// Sets m[r][c] and m[c][r].
void SetPair(records::JaggedMatrix& m, int r, int c, BD value) {
  m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = value;
  m[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = value;
}

}  // namespace

SharedMatrix ElementStiffness::Local(const records::FrameElement& element, const records::ElementGeometry& geometry) {
  const BD L = geometry.Length;
  const BD E = element.Modulus;
  const BD A = element.Area;
  const BD I = element.Inertia;
  // The shear flexibility q = (1 / G) / As exists only with both values; without it the entries
  // take their shear-free forms rather than a zero phi.
  std::optional<BD> q;
  if (element.ShearModulus && element.ShearArea) q = (BD(1) / *element.ShearModulus) / *element.ShearArea;

  SharedMatrix k = BoundedMatrix::CreateJagged(6, 6);
  records::JaggedMatrix& m = *k;
  const BD axial = E * A / L;
  m[0][0] = axial;
  m[3][3] = axial;
  SetPair(m, 0, 3, -axial);

  if (!element.StartReleased && !element.EndReleased) {
    const BD b = E * I / L;
    const BD c = b / L;
    if (q) {
      const BD phi = c * 12 * *q;
      const BD mm = c / (phi + 1);
      const BD n = b / (phi + 1);
      m[1][1] = m[4][4] = mm * 12 / L;
      SetPair(m, 1, 4, mm * -12 / L);
      SetPair(m, 1, 2, mm * -6);
      SetPair(m, 1, 5, mm * -6);
      SetPair(m, 2, 4, mm * 6);
      SetPair(m, 4, 5, mm * 6);
      m[2][2] = m[5][5] = (phi + 4) * n;
      SetPair(m, 2, 5, (2 - phi) * n);
    } else {
      m[1][1] = m[4][4] = c * 12 / L;
      SetPair(m, 1, 4, c * -12 / L);
      SetPair(m, 1, 2, c * -6);
      SetPair(m, 1, 5, c * -6);
      SetPair(m, 2, 4, c * 6);
      SetPair(m, 4, 5, c * 6);
      m[2][2] = m[5][5] = 4 * b;
      SetPair(m, 2, 5, 2 * b);
    }
  } else if (element.StartReleased != element.EndReleased) {
    // One end hinged: the element condensed for the free rotation at that end.
    const BD denominator = q ? (E * I / L / L) * 12 * *q + 4 : BD(4);
    const BD r = E * 12 * I / L / L / denominator;
    const BD rotational = E * 12 * I / L / denominator;
    m[1][1] = m[4][4] = r / L;
    SetPair(m, 1, 4, -r / L);
    if (element.StartReleased) {
      SetPair(m, 1, 5, -r);
      SetPair(m, 4, 5, r);
      m[5][5] = rotational;
    } else {
      SetPair(m, 1, 2, -r);
      SetPair(m, 2, 4, r);
      m[2][2] = rotational;
    }
  }
  return k;
}

SharedMatrix ElementStiffness::Springs(const records::FrameElement& element, bool isLast) {
  SharedMatrix k = BoundedMatrix::CreateJagged(6, 6);
  records::JaggedMatrix& m = *k;
  if (element.StartSpring) m[0][0] = m[1][1] = *element.StartSpring;
  if (isLast && element.EndSpring) m[3][3] = m[4][4] = *element.EndSpring;
  return k;
}

}  // namespace engine::loads
