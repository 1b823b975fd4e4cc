#pragma once

// Unit factors of the section tables (areas, moduli, inertias and warping constants in mm, cm and
// inch powers, as base-unit multiples) and the I of the rolled-section cases, shared by the tests
// that compare against those tables.

#include <numbers>
#include <optional>

#include "engine/codes/sections/ParametricShapes.h"
#include "numeric/Quantity.h"

namespace engine::analysis::testvalues {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kMm2 = 1e-6, kMm3 = 1e-9, kMm4 = 1e-12, kMm6 = 1e-18;
inline constexpr double kCm2 = 1e-4, kCm3 = 1e-6, kCm4 = 1e-8, kCm6 = 1e-12;
inline constexpr double kIn = 0.0254, kIn2 = kIn * kIn, kIn3 = kIn2 * kIn, kIn4 = kIn2 * kIn2, kIn6 = kIn4 * kIn2;

// A doubly symmetric I: height, flange width, web and flange thickness, and the root radius.
inline codes::IBeamShape IBeam(numeric::Quantity h, numeric::Quantity b, numeric::Quantity tw, numeric::Quantity tf,
                               std::optional<numeric::Quantity> r = std::nullopt) {
  codes::IBeamShape beam;
  beam.Height = h;
  beam.WebThickness = tw;
  beam.BottomFlangeWidth = b;
  beam.BottomFlangeThickness = tf;
  beam.TopFlangeWidth = b;
  beam.TopFlangeThickness = tf;
  beam.RootRadius = r;
  return beam;
}

}  // namespace engine::analysis::testvalues
