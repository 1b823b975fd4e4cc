/*
 * Builds a member summary from a catalogue row and a rotation. The row supplies the names for the
 * section key and the quantities, while the shape made from it supplies the kind name. The
 * normalised rotation is both stored in the key and used to pick the bending axis.
 */
#include "engine/analysis/assembly/MemberSummaries.h"

#include <stdexcept>
#include <string>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/Rotation.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Guard.h"

namespace engine::analysis {

records::MemberSummary MemberSummaries::Create(const codes::PropertySet* propertySet, std::int32_t rotation,
                                               const numeric::UnitPreferences& units) {
  static constexpr std::string_view kMissingSet = "A member summary needs the section's catalogue row";
  if (propertySet == nullptr) {
    services::Guard::Fail(services::Guard::Strict(), kMissingSet, nullptr, 1, std::string("MemberSummaries.Create"));
    // The strict guard throws; reached only if start-up ever clears its throw flag.
    throw std::invalid_argument(std::string(kMissingSet));
  }
  const codes::PropertySet& set = *propertySet;
  const auto section = codes::ShapeFactory::Create(set);
  // Normalising first lets the axis test below compare with 90 and 270 exactly: a rotation of 450
  // becomes 90 and bends about y.
  const std::int32_t r = numeric::Rotation::NormalizeDegrees(rotation);

  records::SectionChoice key;
  // The row's kind fills both of the first two references.
  key.Reference1 = set.GetKind();
  key.Reference2 = set.GetKind();
  key.Reference4 = set.SecondName();
  key.Reference5 = set.NameForKey();
  key.Reference6 = set.SecondNameForKey();
  key.RotationAngle = static_cast<double>(r);

  records::MemberSummary summary;
  summary.ShapeKind = section->KindName();
  // A half turn leaves the bending axis where it was, so 180 uses the x value just as 0 does.
  const bool aboutY = r == 90 || r == 270;
  summary.SecondMoment = (aboutY ? set.SecondMomentY() : set.SecondMomentX())
                             .WithPreferredDisplayUnit(numeric::QuantityKindTags::SecondMoment, units);
  summary.Area = set.Area().WithPreferredDisplayUnit(numeric::QuantityKindTags::Area, units);
  summary.Section = std::move(key);
  return summary;
}

}  // namespace engine::analysis
