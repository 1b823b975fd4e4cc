/*
 * Prepares the tension, compression, shear and flexure set-ups of one member and gathers them in a
 * single report. The moment series are first reduced to their signs, which the flexure set-up
 * takes as input. Each set-up's rejected overrides go into one list in the order tension,
 * compression, shear, flexure.
 */
#include "engine/checks/runners/DesignChecks.h"

#include "engine/checks/runners/FlexureShearChecks.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/SectionProperties.h"

namespace engine::checks {

namespace {

void Append(std::vector<records::RejectedParameter>& to, std::vector<records::RejectedParameter>&& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

DesignCheckReport DesignChecks::Run(std::string_view designCode, std::shared_ptr<const records::SectionProperties> section,
                                    const records::DesignParameters& parameters,
                                    std::span<const records::BoundedSegment> segments,
                                    const numeric::BoundedVector& largestMoments,
                                    const numeric::BoundedVector& smallestMoments,
                                    const std::optional<EffectiveLengthDefaults>& defaults) {
  DesignCheckReport out;
  DesignCheckSet& c = out.Checks;
  // The report takes over ownership here, so the steps below read c.Section; the parameter itself
  // is moved from.
  c.Section = std::move(section);
  auto tension = TensionFactors::Create(parameters);
  c.Tension = tension.Factors;
  Append(out.Rejected, std::move(tension.Rejected));
  // Without a section, c.Compression keeps its default state and no compression override can show
  // up as rejected.
  if (c.Section) {
    auto compression = CompressionFactors::Create(parameters, defaults);
    c.Compression = compression.Factors;
    Append(out.Rejected, std::move(compression.Rejected));
  }
  // Shear and flexure run even for a null section and so still report their rejected overrides.
  auto shear = ShearCheck::Run(c.Section.get(), parameters);
  c.Shear = shear.Setup;
  Append(out.Rejected, std::move(shear.Rejected));
  const BendingSigns signs = FlexureCheck::MomentSigns(largestMoments, smallestMoments);
  auto flexure = FlexureCheck::Run(c.Section.get(), parameters, segments, signs, designCode);
  c.Flexure = flexure.Setup;
  Append(out.Rejected, std::move(flexure.Rejected));
  return out;
}

}  // namespace engine::checks
