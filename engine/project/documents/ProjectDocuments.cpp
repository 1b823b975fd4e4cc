/*
 * Loads, changes, copies and imports projects together with the designs that belong to them. The
 * member designs and the project's own design lie in collections whose names are derived from the
 * project's collection and id, so the id decides where they are found. Changes to a project load
 * it, edit it in memory and store it through PutProject, which stamps it first. ImportBundle reads
 * and validates a package, replaces ids that are already stored, then writes shapes, designs and
 * finally the project, keeping a list of its writes so that a failure can be undone.
 */
#include "engine/project/documents/ProjectDocuments.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/strengths/MemberModels.h"
#include "engine/analysis/strengths/MemberValue.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/documents/DesignDefaults.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DocumentKinds.h"
#include "services/app/ApplicationContext.h"
#include "services/guard/Exceptions.h"
#include "util/base/GuidText.h"
#include "util/styles/TextOption.h"

namespace engine::project {

namespace {

using records::DesignInput;
using records::ProjectDocument;

// The designs of a project's members are the project's sub-documents: the editor writes them with
// DocumentStore::PutConverted, so the project reads them from the same collection.
constexpr std::string_view kMemberDesignsSuffix = DocumentCollections::SubDocumentSuffix;
// Keeps the project's own design in a collection apart from the member designs, so the two cannot
// meet under one name.
constexpr std::string_view kProjectDesignSuffix = ".project-design";
constexpr std::string_view kDefaultTemplateKey = "default";

// Stores without queueing a send (imports and the project's own design).
void PutQuietly(const DocumentKey& key, std::string_view collection, const DesignInput& design) {
  // The id is dereferenced as the entry's name, so it must be set before the call; Text1 goes
  // along as the revision.
  DesignStore::Service()->Put(key, collection, *design.Id, design.Text1, DocumentJson::Write(design), false, true);
}
void PutQuietly(const DocumentKey& key, std::string_view collection, const records::ShapeModel& shape) {
  DesignStore::Service()->Put(key, collection, *shape.Id(), shape.Text1(), DocumentJson::Write(shape), false, true);
}
void PutQuietly(const DocumentKey& key, std::string_view collection, const ProjectDocument& project) {
  DesignStore::Service()->Put(key, collection, *project.Id, project.Text1, DocumentJson::Write(project), false, true);
}

// Stamps the project and then stores it, in that order, so that the stored text carries the new
// stamp. The caller's object is changed by the stamping.
std::shared_ptr<const ProjectDocument> PutProject(const DocumentKey& key, std::string_view collection,
                                                  std::shared_ptr<ProjectDocument> project) {
  DocumentStamping::Refresh(*project);
  return DocumentStore::Put(collection, std::shared_ptr<const ProjectDocument>(project), key, true);
}

// The design and its shape stored (shape first) into `collection` with their revisions stamped;
// returns the stored design.
// The entries an import has written (or begun to write), by collection and name: a failed import
// takes them back. Every one has a new identity, so taking them back leaves each document that was
// stored before the import as it was.
using ImportWrites = std::vector<std::pair<std::string, std::string>>;

// Works on copies, so the received package stays as it was. The returned design carries the new
// revision in Text1, which StoreFresh copies into the project's member. Both the design's id and,
// where there is a shape, the shape's id must be set.
std::shared_ptr<DesignInput> StoreReceived(const DocumentKey& key, std::string_view collection,
                                           const std::shared_ptr<const DesignInput>& received,
                                           const std::shared_ptr<const records::ShapeModel>& receivedShape,
                                           ImportWrites& written) {
  auto design = std::make_shared<DesignInput>(*received);
  if (receivedShape) {
    auto shape = std::make_shared<records::ShapeModel>(*receivedShape);
    // The shape is stamped before the design refers to it, because its Text1 is copied into the
    // design's section below.
    DocumentStamping::Refresh(*shape);
    const std::string shapes = DocumentCollections::ShapeCollection(collection, *design->Id);
    // Noted before the write, so that an entry whose write fails halfway is withdrawn too.
    written.emplace_back(shapes, *shape->Id());
    PutQuietly(key, shapes, *shape);
    if (design->Summary && design->Summary->Section) {
      auto summary = std::make_shared<records::MemberSummary>(*design->Summary);
      // Ties the section to the shape just stored: Reference2 takes its id and Reference3 its
      // revision. A design without a summary or section has no place for the link and is stored
      // without it.
      summary->Section->Reference2 = shape->Id();
      summary->Section->Reference3 = shape->Text1();
      design->Summary = std::move(summary);
    }
  }
  // Comes after the section references are set, so that the stamping sees the design as it will be
  // written.
  DocumentStamping::Refresh(*design);
  written.emplace_back(std::string(collection), *design->Id);
  PutQuietly(key, collection, *design);
  return design;
}

// Moves what a failed import wrote out of the current entries (into the archive, as every removal
// does); a removal that fails is reported by the store and the others still run.
void Withdraw(const DocumentKey& key, const ImportWrites& written) {
  for (const auto& [collection, name] : written) DesignStore::Service()->Remove(key, collection, name);
}

}  // namespace

// LoadOrCreateDesign does not look here; this collection holds one entry for each member design,
// named by the member's id.
std::string ProjectDocumentOps::MemberDesigns(std::string_view collection, std::string_view id) {
  return DocumentCollections::Derived(collection, id, kMemberDesignsSuffix);
}

// The entry inside this collection is again named by the project's id; LoadOrCreateDesign,
// Duplicate and StoreFresh all rely on that name.
std::string ProjectDocumentOps::ProjectDesign(std::string_view collection, std::string_view id) {
  return DocumentCollections::Derived(collection, id, kProjectDesignSuffix);
}

// Turns a missing project into an exception that names the id, so the methods that change a
// project need no null test of their own.
std::shared_ptr<ProjectDocument> ProjectDocumentOps::LoadOrFail(std::string_view collection, std::string_view id,
                                                                const DocumentKey& key) {
  auto project = ProjectStore::Load(collection, std::string(id), std::nullopt, key);
  if (!project) throw services::InvalidOperationError(std::string(kMissingProject) + ": " + std::string(id));
  return project;
}

// Loads each member's design at the revision the member records in Text1. The items follow the
// order of the members, so item i belongs to member i.
std::shared_ptr<const records::NavigationState> ProjectDocumentOps::BuildView(std::string_view collection, std::string_view id,
                                                                 const std::optional<std::string>& extra,
                                                                 const DocumentKey& key) {
  auto project = ProjectStore::Load(collection, std::string(id), extra, key);
  if (!project) return nullptr;
  auto items = std::make_shared<std::vector<records::DesignWithShape>>();
  const std::string designs = MemberDesigns(collection, id);
  for (const auto& member : *project->Members) {
    const auto loaded = DesignStore::LoadWithShape(designs, member.Id, member.Text1, key);
    // One missing design gives up the whole view, which keeps items and members the same length.
    if (!loaded) return nullptr;
    items->push_back(*loaded);
  }
  auto view = std::make_shared<records::NavigationState>();
  // The project is moved only now, because the loop above still reads its members.
  view->Project = std::move(project);
  view->Items = std::move(items);
  return view;
}

// Builds the design in memory without storing or stamping it. Null units are allowed: an empty map
// then stands in for working out the preferences, while SettingsFallback keeps the null.
std::shared_ptr<DesignInput> ProjectDocumentOps::NewProjectDesign(
    std::string id, const std::shared_ptr<numeric::UnitPreferenceMap>& units) {
  const numeric::UnitPreferences preferences =
      numeric::UnitPreferences::FromMap(units ? units : std::make_shared<numeric::UnitPreferenceMap>());
  auto design = std::make_shared<DesignInput>();
  design->Kind = std::string(records::DocumentKinds::Design);
  design->Id = std::move(id);
  design->SettingsFallback = units;
  design->Summary =
      std::make_shared<const records::MemberSummary>(DesignDefaults::CreateDefaultSummary(true, preferences));
  const codes::MaterialRecord steel = MaterialCatalog::DefaultSteel();
  design->Model = analysis::MemberModels::Create(
      &steel, analysis::MemberValue::Build(nullptr, &steel, std::nullopt, std::nullopt), preferences, true);
  design->Parameters = std::make_shared<const records::DesignParameters>();
  return design;
}

// Not a pure read: when the project has no design of its own yet, one is created and stored, so
// the next call finds it. What is found is copied, so the caller may edit the result without
// touching the loaded object.
DesignAndShape ProjectDocumentOps::LoadOrCreateDesign(std::string_view collection, std::string_view id,
                                                      const DocumentKey& key) {
  const std::string designs = ProjectDesign(collection, id);
  if (const auto loaded = DesignStore::LoadWithShape(designs, std::string(id), std::nullopt, key)) {
    return {std::make_shared<DesignInput>(*loaded->Design),
            loaded->Shape ? std::make_shared<records::ShapeModel>(*loaded->Shape) : nullptr};
  }
  // The project is needed for its units; if it does not exist this throws, and no design is stored
  // for it.
  const auto project = LoadOrFail(collection, id, key);
  auto design = NewProjectDesign(std::string(id), project->Settings.Units);
  records::DesignInput::ApplySettings(*design, *services::ApplicationContext::CurrentSettings());
  // The settings are applied first, then the stamp, then the write, so that the stored design is
  // complete and carries its revision.
  DocumentStamping::Refresh(*design);
  PutQuietly(key, designs, *design);
  return {design, nullptr};
}

// Builds the package from the project's view and its own design. May store a new design, because
// LoadOrCreateDesign does so when none exists.
records::DocumentPackage ProjectDocumentOps::CreateWithView(const DocumentKey& key, const DocumentReference& ref) {
  const auto view = BuildView(ref.Collection, ref.Name.value_or(""), ref.Extra, key);
  // BuildView gives null both for a missing project and for a missing member design, so this error
  // covers the two cases.
  if (!view) throw services::InvalidOperationError(std::string(kMissingProject) + ": " + ref.Name.value_or(""));
  const auto [design, shape] = LoadOrCreateDesign(ref.Collection, *view->Project->Id, key);
  records::DocumentPackage package;
  package.Kind = std::string(records::DocumentKinds::Package);
  package.AppInfo = PlatformInfo::VersionText();
  package.Project = view->Project;
  package.ProjectDesigns = view->Items;
  package.CurrentDesign =
      std::make_shared<const records::DesignWithShape>(records::DesignWithShape::Create(design, shape));
  return package;
}

std::shared_ptr<const ProjectDocument> ProjectDocumentOps::SetDesignCode(const DocumentKey& key,
                                                                         std::string_view collection,
                                                                         std::string_view id, std::string code) {
  auto project = LoadOrFail(collection, id, key);
  // Only the loaded copy changes here; the new code reaches the store with the PutProject call
  // that follows.
  project->DesignCodeKey = std::move(code);
  return PutProject(key, collection, std::move(project));
}

// Records which revision of a member's design the project uses; BuildView later loads that
// revision. An empty revision clears the entry. If no member has the key, the project is still
// stamped and stored.
std::shared_ptr<const ProjectDocument> ProjectDocumentOps::RecordRevision(const DocumentKey& key,
                                                                          const DocumentReference& ref,
                                                                          std::string_view memberKey,
                                                                          const std::optional<std::string>& revision) {
  auto project = LoadOrFail(ref.Collection, ref.Name.value_or(""), key);
  // The project's list is shared, so a copy is edited and then put in its place.
  auto members = std::make_shared<std::vector<records::SketchMember>>(*project->Members);
  for (auto& member : *members) {
    if (member.Id && *member.Id == memberKey) member.Text1 = revision;
  }
  project->Members = std::move(members);
  return PutProject(key, ref.Collection, std::move(project));
}

// The units are replaced in any case, so passing null clears them, whereas text, flag and code
// change only when given. With a flag of 1 and no text or code, the flag becomes 1 and the other
// two stay as they were.
std::shared_ptr<const ProjectDocument> ProjectDocumentOps::UpdateSettings(
    const DocumentKey& key, std::string_view collection, std::string_view id,
    std::shared_ptr<numeric::UnitPreferenceMap> units, const std::optional<std::string>& text,
    std::optional<std::uint8_t> flag, std::optional<std::int32_t> code) {
  auto project = LoadOrFail(collection, id, key);
  project->Settings.Units = std::move(units);
  if (text) project->Settings.Text = text;
  if (flag) project->Settings.Flag = flag;
  if (code) project->Settings.Code = code;
  return PutProject(key, collection, std::move(project));
}

// The project has no id and is not stored; the caller must set an id before storing it by name.
// Its settings start from an empty block filled from the current ones.
std::shared_ptr<ProjectDocument> ProjectDocumentOps::CreateNew() {
  auto project = std::make_shared<ProjectDocument>();
  project->Kind = std::string(records::DocumentKinds::Project);
  project->Settings = records::DesignSettingsBlock::FillMissing(records::DesignSettingsBlock{},
                                                                *DesignDefaults::CurrentSettings());
  return project;
}

// The table holds the address of CreateNew, not a project, so a document comes into being only
// when an entry is called.
std::vector<ProjectDocumentOps::ProjectTemplate> ProjectDocumentOps::CreateTemplateTable() {
  return {ProjectTemplate{kDefaultTemplateKey, &ProjectDocumentOps::CreateNew}};
}

// Copies the member designs, then the project's own design, then stores the project itself, so
// that the copy can be loaded only once its designs exist. The loaded project object is reused for
// the copy, under a new id.
std::shared_ptr<const ProjectDocument> ProjectDocumentOps::Duplicate(std::string_view collection, std::string_view id,
                                                                     const DocumentKey& key,
                                                                     std::optional<std::int64_t> now) {
  auto project = LoadOrFail(collection, id, key);
  // The new id is needed first, because the target collections for the designs are named after it.
  const std::string copyId = util::GuidText::NewShortId();
  auto members = std::make_shared<std::vector<records::SketchMember>>(*project->Members);
  for (auto& member : *members) {
    // A member without an id has no stored design to copy; it stays in the list unchanged.
    if (!member.Id) continue;
    const auto [copy, shape] = DesignDocuments::Duplicate(key, MemberDesigns(collection, id), *member.Id,
                                                          MemberDesigns(collection, copyId), member.Text1,
                                                          std::nullopt);
    // The copied design has its own id and revision. Both go into the member, as otherwise the new
    // project would look for the old name in its new collection.
    member.Id = copy->Id;
    member.Text1 = copy->Text1;
  }
  const std::string ownDesigns = ProjectDesign(collection, id);
  // The own design is created on first use, so there may be none. If there is, the copy is stored
  // under copyId, the name by which LoadOrCreateDesign will look for it.
  if (DesignStore::Load(key, ownDesigns, std::string(id), std::nullopt)) {
    (void)DesignDocuments::Duplicate(key, ownDesigns, id, ProjectDesign(collection, copyId), std::nullopt, copyId);
  }
  project->Id = copyId;
  // The source's revision must not pass for the copy's; PutProject stamps the copy afterwards.
  project->Text1.reset();
  // A caller can supply the time, which gives a repeatable result; without one the application's
  // clock is used.
  project->CreatedAt = now.value_or(services::ApplicationContext::NowUnixMs());
  project->Members = std::move(members);
  return PutProject(key, collection, std::move(project));
}

namespace {

// Stores a checked, re-identified package: a design package's design (with its shape), or a
// project package's member designs, its own design and then the project.
void StoreFresh(const DocumentKey& key, const records::DocumentPackage& fresh, ImportWrites& written) {
  // A package with a design is treated as a design package: the project parts are not looked at.
  if (fresh.Design) {
    StoreReceived(key, ProjectDocuments::ImportedDesigns, fresh.Design, fresh.Shape, written);
    return;
  }
  // Nothing is stored in this case, and ImportBundle derives its Imported flag from the same
  // condition.
  if (!fresh.Project || !fresh.Project->Id) return;
  const std::string& p = *fresh.Project->Id;
  auto project = std::make_shared<ProjectDocument>(*fresh.Project);
  auto members = std::make_shared<std::vector<records::SketchMember>>(*project->Members);
  // Derived from the id after replacement, so the designs land where BuildView will look for them.
  const std::string designs = ProjectDocumentOps::MemberDesigns(ProjectDocuments::ImportedProjects, p);
  if (fresh.ProjectDesigns) {
    for (const auto& pair : *fresh.ProjectDesigns) {
      const auto design = StoreReceived(key, designs, pair.Design, pair.Shape, written);
      // StoreReceived has just stamped the design, so the revision the sender recorded no longer
      // applies. The member is found by id, which Reidentify changed alike on both sides.
      for (auto& member : *members) {
        if (member.Id == design->Id) member.Text1 = design->Text1;
      }
    }
  }
  if (fresh.CurrentDesign && fresh.CurrentDesign->Design) {
    // A copy takes the new name, as the design in the package is shared and const.
    auto own = std::make_shared<DesignInput>(*fresh.CurrentDesign->Design);
    own->Id = p;  // the project's own design is named like the project
    StoreReceived(key, ProjectDocumentOps::ProjectDesign(ProjectDocuments::ImportedProjects, p), own,
                  fresh.CurrentDesign->Shape, written);
  }
  project->Members = std::move(members);
  project->Kind = std::string(records::DocumentKinds::Project);
  // The project is stamped and written last, after the member revisions are filled in, so it never
  // refers to a design that is still to be written.
  DocumentStamping::Refresh(*project);
  written.emplace_back(std::string(ProjectDocuments::ImportedProjects), p);
  PutQuietly(key, ProjectDocuments::ImportedProjects, *project);
}

}  // namespace

// Returns early at each stage that fails, so nothing is written unless reading, kind and
// validation all pass. Problems hold what went wrong. A package of an unaccepted kind comes back
// with no problems and Imported unset, so an empty list alone does not mean success.
ImportResult ProjectDocuments::ImportBundle(const DocumentKey& key, std::string_view data) {
  ImportResult result;
  std::shared_ptr<records::DocumentPackage> package;
  try {
    package = DocumentJson::ReadPackage(data).Document;
  } catch (const std::exception& failure) {
    // The path is left empty because the failure concerns the data as a whole and not one field.
    result.Problems.push_back({"", failure.what()});
    return result;
  }
  if (!package) return result;
  result.Package = package;
  if (!records::DocumentKinds::IsAcceptedPackageKind(package->Kind)) return result;
  result.Problems = PackageCheck::Validate(*package);
  if (!result.Problems.empty()) return result;

  // The id as received, before any replacement: the test below needs it to find the project that
  // may already be stored.
  const std::optional<std::string> receivedProject = package->Project ? package->Project->Id : std::nullopt;
  // Tells whether an id is taken in the import collections. Importing project P for the first time
  // finds nothing and keeps its ids. A second time P is found, so the project, its nodes and the
  // members stored under P all get new ids.
  const auto stored = [&](PackageIdKind kind, std::string_view id) -> bool {
    switch (kind) {
      case PackageIdKind::Design:
        return DesignStore::Load(key, ImportedDesigns, std::string(id), std::nullopt) != nullptr;
      case PackageIdKind::Project:
        return ProjectStore::Load(ImportedProjects, std::string(id), std::nullopt, key) != nullptr;
      case PackageIdKind::Node:
        // Nodes are not stored on their own but inside their project, so all of them count as
        // stored once the project is.
        return receivedProject &&
               ProjectStore::Load(ImportedProjects, receivedProject, std::nullopt, key) != nullptr;
      case PackageIdKind::MemberDesign:
        // Member designs are looked up under the received project's id, the collection where an
        // earlier import of the same project would have put them.
        return receivedProject && DesignStore::Load(key, ProjectDocumentOps::MemberDesigns(ImportedProjects,
                                                                                          *receivedProject),
                                                    std::string(id), std::nullopt) != nullptr;
      case PackageIdKind::Shape: return false;  // shapes live in their design's own collection
    }
    return false;
  };
  const records::DocumentPackage fresh = PackageCheck::Reidentify(*package, stored);

  // The entries are written one by one; a write that fails takes back every entry written before
  // it, so that the import stores the whole package or nothing.
  ImportWrites written;
  try {
    StoreFresh(key, fresh, written);
  } catch (const std::exception& failure) {
    // Uses the list that StoreFresh filled up to the failure, including the entry being written at
    // that moment.
    Withdraw(key, written);
    result.Problems.push_back({"", failure.what()});
    return result;
  }
  // True exactly when StoreFresh had something to store: a design, or a project with an id.
  result.Imported = fresh.Design || (fresh.Project && fresh.Project->Id);
  // What was stored, under the identifiers it was stored with: whoever opens the import next
  // must reach these documents, not the earlier ones whose identifiers it met.
  result.Package = std::make_shared<records::DocumentPackage>(fresh);
  return result;
}

}  // namespace engine::project
