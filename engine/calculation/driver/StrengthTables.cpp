/*
 * Repeats the strength lookup for a member's catalogue material and resolved section, and words a
 * warning when a strength in use came from outside the material's thickness bands. Each
 * precondition that fails ends the method with no text, so absence means only that there is
 * nothing to warn about, not that the lookup was made.
 */
#include "engine/calculation/driver/StrengthTables.h"

#include "engine/analysis/strengths/MemberValue.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/MemberModel.h"

namespace engine::calculation {

namespace {

bool Beyond(const std::optional<records::BandedStrength>& strength, const std::optional<numeric::Quantity>& used) {
  // An absent strength counts as not beyond, and so does one the model itself does not use, since
  // a warning about it would concern no calculated value.
  return strength && !strength->InBand && used;
}

}  // namespace

std::optional<std::string> StrengthTables::BeyondTableText(const records::MemberModel& model,
                                                           const project::ResolvedMember& member,
                                                           std::optional<double> length) {
  // A model keeps its catalogue material's name only while its values are the material's.
  if (!model.Material || !model.Material->MaterialId || !model.MaterialKind) return std::nullopt;
  if (!member.Resolved || !member.Section) return std::nullopt;
  // Only the published list: a calculation reads no files and may run on any thread.
  const project::SharedMaterialList materials = project::MaterialCatalog::VisibleList();
  // The local shared list is held to the end of the method because the material pointer found
  // below points into it.
  if (!materials) return std::nullopt;
  const std::string& name = *model.Material->MaterialId;
  const codes::MaterialRecord* material = nullptr;
  for (const codes::MaterialRecord& candidate : *materials) {
    // Names must match exactly, and the first match wins if a name occurs twice.
    if (candidate.Name == name) {
      material = &candidate;
      break;
    }
  }
  if (material == nullptr) return std::nullopt;

  const records::MemberStrengths strengths =
      analysis::MemberValue::Build(member.Section.get(), material, member.Rotation, length);
  const bool fy = Beyond(strengths.YieldStrength, model.YieldStrength);
  const bool fu = Beyond(strengths.TensileStrength, model.TensileStrength);
  if (!fy && !fu) return std::nullopt;
  // The verb follows the count: both strengths give "Fy and Fu lie", a single one gives "Fy lies"
  // or "Fu lies".
  const std::string which = fy && fu ? "Fy and Fu lie" : fy ? "Fy lies" : "Fu lies";
  return which + " beyond the thickness table of " + name +
         ": the section's thickest plate is thicker than the table's last band, whose strength was used.";
}

}  // namespace engine::calculation
