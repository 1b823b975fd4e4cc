// The product configuration fixed at launch: the framework options, the quantity kinds the user
// is offered, and the shapes, section-property codes and catalogue keys the screens work with.
//
// LaunchOptions::Build makes it once; the service root publishes its three parts as
// FrameworkOptions::Current, QuantityKindList::Current and ProductOptions::Current, which the
// screens read for the rest of the run.
//
// The shape names and catalogue keys repeat texts of the engine's shape kinds and region codes,
// which lie above this library; the incoming-link tests check each against its source.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

class FrameworkOptions;

// The quantity kinds whose units the user chooses, as tags of numeric::QuantityKindTags.
class QuantityKindList {
 public:
  std::vector<std::string> Tags;

  // The published list. services::NullReferenceError while none is published.
  [[nodiscard]] static std::shared_ptr<QuantityKindList> Current();
  // Publishes the list without any check (absent unpublishes).
  static void SetCurrent(std::shared_ptr<QuantityKindList> list);
};

class ProductOptions {
 public:
  // The catalogue keys in their fixed order: the region codes, the United States first.
  static constexpr std::string_view kCatalogueKeys[] = {"US", "EU", "X1", "X2", "X3", "JP",
                                                        "CN", "AU", "X4", "X5", "IN"};
  // The section-property codes offered at launch.
  static constexpr std::int32_t kLaunchPropertyCodes[] = {41, 47};
  // The parametric shape names offered at launch, in the order the screens list them.
  static constexpr std::string_view kLaunchShapeNames[] = {
      "IBeam",     "Tee",            "Channel",  "LippedChannel", "Angle", "LippedAngle", "RectangularHollow",
      "Rectangle", "CircularHollow", "RoundBar", "LippedZ"};

  // No shape names, no property codes (an empty list), the catalogue keys, no extra codes, no
  // rotation check.
  ProductOptions();

  std::optional<std::vector<std::string>> ShapeNames;
  std::vector<std::int32_t> PropertyCodes;
  std::vector<std::string> CatalogueKeys;
  std::optional<std::vector<std::int32_t>> ExtraCodes;
  // Whether the screens test a rotation for a quarter turn (90 or 270 degrees).
  bool RotationCheck = false;

  // The published options. services::NullReferenceError while none are published.
  [[nodiscard]] static std::shared_ptr<ProductOptions> Current();
  // Publishes the options without any check (absent unpublishes).
  static void SetCurrent(std::shared_ptr<ProductOptions> options);
};

class LaunchOptions {
 public:
  std::shared_ptr<FrameworkOptions> Framework;
  std::shared_ptr<QuantityKindList> QuantityKinds;
  std::shared_ptr<ProductOptions> Product;

  // Default framework options; the fourteen quantity-kind tags (three lengths, area, section
  // modulus, second moment, warping constant, force, force per length, moment, the two stresses,
  // force per volume, angle; no dimensionless tag); product options with the launch property
  // codes, the launch shape names and the rotation check on.
  [[nodiscard]] static LaunchOptions Build();
};

}  // namespace util
