// The strengths that apply to one member, resolved from its material at its thickness, carried
// from the resolution step to the build of the member model. Plain values compared member by
// member, stored as found in the units of the material record.
#pragma once

#include <optional>

#include "numeric/Quantity.h"

namespace engine::records {

// One strength and whether the band lookup found the band that contains the member's thickness
// (also known as the strength entry). Cleared when the lookup fell back to the default band.
struct BandedStrength {
  numeric::Quantity Strength;
  bool InBand = false;

  friend bool operator==(const BandedStrength&, const BandedStrength&) = default;
};

// The derived stresses (also known as the oriented bending values).
struct StressValues {
  // Feeds MemberStrength1 when the member has no yield strength.
  std::optional<BandedStrength> FirstStress;
  // Feeds MemberStrength2.
  std::optional<BandedStrength> SecondStress;
  // The three source stresses, read only by the derivation of the two above.
  std::optional<BandedStrength> SourceStressA;
  std::optional<BandedStrength> SourceStressB;
  std::optional<BandedStrength> SourceStressC;

  friend bool operator==(const StressValues&, const StressValues&) = default;
};

// The resolved strengths of one member (also known as the member value). Which field feeds which
// field of MemberModel is given beside each.
struct MemberStrengths {
  // The material's own Fy, else its yield-strength bands at the thickness -> YieldStrength, and
  // MemberStrength1.
  std::optional<BandedStrength> YieldStrength;
  // The shear yield stress: the material's stored value, else Fy times the factor of its source
  // kind -> MemberStrength3.
  std::optional<numeric::Quantity> ThirdStress;
  // Fu from the tensile-strength bands -> TensileStrength.
  std::optional<BandedStrength> TensileStrength;
  // The compressive strength, falling back to the tensile strength's quantity when the material
  // has none; not taken into the model.
  std::optional<numeric::Quantity> TensileStress;
  // The ultimate shear stress -> MemberStrength3 when ThirdStress is empty.
  std::optional<numeric::Quantity> ThirdStressFallback;
  std::optional<StressValues> Stresses;

  friend bool operator==(const MemberStrengths&, const MemberStrengths&) = default;
};

}  // namespace engine::records
