// The principal axes of an angle section: the angle of its major axis and the second moments,
// moduli and radii of gyration about the major and minor axes.
#pragma once

#include <cstddef>
#include <string>

namespace engine::analysis {

class SectionAnalysis;

// The angle and the product of inertia the principal axes are found from.
struct AngleAndProductOfInertia {
  // θ, counter-clockwise in radians from the section's x axis to its major principal axis.
  double Angle = 0.0;
  // The product of inertia about the centroidal x and y axes (negative for an angle standing on
  // its heel with its legs along +x and +y).
  double Product = 0.0;

  friend bool operator==(const AngleAndProductOfInertia&, const AngleAndProductOfInertia&) = default;
};

// The section's outline turned by -θ puts the major axis (w) horizontal and the minor axis (z)
// vertical: U is about the major axis, V about the minor one.
struct PrincipalAxes {
  double Angle = 0.0;
  double SecondMomentU = 0.0;
  double SecondMomentV = 0.0;
  double SectionModulusU = 0.0;
  double SectionModulusV = 0.0;
  double RadiusU = 0.0;
  double RadiusV = 0.0;
  // Of the turned outline.
  double Area = 0.0;

  // The angle of the major axis from the outline's own second moments and product of inertia,
  // θ = atan2(-2 Ixy, Ix - Iy) / 2; exactly π/4 for an angle symmetric about its diagonal (equal
  // legs and thicknesses). The analysis's catalogue values do not enter. services::
  // InvalidOperationError naming the kind for a section that is not an angle or a lipped angle.
  [[nodiscard]] static AngleAndProductOfInertia AngleAndProduct(const SectionAnalysis& analysis);
  // The analysis's principal angle when it has one, else AngleAndProduct's; the outline (at
  // 1024) turned by -θ and measured. The same failure for another kind.
  [[nodiscard]] static PrincipalAxes Compute(const SectionAnalysis& analysis);

  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] std::size_t GetHashCode() const;
  friend bool operator==(const PrincipalAxes&, const PrincipalAxes&) = default;
};

}  // namespace engine::analysis
