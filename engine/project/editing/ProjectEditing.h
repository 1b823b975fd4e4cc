// The changes of a project member's design that rebuild its section or its model. The member's
// length in the frame takes the place of the design's own length, the project's unit choices
// those of the design; after the design is written, the project records its new revision.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/Quantity.h"

namespace engine::codes {
struct MaterialRecord;
struct PropertySet;
}  // namespace engine::codes
namespace engine::records {
struct NavigationState;
}

namespace engine::project {

// A member design read for its frame.
struct MemberInFrame {
  std::shared_ptr<records::DesignInput> Design;
  std::shared_ptr<records::ShapeModel> Shape;
  // Absent when the frame has no geometry for the member.
  std::optional<numeric::Quantity> Length;
  // The project's unit choices.
  std::shared_ptr<numeric::UnitPreferenceMap> Units;
};

// A design read with the view of its project (null when no project was named).
struct DesignInProject {
  std::shared_ptr<records::DesignInput> Design;
  std::shared_ptr<records::ShapeModel> Shape;
  std::shared_ptr<const records::NavigationState> View;
};

class ProjectEditing {
 public:
  // The design `designName` of `designCollection` with its length in the project's frame.
  // services::InvalidOperationError when the design is not stored, or when the project's view
  // cannot be built (the project or one of its member designs is not stored).
  [[nodiscard]] static MemberInFrame LoadDesign(const DocumentKey& key, const DocumentReference& project,
                                                std::string_view designCollection, std::string_view designName);
  // The design (at `extra` when given) with its project's view; absent when it is not stored.
  [[nodiscard]] static std::optional<DesignInProject> LoadParts(std::string_view designCollection,
                                                                std::string_view designName,
                                                                const std::optional<std::string>& extra,
                                                                const std::optional<DocumentReference>& project,
                                                                const DocumentKey& key);

  // The member design's model rebuilt with the material (an explicit choice).
  static std::shared_ptr<const records::ProjectDocument> UpdateModel(const DocumentKey& key,
                                                                     const DocumentReference& project,
                                                                     std::string_view designCollection,
                                                                     std::string_view designName,
                                                                     const codes::MaterialRecord& material);
  // The catalogue section applied to the member design at the rotation (whole degrees).
  static std::shared_ptr<const records::ProjectDocument> ApplyChange(const DocumentKey& key,
                                                                     const DocumentReference& project,
                                                                     std::string_view designCollection,
                                                                     std::string_view designName,
                                                                     const codes::PropertySet& section,
                                                                     std::int32_t rotation);
  // A new parametric shape of the kind made the member design's custom shape; a member whose
  // section already has the kind keeps it, and the project is given back as stored.
  static std::shared_ptr<const records::ProjectDocument> OpenWithShape(const DocumentKey& key,
                                                                       const DocumentReference& project,
                                                                       std::string_view designCollection,
                                                                       std::string_view designName,
                                                                       std::string_view kindName);
};

// The editing members of the screens' document facade: each forwards its arguments unchanged.
class EditingServices {
 public:
  static std::shared_ptr<const records::ProjectDocument> UpdateModel(const DocumentKey& key,
                                                                     const DocumentReference& project,
                                                                     std::string_view designCollection,
                                                                     std::string_view designName,
                                                                     const codes::MaterialRecord& material);
  static std::shared_ptr<const records::ProjectDocument> ApplyChange(const DocumentKey& key,
                                                                     const DocumentReference& project,
                                                                     std::string_view designCollection,
                                                                     std::string_view designName,
                                                                     const codes::PropertySet& section,
                                                                     std::int32_t rotation);
  static std::shared_ptr<const records::ProjectDocument> OpenWithShape(const DocumentKey& key,
                                                                       const DocumentReference& project,
                                                                       std::string_view designCollection,
                                                                       std::string_view designName,
                                                                       std::string_view kindName);
};

}  // namespace engine::project
