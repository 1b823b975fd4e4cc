// The full section properties of a design: its section resolved as the calculation resolves it
// (a custom shape, else the catalogue name of its summary) and measured with the material of its
// model.
#pragma once

#include <memory>
#include <optional>

#include "engine/records/SectionProperties.h"

namespace engine::records {
struct MemberModel;
struct MemberSummary;
class ShapeModel;
}  // namespace engine::records

namespace engine::analysis {

class DesignSections {
 public:
  // None when the section cannot be resolved. A section rebuilt from the shape model has no
  // catalogue row, so every property is computed.
  [[nodiscard]] static std::optional<records::SectionProperties> ForDesign(
      const records::MemberModel& model, const records::MemberSummary& definition,
      const std::shared_ptr<const records::ShapeModel>& context);
};

}  // namespace engine::analysis
