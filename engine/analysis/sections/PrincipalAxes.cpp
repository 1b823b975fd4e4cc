// The principal axes of angle sections.
//
// The angle comes from the product of inertia of the outline itself, so it is right for every
// angle, tall or wide, with or without fillets and lips: in the drawn orientation (heel at the
// origin, legs along +x and +y) the product is negative, and atan2 picks the major axis, so the
// outline turned by -θ has its largest second moment about the horizontal axis and no product.
#include "engine/analysis/sections/PrincipalAxes.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/analysis/sections/SectionAnalysis.h"
#include "engine/analysis/sections/detail/KindFormulas.h"
#include "engine/analysis/sections/detail/PrincipalAxesOf.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "geometry/outlines/OutlineResolution.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kQuarterPi = 0.7853981633974483;

}  // namespace

namespace detail {

void RequireAngleKind(const KindFormulas& kind, const engine::codes::ParametricShape& shape) {
  if (!kind.IsAngle()) {
    throw services::InvalidOperationError("principal axes are found for angles and lipped angles only, not for a "
                                          "section of kind " +
                                          std::string(shape.KindName()));
  }
}

AngleAndProductOfInertia AngleAndProductOf(const KindFormulas& kind, const engine::codes::ParametricShape& shape,
                                           const geometry::SectionOutline& outline,
                                           const geometry::OutlineProperties& properties) {
  RequireAngleKind(kind, shape);
  double product = 0.0;
  for (const geometry::OutlinePart& part : outline.Parts) {
    product += geometry::SectionOutline::ProductOfInertia(part.Boundary, properties.Combined.Centroid);
  }
  // For the outline's orientation, as its second moments are.
  if (properties.Combined.FirstNegative) product = -product;
  // Symmetric about the diagonal: the major axis lies exactly at 45°.
  const double angle = kind.IsSymmetricAboutDiagonal(shape)
                           ? kQuarterPi
                           : 0.5 * std::atan2(-2.0 * product, properties.Ixx - properties.Iyy);
  return AngleAndProductOfInertia{angle, product};
}

PrincipalAxes PrincipalAxesAt(const KindFormulas& kind, const engine::codes::ParametricShape& shape, double angle) {
  RequireAngleKind(kind, shape);
  const geometry::SectionOutline turned = engine::codes::ShapeOutlines::CreateRotated(
      shape, angle / kPi * -180.0, geometry::OutlineResolution::kForProperties);
  const geometry::OutlineProperties p =
      geometry::SectionOutline::Properties(geometry::SectionOutline::ToPolygons(turned));
  const double area = p.Combined.Area;
  return PrincipalAxes{angle,   p.Ixx, p.Iyy, p.ModulusX, p.ModulusY, std::sqrt(p.Ixx / area),
                       std::sqrt(p.Iyy / area), area};
}

}  // namespace detail

AngleAndProductOfInertia PrincipalAxes::AngleAndProduct(const SectionAnalysis& analysis) {
  const engine::codes::ParametricShape& shape = *analysis.Shape();
  detail::RequireAngleKind(analysis.Formulas(), shape);
  const geometry::SectionOutline outline = geometry::SectionOutline::Rotated(
      engine::codes::ShapeOutlines::FromShape(shape, geometry::OutlineResolution::kForProperties), 0.0);
  const geometry::OutlineProperties properties =
      geometry::SectionOutline::Properties(geometry::SectionOutline::ToPolygons(outline));
  return detail::AngleAndProductOf(analysis.Formulas(), shape, outline, properties);
}

PrincipalAxes PrincipalAxes::Compute(const SectionAnalysis& analysis) {
  const engine::codes::ParametricShape& shape = *analysis.Shape();
  detail::RequireAngleKind(analysis.Formulas(), shape);
  const std::optional<double> stored = analysis.PrincipalAngle();
  return detail::PrincipalAxesAt(analysis.Formulas(), shape, stored ? *stored : AngleAndProduct(analysis).Angle);
}

std::string PrincipalAxes::ToString() const {
  using services::DoubleText;
  return "PrincipalAxes(angle " + DoubleText(Angle) + ", Iu " + DoubleText(SecondMomentU) + ", Iv " +
         DoubleText(SecondMomentV) + ", Su " + DoubleText(SectionModulusU) + ", Sv " + DoubleText(SectionModulusV) +
         ", ru " + DoubleText(RadiusU) + ", rv " + DoubleText(RadiusV) + ", area " + DoubleText(Area) + ")";
}

std::size_t PrincipalAxes::GetHashCode() const {
  std::size_t hash = 17;
  for (const double value :
       {Angle, SecondMomentU, SecondMomentV, SectionModulusU, SectionModulusV, RadiusU, RadiusV, Area}) {
    hash = hash * 31 + std::hash<double>{}(value);
  }
  return hash;
}

}  // namespace engine::analysis
