// Direction factors and components of the load records.
#include "engine/records/LoadRecords.h"

namespace engine::records {

using numeric::BoundedDouble;

namespace {

// The component of a distributed intensity: the intensity and the angle re-enter as plain
// doubles (FromDouble of their values); the product keeps the intensity as its left operand.
BoundedDouble DistributedComponent(const BoundedDouble& intensity, const std::optional<BoundedDouble>& angle,
                                   BoundedDouble (*factor)(const std::optional<BoundedDouble>&)) {
  const BoundedDouble v = BoundedDouble::FromDouble(intensity.Value());
  std::optional<BoundedDouble> plainAngle;
  if (angle) plainAngle = BoundedDouble::FromDouble(angle->Value());
  return v * factor(plainAngle);
}

}  // namespace

BoundedDouble LoadDirection::SineFactor(const std::optional<BoundedDouble>& angle) {
  return angle ? BoundedDouble::FunctionA(*angle) : BoundedDouble(1);
}

BoundedDouble LoadDirection::CosineFactor(const std::optional<BoundedDouble>& angle) {
  return angle ? BoundedDouble::FunctionB(*angle) : BoundedDouble(0);
}

BoundedDouble PointLoad::ComponentB() const {
  if (ExplicitComponentB) return *ExplicitComponentB;
  return LoadDirection::SineFactor(Angle) * Value;
}

BoundedDouble PointLoad::ComponentA() const {
  if (ExplicitComponentA) return *ExplicitComponentA;
  return LoadDirection::CosineFactor(Angle) * Value;
}

BoundedDouble DistributedLoad::StartComponentB() const {
  return DistributedComponent(StartValue, Angle, &LoadDirection::SineFactor);
}

BoundedDouble DistributedLoad::StartComponentA() const {
  return DistributedComponent(StartValue, Angle, &LoadDirection::CosineFactor);
}

BoundedDouble DistributedLoad::EndComponentB() const {
  return DistributedComponent(EndValue, Angle, &LoadDirection::SineFactor);
}

BoundedDouble DistributedLoad::EndComponentA() const {
  return DistributedComponent(EndValue, Angle, &LoadDirection::CosineFactor);
}

}  // namespace engine::records
