// The material list: items, groups, filter and the three callbacks of the list.
#include "ui/screens/materials/MaterialListControl.h"

#include <algorithm>

#include "engine/project/catalogue/MaterialCatalog.h"
#include "ui/screens/materials/MaterialRowControl.h"
#include "ui/screens/rows/MaterialGroupHeader.h"

namespace ui::screens {

// Takes the stored texts, not the localized ones; two items share a group only when all four are
// equal, absent matching absent.
MaterialGroup MaterialGroup::Of(const MaterialListItem& item) {
  return {item.Standard, item.SourceKind, item.StoredGroup, item.StoredSubgroup};
}

MaterialListControl::MaterialListControl(std::shared_ptr<platform::TaskPool> pool,
                                         std::shared_ptr<platform::MainLoop> main, int limit,
                                         RowCalculations::Calculate calculate)
    : binder_(std::move(pool), std::move(main), limit, std::move(calculate)) {}

void MaterialListControl::ReloadItems() {
  const auto visible = engine::project::MaterialCatalog::VisibleList();
  // A null catalogue list empties the items instead of keeping the earlier ones.
  allItems_ = visible != nullptr ? MakeMaterialItems(*visible) : std::vector<MaterialListItem>{};
}

void MaterialListControl::AttachCallbacks() {
  // The item is not used here: the factory makes a bare row, and the bind callback fills it.
  SetCreateCellElement([](ListElement&, const MaterialListItem&) -> std::shared_ptr<framework::PeerControlA> {
    return std::make_shared<MaterialRowControl>();
  });
  SetBindCell([this](const std::shared_ptr<framework::PeerControlA>& cell, const MaterialListItem& item, std::int32_t) {
    const auto row = std::dynamic_pointer_cast<MaterialRowControl>(cell);
    // A cell of another type is turned down with false and never reaches the binder.
    return row != nullptr && binder_.BindRow(row, item);
  });
  SetSectionHeader([this](const MaterialGroup& group) -> std::shared_ptr<framework::Element> {
    return CreateGroupHeader(group);
  });
}

void MaterialListControl::DetachCallbacks() {
  SetCreateCellElement({});
  SetBindCell({});
  SetSectionHeader({});
}

// Before the first filter there are no positions, and Grouped then takes all items.
void MaterialListControl::ShowItems(bool animate) { SetItems(Grouped(filtered_), animate); }

void MaterialListControl::ApplyFilter(int category, const std::optional<std::string>& text) {
  // A filter that matches nothing stores an empty vector, not none, so the list shows no rows
  // instead of all of them.
  filtered_ = MaterialFilter::Apply(allItems_, category, text);
  SetItems(Grouped(filtered_), true);
}

// Items of one group need not be adjacent: groups X, Y, X give X with the first and third item,
// then Y with the second.
MaterialListControl::GroupedItems MaterialListControl::Grouped(
    const std::optional<std::vector<std::size_t>>& positions) const {
  GroupedItems groups;
  const auto add = [&groups](const MaterialListItem& item) {
    const MaterialGroup group = MaterialGroup::Of(item);
    auto found = std::find_if(groups.begin(), groups.end(), [&group](const auto& entry) { return entry.first == group; });
    // The search result is replaced by what insert returns, because growing the vector can
    // invalidate the old iterator.
    if (found == groups.end()) found = groups.insert(groups.end(), {group, {}});
    found->second.push_back({item.Key(), item});
  };
  if (positions) {
    // at() throws for a position outside allItems_, so positions must come from a filter over the
    // current items.
    for (const std::size_t at : *positions) add(allItems_.at(at));
  } else {
    for (const auto& item : allItems_) add(item);
  }
  return groups;
}

std::shared_ptr<MaterialGroupHeader> MaterialListControl::CreateGroupHeader(const MaterialGroup& group) const {
  auto header = std::make_shared<MaterialGroupHeader>();
  header->SetStandard(group.Standard);
  header->SetSourceKind(group.SourceKind);
  // The texts are localized only now, after grouping; standard and source kind are passed on as
  // stored.
  header->SetGroupText(LocalizedMaterialText(group.GroupText));
  header->SetSubgroupText(LocalizedMaterialText(group.SubgroupText));
  header->SetBackgroundColor(headerAppearance_);
  return header;
}

}  // namespace ui::screens
