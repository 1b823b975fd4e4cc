// The member model of a design built from its parts (a section, a material, a length and a
// rotation), the rule by which an explicitly chosen material survives a change of section, and
// the holder through which the screens and the calculation worker share one design.
//
// Designs are shared as immutable snapshots: a change builds the new design (summary and model
// together) and publishes it in one step, so a reader on another thread sees either the old or
// the new design, never a new summary with an old model.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberStrengths.h"
#include "engine/records/MemberSummary.h"
#include "services/guard/SharedSlot.h"

namespace engine::codes {
struct MaterialRecord;
struct PropertySet;
}  // namespace engine::codes
namespace engine::records {
class ShapeModel;
}
namespace numeric {
class Quantity;
class UnitPreferences;
}  // namespace numeric

namespace engine::analysis {

// A model with the member value it was made from.
struct ModelBuild {
  records::MemberModel::Shared Model;
  records::MemberStrengths Value;
};

// What rebuilding a model with the material of the current model gave.
struct ModelOutcome {
  enum class Status { Built, NoMaterialSelected, MaterialNotFound, MaterialUnreadable };
  Status Result = Status::NoMaterialSelected;
  // Set when built.
  records::MemberModel::Shared Model;
  // The name that was looked for when the material was not found or cannot be read.
  std::optional<std::string> MaterialName;
  // When the stored material of that name cannot be read, what the user is told
  // (MaterialLookup::UnreadableText).
  std::optional<std::string> Unreadable;

  [[nodiscard]] bool Built() const { return Result == Status::Built; }
};

// One design shared between the screens and the calculation worker.
class DesignHolder {
 public:
  explicit DesignHolder(std::shared_ptr<const records::DesignInput> design) : design_(std::move(design)) {}
  DesignHolder(const DesignHolder&) = delete;
  DesignHolder& operator=(const DesignHolder&) = delete;

  [[nodiscard]] std::shared_ptr<const records::DesignInput> Snapshot() const { return design_.Load(); }

  // Copies the current design, lets `change` edit the copy and publishes it; changes are applied
  // one after another, so none is lost.
  template <class Change>
  void Update(Change&& change) {
    std::lock_guard<std::mutex> hold(writer_);
    auto next = std::make_shared<records::DesignInput>(*design_.Load());
    change(*next);
    design_.Store(std::move(next));
  }

 private:
  std::mutex writer_;  // orders the changes
  services::SharedSlot<const records::DesignInput> design_;
};

class DesignModels {
 public:
  // The section the definition resolves to (none, and no rotation, when it does not resolve),
  // its member value under the material, and the model made from the two.
  [[nodiscard]] static ModelBuild BuildModel(const codes::MaterialRecord& material,
                                             const std::shared_ptr<const records::ShapeModel>& context,
                                             const records::MemberSummary& definition, bool followsSection,
                                             std::optional<double> length, const numeric::UnitPreferences& units);

  // The model rebuilt with the material the current model names, found again in the material
  // catalogue. Tells a model without material name from a name the catalogue does not know, and
  // both from a stored material of that name that cannot be read.
  [[nodiscard]] static ModelOutcome TryBuildModelOutcome(const records::MemberModel& model,
                                                         const std::shared_ptr<const records::ShapeModel>& context,
                                                         const records::MemberSummary& definition,
                                                         std::optional<double> length,
                                                         const numeric::UnitPreferences& units, bool followsSection);
  // The same, null when nothing was built.
  [[nodiscard]] static records::MemberModel::Shared TryBuildModel(
      const records::MemberModel& model, const std::shared_ptr<const records::ShapeModel>& context,
      const records::MemberSummary& definition, std::optional<double> length, const numeric::UnitPreferences& units,
      bool followsSection);

  // The summary and model of a newly picked section. The section's own material is used unless
  // the selection chose a material explicitly (Flag false) that the catalogue still knows and
  // that belongs to the same material family (Category) as the section's material; only then is
  // the chosen material kept, and the model says so (Flag false). A chosen material that is stored
  // but cannot be read is services::InvalidOperationError naming it: the choice is never dropped
  // silently.
  [[nodiscard]] static std::pair<records::MemberSummary, records::MemberModel::Shared> BuildForSection(
      const std::optional<records::MaterialKey>& selection, const codes::PropertySet& propertySet,
      std::int32_t rotation, const numeric::UnitPreferences& units, const std::optional<numeric::Quantity>& length);

  // The design's model rebuilt with an explicitly chosen material, published in one step.
  static void RebuildModel(const codes::MaterialRecord& material,
                           const std::shared_ptr<const records::ShapeModel>& context, DesignHolder& design,
                           const std::optional<numeric::Quantity>& length, const numeric::UnitPreferences& units);

  // A newly picked section applied to the held design: its summary and model published together.
  static void WithChange(DesignHolder& holder, const codes::PropertySet& propertySet, std::int32_t rotation,
                         const numeric::UnitPreferences& units, const std::optional<numeric::Quantity>& length);
};

// The two model builds as other libraries reach them through function references: the same
// arguments, the same results.
struct ModelForwarders {
  [[nodiscard]] static records::MemberModel::Shared TryBuildModel(
      const records::MemberModel& model, const std::shared_ptr<const records::ShapeModel>& context,
      const records::MemberSummary& definition, std::optional<double> length, const numeric::UnitPreferences& units,
      bool followsSection);
  [[nodiscard]] static ModelBuild BuildModel(const codes::MaterialRecord& material,
                                             const std::shared_ptr<const records::ShapeModel>& context,
                                             const records::MemberSummary& definition, bool followsSection,
                                             std::optional<double> length, const numeric::UnitPreferences& units);
};

}  // namespace engine::analysis
