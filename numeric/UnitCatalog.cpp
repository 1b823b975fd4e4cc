// The unit catalogue of the pickers.
#include "numeric/UnitCatalog.h"

#include <stdexcept>
#include <string>

#include "numeric/UnitDefinitions.h"

namespace numeric {

// Both checks run before the map is touched, so a throw leaves the catalogue as it was. An empty
// list passes them and registers the kind with no units, after which Contains answers true for it.
// The returned reference lets calls be chained.
UnitCatalog& UnitCatalog::RegisterFamily(QuantityKind kind, std::vector<UnitDefinition> units) {
  // Without this test emplace would silently keep the old family and drop the new one.
  if (families_.contains(kind)) {
    throw std::invalid_argument("The quantity kind " + QuantityKindName(kind) + " is already in the catalogue");
  }
  // Each unit is compared with the ones before it: three units give the pairs (1,0), (2,0) and
  // (2,1). Key decides equality; Symbol only words the message.
  for (std::size_t i = 0; i < units.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (units[i].Key == units[j].Key) {
        throw std::invalid_argument("The unit '" + units[i].Symbol + "' appears twice in the family of " +
                                    QuantityKindName(kind));
      }
    }
  }
  families_.emplace(kind, std::move(units));
  return *this;
}

UnitCatalog& UnitCatalog::RegisterLengths() { return RegisterFamily(QuantityKind::Length, UnitDefinitions::LengthUnits()); }
UnitCatalog& UnitCatalog::RegisterAreas() { return RegisterFamily(QuantityKind::Area, UnitDefinitions::AreaUnits()); }
UnitCatalog& UnitCatalog::RegisterSectionModuli() {
  return RegisterFamily(QuantityKind::SectionModulus, UnitDefinitions::SectionModulusUnits());
}
UnitCatalog& UnitCatalog::RegisterSecondMoments() {
  return RegisterFamily(QuantityKind::SecondMoment, UnitDefinitions::SecondMomentUnits());
}
UnitCatalog& UnitCatalog::RegisterWarpingConstants() {
  return RegisterFamily(QuantityKind::WarpingConstant, UnitDefinitions::WarpingUnits());
}
// The forces are listed one by one here, so a further force unit is offered only once it is added
// to this list, at the place where it should appear.
UnitCatalog& UnitCatalog::RegisterForces() {
  return RegisterFamily(QuantityKind::Force, {UnitDefinitions::Newton(), UnitDefinitions::Kilonewton(),
                                              UnitDefinitions::KilogramForce(), UnitDefinitions::PoundForce(),
                                              UnitDefinitions::Kip()});
}
UnitCatalog& UnitCatalog::RegisterForcesPerLength() {
  return RegisterFamily(QuantityKind::ForcePerLength, UnitDefinitions::ForcePerLengthUnits());
}
UnitCatalog& UnitCatalog::RegisterForcesPerVolume() {
  return RegisterFamily(QuantityKind::ForcePerVolume, UnitDefinitions::ForcePerVolumeUnits());
}
UnitCatalog& UnitCatalog::RegisterMoments() { return RegisterFamily(QuantityKind::Moment, UnitDefinitions::MomentUnits()); }
UnitCatalog& UnitCatalog::RegisterStresses() { return RegisterFamily(QuantityKind::Stress, UnitDefinitions::StressUnits()); }
UnitCatalog& UnitCatalog::RegisterAngles() { return RegisterFamily(QuantityKind::Angle, UnitDefinitions::AngleUnits()); }
UnitCatalog& UnitCatalog::RegisterDimensionless() {
  return RegisterFamily(QuantityKind::Dimensionless, UnitDefinitions::DimensionlessUnits());
}

// The order of the chain does not affect lookups, because the map is keyed by kind, but each call
// must bring a kind not yet present or RegisterFamily throws.
UnitCatalog UnitCatalog::CreateDefault() {
  UnitCatalog catalog;
  catalog.RegisterLengths()
      .RegisterAreas()
      .RegisterSectionModuli()
      .RegisterSecondMoments()
      .RegisterWarpingConstants()
      .RegisterForces()
      .RegisterForcesPerLength()
      .RegisterMoments()
      .RegisterStresses()
      .RegisterForcesPerVolume()
      .RegisterAngles();
  return catalog;
}

const UnitCatalog& UnitCatalog::Default() {
  // Built on the first call and shared afterwards. Initialisation of a local static is
  // thread-safe, and if it throws, the next call tries again.
  static const UnitCatalog catalog = CreateDefault();
  return catalog;
}

// The reference points into a map node, so registering further families does not invalidate it; it
// lasts as long as the catalogue.
const std::vector<UnitDefinition>& UnitCatalog::Family(QuantityKind kind) const {
  const auto it = families_.find(kind);
  if (it == families_.end()) {
    throw std::out_of_range("The unit catalogue has no units of kind " + QuantityKindName(kind));
  }
  return it->second;
}

std::span<const UnitDefinition> UnitCatalog::TryFamily(QuantityKind kind) const {
  const auto it = families_.find(kind);
  // A family registered with no units looks the same to the caller; Contains tells the two apart.
  if (it == families_.end()) return {};
  // The span views the stored vector without copying, so it must not outlive the catalogue.
  return it->second;
}

// Works once per holder: a second call throws at the first registration. If a family was already
// added through Catalog(), the chain stops at that kind and keeps those registered before it.
UnitCatalogHolder& UnitCatalogHolder::RegisterAll() {
  catalog_.RegisterDimensionless()
      .RegisterAreas()
      .RegisterForcesPerLength()
      .RegisterForces()
      .RegisterSecondMoments()
      .RegisterWarpingConstants()
      .RegisterLengths()
      .RegisterMoments()
      .RegisterStresses()
      .RegisterSectionModuli()
      .RegisterAngles();
  return *this;
}

}  // namespace numeric
