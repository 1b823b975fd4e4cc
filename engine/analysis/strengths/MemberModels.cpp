// The member model of a catalogue material.
#include "engine/analysis/strengths/MemberModels.h"

#include <memory>
#include <string_view>

#include "engine/codes/materials/MaterialRecord.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis {

namespace {

using numeric::Quantity;
using Tags = numeric::QuantityKindTags;

// An absent value passes through as absent, so optional material values and strengths can be
// handed in without a test at the call. The tag names the preference that picks the unit.
std::optional<Quantity> Shown(const std::optional<Quantity>& value, const numeric::UnitPreferences& preferences,
                              std::string_view tag) {
  if (!value) return std::nullopt;
  return value->WithDisplayUnitFrom(preferences, tag);
}

// Keeps the quantity and drops the InBand flag: the model cannot tell that a strength came from
// beyond the last band, so a caller that must warn about it needs the MemberStrengths themselves.
std::optional<Quantity> StrengthOf(const std::optional<records::BandedStrength>& entry) {
  if (!entry) return std::nullopt;
  return entry->Strength;
}

}  // namespace

records::MemberModel::Shared MemberModels::Create(const codes::MaterialRecord* material,
                                                  const std::optional<records::MemberStrengths>& strengths,
                                                  const numeric::UnitPreferences& preferences, bool followsSection) {
  // Tested before anything else because the lines below dereference the pointer without asking
  // again.
  if (material == nullptr) throw services::NullReferenceError("a member model needs a material; none was given");
  auto model = std::make_shared<records::MemberModel>();
  records::MaterialKey key;
  key.MaterialId = material->Name;
  key.Grade = material->TypeKey;
  key.Flag = followsSection;
  model->Material = std::move(key);
  model->MaterialKind = material->Category;
  model->ElasticModulus = material->ElasticModulus.WithDisplayUnitFrom(preferences, Tags::SecondaryStress);
  model->ShearModulus = Shown(material->ShearModulus, preferences, Tags::SecondaryStress);
  model->UnitWeight = material->UnitWeight.WithDisplayUnitFrom(preferences, Tags::ForcePerVolume);
  if (strengths) {
    const records::MemberStrengths& s = *strengths;
    const std::optional<records::StressValues>& bending = s.Stresses;
    std::optional<Quantity> positive = StrengthOf(s.YieldStrength);
    // The bending strength steps in when there is no yield strength. A material with both shows
    // its yield strength here, whatever the orientation gave for FirstStress.
    if (!positive && bending) positive = StrengthOf(bending->FirstStress);
    model->MemberStrength1 = Shown(positive, preferences, Tags::Stress);
    // There is no yield fallback on this side: a material with a yield strength but no negative
    // bending strength fills MemberStrength1 and leaves this one absent.
    model->MemberStrength2 = Shown(bending ? StrengthOf(bending->SecondStress) : std::nullopt, preferences, Tags::Stress);
    model->MemberStrength3 = Shown(s.ThirdStress ? s.ThirdStress : s.ThirdStressFallback, preferences, Tags::Stress);
    // Read again without the bending fallback, so that a material known by its bending strengths
    // alone leaves YieldStrength absent although MemberStrength1 is filled.
    model->YieldStrength = Shown(StrengthOf(s.YieldStrength), preferences, Tags::Stress);
    model->TensileStrength = Shown(StrengthOf(s.TensileStrength), preferences, Tags::Stress);
  }
  return model;
}

}  // namespace engine::analysis
