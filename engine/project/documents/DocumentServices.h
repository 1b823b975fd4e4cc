// The one-line facade through which the screens reach the project-document operations; every
// argument is passed on unchanged.
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/ProjectDocuments.h"

namespace engine::project {

// Holds no data members, so nothing is kept between calls; each method except CreateBlankTable
// takes the DocumentKey from its caller. The key comes first in some signatures and last in
// others, and collection and id are neighbouring string views, so exchanging those two still
// compiles.
class DocumentServices {
 public:
  static services::StorePutResult SaveDesign(std::string_view collection, const records::DesignInput& design,
                                             const DocumentKey& key);
  static std::shared_ptr<const records::ProjectDocument> SetDesignCode(const DocumentKey& key,
                                                                       std::string_view collection,
                                                                       std::string_view id, std::string code);
  static std::shared_ptr<const records::ProjectDocument> Register(const DocumentKey& key, const DocumentReference& ref,
                                                                  std::string_view memberKey,
                                                                  const std::optional<std::string>& revision);
  // Takes the units, text and flag that ProjectDocumentOps::UpdateSettings takes, but has no
  // parameter for its code, so a caller here cannot supply one.
  static std::shared_ptr<const records::ProjectDocument> MergeSettings(
      const DocumentKey& key, std::string_view collection, std::string_view id,
      std::shared_ptr<numeric::UnitPreferenceMap> units, const std::optional<std::string>& text,
      std::optional<std::uint8_t> flag);
  [[nodiscard]] static std::vector<ProjectDocumentOps::ProjectTemplate> CreateBlankTable();
  static std::shared_ptr<const records::ProjectDocument> DuplicateProject(std::string_view collection,
                                                                          std::string_view id, const DocumentKey& key);
  // The result is not const, unlike the project documents that the other calls return, so the
  // caller can edit the object in memory.
  [[nodiscard]] static std::shared_ptr<records::ProjectDocument> Load(std::string_view collection,
                                                                      const std::optional<std::string>& id,
                                                                      const std::optional<std::string>& extra,
                                                                      const DocumentKey& key);
  // ProjectDocumentOps::BuildView answers null when the project or the design of one member cannot
  // be loaded, so test the result before reading it.
  [[nodiscard]] static std::shared_ptr<const records::NavigationState> BuildView(
      std::string_view collection, std::string_view id, const std::optional<std::string>& extra,
      const DocumentKey& key);
  [[nodiscard]] static std::vector<services::StoredEntry> Query(const DocumentKey& key);
  static DesignAndShape Create(std::string_view collection, std::string_view id, const DocumentKey& key);
  static std::shared_ptr<const records::ProjectDocument> Put(const std::any& value, const DocumentKey& key);
  // The value travels as std::any, so the compiler cannot check that it holds a type the store
  // accepts.
  static std::shared_ptr<const records::ProjectDocument> PutDocument(std::string_view collection,
                                                                     const std::any& value, const DocumentKey& key,
                                                                     bool force);
  // ImportResult reports bad input through its Problems list, and its Imported flag tells whether
  // documents were stored; look at both.
  static ImportResult Synchronise(const DocumentKey& key, std::string_view data);
};

}  // namespace engine::project
