/*
 * Applies section, shape and material changes to a design that belongs to a project, then makes
 * the project record the design's new revision. EditMember is the common path: LoadDesign gathers
 * the design with the length and units the project gives it, a callback edits the holder and
 * saves, and ProjectDocumentOps::RecordRevision updates the project. The design has to be stored
 * first, because the project must point at a revision that exists. LoadParts only reads, and
 * EditingServices forwards its calls to ProjectEditing.
 */
#include "engine/project/editing/ProjectEditing.h"

#include <string>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/member/MemberEnds.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/project/editing/DesignEditing.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ShapeModel.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"

namespace engine::project {

namespace {

// Both a missing record and a record without a design are refused, so callers may dereference
// Design without a check of their own.
std::shared_ptr<const records::DesignWithShape> LoadOrFail(std::string_view collection, std::string_view name,
                                                           const std::optional<std::string>& extra,
                                                           const DocumentKey& key) {
  auto loaded = DesignStore::LoadWithShape(collection, std::string(name), extra, key);
  if (!loaded || !loaded->Design) {
    throw services::InvalidOperationError(std::string(DesignDocuments::kMissingDesign) + ": " + std::string(name));
  }
  return loaded;
}

std::shared_ptr<records::ShapeModel> Copy(const std::shared_ptr<const records::ShapeModel>& shape) {
  // Null passes through, since a design need not have a custom shape. Otherwise the caller gets
  // its own copy and the loaded record stays untouched.
  return shape ? std::make_shared<records::ShapeModel>(*shape) : nullptr;
}

// Loads the member, lets `change` publish its new design through the holder and write it (giving
// the design as stored), then records the stored revision in the project.
template <class Change>
std::shared_ptr<const records::ProjectDocument> EditMember(const DocumentKey& key, const DocumentReference& project,
                                                           std::string_view designCollection,
                                                           std::string_view designName, Change&& change) {
  // Everything that can fail on loading fails here, before the callback has a chance to write.
  const MemberInFrame member = ProjectEditing::LoadDesign(key, project, designCollection, designName);
  // A project without a unit map gets empty preferences. The design's own unit settings are not
  // consulted on this path.
  const numeric::UnitPreferences units =
      numeric::UnitPreferences::FromMap(member.Units ? member.Units : std::make_shared<numeric::UnitPreferenceMap>());
  analysis::DesignHolder holder(member.Design);
  // The callback must have stored the design by the time it returns, and must not return null, as
  // the result is dereferenced at once.
  const std::shared_ptr<const records::DesignInput> stored = change(holder, member, units);
  // Recording comes after the design is stored. In the reverse order the project could name a
  // revision that is not in the store, and BuildView gives null for such a project.
  return ProjectDocumentOps::RecordRevision(key, project, stored->Id.value_or(""), stored->Text1);
}

std::shared_ptr<const records::DesignInput> SaveHeld(const analysis::DesignHolder& holder,
                                                     std::string_view designCollection, const DocumentKey& key) {
  auto design = std::make_shared<records::DesignInput>(*holder.Snapshot());
  DesignStore::SaveChecked(designCollection, DesignDocuments::Prepare(*design), key);
  // The returned object is the one that went through Prepare, and EditMember takes the id and
  // revision to record from it. The holder's snapshot would not do, as it is a separate object.
  return design;
}

}  // namespace

MemberInFrame ProjectEditing::LoadDesign(const DocumentKey& key, const DocumentReference& project,
                                         std::string_view designCollection, std::string_view designName) {
  const auto loaded = LoadOrFail(designCollection, designName, std::nullopt, key);
  // The view needs every member's design at its recorded revision, so editing one member also
  // fails when the design of another is not stored.
  const auto view = ProjectDocumentOps::BuildView(project.Collection, project.Name.value_or(""), project.Extra, key);
  if (!view) {
    throw services::InvalidOperationError(std::string(ProjectDocumentOps::kIncompleteProject) + ": " +
                                          project.Name.value_or(""));
  }
  MemberInFrame member;
  // A private copy, because the loaded record is shared and const while the member handed out can
  // be changed.
  member.Design = std::make_shared<records::DesignInput>(*loaded->Design);
  member.Shape = Copy(loaded->Shape);
  // The length follows from the member's ends in the project, not from the length kept in the
  // design. When the ends cannot be resolved the length stays empty and loading still succeeds.
  if (const auto geometry = analysis::MemberEnds::Resolve(*view->Project, member.Design->Id.value_or(""))) {
    member.Length = geometry->Length;
  }
  // This may be null; EditMember substitutes an empty map before building the preferences.
  member.Units = view->Project->Settings.Units;
  return member;
}

std::optional<DesignInProject> ProjectEditing::LoadParts(std::string_view designCollection, std::string_view designName,
                                                         const std::optional<std::string>& extra,
                                                         const std::optional<DocumentReference>& project,
                                                         const DocumentKey& key) {
  const auto loaded = DesignStore::LoadWithShape(designCollection, std::string(designName), extra, key);
  // A missing design is an ordinary empty result here, unlike in LoadDesign, which throws.
  if (!loaded || !loaded->Design) return std::nullopt;
  DesignInProject parts;
  parts.Design = std::make_shared<records::DesignInput>(*loaded->Design);
  parts.Shape = Copy(loaded->Shape);
  // The view stays null both when no project was asked for and when the project cannot be built;
  // the design and shape are returned in either case.
  if (project)
    parts.View = ProjectDocumentOps::BuildView(project->Collection, project->Name.value_or(""), project->Extra, key);
  return parts;
}

std::shared_ptr<const records::ProjectDocument> ProjectEditing::UpdateModel(const DocumentKey& key,
                                                                            const DocumentReference& project,
                                                                            std::string_view designCollection,
                                                                            std::string_view designName,
                                                                            const codes::MaterialRecord& material) {
  return EditMember(
      key, project, designCollection, designName,
      [&](analysis::DesignHolder& holder, const MemberInFrame& member, const numeric::UnitPreferences& units) {
        // Thrown inside the callback, this ends the edit before SaveHeld and RecordRevision, so
        // neither the design nor the project is written.
        if (!member.Design->Summary) {
          throw services::InvalidOperationError("the design has no section to rebuild its model for: " +
                                                std::string(designName));
        }
        // The rebuild uses the length measured in the project and the project's units, where
        // DesignEditing::ApplyModel uses the design's own.
        analysis::DesignModels::RebuildModel(material, member.Shape, holder, member.Length, units);
        return SaveHeld(holder, designCollection, key);
      });
}

std::shared_ptr<const records::ProjectDocument> ProjectEditing::ApplyChange(
    const DocumentKey& key, const DocumentReference& project, std::string_view designCollection,
    std::string_view designName, const codes::PropertySet& section, std::int32_t rotation) {
  return EditMember(
      key, project, designCollection, designName,
      [&](analysis::DesignHolder& holder, const MemberInFrame& member, const numeric::UnitPreferences& units) {
        // The same change as DesignEditing::OpenAndApply makes, but with the member's length in
        // the project, which is empty when its ends could not be resolved.
        analysis::DesignModels::WithChange(holder, section, rotation, units, member.Length);
        return SaveHeld(holder, designCollection, key);
      });
}

std::shared_ptr<const records::ProjectDocument> ProjectEditing::OpenWithShape(const DocumentKey& key,
                                                                              const DocumentReference& project,
                                                                              std::string_view designCollection,
                                                                              std::string_view designName,
                                                                              std::string_view kindName) {
  // Checked before EditMember so that choosing the current kind again records no revision and
  // needs no complete project view. The project is returned as stored, and this still fails if it
  // is absent.
  if (DesignEditing::HasShapeKind(*LoadOrFail(designCollection, designName, std::nullopt, key)->Design, kindName)) {
    return ProjectDocumentOps::LoadOrFail(project.Collection, project.Name.value_or(""), key);
  }
  // The return type is spelled out so that both returns below convert to the const pointer
  // EditMember works with.
  return EditMember(key, project, designCollection, designName,
                    [&](analysis::DesignHolder& holder, const MemberInFrame& member,
                        const numeric::UnitPreferences& units) -> std::shared_ptr<const records::DesignInput> {
                      // This changes only the holder. If the material cannot be resolved it
                      // throws, and nothing has been stored yet.
                      const auto shape = DesignEditing::ShapeFromItem(holder, kindName, units, member.Length);
                      // SaveShape stamps and writes both documents itself, so this callback does
                      // not go through SaveHeld as the other two do.
                      auto saved = DesignEditing::SaveShape(designCollection, *holder.Snapshot(), *shape, key).first;
                      if (saved) return saved;
                      // Nothing was written for the design, so the loaded copy still carries the
                      // stored id and revision, and EditMember records those.
                      return member.Design;
                    });
}

// Adds no checks of its own: the exceptions ProjectEditing throws for a missing design, section or
// project view reach the caller as they are.
std::shared_ptr<const records::ProjectDocument> EditingServices::UpdateModel(const DocumentKey& key,
                                                                             const DocumentReference& project,
                                                                             std::string_view designCollection,
                                                                             std::string_view designName,
                                                                             const codes::MaterialRecord& material) {
  return ProjectEditing::UpdateModel(key, project, designCollection, designName, material);
}

std::shared_ptr<const records::ProjectDocument> EditingServices::ApplyChange(
    const DocumentKey& key, const DocumentReference& project, std::string_view designCollection,
    std::string_view designName, const codes::PropertySet& section, std::int32_t rotation) {
  return ProjectEditing::ApplyChange(key, project, designCollection, designName, section, rotation);
}

std::shared_ptr<const records::ProjectDocument> EditingServices::OpenWithShape(const DocumentKey& key,
                                                                               const DocumentReference& project,
                                                                               std::string_view designCollection,
                                                                               std::string_view designName,
                                                                               std::string_view kindName) {
  // A returned project does not prove that something was written, since a member already of this
  // kind gives back the stored project unchanged.
  return ProjectEditing::OpenWithShape(key, project, designCollection, designName, kindName);
}

}  // namespace engine::project
