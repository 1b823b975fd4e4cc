/*
 * Edits a stored design in memory through a DesignHolder and writes the result back with
 * DesignStore::SaveChecked. OpenAndApply and ApplyModel pass a copy of the holder's snapshot
 * through DesignDocuments::Prepare just before the write. OpenWithShape instead chains
 * ShapeFromItem, which touches only the holder, and SaveShape, which stamps through ApplyShape and
 * writes only what changed. Order matters on that path: the shape is stamped before the design
 * names it, and stored before the design that refers to it. A missing design, or a material that
 * cannot be resolved, raises an exception before the first write.
 */
#include "engine/project/editing/DesignEditing.h"

#include <string>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ShapeModel.h"
#include "geometry/outlines/OutlineMeasures.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/Rotation.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"

namespace engine::project {

namespace {

// An absent length stays absent instead of turning into 0, so the model builder can still tell a
// design without a length from one of zero length.
std::optional<double> BaseLength(const std::optional<numeric::Quantity>& length) {
  if (!length) return std::nullopt;
  return length->BaseValue();
}

// The model for a new summary over the shape, with the material the current model names.
records::MemberModel::Shared ModelFor(const records::MemberModel* current,
                                      const std::shared_ptr<const records::ShapeModel>& shape,
                                      const records::MemberSummary& summary, const std::optional<double>& length,
                                      const numeric::UnitPreferences& units) {
  // A design that has a model keeps its material through the rebuild; one without a model goes
  // straight to the default steel at the end.
  if (current != nullptr) {
    // Only a material whose flag is explicitly false counts as the user's own choice. No material
    // gives true, a material with an unset flag gives true, and a flag of false gives false.
    const bool followsSection = !current->Material || current->Material->Flag.value_or(true);
    const analysis::ModelOutcome outcome =
        analysis::DesignModels::TryBuildModelOutcome(*current, shape, summary, length, units, followsSection);
    if (outcome.Built()) return outcome.Model;
    // A material the catalogue does not list must stop here, because falling through would
    // silently replace it with the default steel.
    if (outcome.Result == analysis::ModelOutcome::Status::MaterialNotFound) {
      throw services::InvalidOperationError("the design's material is not in the material catalogue: " +
                                            outcome.MaterialName.value_or(""));
    }
    // The outcome's own explanation is preferred; the fixed sentence is used only when it carries
    // none.
    if (outcome.Result == analysis::ModelOutcome::Status::MaterialUnreadable) {
      throw services::InvalidOperationError(outcome.Unreadable.value_or("the design's material cannot be read"));
    }
  }
  // Also reached when a current model exists but the outcome was neither built nor one of the two
  // material failures above.
  return analysis::DesignModels::BuildModel(MaterialCatalog::DefaultSteel(), shape, summary, true, length, units)
      .Model;
}

// The copy can be stamped without touching what the holder published. Its summary and model
// pointers are still shared with the snapshot, so change those blocks by replacing them.
std::shared_ptr<records::DesignInput> Writable(const analysis::DesignHolder& holder) {
  return std::make_shared<records::DesignInput>(*holder.Snapshot());
}

}  // namespace

numeric::UnitPreferences DesignEditing::UnitsOf(const records::DesignInput& design) {
  // Both a design without settings and settings without a unit map end up with an empty map, so
  // FromMap is never given a null pointer.
  auto units = design.Settings ? design.Settings->Units : nullptr;
  return numeric::UnitPreferences::FromMap(units ? std::move(units) : std::make_shared<numeric::UnitPreferenceMap>());
}

services::StorePutResult DesignEditing::OpenAndApply(const DocumentKey& key, std::string_view collection,
                                                     std::string_view name, const codes::PropertySet& section,
                                                     std::int32_t rotation) {
  const auto loaded = DesignDocuments::LoadOrFail(key, collection, name);
  const numeric::UnitPreferences units = UnitsOf(*loaded);
  analysis::DesignHolder holder(loaded);
  // Units and length are the design's own here; ProjectEditing::ApplyChange takes both from the
  // project instead.
  analysis::DesignModels::WithChange(holder, section, rotation, units, loaded->Length);
  const auto design = Writable(holder);
  return DesignStore::SaveChecked(collection, DesignDocuments::Prepare(*design), key);
}

records::MemberSummary DesignEditing::CreateMemberSummary(const records::ShapeModel& shape,
                                                          const numeric::UnitPreferences& units, std::int32_t angle,
                                                          const geometry::OutlineProperties& properties) {
  // The properties must have been measured at the same angle that is passed in; nothing here
  // checks that the two agree.
  records::MemberSummary summary;
  summary.ShapeKind = shape.ShapeKind();
  // The outline is measured already turned, so its horizontal axis is the bending axis.
  summary.SecondMoment = numeric::Quantity(numeric::UnitDefinitions::QuarticMetre().Key, properties.Ixx)
                             .WithPreferredDisplayUnit(numeric::QuantityKindTags::SecondMoment, units);
  // The number goes in as square metres and the preference only picks how it is shown: 0.005 stays
  // 0.005 m², displayed as 5000 mm² if that unit is preferred.
  summary.Area = numeric::Quantity(numeric::UnitDefinitions::SquareMetre().Key, properties.Combined.Area)
                     .WithPreferredDisplayUnit(numeric::QuantityKindTags::Area, units);
  records::SectionChoice section;
  // Angles outside one turn are folded back, so 450 is recorded as 90 and -90 as 270.
  section.RotationAngle = static_cast<double>(numeric::Rotation::NormalizeDegrees(angle));
  summary.Section = section;
  return summary;
}

std::shared_ptr<records::ShapeModel> DesignEditing::ShapeFromItem(analysis::DesignHolder& design,
                                                                  std::string_view kindName,
                                                                  const numeric::UnitPreferences& units,
                                                                  const std::optional<numeric::Quantity>& length) {
  // The catalogue-side item is kept beside the record made from it, because the outline below is
  // measured on the item while the record is what gets stored.
  const auto item = codes::ShapeModel::CreateForItem(kindName, units);
  std::shared_ptr<records::ShapeModel> shape = checks::ShapeModels::Create(*item);
  // A freshly picked item stands upright.
  constexpr std::int32_t kAngle = 0;
  // One constant feeds both the recorded rotation and the measured outline, which keeps the second
  // moment consistent with the angle.
  auto summary = std::make_shared<const records::MemberSummary>(
      CreateMemberSummary(*shape, units, kAngle, codes::ShapeOutlines::ShapeProperties(*item, kAngle)));
  // Holding the snapshot in a local keeps the raw model pointer passed to ModelFor valid for the
  // whole call.
  const auto current = design.Snapshot();
  // Built before anything is published, so a failure leaves the design as it was.
  auto model = ModelFor(current->Model.get(), shape, *summary, BaseLength(length), units);
  // Summary and model go in through a single update, so the holder does not publish the new
  // section beside the model of the old one.
  design.Update([&](records::DesignInput& next) {
    next.Summary = std::move(summary);
    next.Model = std::move(model);
  });
  return shape;
}

ShapeApplied DesignEditing::ApplyShape(const records::DesignInput& design, const records::ShapeModel& shape) {
  ShapeApplied applied;
  applied.Shape = std::make_shared<records::ShapeModel>(shape);
  // Stamping comes first because the identity and revision read from the shape below must be the
  // ones it will be stored under.
  applied.ShapeChanged = DocumentStamping::Refresh(*applied.Shape);
  applied.Design = std::make_shared<records::DesignInput>(design);
  // The summary is copied before it is edited, since the design copy still shares it with the
  // caller's design. A design without one starts from a blank summary.
  auto summary = std::make_shared<records::MemberSummary>(design.Summary ? *design.Summary : records::MemberSummary{});
  records::SectionChoice section = summary->Section.value_or(records::SectionChoice{});
  // Take a design naming shape A at r1. Applying A at r2 only moves Reference3 to r2, and if
  // Reference3 was unset it stays unset. Applying shape B clears Reference1 and names B with B's
  // revision.
  if (section.Reference2 != applied.Shape->Id()) {
    section.Reference1.reset();  // a custom shape is no catalogue row
    section.Reference2 = applied.Shape->Id();
    section.Reference3 = applied.Shape->Text1();
  } else if (section.Reference3) {
    section.Reference3 = applied.Shape->Text1();
  }
  summary->ShapeKind = applied.Shape->ShapeKind();
  summary->Section = std::move(section);
  applied.Design->Summary = std::move(summary);
  // Refreshed last, so that the new kind and section reference are part of what is compared and
  // stamped.
  applied.DesignChanged = DocumentStamping::Refresh(*applied.Design);
  return applied;
}

DesignAndShape DesignEditing::SaveShape(std::string_view collection, const records::DesignInput& design,
                                        const records::ShapeModel& shape, const DocumentKey& key) {
  ShapeApplied applied = ApplyShape(design, shape);
  // The shape is written first: if that write throws, the stored design has not yet been made to
  // name it. The collection is derived from the design's id, so this must follow ApplyShape.
  if (applied.ShapeChanged) {
    DesignStore::SaveChecked(DocumentCollections::ShapeCollection(collection, applied.Design->Id.value_or("")),
                             *applied.Shape, key);
  }
  if (applied.DesignChanged) DesignStore::SaveChecked(collection, *applied.Design, key);
  // A null entry means that document was not written, not that it is missing; callers fall back to
  // the copy they loaded.
  return {applied.DesignChanged ? std::move(applied.Design) : nullptr,
          applied.ShapeChanged ? std::move(applied.Shape) : nullptr};
}

bool DesignEditing::HasShapeKind(const records::DesignInput& design, std::string_view kindName) {
  // A design without a summary, or with a summary that has no kind, matches nothing, so picking a
  // shape for it always goes ahead.
  return design.Summary && design.Summary->ShapeKind && *design.Summary->ShapeKind == kindName;
}

std::pair<std::string, std::string> DesignEditing::OpenWithShape(const DocumentKey& key, std::string_view collection,
                                                                 std::string_view name, std::string_view kindName) {
  const auto loaded = DesignDocuments::LoadOrFail(key, collection, name);
  // Returning before the holder exists means no default shape is built and no write is attempted.
  if (HasShapeKind(*loaded, kindName)) return {loaded->Id.value_or(""), loaded->Text1.value_or("")};
  analysis::DesignHolder holder(loaded);
  const auto shape = ShapeFromItem(holder, kindName, UnitsOf(*loaded), loaded->Length);
  const auto saved = SaveShape(collection, *holder.Snapshot(), *shape, key).first;
  // Unchanged, the stored design is still the current one.
  const records::DesignInput& current = saved ? *saved : *loaded;
  return {current.Id.value_or(""), current.Text1.value_or("")};
}

services::StorePutResult DesignEditing::ApplyModel(const DocumentKey& key, std::string_view collection,
                                                   std::string_view name, const codes::MaterialRecord& material) {
  // Loaded together with its custom shape, because the rebuild below needs the shape as well as
  // the design.
  const auto loaded = DesignStore::LoadWithShape(collection, std::string(name), std::nullopt, key);
  if (!loaded || !loaded->Design) {
    throw services::InvalidOperationError(std::string(DesignDocuments::kMissingDesign) + ": " + std::string(name) +
                                          " (its model cannot be rebuilt)");
  }
  // The rebuild works over the existing section, so a design without a summary is refused before
  // anything is changed.
  if (!loaded->Design->Summary) {
    throw services::InvalidOperationError("the design has no section to rebuild its model for: " + std::string(name));
  }
  const numeric::UnitPreferences units = UnitsOf(*loaded->Design);
  analysis::DesignHolder holder(loaded->Design);
  analysis::DesignModels::RebuildModel(material, loaded->Shape, holder, loaded->Design->Length, units);
  const auto design = Writable(holder);
  return DesignStore::SaveChecked(collection, DesignDocuments::Prepare(*design), key);
}

}  // namespace engine::project
