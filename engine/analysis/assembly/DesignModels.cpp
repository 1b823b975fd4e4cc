/*
 * Builds a member's strength model from a material, a section, a rotation and an optional length.
 * There are two ways in: one resolves the section from a shape model and a member summary, the
 * other starts from a property set and makes the summary as well. Both end in MemberValue::Build,
 * whose result goes to MemberModels::Create with a flag telling whether the material follows the
 * section. The functions that take a DesignHolder make their changes inside its Update callback,
 * and the forwarders at the end only pass calls on.
 */
#include "engine/analysis/assembly/DesignModels.h"

#include "engine/analysis/assembly/MemberSummaries.h"
#include "engine/analysis/strengths/MemberModels.h"
#include "engine/analysis/strengths/MemberValue.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/project/catalogue/DefaultMaterials.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/project/documents/DocumentAccess.h"
#include "numeric/Quantity.h"
#include "numeric/Rotation.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis {

namespace {

// An absent length stays absent and does not become zero. The functions that take a plain double
// expect a value already converted like this.
std::optional<double> BaseLength(const std::optional<numeric::Quantity>& length) {
  if (!length) return std::nullopt;
  return length->BaseValue();
}

}  // namespace

// An unresolved member does not stop the build: section and rotation are then both passed on as
// absent. The section pointer is borrowed from the resolved member, which therefore has to stay
// alive through the calls below.
ModelBuild DesignModels::BuildModel(const codes::MaterialRecord& material,
                                    const std::shared_ptr<const records::ShapeModel>& context,
                                    const records::MemberSummary& definition, bool followsSection,
                                    std::optional<double> length, const numeric::UnitPreferences& units) {
  const project::ResolvedMember member = project::MemberDefinition::Resolve(context, definition);
  const codes::ParametricShape* section = member.Resolved ? member.Section.get() : nullptr;
  const std::optional<int> rotation = member.Resolved ? std::optional<int>(member.Rotation) : std::nullopt;
  ModelBuild build;
  build.Value = MemberValue::Build(section, &material, rotation, length);
  build.Model = MemberModels::Create(&material, build.Value, units, followsSection);
  return build;
}

ModelOutcome DesignModels::TryBuildModelOutcome(const records::MemberModel& model,
                                                const std::shared_ptr<const records::ShapeModel>& context,
                                                const records::MemberSummary& definition,
                                                std::optional<double> length, const numeric::UnitPreferences& units,
                                                bool followsSection) {
  ModelOutcome outcome;
  // Without a material id there is nothing to look up, so the outcome goes back with its initial
  // status and no name.
  if (!model.Material || !model.Material->MaterialId) return outcome;
  const std::string& name = *model.Material->MaterialId;
  const MaterialLookup lookup = project::MaterialCatalog::FindOrDefault(name);
  // The lookup can still come back empty. An entry that exists but cannot be read is told apart
  // from an unknown name, and only the former carries an explanatory text.
  if (!lookup.Material) {
    outcome.Result =
        lookup.Unreadable ? ModelOutcome::Status::MaterialUnreadable : ModelOutcome::Status::MaterialNotFound;
    outcome.MaterialName = name;
    if (lookup.Unreadable) outcome.Unreadable = lookup.UnreadableText(name);
    return outcome;
  }
  outcome.Result = ModelOutcome::Status::Built;
  outcome.Model = BuildModel(*lookup.Material, context, definition, followsSection, length, units).Model;
  return outcome;
}

// Keeps only the model, so a caller that needs to know why none was built must use
// TryBuildModelOutcome.
records::MemberModel::Shared DesignModels::TryBuildModel(const records::MemberModel& model,
                                                         const std::shared_ptr<const records::ShapeModel>& context,
                                                         const records::MemberSummary& definition,
                                                         std::optional<double> length,
                                                         const numeric::UnitPreferences& units, bool followsSection) {
  return TryBuildModelOutcome(model, context, definition, length, units, followsSection).Model;
}

// Summary and model are made from the same property set and returned together, so that they
// describe the same section.
std::pair<records::MemberSummary, records::MemberModel::Shared> DesignModels::BuildForSection(
    const std::optional<records::MaterialKey>& selection, const codes::PropertySet& propertySet,
    std::int32_t rotation, const numeric::UnitPreferences& units, const std::optional<numeric::Quantity>& length) {
  records::MemberSummary summary = MemberSummaries::Create(&propertySet, rotation, units);
  // The section's own material is the starting point and stays in use unless the selection below
  // replaces it.
  codes::MaterialRecord material =
      project::MaterialCatalog::Resolve(project::SectionQuantities::SelectionOf(propertySet));
  bool followsSection = true;
  // Only a flag that is present and false lets the selection count; an absent flag leaves the
  // section's material in place, as true does.
  if (selection && selection->Flag == std::optional<bool>(false) && selection->MaterialId) {
    MaterialLookup lookup = project::MaterialCatalog::FindOrDefault(*selection->MaterialId);
    // An unreadable material throws here, whereas TryBuildModelOutcome reports it as a status. A
    // name that is merely unknown falls through to the section's material.
    if (lookup.Unreadable) throw services::InvalidOperationError(lookup.UnreadableText(*selection->MaterialId));
    std::optional<codes::MaterialRecord>& chosen = lookup.Material;
    // A chosen material of another category than the section's is passed over without an error,
    // and followsSection then stays true.
    if (chosen && chosen->Category == material.Category) {
      material = *std::move(chosen);
      followsSection = false;
    }
  }
  const auto section = codes::ShapeFactory::Create(propertySet);
  // The rotation is normalised for the strengths only; the summary above was given it as it came
  // in.
  const records::MemberStrengths value =
      MemberValue::Build(section.get(), &material, numeric::Rotation::NormalizeDegrees(rotation), BaseLength(length));
  return {std::move(summary), MemberModels::Create(&material, value, units, followsSection)};
}

// Passes false for followsSection because the caller names the material. The design must already
// hold a summary, since it is dereferenced to find the member; the summary itself is left as it
// is.
void DesignModels::RebuildModel(const codes::MaterialRecord& material,
                                const std::shared_ptr<const records::ShapeModel>& context, DesignHolder& design,
                                const std::optional<numeric::Quantity>& length, const numeric::UnitPreferences& units) {
  design.Update([&](records::DesignInput& next) {
    next.Model = BuildModel(material, context, *next.Summary, false, BaseLength(length), units).Model;
  });
}

void DesignModels::WithChange(DesignHolder& holder, const codes::PropertySet& propertySet, std::int32_t rotation,
                              const numeric::UnitPreferences& units, const std::optional<numeric::Quantity>& length) {
  holder.Update([&](records::DesignInput& next) {
    // The selection is read from the old model before that model is replaced, which carries a
    // material picked earlier over to the new section. A design without a model passes no
    // selection and gets the section's material.
    const std::optional<records::MaterialKey> selection =
        next.Model ? next.Model->Material : std::optional<records::MaterialKey>();
    auto [summary, model] = BuildForSection(selection, propertySet, rotation, units, length);
    // Both fields are assigned only after BuildForSection has returned, so if it throws, neither
    // has been touched.
    next.Summary = std::make_shared<const records::MemberSummary>(std::move(summary));
    next.Model = std::move(model);
  });
}

// Adds nothing of its own, so a change in DesignModels reaches callers of this class too.
records::MemberModel::Shared ModelForwarders::TryBuildModel(const records::MemberModel& model,
                                                            const std::shared_ptr<const records::ShapeModel>& context,
                                                            const records::MemberSummary& definition,
                                                            std::optional<double> length,
                                                            const numeric::UnitPreferences& units,
                                                            bool followsSection) {
  return DesignModels::TryBuildModel(model, context, definition, length, units, followsSection);
}

ModelBuild ModelForwarders::BuildModel(const codes::MaterialRecord& material,
                                       const std::shared_ptr<const records::ShapeModel>& context,
                                       const records::MemberSummary& definition, bool followsSection,
                                       std::optional<double> length, const numeric::UnitPreferences& units) {
  return DesignModels::BuildModel(material, context, definition, followsSection, length, units);
}

}  // namespace engine::analysis
