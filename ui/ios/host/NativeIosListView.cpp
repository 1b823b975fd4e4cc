/*
 * Shows a framework list in a platform table. The table asks its source for counts, cells, headers
 * and footers; the source answers from a read-only row snapshot and turns to the list view, which
 * has the owning list element make and bind the content. Row edits put a new snapshot into the
 * source before telling the table what changed, so both agree when the table counts again. The
 * source also holds the selection, as a row path and an element. Views come from Create, because
 * Init needs a shared pointer to the view, and Release takes the parts down in order.
 */
#include "ui/ios/host/NativeIosListView.h"

#include <any>
#include <stdexcept>
#include <string>
#include <utility>

#include "geometry/drawing/NativeImage.h"
#include "platform/kit/ClassRegistry.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/controls/ListElement.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/canvas/NativeImages.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/NativeIosCellView.h"
#include "ui/ios/host/RegisteredClasses.h"

namespace ui::ios {

using framework::ListRows;
using framework::ListValue;
using framework::PeerControlA;

namespace {

// The cell's element: none for a cell without one. services::InvalidCastError for a cell that is
// not a native view, or whose owner is not a cell element.
std::shared_ptr<PeerControlA> CellElementOf(const platform::TableCell& cell) {
  const auto* view = dynamic_cast<const framework::INativeView*>(&cell);
  if (!view) throw services::InvalidCastError("a list row's cell is not a native view: " + cell.ClassName());
  const auto owner = view->Owner();
  // A cell without an owner is legal: CellForRow makes such a bare cell when the list view
  // supplies none.
  if (!owner) return nullptr;
  auto element = std::dynamic_pointer_cast<PeerControlA>(owner);
  if (!element) {
    throw services::InvalidCastError("a list cell's owner must be a cell element; " +
                                     NativeViewPlatform::OwnerTypeName(owner).value_or("?") + " is not one");
  }
  return element;
}

// The count is part of the message: asking for row 3 of a section with three rows reports "the
// list has no row 3 (it has 3)".
[[noreturn]] void FailRowPath(const char* what, int index, std::size_t count) {
  throw std::out_of_range(std::string("the list has no ") + what + " " + std::to_string(index) + " (it has " +
                          std::to_string(count) + ")");
}

}  // namespace

// --- NativeIosListViewTableSource ---

NativeIosListViewTableSource::NativeIosListViewTableSource() : items_(std::make_shared<const ListRows>()) {}

NativeIosListViewTableSource::~NativeIosListViewTableSource() = default;

// Null becomes an empty snapshot, so items_ can be read without a check. The table is not told;
// the caller follows up with a reload or a row change.
void NativeIosListViewTableSource::SetItems(Snapshot items) {
  items_ = items ? std::move(items) : std::make_shared<const ListRows>();
}

const ListValue& NativeIosListViewTableSource::SectionKeyAt(int section) const {
  const auto& keys = items_->SectionKeys();
  // The negative test comes first, since a negative index cast to size_t would turn into a huge
  // number.
  if (section < 0 || static_cast<std::size_t>(section) >= keys.size()) FailRowPath("section", section, keys.size());
  return keys[static_cast<std::size_t>(section)];
}

// Checks the section and then the row, and throws std::out_of_range for either. The reference
// points into the current snapshot, so copy the row before running anything that may call
// SetItems.
const ListRows::Row& NativeIosListViewTableSource::GetItem(platform::RowPath path) const {
  (void)SectionKeyAt(path.Section());
  const auto& rows = items_->SectionRows()[static_cast<std::size_t>(path.Section())].second;
  if (path.Row() < 0 || static_cast<std::size_t>(path.Row()) >= rows.size()) FailRowPath("row", path.Row(), rows.size());
  return rows[static_cast<std::size_t>(path.Row())];
}

void NativeIosListViewTableSource::UpdateSelection(const std::shared_ptr<platform::TableCell>& cell,
                                                   platform::RowPath path) {
  if (!cell) throw services::NullReferenceError("the selected row " + path.ToString() + " has no cell");
  const auto element = CellElementOf(*cell);
  // The path is stored before the early return, because the same element may by now stand for
  // another row.
  selectedIndexPath_ = path;
  if (element == selectedCell_) return;
  // The old element is switched off before the new one is switched on. A cell without an element
  // still ends the previous selection and leaves selectedCell_ empty.
  if (selectedCell_) selectedCell_->SetSelected(false);
  if (element) element->SetSelected(true);
  selectedCell_ = element;
}

// Undoes the selection in both places: the table's own, by path, and the element's selected state.
// The two are handled separately, since either can be set without the other.
void NativeIosListViewTableSource::ClearSelection(platform::TableView& table) {
  if (selectedIndexPath_) {
    table.DeselectRow(*selectedIndexPath_, true);
    selectedIndexPath_.reset();
  }
  // The field is emptied before the element is told, so code that runs in response already finds
  // no selected element.
  if (const auto cell = std::exchange(selectedCell_, nullptr)) cell->SetSelected(false);
}

void NativeIosListViewTableSource::SelectRow(platform::TableView& table, std::int32_t row, std::int32_t section) {
  const platform::RowPath path(row, section);
  table.SelectRow(path, false, platform::ScrollPosition::None);
  // When the table has no cell for the path, only the table's selection changes; the stored path
  // and element stay as they were.
  if (const auto cell = table.CellAt(path)) UpdateSelection(cell, path);
}

// Drops the stored selection without touching the table or the element, unlike ClearSelection.
// Release uses it after the cell elements have been released.
void NativeIosListViewTableSource::ForgetSelection() {
  selectedIndexPath_.reset();
  selectedCell_.reset();
}

int NativeIosListViewTableSource::NumberOfSections(platform::TableView& /*table*/) {
  return static_cast<int>(items_->SectionKeys().size());
}

int NativeIosListViewTableSource::RowsInSection(platform::TableView& /*table*/, int section) {
  (void)SectionKeyAt(section);
  return static_cast<int>(items_->SectionRows()[static_cast<std::size_t>(section)].second.size());
}

// Produces a bound cell in a fixed order: reuse one or make one, refresh and reset its element,
// then bind it to the row. Making falls back from the list view's CreateCell to a bare
// NativeIosCellView. Without a list view the table gets an empty plain cell.
std::shared_ptr<platform::TableCell> NativeIosListViewTableSource::CellForRow(platform::TableView& table,
                                                                              platform::RowPath path) {
  const auto view = ListView();
  if (!view) return std::make_shared<platform::TableCell>(platform::CellStyle::Default, std::string());
  // The row is copied: binding may replace the snapshot.
  const auto row = GetItem(path);
  std::string identifier(NativeIosCellView::kReuseIdentifier);
  // With reuse by row key, a key whose text is 42 gives "tovmar.list.cell42", so a cell is only
  // reused for a row with the same key text. Otherwise all rows share one pool.
  if (view->ReuseByRowKey()) identifier += row.Key.Text();
  std::shared_ptr<platform::TableCell> cell = table.DequeueReusableCell(identifier);
  if (!cell) {
    std::shared_ptr<platform::TableCell> made = view->CreateCell(row.Value, identifier);
    if (!made) made = std::make_shared<NativeIosCellView>(identifier);
    cell = std::move(made);
  }
  const auto element = CellElementOf(*cell);
  if (element) {
    // A reused element may still carry the state of its former row, so this has to happen before
    // BindCell gives it the new one.
    element->Refresh();
    element->ResetForBinding();
  }
  // A true result means this row is to be shown selected, so the source's selection moves here.
  if (view->BindCell(cell, row.Value, path.Row())) {
    // One row shows the selected state: the element shown selected before lets go of it.
    if (selectedCell_ && selectedCell_ != element) selectedCell_->SetSelected(false);
    selectedCell_ = element;
    selectedIndexPath_ = path;
    if (element) element->SetSelected(true);
  }
  return cell;
}

std::shared_ptr<platform::View> NativeIosListViewTableSource::HeaderView(platform::TableView& /*table*/, int section) {
  if (const auto view = ListView()) {
    // No list view, no owner, or no header for the section all end in an empty view, so the table
    // does not receive null.
    if (auto header = view->GetHeaderView(SectionKeyAt(section))) return header;
  }
  return std::make_shared<platform::View>();
}

std::shared_ptr<platform::View> NativeIosListViewTableSource::FooterView(platform::TableView& /*table*/, int section) {
  if (const auto view = ListView()) {
    if (auto footer = view->GetFooterView(SectionKeyAt(section))) return footer;
  }
  return std::make_shared<platform::View>();
}

void NativeIosListViewTableSource::DidSelectRow(platform::TableView& table, platform::RowPath path) {
  // Without a list view the rows are plain cells with no element to select or tell.
  const auto view = ListView();
  if (!view) return;
  const auto cell = table.CellAt(path);
  // The value is copied before the selection changes and the owner is told, since either may lead
  // to a new snapshot.
  const auto item = GetItem(path).Value;
  // The selection is updated first, so the owner's handler sees the new state. A path without a
  // cell throws here, and the owner is then not told.
  UpdateSelection(cell, path);
  view->OnItemSelected(cell, item);
}

void NativeIosListViewTableSource::WillBeginDragging(platform::ScrollView& /*view*/) {
  if (const auto view = ListView()) view->RaiseTouched();
}

std::shared_ptr<platform::SwipeConfiguration> NativeIosListViewTableSource::TrailingSwipeActions(
    platform::TableView& /*table*/, platform::RowPath path) {
  std::vector<framework::SwipeAction> descriptors;
  if (const auto view = ListView()) {
    if (const auto owner = view->ListOwner()) descriptors = owner->SwipeActionList();
  }
  // The action finds its row by key when it is chosen: rows inserted, removed or reloaded since the
  // swipe must not make it act on another item.
  const ListValue rowKey = descriptors.empty() ? ListValue() : GetItem(path).Key;
  std::vector<std::shared_ptr<platform::ContextualAction>> actions;
  actions.reserve(descriptors.size());
  std::weak_ptr<NativeIosListView> weakView = listView_;
  for (const auto& descriptor : descriptors) {
    // The handler holds the list view weakly and looks up the owner, the source and the item when
    // the action is chosen. If the view or the row is gone by then, nobody is notified.
    auto handler = [weakView, rowKey, value = descriptor.Value](platform::ContextualAction&, platform::View&,
                                                                 platform::RowPath,
                                                                 const platform::ContextualAction::Completion& done) {
      const auto view = weakView.lock();
      const auto owner = view ? view->ListOwner() : nullptr;
      const auto source = view ? view->TableSource() : nullptr;
      if (owner && source) {
        if (const auto entry = source->Items()->FindEntry(rowKey)) owner->NotifySwipeAction(value, entry->Value);
      }
      // The platform is told that the action is finished even when no row was found, so the swiped
      // row can close again.
      if (done) done(true);
    };
    auto action = std::make_shared<platform::ContextualAction>(platform::ContextualActionStyle::Normal,
                                                               descriptor.Title.value_or(std::string()), std::move(handler));
    if (descriptor.BackgroundColor) action->SetBackgroundColor(ToUiColor(*descriptor.BackgroundColor));
    if (descriptor.Image) action->SetImage(FromControl(*descriptor.Image).BitmapOf());
    actions.push_back(std::move(action));
  }
  auto configuration = std::make_shared<platform::SwipeConfiguration>(std::move(actions));
  // A full swipe merely opens the actions; the user has to tap one to run it.
  configuration->SetPerformsFirstActionWithFullSwipe(false);
  return configuration;
}

// --- NativeIosListView ---

void NativeIosListView::RegisterClasses() {
  // The static initialiser makes the registration run once per process, however often this is
  // called; names that are already registered are skipped.
  static const bool registered = [] {
    RegisteredClasses::RegisterPlatformBases();
    auto& registry = platform::ClassRegistry::Shared();
    for (const auto& [name, super] : {std::pair{kClassName, std::string_view("UITableView")},
                                      std::pair{NativeIosListViewTableSource::kClassName, std::string_view("NSObject")}}) {
      if (!registry.IsRegistered(name)) registry.Register(name, super, {});
    }
    return true;
  }();
  (void)registered;
}

NativeIosListView::NativeIosListView(std::type_index sectionType, std::type_index itemType)
    : NativePeerView<platform::TableView>(platform::Rect{0, 0, 0, 0}, platform::TableStyle::Grouped),
      sectionType_(sectionType),
      itemType_(itemType) {
  SetClassName(std::string(kClassName));
  platform::View::SetBackgroundColor(platform::Color{0, 0, 0, 0});
  SetSeparatorInset(platform::Insets{0, 0, 0, 0});
  SetSeparatorStyle(platform::SeparatorStyle::None);
  // Checked before the heights are set: a list view built without a current theme throws instead
  // of coming up half configured.
  if (!framework::Theme::Current()) throw services::NullReferenceError("a list view needs a current theme");
  SetRowHeight(framework::Theme::RowHeight);
  SetSectionFooterHeights(framework::Theme::RowHeight / 4);
  SetSectionHeaderHeights(framework::Theme::RowHeight);
}

NativeIosListView::~NativeIosListView() = default;

// Separate from the constructor because shared_from_this works only once a shared_ptr owns the
// view. The source is complete before it becomes the data source, since the table may query it
// from then on.
void NativeIosListView::Init() {
  source_ = std::make_shared<NativeIosListViewTableSource>();
  source_->SetCellStyle(platform::CellStyle::Subtitle);
  source_->SetListView(std::static_pointer_cast<NativeIosListView>(shared_from_this()));
  SetDataSource(source_);
}

std::shared_ptr<NativeIosListView> NativeIosListView::Create(std::type_index sectionType, std::type_index itemType) {
  auto view = std::make_shared<NativeIosListView>(sectionType, itemType);
  view->Init();
  return view;
}

std::shared_ptr<framework::FrameworkObject> NativeIosListView::Owner() const { return owner_.lock(); }

void NativeIosListView::SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) {
  auto list = std::dynamic_pointer_cast<framework::ListElementBase>(owner);
  // Accepts a list only when both its section type and its item type equal those given at
  // construction. Anything else, null included, clears the owner, and the methods that need one
  // then do nothing or answer null or false.
  owner_ = list && list->SectionType() == sectionType_ && list->ItemType() == itemType_ ? list : nullptr;
}

// Null when no data source is set, as after Release; a data source of another class is an error.
std::shared_ptr<NativeIosListViewTableSource> NativeIosListView::TableSource() const {
  const auto source = DataSource();
  if (!source) return nullptr;
  auto ours = std::dynamic_pointer_cast<NativeIosListViewTableSource>(source);
  if (!ours) throw services::InvalidCastError("the list view's table source is not a list table source");
  return ours;
}

// An empty value keeps the present height. The estimate is set to the same number, so the table's
// content size does not shift once the real sections are laid out.
void NativeIosListView::SetSectionHeaderHeights(std::optional<double> height) {
  if (!height) return;
  SetSectionHeaderHeight(*height);
  SetEstimatedSectionHeaderHeight(*height);
}

void NativeIosListView::SetSectionFooterHeights(std::optional<double> height) {
  if (!height) return;
  SetSectionFooterHeight(*height);
  SetEstimatedSectionFooterHeight(*height);
}

void NativeIosListView::SetRowHeight(double height) {
  platform::TableView::SetRowHeight(height);
  SetEstimatedRowHeight(height);
}

std::shared_ptr<const ListRows> NativeIosListView::Rows() const {
  const auto source = TableSource();
  return source ? source->Items() : std::make_shared<const ListRows>();
}

void NativeIosListView::SetItems(ListRows::Sections sections) {
  if (const auto source = TableSource()) source->SetItems(std::make_shared<const ListRows>(std::move(sections)));
}

void NativeIosListView::ReloadItems() {
  // Releasing the cached headers and footers first makes the reload ask the owner for new ones,
  // built for the present rows.
  ReleaseSectionElements();
  Reload();
}

void NativeIosListView::ScrollToTop() {
  // The section count is tested first, so that row 0 is not asked about in a table without
  // sections. An empty first section also means no scrolling, even if later sections have rows.
  if (NumberOfSections() < 1 || NumberOfRows(0) < 1) return;
  ScrollToRow(platform::RowPath(0, 0), platform::ScrollPosition::Top, false);
}

// Scrolls at once when the table has been laid out, otherwise leaves the scroll for
// LayoutSubviews. One action can wait at a time, so a later call replaces an earlier one. The row
// is looked up when the action runs; a key that is gone by then is ignored.
void NativeIosListView::ScrollToItem(const ListValue& rowKey, bool animated) {
  // Weak, because the action may be stored in this very view, and a strong pointer would keep the
  // view alive through itself.
  std::weak_ptr<NativeIosListView> weak = std::static_pointer_cast<NativeIosListView>(shared_from_this());
  auto action = [weak, rowKey, animated] {
    const auto self = weak.lock();
    if (!self) return;
    if (const auto entry = self->Rows()->FindEntry(rowKey)) {
      self->ScrollToRow(platform::RowPath(entry->Row, entry->SectionIndex), platform::ScrollPosition::Middle, animated);
    }
  };
  if (laidOut_) {
    action();
  } else {
    pendingAction_ = std::move(action);
  }
}

void NativeIosListView::SelectItem(const ListValue& rowKey) {
  const auto source = TableSource();
  if (!source) return;
  if (const auto entry = source->Items()->FindEntry(rowKey)) source->SelectRow(*this, entry->Row, entry->SectionIndex);
}

void NativeIosListView::RemoveItem(const ListValue& rowKey) {
  const auto source = TableSource();
  if (!source) return;
  // Holding the old snapshot keeps the entry reference valid after SetItems has replaced it in the
  // source.
  const auto rows = source->Items();
  const auto flat = rows->IndexOf(rowKey);
  if (!flat) return;
  const auto& entry = rows->Entries()[static_cast<std::size_t>(*flat)];
  // The section is looked up while the source still has the old rows, because the table's deletion
  // path refers to the state before the change.
  const auto section = IndexOfSection(entry.Section).value_or(entry.SectionIndex);
  const platform::RowPath path(entry.Row, section);
  // The source must have the shorter snapshot before DeleteRows, as the table compares its row
  // counts with the deletion while handling it.
  source->SetItems(rows->Remove(rowKey));
  DeleteRows({path}, platform::RowAnimation::Automatic);
}

void NativeIosListView::InsertItem(std::int32_t flatIndex, const ListValue& rowKey, const ListValue& item) {
  const auto source = TableSource();
  if (!source) return;
  auto rows = source->Items()->Insert(flatIndex, rowKey, item);
  // The new row stands at the flat index in the new snapshot, also when it was appended.
  const auto& entry = rows->Entries()[static_cast<std::size_t>(flatIndex)];
  // The path is taken from the new snapshot, before that snapshot is moved into the source, since
  // an insertion path refers to the state after the change.
  const platform::RowPath path(entry.Row, entry.SectionIndex);
  source->SetItems(std::move(rows));
  InsertRows({path}, platform::RowAnimation::Automatic);
}

void NativeIosListView::InsertItemAt(const ListValue& section, std::int32_t row, const ListValue& rowKey,
                                     const ListValue& item) {
  const auto source = TableSource();
  if (!source) return;
  // Asked before the insertion: afterwards the section would be found either way, and a new one
  // could not be told from an old one.
  const auto existing = IndexOfSection(section);
  auto rows = source->Items()->InsertAt(section, row, rowKey, item);
  source->SetItems(std::move(rows));
  if (existing) {
    InsertRows({platform::RowPath(row, *existing)}, platform::RowAnimation::Automatic);
  } else {
    // A new section: the table has no row change for it, it shows the rows again.
    Reload();
  }
}

// More lenient than CellElementOf: a missing cell or one without a cell element still notifies the
// owner, with a null element.
void NativeIosListView::OnItemSelected(const std::shared_ptr<platform::TableCell>& cell, const ListValue& item) {
  const auto owner = ListOwner();
  if (!owner) return;
  std::shared_ptr<PeerControlA> element;
  if (cell) {
    if (const auto* view = dynamic_cast<const framework::INativeView*>(cell.get())) {
      element = std::dynamic_pointer_cast<PeerControlA>(view->Owner());
    }
  }
  owner->NotifyItemSelected(element, item);
}

void NativeIosListView::RaiseTouched() {
  if (const auto owner = ListOwner()) owner->NotifyTouched();
}

void NativeIosListView::ClearSelection() {
  if (const auto source = TableSource()) source->ClearSelection(*this);
}

// Serves headers and footers alike from the given cache, so the owner makes an element once per
// section until ReleaseSectionElements empties it. A null element is not cached, and the owner is
// asked again next time.
std::shared_ptr<platform::View> NativeIosListView::SectionView(SectionElements& cache, const ListValue& section,
                                                               bool header) {
  const auto owner = ListOwner();
  if (!owner) return nullptr;
  auto found = cache.find(section);
  if (found == cache.end()) {
    auto element = header ? owner->MakeSectionHeader(section) : owner->MakeSectionFooter(section);
    if (!element) return nullptr;
    // Attached before the notification below, so the element already has its place under the owner
    // when it hears that it is shown.
    framework::NodeTree::AttachChild(element, owner->Key());
    // Headers hear that they are shown, once; footers hold nothing that listens.
    if (header) framework::NodeTree::VisitAndNotifyA(*element);
    found = cache.emplace(section, std::move(element)).first;
  }
  return std::dynamic_pointer_cast<platform::View>(found->second->NativePeer());
}

std::shared_ptr<platform::View> NativeIosListView::GetHeaderView(const ListValue& section) {
  return SectionView(headers_, section, true);
}

std::shared_ptr<platform::View> NativeIosListView::GetFooterView(const ListValue& section) {
  return SectionView(footers_, section, false);
}

void NativeIosListView::ReleaseSectionElements() {
  for (auto* cache : {&headers_, &footers_}) {
    // The elements are moved out and the cache emptied before anything is released, so code run by
    // Release cannot meet a half-released cache. The clear is needed because a moved-from map has
    // no guaranteed content.
    auto elements = std::move(*cache);
    cache->clear();
    for (const auto& [section, element] : elements) element->Release();
  }
}

bool NativeIosListView::BindCell(const std::shared_ptr<platform::TableCell>& cell, const ListValue& item,
                                 std::int32_t row) {
  const auto owner = ListOwner();
  // Without an owner nothing is bound, and false also keeps CellForRow from marking the row as
  // selected.
  if (!owner) return false;
  if (!cell) throw services::NullReferenceError("a list row is bound without a cell");
  return owner->Bind(CellElementOf(*cell), item, row);
}

// Has the owner make an element for the item and attaches it with a new cell as its native peer.
// Null, for want of an owner or an element, makes CellForRow fall back to a bare cell.
std::shared_ptr<NativeIosCellView> NativeIosListView::CreateCell(const ListValue& item, const std::string& reuseIdentifier) {
  const auto owner = ListOwner();
  if (!owner) return nullptr;
  auto element = owner->MakeCellElement(item);
  if (!element) return nullptr;
  auto cell = std::make_shared<NativeIosCellView>(reuseIdentifier);
  framework::NodeTree::AttachChild(element, owner->Key(), cell);
  framework::NodeTree::VisitAndNotifyA(*element);
  // The cell holds its element weakly; the list keeps it for the cell's life.
  cellElements_.push_back(element);
  // The cell is read back from the element, so the caller gets the view that the element is really
  // connected to.
  return std::dynamic_pointer_cast<NativeIosCellView>(element->Listener());
}

std::optional<std::int32_t> NativeIosListView::IndexOfSection(const ListValue& section) const {
  const auto rows = Rows();
  const auto& keys = rows->SectionKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == section) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

// Elements are released first, while the owner and the source are still in place; then the
// selection, the data source, the owner and any waiting scroll are dropped. The cast is done
// directly because TableSource would throw on a foreign data source.
void NativeIosListView::Release() {
  for (const auto& element : std::exchange(cellElements_, {})) element->Release();
  ReleaseSectionElements();
  if (const auto source = std::dynamic_pointer_cast<NativeIosListViewTableSource>(DataSource())) source->ForgetSelection();
  SetDataSource(nullptr);
  source_.reset();
  owner_.reset();
  pendingAction_ = nullptr;
}

void NativeIosListView::TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  // The platform goes first, so its own selection and scrolling see the touch before the keyboard
  // is dismissed and the owner is told.
  platform::TableView::TouchesBegan(touches, event);
  IosPlatform::Current()->Host()->DismissKeyboard();
  RaiseTouched();
}

void NativeIosListView::LayoutSubviews() {
  platform::TableView::LayoutSubviews();
  if (!laidOut_) {
    const auto frame = platform::View::Frame();
    // Once a layout has given the table a real size the flag stays set; a first pass at zero width
    // or height does not count, as a scroll position could not be worked out from it.
    laidOut_ = frame.width > 0 && frame.height > 0;
  }
  // The action is taken out of the field before it runs, so a layout pass triggered by the scroll
  // does not run it a second time.
  if (laidOut_ && pendingAction_) std::exchange(pendingAction_, nullptr)();
}

}  // namespace ui::ios
