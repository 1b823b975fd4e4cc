// The changes of a stored design that rebuild its section or its model: a newly picked catalogue
// section, a newly picked parametric shape (stored as the design's custom shape), and a model
// rebuilt with an explicitly chosen material. Each loads the design, fails when it is absent,
// publishes the summary and the model together through a design holder, stamps the result and
// writes it back with the identity checks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/records/MemberSummary.h"
#include "services/store/DocumentStoreService.h"

namespace engine::analysis {
class DesignHolder;
}
namespace engine::codes {
struct MaterialRecord;
struct PropertySet;
}  // namespace engine::codes
namespace geometry {
struct OutlineProperties;
}
namespace numeric {
class Quantity;
class UnitPreferences;
}  // namespace numeric

namespace engine::project {

// What applying a shape to a design gave: both stamped, and whether each differs from what was
// stored before (only a changed document needs writing).
struct ShapeApplied {
  std::shared_ptr<records::DesignInput> Design;
  std::shared_ptr<records::ShapeModel> Shape;
  bool DesignChanged = false;
  bool ShapeChanged = false;
};

class DesignEditing {
 public:
  // The preferences over the unit choices of the design's settings block (empty choices when it
  // has none).
  [[nodiscard]] static numeric::UnitPreferences UnitsOf(const records::DesignInput& design);

  // The catalogue section applied to the stored design at the rotation (whole degrees): its
  // summary and model together, the explicitly chosen material kept where it still fits.
  static services::StorePutResult OpenAndApply(const DocumentKey& key, std::string_view collection,
                                               std::string_view name, const codes::PropertySet& section,
                                               std::int32_t rotation);

  // The member definition of a custom shape placed at the angle (reduced to [0, 360)): its kind,
  // the second moment about the bending axis and the area measured on its outline, shown in the
  // preferences' units. The section names no catalogue row and no stored shape yet (the shape is
  // named when it is applied to the design).
  [[nodiscard]] static records::MemberSummary CreateMemberSummary(const records::ShapeModel& shape,
                                                                  const numeric::UnitPreferences& units,
                                                                  std::int32_t angle,
                                                                  const geometry::OutlineProperties& properties);

  // A new parametric shape of the kind (its default dimensions in the preferences' units) made
  // the held design's section at angle 0: the summary and the model rebuilt for it are published
  // together. The model keeps the design's material (the default steel when it names none);
  // services::InvalidOperationError naming the material when the catalogue no longer lists it or
  // its stored form cannot be read, and the design is left as it was. Gives the new shape model
  // (not yet stored).
  static std::shared_ptr<records::ShapeModel> ShapeFromItem(analysis::DesignHolder& design, std::string_view kindName,
                                                            const numeric::UnitPreferences& units,
                                                            const std::optional<numeric::Quantity>& length);

  // The shape given identity and revision, and the design made to name it: a design that names
  // another shape (or none) then names this one at its revision; one that already names it keeps
  // following it as it did (at the new revision when it was pinned to one, by identity alone
  // otherwise). Copies; the arguments are not changed.
  [[nodiscard]] static ShapeApplied ApplyShape(const records::DesignInput& design, const records::ShapeModel& shape);

  // ApplyShape, then writes only what changed: the shape into the design's shape collection,
  // the design into the collection. Gives (design or null, shape or null) as written.
  static DesignAndShape SaveShape(std::string_view collection, const records::DesignInput& design,
                                  const records::ShapeModel& shape, const DocumentKey& key);

  // Whether the design's section is already of the kind. Choosing that kind again keeps the
  // section as it is: the catalogue row or the custom shape with its own dimensions is what the
  // user has, and a default shape of the same kind would silently replace it.
  [[nodiscard]] static bool HasShapeKind(const records::DesignInput& design, std::string_view kindName);

  // ShapeFromItem on the stored design (its own units and length), then SaveShape; nothing is
  // written when the design's section already has the kind (HasShapeKind). Gives the design's
  // (id, revision) as stored afterwards.
  static std::pair<std::string, std::string> OpenWithShape(const DocumentKey& key, std::string_view collection,
                                                           std::string_view name, std::string_view kindName);

  // The stored design's model rebuilt with the material (an explicit choice: the model no longer
  // follows its section), over the design's shape.
  static services::StorePutResult ApplyModel(const DocumentKey& key, std::string_view collection,
                                             std::string_view name, const codes::MaterialRecord& material);
};

}  // namespace engine::project
