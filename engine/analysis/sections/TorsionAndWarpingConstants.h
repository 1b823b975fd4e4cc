// The St. Venant torsion constant J and the warping constant Cw of a section from its shape,
// for sections whose catalogue row does not give them.
//
// Rolled shapes with root fillets (I-sections, channels, tees, angles) take the fillet
// approximation of El Darwish and Johnston: the plates as thin rectangles, end corrections at the
// free plate edges and a junction term alpha D⁴ per web-to-flange junction, from the diameter D of
// the circle inscribed at the junction and a regression coefficient alpha(x, t, r) =
// c0 + c1 x/t + c2 r/t + c3 x r/t² + c4 x²/t² (x the thickness of the plate meeting the flange,
// t the flange thickness there, r the root radius). Tapered flanges take the tapered-plate form
// of the same method. The lipped cold-formed shapes take the thin-walled sum of b t³ / 3, the
// rectangular hollow section the closed cell with rounded corners, the round kinds and the solid
// rectangle their exact or classical closed forms; warping constants are the usual thin-walled
// expressions.
//
// Pure functions of the dimensions' base values: metres in, m⁴ and m⁶ out. The constants are
// written as the method publishes them and every formula keeps its order of operations.
// Degenerate dimensions are not guarded: a zero side or a flange as narrow as the web gives an
// infinite or NaN result, passed on as it is.
#pragma once

#include <optional>

namespace engine::codes {
class ParametricShape;
class IBeamShape;
class ChannelShape;
class TeeShape;
class AngleShape;
class RectangleShape;
class RectangularHollowShape;
}  // namespace engine::codes

namespace engine::analysis {

// Where the mid-line corner radius of a rectangular hollow section comes from.
enum class CornerRadiusSource {
  // The section's own corner radii (a catalogue row that gives both, or a section typed by its
  // dimensions): R = (outer + inner) / 2 when both are present, 1.5 t otherwise.
  Section,
  // Radii derived from the wall thickness by the shape factory (the row gives none): R = 1.5 t,
  // the radius the tables of such sections are computed with.
  WallThickness,
};

struct TorsionAndWarpingConstants {
  // A flange slope at or below this (zero or negative) counts as no taper: the tapered formulas
  // divide by the slope squared.
  static constexpr double kLeastSlope = 1e-9;

  // J of the shape, by its kind; absent for a kind without a formula.
  [[nodiscard]] static std::optional<double> TorsionConstant(
      const engine::codes::ParametricShape& shape, CornerRadiusSource radii = CornerRadiusSource::Section);
  // Cw of the shape, by its kind: 0 for the closed and solid kinds, absent for the lipped Z and
  // any kind without a formula.
  [[nodiscard]] static std::optional<double> WarpingConstant(const engine::codes::ParametricShape& shape);

  // ---- The per-kind torsion constants.

  // Parallel flanges.
  [[nodiscard]] static double IBeamTorsion(const engine::codes::IBeamShape& shape);
  // Tapered flanges of the shape's slope; IBeamTorsion for a slope at or below kLeastSlope.
  [[nodiscard]] static double TaperedIBeamTorsion(const engine::codes::IBeamShape& shape);
  // Tapered or (slope absent or at or below kLeastSlope) parallel flanges.
  [[nodiscard]] static double ChannelTorsion(const engine::codes::ChannelShape& shape);
  // Parallel flange.
  [[nodiscard]] static double TeeTorsion(const engine::codes::TeeShape& shape);
  // Tapered flange: the taper itself is always taken as 1/6, the shape's slope only blends the
  // junction coefficient; TeeTorsion for a slope at or below kLeastSlope.
  [[nodiscard]] static double TaperedTeeTorsion(const engine::codes::TeeShape& shape);
  // The horizontal leg as the flange (full length), the vertical leg as the stem above it.
  [[nodiscard]] static double AngleTorsion(const engine::codes::AngleShape& shape);
  // The classical approximation of the solid rectangle.
  [[nodiscard]] static double RectangleTorsion(const engine::codes::RectangleShape& shape);
  // The closed cell along the wall mid-line (H - tf by B - tw) with rounded corners, t the
  // thinner wall: 4 Ap² t / p.
  [[nodiscard]] static double RectangularHollowTorsion(const engine::codes::RectangularHollowShape& shape,
                                                       CornerRadiusSource radii);

  // ---- The junction coefficients alpha(x, t, r) and the tapered-edge coefficient.

  [[nodiscard]] static double IBeamAlpha(double x, double t, double r);
  [[nodiscard]] static double TaperedFlangeAlpha(double x, double t, double r);
  [[nodiscard]] static double AngleAlpha(double x, double t, double r);
  [[nodiscard]] static double ParallelChannelAlpha(double x, double t, double r);
  [[nodiscard]] static double TaperedChannelAlpha(double x, double t, double r);
  // V(s) = 0.105 + 0.1 s + 0.0848 s² + 0.0675 s³ + 0.0515 s⁴.
  [[nodiscard]] static double EdgeCoefficient(double slope);
};

}  // namespace engine::analysis
