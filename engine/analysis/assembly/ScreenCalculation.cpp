/*
 * Builds a changed copy of a design and, on request, hands it to Calculation::Run.
 * RunWithOverrides swaps only the model, while RunForScreen goes through PreviewCopy, which swaps
 * the summary as well. Both take the length from LengthOf before building and the design code from
 * DesignCodeOf when running, so structure data wins over what the design stores. No state is kept
 * between calls.
 */
#include "engine/analysis/assembly/ScreenCalculation.h"

#include "engine/analysis/member/MemberEnds.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"

namespace engine::analysis {

std::optional<numeric::Quantity> ScreenCalculation::LengthOf(const records::DesignInput& design,
                                                             const std::optional<calculation::FrameInput>& structure) {
  if (structure && design.Id) {
    // A member that does not resolve is no error: control falls through to the stored length,
    // which may itself be absent.
    if (auto geometry = MemberEnds::Resolve(structure->Model, *design.Id)) return geometry->Length;
  }
  return design.Length;
}

std::optional<std::string> ScreenCalculation::DesignCodeOf(const records::DesignInput& design,
                                                           const std::optional<calculation::FrameInput>& structure) {
  if (structure && structure->Model.DesignCodeKey) return structure->Model.DesignCodeKey;
  return design.DesignCodeKey;
}

ScreenRun ScreenCalculation::RunWithOverrides(const std::shared_ptr<const records::DesignInput>& design,
                                              const std::shared_ptr<const records::ShapeModel>& context,
                                              const codes::MaterialRecord& material,
                                              const numeric::UnitPreferences& units,
                                              const std::optional<calculation::FrameInput>& structure, bool run) {
  const std::optional<numeric::Quantity> length = LengthOf(*design, structure);
  // The build takes a bare number, so the quantity is reduced to its base-unit value; an absent
  // length stays absent rather than becoming 0.
  const std::optional<double> baseLength = length ? std::optional<double>(length->BaseValue()) : std::nullopt;
  ModelBuild build = DesignModels::BuildModel(material, context, *design->Summary, false, baseLength, units);

  // The copy still shares the original Summary, which was dereferenced above and so must not be
  // null.
  auto copy = std::make_shared<records::DesignInput>(*design);
  // This assignment has to precede the next line, which moves the model out of build; swapped, the
  // copy would run with a moved-from model.
  copy->Model = build.Model;
  ScreenRun result{std::move(build.Model), std::move(build.Value), {}};
  if (run) result.Run = calculation::Calculation::Run(DesignCodeOf(*copy, structure), copy, structure, context);
  return result;
}

std::shared_ptr<records::DesignInput> ScreenCalculation::PreviewCopy(
    const codes::PropertySet& propertySet, const records::DesignInput& design,
    const std::optional<calculation::FrameInput>& structure) {
  const std::optional<numeric::Quantity> length = LengthOf(design, structure);
  // A design without a model passes no material, leaving the choice to BuildForSection.
  const std::optional<records::MaterialKey> selection =
      design.Model ? design.Model->Material : std::optional<records::MaterialKey>();
  auto [summary, model] =
      DesignModels::BuildForSection(selection, propertySet, 0, numeric::UnitPreferences::Create(), length);
  auto copy = std::make_shared<records::DesignInput>(design);
  copy->Summary = std::make_shared<const records::MemberSummary>(std::move(summary));
  copy->Model = std::move(model);
  return copy;
}

calculation::RunSummary ScreenCalculation::RunForScreen(const codes::PropertySet& propertySet,
                                                        const std::shared_ptr<const records::DesignInput>& design,
                                                        const std::optional<calculation::FrameInput>& structure,
                                                        bool run) {
  // The copy is built even when run is false, so an exception from the build reaches the caller
  // either way.
  const std::shared_ptr<records::DesignInput> copy = PreviewCopy(propertySet, *design, structure);
  if (!run) return {};
  // No shape model is passed here, unlike in RunWithOverrides.
  return calculation::Calculation::Run(DesignCodeOf(*copy, structure), copy, structure, nullptr);
}

}  // namespace engine::analysis
