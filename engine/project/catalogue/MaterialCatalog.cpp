// The material catalogue's visible list and look-ups.
#include "engine/project/catalogue/MaterialCatalog.h"

#include <mutex>
#include <string>

#include "engine/analysis/materials/MaterialLibrary.h"
#include "engine/codes/materials/BuiltInMaterials.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/materials/SteelGrades.h"
#include "engine/codes/materials/TypicalMaterials.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace engine::project {

namespace {

// Starts with an empty list rather than a null pointer, so look-ups made before the first Refilter
// simply find nothing.
services::SharedSlot<const MaterialList>& Slot() {
  static services::SharedSlot<const MaterialList> slot(std::make_shared<const MaterialList>());
  return slot;
}

// Guards the read-and-publish of a change, so that changes never start from the same list.
std::mutex& ChangeLock() {
  static std::mutex lock;
  return lock;
}

SharedMaterialList Publish(SharedMaterialList shared) {
  Slot().Store(shared);
  return shared;
}

// The list becomes const once it is published. Readers can therefore walk it without the change
// lock, and a change has to publish a new list instead of editing this one.
SharedMaterialList Publish(MaterialList list) {
  return Publish(std::make_shared<const MaterialList>(std::move(list)));
}

// Returns a pointer into the list, or null when nothing passes the test. The caller must keep the
// list alive while it uses the pointer. Among duplicates the earliest entry wins.
template <class Test>
const codes::MaterialRecord* FirstOf(std::span<const codes::MaterialRecord> list, Test&& test) {
  for (const auto& material : list) {
    if (test(material)) return &material;
  }
  return nullptr;
}

// Turns a missing built-in entry into an error that names it, and copies the record so that the
// result does not depend on the list.
codes::MaterialRecord Required(const codes::MaterialRecord* found, std::string_view what) {
  if (found == nullptr) throw services::InvalidOperationError("the built-in materials hold no " + std::string(what));
  return *found;
}

}  // namespace

SharedMaterialList MaterialCatalog::VisibleList() { return Slot().Load(); }

MaterialList MaterialCatalog::Visible() { return *VisibleList(); }

SharedMaterialList MaterialCatalog::Refilter() {
  // The built-in list is immutable and already a shared list: published as it is, not copied.
  const SharedMaterialList& builtIn = codes::BuiltInMaterials::Shared();
  // Replaces whatever is visible, so materials appended earlier are gone from the new list.
  std::lock_guard hold(ChangeLock());
  return Publish(builtIn);
}

// Copies the current list, adds the new materials at the end and publishes the result. With 3
// visible and 2 given, the new list has 5, while a reader holding the old one still sees 3.
// Duplicates are not removed, and look-ups keep finding the earlier entry.
SharedMaterialList MaterialCatalog::Append(std::span<const codes::MaterialRecord> materials) {
  std::lock_guard hold(ChangeLock());
  // Must be read under the lock: two appends starting from the same list would lose the materials
  // of one.
  const SharedMaterialList current = VisibleList();
  MaterialList list;
  list.reserve(current->size() + materials.size());
  list.insert(list.end(), current->begin(), current->end());
  list.insert(list.end(), materials.begin(), materials.end());
  return Publish(std::move(list));
}

SharedMaterialList MaterialCatalog::AppendLibrary(std::shared_ptr<const util::IContentSource> source) {
  // The library is read before Append takes the lock, so a slow source does not hold up other
  // changes.
  const auto stored = analysis::MaterialLibrary::ListStored(std::move(source));
  return Append(stored.Materials);
}

void MaterialCatalog::Clear() {
  std::lock_guard hold(ChangeLock());
  Publish(MaterialList{});
}

std::optional<codes::MaterialRecord> MaterialCatalog::FindByDesignation(std::string_view standardKey,
                                                                        std::string_view designation,
                                                                        std::optional<std::string_view> grade) {
  // Holding the shared list keeps the found record alive until it is copied, even if another list
  // is published meanwhile.
  const SharedMaterialList list = VisibleList();
  const codes::MaterialRecord* found = FirstOf(*list, [&](const codes::MaterialRecord& m) {
    if (m.Region != standardKey || m.Designation != designation) return false;
    // With a grade missing on either side, only both missing counts as a match: a search without a
    // grade passes over A572 Grade 50.
    if (!grade || !m.Grade) return !grade && !m.Grade;
    return *m.Grade == *grade;
  });
  if (found == nullptr) return std::nullopt;
  return *found;
}

// A visible material hides a library one with the same name; the library is asked only when the
// visible list has no such name.
analysis::MaterialLookup MaterialCatalog::FindOrDefault(std::string_view key) {
  const SharedMaterialList list = VisibleList();
  if (const auto* found = FirstOf(*list, [&](const codes::MaterialRecord& m) { return m.Name == key; })) {
    return {*found, std::nullopt};
  }
  return analysis::MaterialLibrary::Find(key);
}

// Reads the US steel grades directly, so this fallback works even when the visible list is empty.
codes::MaterialRecord MaterialCatalog::DefaultSteel() {
  return Required(FirstOf(codes::SteelGradesUs::DefaultGrade(),
                          [](const codes::MaterialRecord& m) {
                            return m.Region == codes::RegionCode::Us && m.Designation == kDefaultSteelDesignation;
                          }),
                  "US default steel of the designation " + std::string(kDefaultSteelDesignation));
}

codes::MaterialRecord MaterialCatalog::DefaultTypicalByDesignation() {
  return Required(FirstOf(codes::TypicalMaterials::Materials(),
                          [](const codes::MaterialRecord& m) { return m.Designation == kDefaultTypicalDesignation; }),
                  "typical material of the designation " + std::string(kDefaultTypicalDesignation));
}

// Searches the same typical materials as DefaultTypicalByDesignation, but compares the name
// instead of the designation.
codes::MaterialRecord MaterialCatalog::DefaultTypicalByKey() {
  return Required(FirstOf(codes::TypicalMaterials::Materials(),
                          [](const codes::MaterialRecord& m) { return m.Name == kDefaultTypicalKey; }),
                  "typical material named " + std::string(kDefaultTypicalKey));
}

}  // namespace engine::project
