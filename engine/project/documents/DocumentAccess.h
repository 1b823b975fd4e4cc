// The document access layer: how designs, their stored custom shapes and project documents are
// addressed in the document store (key, collection, name), what must hold before one is written,
// and what is done to one right after it is read; and the section of a member resolved from a
// shape model or the section catalogue.
//
// Every operation reads the store installed in services::DocumentStoreService::Current afresh,
// so a replaced store takes effect at once. Documents travel as their JSON form (DocumentJson);
// a stored document that its reader refuses is reported and read as absent, and one whose
// identity or revision differs from the one asked for is absent too.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/store/DocumentKey.h"
#include "services/store/DocumentStoreService.h"

namespace engine::codes {
class ParametricShape;
struct PropertySet;
}  // namespace engine::codes

namespace engine::records {
struct DesignInput;
struct DesignWithShape;
struct MemberSummary;
struct ProjectDocument;
class ShapeModel;
}  // namespace engine::records

namespace engine::project {

using services::DocumentKey;

// The collection texts and how derived collection names are made.
struct DocumentCollections {
  static constexpr std::string_view Designs = "designs";
  static constexpr std::string_view Projects = "projects";
  static constexpr std::string_view NameSeparator = services::DocumentStoreService::kNameSeparator;
  // Each suffix begins with the separator, so every part of a derived name stays a store name.
  static constexpr std::string_view ShapeSuffix = ".shape";
  static constexpr std::string_view SubDocumentSuffix = ".members";
  static constexpr std::string_view ProjectSuffix = ".project";

  // parent + NameSeparator + name + suffix, nothing else.
  [[nodiscard]] static std::string Derived(std::string_view parent, std::string_view name, std::string_view suffix);
  // The collection of the custom shape of design `name` in `collection`.
  [[nodiscard]] static std::string ShapeCollection(std::string_view collection, std::string_view name);
};

// The stamping of a changed document before it is saved (the store's content identifier over
// the document's one-line JSON): false, changing nothing, when its revision (Text1) matches its
// content; otherwise a new Id when it has none, CreatedAt (when 0) and ModifiedAt = now, Text2 =
// the previous revision, Text1 = the new one, and true.
struct DocumentStamping {
  static bool Refresh(records::DesignInput& design, std::optional<std::int64_t> now = std::nullopt);
  static bool Refresh(records::ShapeModel& shape, std::optional<std::int64_t> now = std::nullopt);
  static bool Refresh(records::ProjectDocument& project, std::optional<std::int64_t> now = std::nullopt);
  [[nodiscard]] static std::string Compute(const records::DesignInput& design);
};

class DesignStore {
 public:
  // The installed store. services::InvalidOperationError when none is installed.
  [[nodiscard]] static std::shared_ptr<services::DocumentStoreService> Service();

  [[nodiscard]] static std::vector<services::StoredEntry> Query(const DocumentKey& key);
  // The stored design completed from the current settings (DesignInput::ApplySettings); absent
  // when none is stored under that name (and revision, when `extra` names one).
  [[nodiscard]] static std::shared_ptr<records::DesignInput> Load(const DocumentKey& key, std::string_view collection,
                                                                  const std::optional<std::string>& name,
                                                                  const std::optional<std::string>& extra);
  // The design with its shape (absent when it has none); absent when no design is stored, in
  // which case no shape is asked for.
  [[nodiscard]] static std::shared_ptr<const records::DesignWithShape> LoadWithShape(
      std::string_view collection, const std::optional<std::string>& name, const std::optional<std::string>& extra,
      const DocumentKey& key);
  // The shape of a member definition: its stored custom shape when its section names one (by
  // Reference2 and Reference3; no name when `skipReference`), else, for a definition with a
  // shape kind whose section is present with no reference set, a new shape model of that kind
  // with its default dimensions in the current settings' units; else absent.
  [[nodiscard]] static std::shared_ptr<records::ShapeModel> ResolveShape(std::string_view shapeCollection,
                                                                         const DocumentKey& key,
                                                                         const records::MemberSummary* definition,
                                                                         bool skipReference);
  // The stored custom shape, type text reset and an absent named list made empty; absent when
  // none is stored or CheckStoredShape refuses it.
  [[nodiscard]] static std::shared_ptr<records::ShapeModel> LoadStoredShape(std::string_view shapeCollection,
                                                                            const DocumentKey& key,
                                                                            const std::optional<std::string>& name,
                                                                            const std::optional<std::string>& extra);
  // False for a shape without Id; otherwise whether its outline can be built (a failure is
  // reported to the default error sink).
  [[nodiscard]] static bool CheckStoredShape(const records::ShapeModel& shape);
  // Rebuilds the shape and outlines it at resolution 64; std::invalid_argument for a model
  // without parameter values, or as ShapeModels::CreateForContext fails.
  static void BuildStoredShapeOutline(const records::ShapeModel& shape);

  // Writes the design (current entry, revision entries, and a send when the store has an
  // address) without checks.
  static services::StorePutResult Save(std::string_view collection, const records::DesignInput& design,
                                       const DocumentKey& key);
  // The same after the identity checks: a design without Id or without revision (Text1) fails
  // through the strict guard, the identity first, and nothing is written.
  static services::StorePutResult SaveChecked(std::string_view collection, const records::DesignInput& design,
                                              const DocumentKey& key);
  static services::StorePutResult SaveChecked(std::string_view collection, const records::ShapeModel& shape,
                                              const DocumentKey& key);
  static bool Remove(std::string_view collection, std::string_view name, const DocumentKey& key);
};

class DocumentStore {
 public:
  // Writes the value when it holds a project document (a shared pointer to one); otherwise
  // writes nothing and returns absent, or, with `force`, fails with services::InvalidCastError.
  static std::shared_ptr<const records::ProjectDocument> Put(std::string_view collection, const std::any& value,
                                                             const DocumentKey& key, bool force);
  // Writes the value, when it holds a design, into parent + NameSeparator + name +
  // SubDocumentSuffix; otherwise writes nothing and returns absent.
  static std::shared_ptr<const records::DesignInput> PutConverted(std::string_view parent, std::string_view name,
                                                                  const std::any& value, const DocumentKey& key);
  static bool Remove(std::string_view collection, std::string_view name, const DocumentKey& key);
};

// The store operations of project documents.
class ProjectStore {
 public:
  [[nodiscard]] static std::vector<services::StoredEntry> Query(const DocumentKey& key);
  // The stored project with its type text reset; absent when none is stored.
  [[nodiscard]] static std::shared_ptr<records::ProjectDocument> Load(std::string_view collection,
                                                                      const std::optional<std::string>& name,
                                                                      const std::optional<std::string>& extra,
                                                                      const DocumentKey& key);
  static std::shared_ptr<const records::ProjectDocument> Put(const std::any& value, const DocumentKey& key);
};

// The resolved section of a member: all empty when it could not be resolved.
struct ResolvedMember {
  bool Resolved = false;
  std::shared_ptr<const codes::ParametricShape> Section;
  // The catalogue section, absent when the section comes from a shape model.
  std::shared_ptr<const codes::PropertySet> Item;
  // Whole degrees.
  std::int32_t Rotation = 0;
};

struct MemberDefinition {
  // The section rebuilt from the shape model when one is given and rebuilds; else the catalogue
  // section the definition names (Section.Reference1) in the current section catalogue; else
  // unresolved. The rotation is the section's angle rounded to the nearest whole degree, ties
  // to even.
  [[nodiscard]] static ResolvedMember Resolve(const std::shared_ptr<const records::ShapeModel>& shape,
                                              const records::MemberSummary& definition);
};

}  // namespace engine::project
