// The property record of one member's cross-section, as the steel checks read it: built from
// the section's shape, its catalogue row (when it comes from the catalogue), its rotation and
// the member's material.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/records/SectionProperties.h"

namespace engine::codes {
struct PropertySet;
class ParametricShape;
}  // namespace engine::codes

namespace engine::records {
struct MemberModel;
}

namespace engine::analysis {

struct SectionPropertiesBuilder {
  // One SectionAnalysis of (properties, shape, rotation), its members copied into a new record,
  // the material values (SI base values) from the member model. The row may be absent; the
  // shape is a precondition.
  [[nodiscard]] static engine::records::SectionProperties Build(
      const engine::records::MemberModel& memberModel, std::shared_ptr<const engine::codes::PropertySet> properties,
      std::shared_ptr<const engine::codes::ParametricShape> shape, std::int32_t rotation);
};

}  // namespace engine::analysis
