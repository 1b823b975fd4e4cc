// The material catalogue: the one list of materials that the material screens show and that
// designs resolve their material from.
//
// The visible list is the built-in materials (the US default grade, the other US grades, then
// the European, Indian, Chinese, Australian and Japanese grades and the typical materials), to
// which the stored materials of the library may be appended. It is empty until the first
// Refilter, which the service root calls once at launch; a start-up routine then appends the
// library (AppendLibrary). Refilter again drops what was appended.
//
// The list is published as a whole new immutable list, never changed in place: a reader on any
// thread (a calculation) sees the complete old list or the complete new one. Changes are
// serialised among themselves, so two appends never start from the same list.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/analysis/materials/MaterialLookup.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/project/catalogue/DefaultMaterials.h"

namespace util {
class IContentSource;
}

namespace engine::project {

using MaterialList = std::vector<codes::MaterialRecord>;
using SharedMaterialList = std::shared_ptr<const MaterialList>;

class MaterialCatalog {
 public:
  // The designation of the default steel among the US default grade.
  static constexpr std::string_view kDefaultSteelDesignation = "A36";
  // The designation of the default typical material, and the key (name) of the second one.
  static constexpr std::string_view kDefaultTypicalDesignation = "6061-T6";
  static constexpr std::string_view kDefaultTypicalKey = "Douglas fir";
  // The key a timber section looks for first (a stored glued-laminated timber of the library).
  static constexpr std::string_view kTimberSectionKey = "GluedLaminatedTimber";

  // The visible list as published (empty before the first Refilter); never changed.
  [[nodiscard]] static SharedMaterialList VisibleList();
  // A new list with every visible material, in order.
  [[nodiscard]] static MaterialList Visible();

  // Publishes the built-in materials, in their catalogue order, as the visible list; materials
  // appended before are dropped. Returns the new list, which is the built-in list itself
  // (BuiltInMaterials::Shared, immutable like every published list), not a copy.
  static SharedMaterialList Refilter();
  // Publishes the visible list followed by the materials. Returns the new list.
  static SharedMaterialList Append(std::span<const codes::MaterialRecord> materials);
  // Appends the stored materials of the library (MaterialLibrary::ListStored; those that cannot
  // be read are reported and left out). The resources are the given source's, else the current.
  static SharedMaterialList AppendLibrary(std::shared_ptr<const util::IContentSource> source = nullptr);
  // Publishes an empty list, the state at program start.
  static void Clear();

  // The first visible material of the region, designation and grade (texts compared exactly; an
  // absent grade matches only a material without grade).
  [[nodiscard]] static std::optional<codes::MaterialRecord> FindByDesignation(std::string_view standardKey,
                                                                              std::string_view designation,
                                                                              std::optional<std::string_view> grade);
  // The first visible material of the name; else the library's stored material of that key
  // (MaterialLibrary::Find over the current resources): absent, or unreadable with the reason.
  [[nodiscard]] static analysis::MaterialLookup FindOrDefault(std::string_view key);

  // The fixed defaults, taken from the built-in lists whatever is visible. Each fails with
  // services::InvalidOperationError when its list holds no such material.
  // The US default grade of kDefaultSteelDesignation.
  [[nodiscard]] static codes::MaterialRecord DefaultSteel();
  // The typical material of kDefaultTypicalDesignation.
  [[nodiscard]] static codes::MaterialRecord DefaultTypicalByDesignation();
  // The typical material named kDefaultTypicalKey.
  [[nodiscard]] static codes::MaterialRecord DefaultTypicalByKey();

  // ---- Default materials by section family (DefaultMaterials).

  // The keys of the first table row of the selection's region whose shape and family are absent
  // or equal the selection's; absent when no row matches.
  [[nodiscard]] static std::optional<DefaultMaterialKeys> DefaultKeysFor(const SectionSelection& selection);
  // The material a member of the section starts with, by the selection's source kind: steel
  // sections the visible material of their row, else DefaultSteel; timber sections
  // FindOrDefault(kTimberSectionKey), else DefaultTypicalByKey (also when the shipped timber
  // cannot be read: the library has reported it); aluminium sections
  // DefaultTypicalByDesignation. Any other source kind fails through the strict guard.
  [[nodiscard]] static codes::MaterialRecord Resolve(const SectionSelection& selection);
  // Absent for a material that is not steel; otherwise whether some row names its designation
  // and grade (an absent grade equals only an absent grade; region, shape and family play no part).
  [[nodiscard]] static std::optional<bool> IsFamilyDefault(const codes::MaterialRecord& material);
};

}  // namespace engine::project
