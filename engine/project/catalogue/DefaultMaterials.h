// The default material of a catalogue section: the fixed table that names, per region code and
// section family, the designation and grade a new member of that section starts with.
//
// Every row names a built-in material (region, designation, grade). US rows follow the preferred
// steel that the US steel construction manual tabulates for each kind of shape: W shapes and
// the channels and tees cut or rolled like them A992, the other rolled shapes A572 Grade 50,
// hollow structural sections A500 and pipe A53 Grade B. One row serves round and rectangular
// hollow sections alike, so it names the round grade, whose yield strength (42 ksi) is the lower
// of the two: the default never overstates a section's steel. Other regions take the base grade
// of their standard for every section. A selection without a row falls back to the default
// steel of the material catalogue.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/codes/materials/MaterialFamily.h"

namespace engine::project {

// What a member's section says about its material (read only).
struct SectionSelection {
  // The section's material family: steel for every section of the built-in catalogue
  // (DefaultMaterials::kBuiltIn), timber or aluminium for sections of those materials.
  std::optional<std::string> SourceKind;
  // The region code of the section's catalogue (codes::RegionCode).
  std::optional<std::string> StandardKey;
  // The shape kind name (codes::ShapeKinds).
  std::optional<std::string> ShapeKind;
  // The designation prefix of the section's family ("W", "HSS", "IPE", ...).
  std::optional<std::string> Family;
};

// The designation of a default material: where the material catalogue finds it.
struct DefaultMaterialKeys {
  std::string StandardKey;
  std::string Designation;
  std::optional<std::string> Grade;  // absent matches only a material without grade

  friend bool operator==(const DefaultMaterialKeys&, const DefaultMaterialKeys&) = default;
};

// One row of the table; an absent shape or family matches every one.
struct DefaultMaterialRow {
  std::string_view StandardKey;
  std::optional<std::string_view> ShapeKind;
  std::optional<std::string_view> Family;
  std::string_view Designation;
  std::optional<std::string_view> Grade;
};

struct DefaultMaterials {
  // The three material families a section selection resolves by: built-in steel sections, and
  // the two families whose sections take a typical material.
  static constexpr std::string_view kBuiltIn = codes::MaterialFamily::Steel;
  static constexpr std::string_view kTimber = codes::MaterialFamily::Timber;
  static constexpr std::string_view kAluminium = codes::MaterialFamily::Aluminium;

  // The nineteen rows in their fixed order (the first match wins). Made once, never changed.
  [[nodiscard]] static std::span<const DefaultMaterialRow> Table();
};

}  // namespace engine::project
