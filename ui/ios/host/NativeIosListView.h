// NativeIosListView and NativeIosListViewTableSource: the native peer of the framework's list
// element and its table source, one class each for every pair of section and item types (the rows
// arrive type-erased, ListPeer.h).
//
// The source holds the rows as an immutable snapshot and answers the table: counts, cells (made
// once per reuse identifier through the element's CreateCellElement, re-bound on every reuse
// through BindCell), section headers and footers (one element each per section, kept until the
// rows are reloaded), selection, the start of a drag and the trailing swipe actions. The view
// carries the element's peer calls: new rows, reloads, scrolling (a scroll asked for before the
// first layout with a size waits for it), programmatic selection, removing and inserting rows.
//
// Both classes are registered as generic classes: the platform cannot make them by name; the view
// factory makes the view for a list element's section and item types. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/views/TableView.h"
#include "ui/framework/elements/ListPeer.h"
#include "ui/ios/host/NativePeerView.h"

namespace ui::framework {
class Element;
class ListElementBase;
class PeerControlA;
}  // namespace ui::framework

namespace ui::ios {

class NativeIosCellView;
class NativeIosListView;

class NativeIosListViewTableSource : public platform::TableDataSource {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosListViewTableSource_2";
  using Snapshot = std::shared_ptr<const framework::ListRows>;

  // An empty snapshot: no sections.
  NativeIosListViewTableSource();
  ~NativeIosListViewTableSource() override;

  [[nodiscard]] std::shared_ptr<NativeIosListView> ListView() const { return listView_.lock(); }
  void SetListView(const std::shared_ptr<NativeIosListView>& view) { listView_ = view; }
  [[nodiscard]] const Snapshot& Items() const { return items_; }
  void SetItems(Snapshot items);
  [[nodiscard]] const std::optional<platform::RowPath>& SelectedIndexPath() const { return selectedIndexPath_; }
  [[nodiscard]] const std::shared_ptr<framework::PeerControlA>& SelectedCell() const { return selectedCell_; }
  [[nodiscard]] platform::CellStyle CellStyle() const { return cellStyle_; }
  void SetCellStyle(platform::CellStyle style) { cellStyle_ = style; }

  // The row (key, item) at the path; std::out_of_range for a section or row outside the snapshot.
  [[nodiscard]] const framework::ListRows::Row& GetItem(platform::RowPath path) const;
  // The cell's element becomes the selected one (the previous one is told it is not), and the path
  // the selected path. services::NullReferenceError for no cell, InvalidCastError for a cell that
  // is not a native view.
  void UpdateSelection(const std::shared_ptr<platform::TableCell>& cell, platform::RowPath path);
  // Deselects the selected row (animated) and tells the selected element.
  void ClearSelection(platform::TableView& table);
  // Selects the row without scrolling and without telling the list element; the row's cell, when
  // it is shown, becomes the selected one.
  void SelectRow(platform::TableView& table, std::int32_t row, std::int32_t section);
  // Forgets the selection without touching the table or the elements.
  void ForgetSelection();

  // --- platform::TableDataSource ---
  [[nodiscard]] int NumberOfSections(platform::TableView& table) override;
  [[nodiscard]] int RowsInSection(platform::TableView& table, int section) override;
  [[nodiscard]] std::shared_ptr<platform::TableCell> CellForRow(platform::TableView& table, platform::RowPath path) override;
  [[nodiscard]] std::shared_ptr<platform::View> HeaderView(platform::TableView& table, int section) override;
  [[nodiscard]] std::shared_ptr<platform::View> FooterView(platform::TableView& table, int section) override;
  void DidSelectRow(platform::TableView& table, platform::RowPath path) override;
  void WillBeginDragging(platform::ScrollView& view) override;
  [[nodiscard]] std::shared_ptr<platform::SwipeConfiguration> TrailingSwipeActions(platform::TableView& table,
                                                                                   platform::RowPath path) override;

 private:
  [[nodiscard]] const framework::ListValue& SectionKeyAt(int section) const;

  std::weak_ptr<NativeIosListView> listView_;
  Snapshot items_;
  std::optional<platform::RowPath> selectedIndexPath_;
  std::shared_ptr<framework::PeerControlA> selectedCell_;
  platform::CellStyle cellStyle_ = platform::CellStyle::Subtitle;
};

class NativeIosListView : public NativePeerView<platform::TableView>, public framework::IListPeer {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosListView_2";
  // The section header holds a one-line label; the footer is a gap.
  static constexpr double kSectionHeaderHeight = 44;
  static constexpr double kSectionFooterHeight = 11;

  // Enters both generic classes in the platform's class registry, once: making either by name
  // then fails with platform::GenericClassError.
  static void RegisterClasses();

  // A grouped table with clear background, no separators and zero separator insets, the theme's
  // row height (services::NullReferenceError without a current theme), headers 44 and footers 11
  // high, and its table source. Call Init once the view is in a shared pointer.
  NativeIosListView(std::type_index sectionType, std::type_index itemType);
  ~NativeIosListView() override;
  // Makes the table source and sets it as the table's source.
  void Init();
  [[nodiscard]] static std::shared_ptr<NativeIosListView> Create(std::type_index sectionType, std::type_index itemType);

  // --- Owner ---
  [[nodiscard]] std::shared_ptr<framework::ListElementBase> ListOwner() const { return owner_.lock(); }
  void SetListOwner(const std::shared_ptr<framework::ListElementBase>& owner) { owner_ = owner; }
  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override;
  // Stored when it is a list element of the view's section and item types, otherwise none.
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override;

  // The table's source; none without one, services::InvalidCastError for a source of another kind.
  [[nodiscard]] std::shared_ptr<NativeIosListViewTableSource> TableSource() const;
  // While set, a row's reuse identifier ends in its key's text, so rows with different keys never
  // share a cell.
  [[nodiscard]] bool ReuseByRowKey() const { return reuseByRowKey_; }
  void SetReuseByRowKey(bool value) { reuseByRowKey_ = value; }
  [[nodiscard]] bool LaidOut() const { return laidOut_; }
  [[nodiscard]] bool HasPendingAction() const { return static_cast<bool>(pendingAction_); }

  // The height and its estimate; absent leaves both as they are.
  void SetSectionHeaderHeights(std::optional<double> height);
  void SetSectionFooterHeights(std::optional<double> height);
  // The row height and its estimate.
  void SetRowHeight(double height);

  // --- framework::IListPeer ---
  [[nodiscard]] std::type_index SectionType() const override { return sectionType_; }
  [[nodiscard]] std::type_index ItemType() const override { return itemType_; }
  // A new snapshot of the sections; the table shows it at the next reload.
  void SetItems(framework::ListRows::Sections sections) override;
  // Lets go of the section header and footer elements, then reloads the table.
  void ReloadItems() override;
  // Row 0 of section 0 at the top, not animated, when there is one.
  void ScrollToTop() override;
  // The row to the middle, at once once laid out, else at the first layout pass with a size (the
  // last such request wins).
  void ScrollToItem(const framework::ListValue& rowKey, bool animated) override;
  void SelectItem(const framework::ListValue& rowKey) override;
  void RemoveItem(const framework::ListValue& rowKey) override;
  void InsertItem(std::int32_t flatIndex, const framework::ListValue& rowKey, const framework::ListValue& item) override;
  void InsertItemAt(const framework::ListValue& section, std::int32_t row, const framework::ListValue& rowKey,
                    const framework::ListValue& item) override;

  // --- What the table source asks of the view ---
  // ItemSelected of the owner with the cell's element and the item.
  void OnItemSelected(const std::shared_ptr<platform::TableCell>& cell, const framework::ListValue& item);
  // Touched of the owner.
  void RaiseTouched();
  void ClearSelection();
  // The section's header view: its element made on the first request (and told it is attached),
  // the same one on later requests until the next reload. None without an owner or element.
  [[nodiscard]] std::shared_ptr<platform::View> GetHeaderView(const framework::ListValue& section);
  // The same for the footer, whose element is attached but not told.
  [[nodiscard]] std::shared_ptr<platform::View> GetFooterView(const framework::ListValue& section);
  // BindCell of the owner; false without an owner. services::NullReferenceError for no cell.
  bool BindCell(const std::shared_ptr<platform::TableCell>& cell, const framework::ListValue& item, std::int32_t row);
  // A cell serving a new cell element of the item, or none when the owner makes no element.
  [[nodiscard]] std::shared_ptr<NativeIosCellView> CreateCell(const framework::ListValue& item,
                                                              const std::string& reuseIdentifier);
  // The position of the section among the snapshot's sections, or none.
  [[nodiscard]] std::optional<std::int32_t> IndexOfSection(const framework::ListValue& section) const;
  // How many cell elements the view has made (each serves one cell for the cell's life).
  [[nodiscard]] std::size_t CellElementsMade() const { return cellElements_.size(); }

  // --- Peer contract ---
  // Releases every cell element and section element, forgets the selection, drops the source and
  // the owner.
  void Release() override;

  // --- The platform's callbacks ---
  void TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void LayoutSubviews() override;

 private:
  using SectionElements = std::unordered_map<framework::ListValue, std::shared_ptr<framework::Element>, framework::ListValueHash>;

  [[nodiscard]] std::shared_ptr<platform::View> SectionView(SectionElements& cache, const framework::ListValue& section,
                                                            bool header);
  void ReleaseSectionElements();
  [[nodiscard]] std::shared_ptr<framework::ListRows const> Rows() const;

  std::type_index sectionType_;
  std::type_index itemType_;
  std::weak_ptr<framework::ListElementBase> owner_;
  std::shared_ptr<NativeIosListViewTableSource> source_;
  std::function<void()> pendingAction_;
  bool reuseByRowKey_ = false;
  bool laidOut_ = false;
  std::vector<std::shared_ptr<framework::PeerControlA>> cellElements_;
  SectionElements headers_;
  SectionElements footers_;
};

}  // namespace ui::ios
