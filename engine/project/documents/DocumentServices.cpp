/*
 * Forwards each document operation to the class that carries it out and hands its result straight
 * back. Single designs go to DesignStore, loading, querying and putting projects to ProjectStore,
 * puts into a named collection to DocumentStore, bundle import to ProjectDocuments, and the
 * remaining project operations to ProjectDocumentOps. Nothing is checked, cached or caught on the
 * way, so an exception from the callee reaches the caller unchanged. The caller's DocumentKey
 * travels with each call except the one that builds the template table.
 */
#include "engine/project/documents/DocumentServices.h"

#include "engine/project/documents/DocumentAccess.h"

namespace engine::project {

services::StorePutResult DocumentServices::SaveDesign(std::string_view collection, const records::DesignInput& design,
                                                      const DocumentKey& key) {
  return DesignStore::Save(collection, design, key);
}

// The key comes first here but last in Load, and collection and id are both string views, so
// swapping those two still compiles. Taking code by value lets it be moved on without a second
// copy.
std::shared_ptr<const records::ProjectDocument> DocumentServices::SetDesignCode(const DocumentKey& key,
                                                                                std::string_view collection,
                                                                                std::string_view id,
                                                                                std::string code) {
  return ProjectDocumentOps::SetDesignCode(key, collection, id, std::move(code));
}

std::shared_ptr<const records::ProjectDocument> DocumentServices::Register(const DocumentKey& key,
                                                                           const DocumentReference& ref,
                                                                           std::string_view memberKey,
                                                                           const std::optional<std::string>& revision) {
  return ProjectDocumentOps::RecordRevision(key, ref, memberKey, revision);
}

// Moving units passes on the pointer, not a copy of the map, so the callee receives the very
// object the caller may still share. An absent text or flag arrives as nullopt, distinct from an
// empty string or 0.
std::shared_ptr<const records::ProjectDocument> DocumentServices::MergeSettings(
    const DocumentKey& key, std::string_view collection, std::string_view id,
    std::shared_ptr<numeric::UnitPreferenceMap> units, const std::optional<std::string>& text,
    std::optional<std::uint8_t> flag) {
  return ProjectDocumentOps::UpdateSettings(key, collection, id, std::move(units), text, flag);
}

std::vector<ProjectDocumentOps::ProjectTemplate> DocumentServices::CreateBlankTable() {
  return ProjectDocumentOps::CreateTemplateTable();
}

std::shared_ptr<const records::ProjectDocument> DocumentServices::DuplicateProject(std::string_view collection,
                                                                                   std::string_view id,
                                                                                   const DocumentKey& key) {
  return ProjectDocumentOps::Duplicate(collection, id, key);
}

// Returns a pointer to a mutable document, while the other project documents returned directly
// here are const. An absent id or extra is passed on as absent, with no default filled in.
std::shared_ptr<records::ProjectDocument> DocumentServices::Load(std::string_view collection,
                                                                 const std::optional<std::string>& id,
                                                                 const std::optional<std::string>& extra,
                                                                 const DocumentKey& key) {
  return ProjectStore::Load(collection, id, extra, key);
}

std::shared_ptr<const records::NavigationState> DocumentServices::BuildView(std::string_view collection,
                                                                            std::string_view id,
                                                                            const std::optional<std::string>& extra,
                                                                            const DocumentKey& key) {
  return ProjectDocumentOps::BuildView(collection, id, extra, key);
}

std::vector<services::StoredEntry> DocumentServices::Query(const DocumentKey& key) { return ProjectStore::Query(key); }

// Despite the name, an existing design can be the result, since the call goes to a load-or-create
// operation.
DesignAndShape DocumentServices::Create(std::string_view collection, std::string_view id, const DocumentKey& key) {
  return ProjectDocumentOps::LoadOrCreateDesign(collection, id, key);
}

// std::any hides the value's type, so a wrong one compiles and can only be noticed at run time.
std::shared_ptr<const records::ProjectDocument> DocumentServices::Put(const std::any& value, const DocumentKey& key) {
  return ProjectStore::Put(value, key);
}

// Unlike Put, this takes the target collection and a force flag, both passed on uninterpreted.
std::shared_ptr<const records::ProjectDocument> DocumentServices::PutDocument(std::string_view collection,
                                                                              const std::any& value,
                                                                              const DocumentKey& key, bool force) {
  return DocumentStore::Put(collection, value, key, force);
}

ImportResult DocumentServices::Synchronise(const DocumentKey& key, std::string_view data) {
  return ProjectDocuments::ImportBundle(key, data);
}

}  // namespace engine::project
