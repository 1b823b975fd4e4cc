/*
 * Reduces the current section catalogue to two lists, the shape kinds that have items and the
 * distinct regions of those items, and shares the result through one process-wide slot. Publish
 * needs a current section catalogue, builds the lists with From and stores them.
 * EnabledCatalogues::Get reads the slot later, as the fallback for an empty selection.
 */
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"

#include <algorithm>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"

namespace ui::screens {

namespace {

// Built on the first call, so it is ready however early in start-up another static asks for it.
services::SharedSlot<const ShapeFamilyCatalog>& FamilySlot() {
  static services::SharedSlot<const ShapeFamilyCatalog> slot;
  return slot;
}

}  // namespace

std::shared_ptr<const ShapeFamilyCatalog> ShapeFamilyCatalog::Current() { return FamilySlot().Load(); }

void ShapeFamilyCatalog::SetCurrent(std::shared_ptr<const ShapeFamilyCatalog> catalog) {
  FamilySlot().Store(std::move(catalog));
}

std::shared_ptr<const ShapeFamilyCatalog> ShapeFamilyCatalog::From(const engine::project::SectionCatalog& sections) {
  auto catalog = std::make_shared<ShapeFamilyCatalog>();
  for (const auto kind : engine::codes::ShapeKinds::kAll) {
    const auto items = sections.ItemsOf(kind);
    if (items->empty()) continue;
    catalog->Families.emplace_back(kind);
    for (const auto& [name, item] : *items) {
      // An item without regions adds no catalogue, but its kind is already listed above.
      if (!item || !item->Regions) continue;
      for (const auto& region : *item->Regions) {
        auto& known = catalog->DefaultCatalogues;
        // The linear search keeps the order of first appearance: regions A, B and then B, C give
        // A, B, C.
        if (std::find(known.begin(), known.end(), region) == known.end()) known.push_back(region);
      }
    }
  }
  return catalog;
}

std::shared_ptr<const ShapeFamilyCatalog> ShapeFamilyCatalog::Publish() {
  const auto sections = engine::project::SectionCatalog::Current();
  if (!sections) throw services::NullReferenceError("the shape families need a current section catalogue");
  auto catalog = From(*sections);
  SetCurrent(catalog);
  return catalog;
}

std::vector<std::string> EnabledCatalogues::Get(const std::vector<std::string>& selection) {
  // A selection replaces the default list as a whole; the two are never merged.
  if (!selection.empty()) return selection;
  const auto catalog = ShapeFamilyCatalog::Current();
  return catalog ? catalog->DefaultCatalogues : std::vector<std::string>{};
}

}  // namespace ui::screens
