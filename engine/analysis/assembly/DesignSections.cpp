/*
 * Resolves the design's section from its summary and shape context, then hands section and
 * rotation to the properties builder.
 */
#include "engine/analysis/assembly/DesignSections.h"

#include "engine/analysis/sections/SectionPropertiesBuilder.h"
#include "engine/project/documents/DocumentAccess.h"

namespace engine::analysis {

std::optional<records::SectionProperties> DesignSections::ForDesign(
    const records::MemberModel& model, const records::MemberSummary& definition,
    const std::shared_ptr<const records::ShapeModel>& context) {
  const project::ResolvedMember member = project::MemberDefinition::Resolve(context, definition);
  // Both tests are needed, because the builder below is given the section pointer unconditionally.
  if (!member.Resolved || !member.Section) return std::nullopt;
  return SectionPropertiesBuilder::Build(model, member.Item, member.Section, member.Rotation);
}

}  // namespace engine::analysis
