// The material list: every visible catalogue material under its group's header row, narrowed by
// category and search words, the selected material marked, and each bound row calculated with
// the current design (MaterialRowBinder).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/values/ColorRgba.h"
#include "ui/framework/controls/ListElement.h"
#include "ui/screens/materials/MaterialItems.h"
#include "ui/screens/materials/MaterialRowBinder.h"

namespace ui::screens {

class MaterialGroupHeader;

// The group a material is listed under, its texts as stored.
struct MaterialGroup {
  std::optional<std::string> Standard;
  std::optional<std::string> SourceKind;
  std::optional<std::string> GroupText;
  std::optional<std::string> SubgroupText;

  [[nodiscard]] static MaterialGroup Of(const MaterialListItem& item);
  friend bool operator==(const MaterialGroup&, const MaterialGroup&) = default;
};

class MaterialListControl : public framework::ListElement<MaterialGroup, MaterialListItem> {
 public:
  using GroupedItems = Sections<std::optional<std::string>>;

  // The rows' calculations run on the pool, at most `limit` at once, and come back on the loop.
  MaterialListControl(std::shared_ptr<platform::TaskPool> pool, std::shared_ptr<platform::MainLoop> main,
                      int limit = RowCalculations::DefaultLimit(),
                      RowCalculations::Calculate calculate = &RowCalculations::RunOnCopy);

  // The items of every visible catalogue material, in catalogue order.
  void ReloadItems();
  void SetAllItems(std::vector<MaterialListItem> items) { allItems_ = std::move(items); }
  [[nodiscard]] const std::vector<MaterialListItem>& AllItems() const { return allItems_; }
  // The positions in AllItems of the last filter; none before the first.
  [[nodiscard]] const std::optional<std::vector<std::size_t>>& FilteredItems() const { return filtered_; }

  // Installs the row factory, the row binder and the group-header factory; DetachCallbacks
  // clears them.
  void AttachCallbacks();
  void DetachCallbacks();

  // The material marked as selected (its name); absent marks none. The owner then shows the items.
  void SetSelectedKey(std::optional<std::string> key) { binder_.SetSelectedKey(std::move(key)); }
  [[nodiscard]] const std::optional<std::string>& SelectedKey() const { return binder_.SelectedKey(); }
  [[nodiscard]] CalculationSource& Source() { return binder_.Source(); }
  [[nodiscard]] const MaterialRowBinder& Binder() const { return binder_; }
  // The background given to every header row made from now on.
  [[nodiscard]] const geometry::ColorRgba& HeaderAppearance() const { return headerAppearance_; }
  void SetHeaderAppearance(const geometry::ColorRgba& color) { headerAppearance_ = color; }

  // The filtered items, else all, handed to the list.
  void ShowItems(bool animate);
  // Keeps the items of the category whose texts hold every search word, and shows them.
  void ApplyFilter(int category, const std::optional<std::string>& text);
  // The items at the positions (all when none) under their groups, groups in order of first
  // appearance.
  [[nodiscard]] GroupedItems Grouped(const std::optional<std::vector<std::size_t>>& positions) const;

  [[nodiscard]] std::shared_ptr<MaterialGroupHeader> CreateGroupHeader(const MaterialGroup& group) const;

 private:
  MaterialRowBinder binder_;
  std::vector<MaterialListItem> allItems_;
  std::optional<std::vector<std::size_t>> filtered_;
  geometry::ColorRgba headerAppearance_{0, 0, 0, 0};
};

}  // namespace ui::screens
