#pragma once

// The element most kernel tests load: an IPE 300 about its strong axis (published section table:
// I = 8356 cm^4, A = 53.8 cm^2, shear area 25.7 cm^2), steel with E = 210 GPa and G = 81 GPa, on
// a horizontal span of 6 m, and the loads of the beam-table cases it is solved for. One copy, so
// the tests compiled together agree on it.

#include "engine/records/FrameElement.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads::testvalues {

inline constexpr double E = 210e9;
inline constexpr double I = 8356e-8;
inline constexpr double A = 53.8e-4;
inline constexpr double G = 81e9;
inline constexpr double As = 25.7e-4;
inline constexpr double EI = E * I;  // 1.75476e7 N m^2
inline constexpr double L = 6.0;

// The beam-table loads as magnitudes: a uniform w = 10 kN/m and a point load P = 50 kN.
inline constexpr double w = 10000;
inline constexpr double P = 50000;

// The section's element with the given end releases; `shear` adds the shear flexibility.
inline records::FrameElement Element(bool startReleased, bool endReleased, bool shear = false) {
  records::FrameElement element;
  element.StartReleased = startReleased;
  element.EndReleased = endReleased;
  element.Modulus = testsupport::F(E);
  element.Inertia = testsupport::F(I);
  element.Area = testsupport::F(A);
  if (shear) {
    element.ShearModulus = testsupport::F(G);
    element.ShearArea = testsupport::F(As);
  }
  return element;
}

// A horizontal element of the given length.
inline records::ElementGeometry Geometry(double length = L) {
  records::ElementGeometry geometry;
  geometry.Length = testsupport::F(length);
  geometry.Cos = testsupport::F(1);
  return geometry;
}

}  // namespace engine::loads::testvalues
