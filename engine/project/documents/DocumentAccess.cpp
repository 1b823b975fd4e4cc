// Document addressing, identity checks, completion after reading, and member resolution.
#include "engine/project/documents/DocumentAccess.h"

#include <stdexcept>
#include <utility>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/ShapeModel.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/Rotation.h"
#include "services/app/ApplicationContext.h"
#include "services/core/ErrorSink.h"
#include "services/core/Log.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "services/store/ContentId.h"
#include "util/styles/TextOption.h"

namespace engine::project {
namespace {

using records::DesignInput;
using records::ProjectDocument;
using records::ShapeModel;
using services::DocumentStoreService;

// The outline built at this resolution is thrown away, so the number affects only the check of a
// stored shape, not the shape handed out.
constexpr int kStoredShapeResolution = 64;
constexpr std::string_view kNoIdentity = "the document has no identity (Id); it was not saved";
constexpr std::string_view kNoRevision = "the document has no revision (Text1); it was not saved";
constexpr std::string_view kNoShapeValues = "the stored shape has no parameter values";

// The stored text read by `read`; absent when nothing is stored, when the reader refuses it
// (reported), or when its identity or revision is not the one asked for. Ignored members are
// logged once per document.
template <class T, class Read>
std::shared_ptr<T> GetDocument(const DocumentKey& key, std::string_view collection,
                               const std::optional<std::string>& name, const std::optional<std::string>& extra,
                               Read&& read) {
  const auto text = DesignStore::Service()->Get(key, collection, name, extra);
  if (!text) return nullptr;
  std::shared_ptr<T> document;
  // The document is assigned as the last step inside the guarded call. When the reader throws, it
  // stays null and the caller sees the same result as for a document that is not stored.
  services::SafeInvoke::TryRun(
      services::ErrorSink::Default(),
      [&] {
        auto reading = read(*text);
        if (!reading.Reports.empty()) {
          std::string line = "stored document " + std::string(collection) + "/" + *name + ":";
          for (const auto& report : reading.Reports) line += " " + report + ";";
          services::Log::Level1(line);
        }
        document = std::move(reading.Document);
      },
      "DocumentStore.Get", std::string(collection) + "/" + *name);
  return document;
}

// The identity inside the text must equal the name it was asked for by, while the revision counts
// only when one was asked for. With revision "r2" stored, no requested revision matches, "r2"
// matches and "r1" does not. Two absent values compare equal.
bool Matches(const std::optional<std::string>& id, const std::optional<std::string>& revision,
             const std::optional<std::string>& name, const std::optional<std::string>& extra) {
  return id == name && (!extra || revision == extra);
}

// The document's own id becomes its name in the store, which is why a missing id throws before the
// store is reached. A missing revision is passed on as it is.
services::StorePutResult PutText(const DocumentKey& key, std::string_view collection,
                                 const std::optional<std::string>& id, const std::optional<std::string>& revision,
                                 const std::string& json, bool send, bool withRevision) {
  if (!id) throw std::invalid_argument(std::string(kNoIdentity));
  return DesignStore::Service()->Put(key, collection, *id, revision, json, send, withRevision);
}

// This is the only place here that tests the revision before a write; PutText tests the id again
// but not the revision.
void CheckIdentity(const std::optional<std::string>& id, const std::optional<std::string>& revision) {
  if (!id) services::Guard::Fail(services::Guard::Strict(), kNoIdentity, nullptr, 1, std::string(kNoIdentity));
  if (!revision) services::Guard::Fail(services::Guard::Strict(), kNoRevision, nullptr, 1, std::string(kNoRevision));
}

services::DocumentStamps StampsOf(const std::optional<std::string>& id, const std::optional<std::string>& revision,
                                  const std::optional<std::string>& previous, std::int64_t created,
                                  std::int64_t modified) {
  // A creation time of 0 stands for "not set" and becomes an absent stamp; the setters turn an
  // absent one back into 0. The modification time is passed through even when it is 0.
  return {id, revision, previous, created != 0 ? std::optional<std::int64_t>(created) : std::nullopt, modified};
}

// The content identifier routine over a document type with the shared header fields.
template <class T, class Get, class Set>
bool RefreshWith(T& document, std::optional<std::int64_t> now, Get&& get, Set&& set) {
  // The get and set arguments translate between a document's header fields and the common stamps,
  // so one routine serves designs, shapes and projects. They must mirror each other, or a refresh
  // would move values between fields.
  services::DocumentStamps stamps = get(document);
  const bool changed = services::ContentId::Refresh(
      stamps,
      [&](const services::DocumentStamps& s) {
        // The trial stamps go onto a copy, so the text can be rendered with them while the
        // document itself keeps its header.
        T copy = document;
        set(copy, s);
        return DocumentJson::Write(copy);
      },
      now);
  // The document is touched only when the stamps changed; otherwise its header stays exactly as it
  // was.
  if (changed) set(document, stamps);
  return changed;
}

services::DocumentStamps DesignStamps(const DesignInput& d) {
  return StampsOf(d.Id, d.Text1, d.Text2, d.CreatedAt, d.ModifiedAt);
}
// The inverse of DesignStamps: Text1 holds the revision and Text2 the previous one. A header field
// added to one of the two functions must be added to the other.
void SetDesignStamps(DesignInput& d, const services::DocumentStamps& s) {
  d.Id = s.Id;
  d.Text1 = s.Revision;
  d.Text2 = s.PreviousRevision;
  d.CreatedAt = s.Created.value_or(0);
  d.ModifiedAt = s.Modified;
}

// any_cast matches the exact held type, so the const and the mutable pointer are tried in turn.
// Anything else, including a document held by value, gives null rather than an exception.
template <class T>
std::shared_ptr<const T> TakeDocument(const std::any& value) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const T>>(&value)) return *shared;
  if (const auto* mutableShared = std::any_cast<std::shared_ptr<T>>(&value)) return *mutableShared;
  return nullptr;
}

}  // namespace

// ---- Collections and stamps.

std::string DocumentCollections::Derived(std::string_view parent, std::string_view name, std::string_view suffix) {
  // The separator goes only between parent and name; the suffix follows the name directly. Parent
  // P, name N and suffix S give P, separator, N, S.
  std::string collection(parent);
  collection += NameSeparator;
  collection += name;
  collection += suffix;
  return collection;
}

// The design's name is part of the result, so each design of a collection has a shape collection
// of its own.
std::string DocumentCollections::ShapeCollection(std::string_view collection, std::string_view name) {
  return Derived(collection, name, ShapeSuffix);
}

bool DocumentStamping::Refresh(DesignInput& design, std::optional<std::int64_t> now) {
  return RefreshWith(design, now, DesignStamps, SetDesignStamps);
}

bool DocumentStamping::Refresh(ShapeModel& shape, std::optional<std::int64_t> now) {
  return RefreshWith(
      shape, now,
      [](const ShapeModel& s) { return StampsOf(s.Id(), s.Text1(), s.Text2(), s.CreatedAt(), s.ModifiedAt()); },
      [](ShapeModel& s, const services::DocumentStamps& stamps) {
        s.SetId(stamps.Id);
        s.SetText1(stamps.Revision);
        s.SetText2(stamps.PreviousRevision);
        s.SetCreatedAt(stamps.Created.value_or(0));
        s.SetModifiedAt(stamps.Modified);
      });
}

bool DocumentStamping::Refresh(ProjectDocument& project, std::optional<std::int64_t> now) {
  return RefreshWith(
      project, now, [](const ProjectDocument& p) { return StampsOf(p.Id, p.Text1, p.Text2, p.CreatedAt, p.ModifiedAt); },
      [](ProjectDocument& p, const services::DocumentStamps& s) {
        p.Id = s.Id;
        p.Text1 = s.Revision;
        p.Text2 = s.PreviousRevision;
        p.CreatedAt = s.Created.value_or(0);
        p.ModifiedAt = s.Modified;
      });
}

// Leaves the design unchanged: the stamps are set on a copy, which is rendered by the same writer
// that Refresh uses.
std::string DocumentStamping::Compute(const DesignInput& design) {
  return services::ContentId::Compute(DesignStamps(design), [&](const services::DocumentStamps& s) {
    DesignInput copy = design;
    SetDesignStamps(copy, s);
    return DocumentJson::Write(copy);
  });
}

// ---- Designs and shapes.

std::shared_ptr<DocumentStoreService> DesignStore::Service() {
  // Throws instead of returning null, so callers use the result without a test. The shared pointer
  // keeps the store alive for the length of the call, even if another one is installed meanwhile.
  auto store = DocumentStoreService::Current();
  if (!store) throw services::InvalidOperationError("no document store is installed");
  return store;
}

std::vector<services::StoredEntry> DesignStore::Query(const DocumentKey& key) {
  return Service()->Query(key, DocumentCollections::Designs);
}

std::shared_ptr<DesignInput> DesignStore::Load(const DocumentKey& key, std::string_view collection,
                                               const std::optional<std::string>& name,
                                               const std::optional<std::string>& extra) {
  auto design = GetDocument<DesignInput>(key, collection, name, extra, DocumentJson::ReadDesign);
  if (!design || !Matches(design->Id, design->Text1, name, extra)) return nullptr;
  // The settings are applied only after the identity check and only to the loaded object; nothing
  // is written back to the store.
  DesignInput::ApplySettings(*design, *services::ApplicationContext::CurrentSettings());
  return design;
}

std::shared_ptr<const records::DesignWithShape> DesignStore::LoadWithShape(std::string_view collection,
                                                                           const std::optional<std::string>& name,
                                                                           const std::optional<std::string>& extra,
                                                                           const DocumentKey& key) {
  auto design = Load(key, collection, name, extra);
  if (!design) return nullptr;
  const std::string shapes = DocumentCollections::ShapeCollection(collection, *name);
  // The shape is resolved before the design is moved into the package, because the lookup reads
  // the design's summary. A null shape does not fail the load; the design is then returned without
  // one.
  auto shape = ResolveShape(shapes, key, design->Summary.get(), false);
  return std::make_shared<const records::DesignWithShape>(
      records::DesignWithShape::Create(std::move(design), std::move(shape)));
}

// Tries the sources in a fixed order. A section with Reference2 means a stored shape, with
// Reference3 as its revision, and there is no fall back when that load fails. Otherwise a shape
// kind gives a newly made shape in the current units, and everything else gives null.
std::shared_ptr<ShapeModel> DesignStore::ResolveShape(std::string_view shapeCollection, const DocumentKey& key,
                                                      const records::MemberSummary* definition, bool skipReference) {
  if (definition == nullptr) return nullptr;
  const auto& section = definition->Section;
  if (section && section->Reference2) {
    return LoadStoredShape(shapeCollection, key, skipReference ? std::nullopt : section->Reference2,
                           section->Reference3);
  }
  if (!definition->ShapeKind) return nullptr;
  // A kind is used alone only when a section exists and names no source. With Reference1 set the
  // result is null, because that is a catalogue name, which MemberDefinition::Resolve looks up.
  if (!section || section->Reference1 || section->Reference2 || section->Reference3) return nullptr;
  const auto preferences = numeric::UnitPreferences::FromMap(services::ApplicationContext::CurrentSettings()->Item1);
  return checks::ShapeModels::Create(*codes::ShapeModel::CreateForItem(*definition->ShapeKind, preferences));
}

std::shared_ptr<ShapeModel> DesignStore::LoadStoredShape(std::string_view shapeCollection, const DocumentKey& key,
                                                         const std::optional<std::string>& name,
                                                         const std::optional<std::string>& extra) {
  auto shape = GetDocument<ShapeModel>(key, shapeCollection, name, extra, DocumentJson::ReadShape);
  if (!shape || !Matches(shape->Id(), shape->Text1(), name, extra)) return nullptr;
  // The kind is set whatever the stored text said, and an absent descriptor list becomes an empty
  // one. Both happen before the check, so it sees the shape as the caller will get it.
  shape->SetKind(std::string(records::DocumentKinds::Shape));
  if (!shape->DescriptorData()) {
    shape->SetDescriptorData(std::make_shared<const std::vector<records::ShapeParameter>>());
  }
  return CheckStoredShape(*shape) ? shape : nullptr;
}

// A stored shape passes when its outline can be built. A failure to build goes to the error sink
// and gives false; a missing id gives false without a report.
bool DesignStore::CheckStoredShape(const ShapeModel& shape) {
  if (!shape.Id()) return false;
  return services::SafeInvoke::TryRun(
      services::ErrorSink::Default(), [&] { BuildStoredShapeOutline(shape); }, "DesignStore.CheckStoredShape",
      *shape.Id());
}

// Called for its exceptions alone: the outline is discarded, and returning normally is the proof
// that the parameter values give a shape.
void DesignStore::BuildStoredShapeOutline(const ShapeModel& shape) {
  if (!shape.ParameterEntries()) throw std::invalid_argument(std::string(kNoShapeValues));
  const auto live = checks::ShapeModels::CreateForContext(shape);
  (void)codes::ShapeOutlines::FromShape(*live, kStoredShapeResolution);
}

// Needs only an id, which PutText enforces. SaveChecked tests the revision as well before it comes
// here.
services::StorePutResult DesignStore::Save(std::string_view collection, const DesignInput& design,
                                           const DocumentKey& key) {
  return PutText(key, collection, design.Id, design.Text1, DocumentJson::Write(design), true, true);
}

services::StorePutResult DesignStore::SaveChecked(std::string_view collection, const DesignInput& design,
                                                  const DocumentKey& key) {
  CheckIdentity(design.Id, design.Text1);
  return Save(collection, design, key);
}

services::StorePutResult DesignStore::SaveChecked(std::string_view collection, const ShapeModel& shape,
                                                  const DocumentKey& key) {
  CheckIdentity(shape.Id(), shape.Text1());
  // Goes straight to PutText because Save takes designs only; the flags are the same as there.
  return PutText(key, collection, shape.Id(), shape.Text1(), DocumentJson::Write(shape), true, true);
}

bool DesignStore::Remove(std::string_view collection, std::string_view name, const DocumentKey& key) {
  return Service()->Remove(key, collection, name);
}

// ---- Generic documents and projects.

std::shared_ptr<const ProjectDocument> DocumentStore::Put(std::string_view collection, const std::any& value,
                                                          const DocumentKey& key, bool force) {
  auto project = TakeDocument<ProjectDocument>(value);
  // The force flag decides only what happens to a value that is not a project: an exception when
  // set, null with nothing written when not. A project without an id throws from PutText in both
  // cases.
  if (!project) {
    if (force) throw services::InvalidCastError("only a project document can be written here");
    return nullptr;
  }
  PutText(key, collection, project->Id, project->Text1, DocumentJson::Write(*project), true, true);
  return project;
}

// The name argument only helps to form the sub-document collection; inside it the design is stored
// under its own id. A value that is not a design gives null and writes nothing.
std::shared_ptr<const DesignInput> DocumentStore::PutConverted(std::string_view parent, std::string_view name,
                                                               const std::any& value, const DocumentKey& key) {
  auto design = TakeDocument<DesignInput>(value);
  if (!design) return nullptr;
  PutText(key, DocumentCollections::Derived(parent, name, DocumentCollections::SubDocumentSuffix), design->Id,
          design->Text1, DocumentJson::Write(*design), true, true);
  return design;
}

bool DocumentStore::Remove(std::string_view collection, std::string_view name, const DocumentKey& key) {
  return DesignStore::Service()->Remove(key, collection, name);
}

std::vector<services::StoredEntry> ProjectStore::Query(const DocumentKey& key) {
  return DesignStore::Service()->Query(key, DocumentCollections::Projects);
}

std::shared_ptr<ProjectDocument> ProjectStore::Load(std::string_view collection, const std::optional<std::string>& name,
                                                    const std::optional<std::string>& extra, const DocumentKey& key) {
  auto project = GetDocument<ProjectDocument>(key, collection, name, extra, DocumentJson::ReadProject);
  if (!project || !Matches(project->Id, project->Text1, name, extra)) return nullptr;
  // As with shapes, the kind is set here rather than taken from the text. Unlike a design, a
  // project gets no current settings applied on loading.
  project->Kind = std::string(records::DocumentKinds::Project);
  return project;
}

// Passes force as false, so a value of another type gives null instead of an exception.
std::shared_ptr<const ProjectDocument> ProjectStore::Put(const std::any& value, const DocumentKey& key) {
  return DocumentStore::Put(DocumentCollections::Projects, value, key, false);
}

// ---- Member resolution.

ResolvedMember MemberDefinition::Resolve(const std::shared_ptr<const ShapeModel>& shape,
                                         const records::MemberSummary& definition) {
  ResolvedMember resolved;
  // The given shape comes first. If building it throws, the error is reported and Section stays
  // null, which leads into the catalogue lookup below as if no shape had been given.
  if (shape) {
    resolved.Section = services::SafeInvoke::TryGet(
        services::ErrorSink::Default(),
        [&]() -> std::shared_ptr<const codes::ParametricShape> { return checks::ShapeModels::CreateForContext(*shape); },
        "MemberDefinition.Resolve");
  }
  const auto& section = definition.Section;
  if (!resolved.Section) {
    // Each step that finds nothing returns a new empty result, so a caller does not receive a
    // partly filled one.
    if (!section || !section->Reference1) return {};
    const auto catalogue = SectionCatalog::Current();
    if (!catalogue) return {};
    auto item = catalogue->FindByName(*section->Reference1);
    if (!item) return {};
    resolved.Section = codes::ShapeFactory::Create(*item);
    // Item is filled only on the catalogue path, so it stays empty for a member resolved from a
    // shape. The move has to follow Create, which still reads the item.
    resolved.Item = std::move(item);
  }
  // An angle no int can hold is no rotation a screen makes: unresolved rather than undefined.
  const std::optional<std::int32_t> degrees =
      section ? numeric::Rotation::NearestWholeDegree(section->RotationAngle) : std::optional<std::int32_t>(0);
  // Without a section the angle counts as 0; that happens only when the shape supplied the
  // section, since the catalogue path needs one. An angle that cannot be held discards the section
  // already found.
  if (!degrees) return {};
  resolved.Rotation = *degrees;
  resolved.Resolved = true;
  return resolved;
}

}  // namespace engine::project
