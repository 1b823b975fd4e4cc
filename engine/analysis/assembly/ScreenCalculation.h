// The two calculation entries of the screens: a run with an explicitly chosen material and a
// preview run with a newly picked section. Both work on a copy of the design snapshot they are
// given and change nothing they were given, so the worker thread that runs them never races
// the screens that keep changing the design.
#pragma once

#include <memory>
#include <optional>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/calculation/driver/CalculationResult.h"

namespace engine::calculation {
struct FrameInput;
}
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

// The model and member value a screen run was made with, and the run summary (all absent when no
// run was asked for).
struct ScreenRun {
  records::MemberModel::Shared Model;
  records::MemberStrengths Value;
  calculation::RunSummary Run;
};

class ScreenCalculation {
 public:
  // The length of a design: the length between the end nodes of its member in the structure when
  // the structure has a member of the design's Id, else the length stored with the design.
  [[nodiscard]] static std::optional<numeric::Quantity> LengthOf(
      const records::DesignInput& design, const std::optional<calculation::FrameInput>& structure);
  // The design code the run uses: the structure's when it has one, else the design's.
  [[nodiscard]] static std::optional<std::string> DesignCodeOf(
      const records::DesignInput& design, const std::optional<calculation::FrameInput>& structure);

  // The design's model rebuilt with the material (chosen explicitly, so the model does not follow
  // the section) on a copy of the design, and the copy calculated when `run` is set.
  [[nodiscard]] static ScreenRun RunWithOverrides(const std::shared_ptr<const records::DesignInput>& design,
                                                  const std::shared_ptr<const records::ShapeModel>& context,
                                                  const codes::MaterialRecord& material,
                                                  const numeric::UnitPreferences& units,
                                                  const std::optional<calculation::FrameInput>& structure, bool run);

  // The copy a preview runs on: summary and model rebuilt for the section at rotation 0 in base
  // display units (the material rule of DesignModels::BuildForSection applies).
  [[nodiscard]] static std::shared_ptr<records::DesignInput> PreviewCopy(
      const codes::PropertySet& propertySet, const records::DesignInput& design,
      const std::optional<calculation::FrameInput>& structure);

  // A preview of a newly picked section: summary and model rebuilt at rotation 0 in base display
  // units on a copy of the design (the material rule of DesignModels::BuildForSection applies),
  // and the copy calculated when `run` is set; the default (empty) summary otherwise.
  [[nodiscard]] static calculation::RunSummary RunForScreen(const codes::PropertySet& propertySet,
                                                            const std::shared_ptr<const records::DesignInput>& design,
                                                            const std::optional<calculation::FrameInput>& structure,
                                                            bool run);
};

}  // namespace engine::analysis
