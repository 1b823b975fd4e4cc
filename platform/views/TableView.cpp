// The table view of the platform stand-in.
#include "platform/views/TableView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Compositor.h"
#include "platform/views/TreeDump.h"
#include "platform/views/detail/TextLook.h"

namespace platform {

int TableDataSource::NumberOfSections(TableView&) { return 1; }
// A null view leaves the header's strip empty but does not remove it: UpdateContentSize counts the
// section header height either way. The same holds for FooterView.
std::shared_ptr<View> TableDataSource::HeaderView(TableView&, int) { return nullptr; }
std::shared_ptr<View> TableDataSource::FooterView(TableView&, int) { return nullptr; }
void TableDataSource::DidSelectRow(TableView&, RowPath) {}
void TableDataSource::WillBeginDragging(ScrollView&) {}
std::shared_ptr<SwipeConfiguration> TableDataSource::TrailingSwipeActions(TableView&, RowPath) { return nullptr; }

namespace {

constexpr Color kGroupedBackground{0.95, 0.95, 0.97, 1};
constexpr Color kNormalActionGrey{0.56, 0.56, 0.58, 1};
constexpr Color kDestructiveRed{0.9, 0.22, 0.21, 1};
constexpr double kSwipeTitleSize = 15;

// One button of a revealed row's swipe actions: the action's title on its background colour.
class SwipeButton final : public View {
 public:
  // The table owns its buttons through the revealed row and its subviews, so the button points
  // back weakly; a shared pointer here would be a cycle. The index is the action's place in the
  // configuration.
  SwipeButton(std::weak_ptr<TableView> table, int index, std::string title)
      : table_(std::move(table)), index_(index), title_(std::move(title)) {
    SetClassName("SwipeButton");
    SetLookName("SwipeButton");
  }

  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] std::optional<std::string> DumpText() const override { return title_; }

  // A tap on the button chooses its action; the table hears nothing of it.
  void TouchesBegan(const TouchSet&, const TouchEvent&) override {}
  void TouchesEnded(const TouchSet&, const TouchEvent&) override {
    if (auto table = table_.lock()) table->ChooseSwipeAction(index_);
  }
  void TouchesCancelled(const TouchSet&, const TouchEvent&) override {}

 private:
  std::weak_ptr<TableView> table_;
  int index_;
  std::string title_;
};

// The cast holds because this look is registered under the name that SwipeButton's constructor
// sets. A view of another class given that look name would make the cast undefined.
void PaintSwipeButton(const View& view, GraphicsContext& g) {
  const auto& button = static_cast<const SwipeButton&>(view);
  TextAttributes attributes;
  attributes.font = FontDescriptor{std::string(Font::kRegularFamily), kSwipeTitleSize};
  attributes.foreground = Color{1, 1, 1, 1};
  const Rect b = view.Bounds();
  // The title keeps 4 points free on each side, so a 74-point button leaves 66 points for its
  // text.
  detail::DrawLineInBox(g, AttributedText(button.Title(), attributes), {4, 0, b.width - 8, b.height},
                        detail::LineAlignment::Center);
}

// A grouped table without a background colour of its own shows the grouped grey behind its rows.
void PaintTable(const View& view, GraphicsContext& g) {
  const auto& table = static_cast<const TableView&>(view);
  if (table.Style() != TableStyle::Grouped || table.BackgroundColor()) return;
  g.SetFillColor(kGroupedBackground);
  g.FillRect({0, 0, view.Bounds().width, view.Bounds().height});
}

// The initializer of a function-local static runs once, so the first table made registers both
// looks and later ones skip it. The names must match those passed to SetLookName.
void RegisterLooksOnce() {
  static const bool registered = [] {
    Compositor::RegisterLook("TableView", &PaintTable);
    Compositor::RegisterLook("SwipeButton", &PaintSwipeButton);
    return true;
  }();
  (void)registered;
}

std::string PathText(RowPath path) { return path.ToString(); }

}  // namespace

// State of the one row that shows its swipe actions; a null revealed_ means no row does.
// buttons[i] belongs to the configuration's action i, and the generation tells this reveal from
// earlier and later ones, even of the same row.
struct TableView::Revealed {
  RowPath path;
  std::shared_ptr<SwipeConfiguration> configuration;
  std::vector<std::shared_ptr<View>> buttons;
  std::uint64_t generation = 0;
};

TableView::TableView(Rect frame, TableStyle style) : ScrollView(frame), style_(style) {
  SetClassName("TableView");
  SetLookName("TableView");
  RegisterLooksOnce();
}

// Defined here because the unique_ptr to Revealed needs the complete type to destroy it, and the
// header only declares that type.
TableView::~TableView() = default;

// The counts are not read here: clearing loaded_ makes the next EnsureLoaded read them, either in
// a getter or in the Tile of the coming layout pass.
void TableView::SetDataSource(const std::shared_ptr<TableDataSource>& source) {
  source_ = source;
  // A new source starts afresh: its counts are read when next needed and its cells asked for.
  DropShownRows();
  loaded_ = false;
  SetNeedsLayout();
}

// Returns the table to having nothing on show, without touching the counts. The cells leave the
// map before CloseSwipeActions runs, so it finds no cell to move back into place. The selection
// needs no cell work, since Enqueue has already prepared each cell for reuse.
void TableView::DropShownRows() {
  for (const auto& [path, cell] : cells_) Enqueue(cell);
  cells_.clear();
  for (const auto& [section, view] : headers_) view->RemoveFromSuperview();
  for (const auto& [section, view] : footers_) view->RemoveFromSuperview();
  headers_.clear();
  footers_.clear();
  CloseSwipeActions();
  selected_.reset();
}

// The check comes before the assignment, so a refused height (negative, infinite or NaN) leaves
// the field as it was. The member name goes into the message alone.
void TableView::SetHeight(double& field, double height, const char* member) {
  if (!std::isfinite(height) || height < 0)
    throw std::invalid_argument(std::string("TableView::") + member + ": the height " + TreeDump::Number(height) +
                                " is not a length of 0 points or more");
  field = height;
}

void TableView::SetRowHeight(double height) {
  SetHeight(rowHeight_, height, "SetRowHeight");
  // The section tops must be recomputed before Tile, which decides from them what is visible.
  // Before the counts are loaded this does nothing, and Tile loads them if the table is in a
  // window.
  UpdateContentSize();
  Tile();
}

void TableView::SetEstimatedRowHeight(double height) { SetHeight(estimatedRowHeight_, height, "SetEstimatedRowHeight"); }

void TableView::SetSectionHeaderHeight(double height) {
  SetHeight(headerHeight_, height, "SetSectionHeaderHeight");
  UpdateContentSize();
  Tile();
}

void TableView::SetEstimatedSectionHeaderHeight(double height) {
  SetHeight(estimatedHeaderHeight_, height, "SetEstimatedSectionHeaderHeight");
}

void TableView::SetSectionFooterHeight(double height) {
  SetHeight(footerHeight_, height, "SetSectionFooterHeight");
  UpdateContentSize();
  Tile();
}

void TableView::SetEstimatedSectionFooterHeight(double height) {
  SetHeight(estimatedFooterHeight_, height, "SetEstimatedSectionFooterHeight");
}

void TableView::SetSeparatorStyle(SeparatorStyle style) {
  separatorStyle_ = style;
  for (const auto& [path, cell] : cells_) cell->SetNeedsDisplay();
}

// Neither the row places nor the content size depends on separators, so the shown cells need
// drawing again but no tiling.
void TableView::SetSeparatorInset(Insets inset) {
  separatorInset_ = inset;
  for (const auto& [path, cell] : cells_) cell->SetNeedsDisplay();
}

// ---- counts and geometry ----

void TableView::EnsureLoaded() const {
  // Lets const getters such as NumberOfRows load on first use. The cast is needed because loading
  // also sets the scroll view's content size.
  if (!loaded_) const_cast<TableView*>(this)->LoadCounts();
}

// A source that is unset or already destroyed gives a table of no sections, and negative answers
// count as 0.
void TableView::LoadCounts() {
  rows_.clear();
  if (auto source = DataSource()) {
    const int sections = std::max(0, source->NumberOfSections(*this));
    for (int s = 0; s < sections; ++s) rows_.push_back(std::max(0, source->RowsInSection(*this, s)));
  }
  // Must be set before the next call, which returns at once while the counts are not loaded.
  loaded_ = true;
  UpdateContentSize();
}

// Builds the running sum that the geometry rests on: entry s is the top of section s and one extra
// entry holds the content height. With a header of 30, rows of 44, no footer and sections of 2 and
// 3 rows, the entries are 0, 118 and 280.
void TableView::UpdateContentSize() {
  if (!loaded_) return;
  sectionTops_.assign(rows_.size() + 1, 0);
  double y = 0;
  for (std::size_t s = 0; s < rows_.size(); ++s) {
    sectionTops_[s] = y;
    y += headerHeight_ + rowHeight_ * rows_[s] + footerHeight_;
  }
  sectionTops_.back() = y;
  SetContentSize({Bounds().width, y});
}

double TableView::SectionTop(int section) const { return sectionTops_[static_cast<std::size_t>(section)]; }

// The extra last entry lets this work for the last section too: with tops 0, 118 and 280, section
// 1 is 162 high.
double TableView::SectionHeight(int section) const {
  return sectionTops_[static_cast<std::size_t>(section) + 1] - sectionTops_[static_cast<std::size_t>(section)];
}

int TableView::NumberOfSections() const {
  EnsureLoaded();
  return static_cast<int>(rows_.size());
}

int TableView::NumberOfRows(int section) const {
  EnsureLoaded();
  if (section < 0 || section >= static_cast<int>(rows_.size()))
    throw std::out_of_range("TableView::NumberOfRows: the section " + std::to_string(section) + " is not one of the " +
                            std::to_string(rows_.size()) + " sections");
  return rows_[static_cast<std::size_t>(section)];
}

// Loads the counts first, so a path can be checked before the first layout. A row equal to the
// section's count is refused here, which is why InsertRows, where that position means appending,
// makes its own check.
void TableView::RequirePath(RowPath path, const char* member) const {
  EnsureLoaded();
  const int s = path.Section();
  if (s < 0 || s >= static_cast<int>(rows_.size()) || path.Row() < 0 || path.Row() >= rows_[static_cast<std::size_t>(s)])
    throw std::out_of_range(std::string("TableView::") + member + ": the row " + PathText(path) +
                            " is not in the table (" + std::to_string(rows_.size()) + " sections)");
}

Rect TableView::RectForRow(RowPath path) const {
  RequirePath(path, "RectForRow");
  return {0, SectionTop(path.Section()) + headerHeight_ + rowHeight_ * path.Row(), Bounds().width, rowHeight_};
}

// Looks at y alone; x plays no part. Headers, footers and points outside the content give no row,
// and a row height of 0 is turned away before the division below.
std::optional<RowPath> TableView::RowAt(Point point) const {
  EnsureLoaded();
  if (rows_.empty() || rowHeight_ <= 0 || point.y < 0 || point.y >= sectionTops_.back()) return std::nullopt;
  // Finds the first top beyond y and steps back one, leaving out the last entry, which is no
  // section's top. With tops 0, 118 and 280, a header of 30 and rows of 44, y = 200 gives section
  // 1, then 200 - 118 - 30 = 52 and row 1; y = 130 gives -18, which is the header. Where empty
  // sections share a top, the last of them is taken.
  const auto after = std::upper_bound(sectionTops_.begin(), sectionTops_.end() - 1, point.y);
  const int s = static_cast<int>(after - sectionTops_.begin()) - 1;
  const double y = point.y - SectionTop(s) - headerHeight_;
  if (y < 0) return std::nullopt;
  const int row = static_cast<int>(std::floor(y / rowHeight_));
  if (row >= rows_[static_cast<std::size_t>(s)]) return std::nullopt;
  return RowPath(row, s);
}

// ---- cells ----

std::shared_ptr<TableCell> TableView::CellAt(RowPath path) const {
  auto it = cells_.find(path);
  return it == cells_.end() ? nullptr : it->second;
}

std::vector<RowPath> TableView::VisibleRows() const {
  std::vector<RowPath> paths;
  paths.reserve(cells_.size());
  for (const auto& [path, cell] : cells_) paths.push_back(path);
  return paths;
}

// Hands out the most recently queued cell first. It was prepared for reuse when it was queued, and
// it has no superview until Tile inserts it.
std::shared_ptr<TableCell> TableView::DequeueReusableCell(const std::string& identifier) {
  auto it = queues_.find(identifier);
  if (it == queues_.end() || it->second.empty()) return nullptr;
  auto cell = std::move(it->second.back());
  it->second.pop_back();
  return cell;
}

// A cell with an empty identifier is not queued, so the table lets go of it. The caller must also
// take the cell out of cells_, or the table would count a queued cell as shown.
void TableView::Enqueue(const std::shared_ptr<TableCell>& cell) {
  cell->RemoveFromSuperview();
  cell->PrepareForReuse();
  if (!cell->ReuseIdentifier().empty()) queues_[cell->ReuseIdentifier()].push_back(cell);
}

// A revealed row keeps its full width and slides left by the width of its buttons: with two
// actions its x is -148.
void TableView::PlaceCell(RowPath path, TableCell& cell) const {
  Rect r = RectForRow(path);
  if (revealed_ && revealed_->path == path)
    r.x -= kSwipeButtonWidth * static_cast<double>(revealed_->buttons.size());
  cell.SetFrame(r);
}

// The rows are dropped while the old counts still stand, since closing the swipe actions compares
// its row with them. If the content became shorter, the offset is pulled back to the new end
// before tiling.
void TableView::Reload() {
  DropShownRows();
  LoadCounts();
  const Point at = ContentOffset();
  const Rect range = OffsetRange();
  if (at.y > range.y + range.height) SetContentOffset({at.x, range.y + range.height});
  Tile();
}

// Brings the subviews in line with the visible part: drops what left it, adds what entered it and
// places what stays. Calls made in here can lead back through SetBounds or LayoutSubviews, and a
// nested run would change the maps while they are being walked, so it returns at once. The guard
// clears the flag on exceptions too, such as the one for a missing cell. Outside a window nothing
// is tiled; DidMoveToWindow asks for a layout later.
void TableView::Tile() {
  if (tiling_ || !GetWindow()) return;
  EnsureLoaded();
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(tiling_);
  const Rect b = Bounds();
  // The content is as wide as the table, so a new table width is passed on here; the height does
  // not depend on it.
  if (b.width != ContentSize().width) SetContentSize({b.width, sectionTops_.back()});
  const double top = b.y;
  const double bottom = b.y + b.height;
  // Both comparisons are strict, so touching an edge is not being visible: with the top at 100, a
  // 44-point row at 56 ends at 100 and is hidden, while one at 57 shows.
  const auto shows = [&](double y, double h) { return h > 0 && y < bottom && y + h > top; };

  // Rows, headers and footers that left the visible part go first, so that their cells can be
  // handed out again for the rows that come in.
  for (auto it = cells_.begin(); it != cells_.end();) {
    // RectForRow throws for a row outside the counts, so whoever changes rows_ must have renamed
    // or removed the keys of cells_ before tiling.
    const Rect r = RectForRow(it->first);
    if (shows(r.y, r.height)) {
      ++it;
      continue;
    }
    Enqueue(it->second);
    it = cells_.erase(it);
  }
  const auto dropViews = [&](std::map<int, std::shared_ptr<View>>& views, bool header) {
    for (auto it = views.begin(); it != views.end();) {
      const int s = it->first;
      // A section beyond the counts has no top to read, so the range is tested before the geometry
      // and such a view is dropped.
      const bool inRange = s < static_cast<int>(rows_.size());
      const double y = inRange ? (header ? SectionTop(s) : SectionTop(s) + SectionHeight(s) - footerHeight_) : 0;
      if (inRange && shows(y, header ? headerHeight_ : footerHeight_)) {
        ++it;
        continue;
      }
      it->second->RemoveFromSuperview();
      it = views.erase(it);
    }
  };
  dropViews(headers_, true);
  dropViews(footers_, false);

  const auto source = DataSource();
  const int sections = static_cast<int>(rows_.size());
  // Starts at the last section whose top is not below the visible top, so earlier sections cost no
  // work. When the visible top is negative the search gives -1, which the loop start raises to 0.
  const auto first = std::upper_bound(sectionTops_.begin(), sectionTops_.end() - 1, top);
  for (int s = std::max(0, static_cast<int>(first - sectionTops_.begin()) - 1); s < sections; ++s) {
    const double sectionTop = SectionTop(s);
    if (sectionTop >= bottom) break;
    // A view already kept for the section is reused and only placed again. A null answer is not
    // stored, so the source is asked again at the next tiling while the strip is visible.
    const auto addView = [&](std::map<int, std::shared_ptr<View>>& views, bool header, double y, double h) {
      if (!source || !shows(y, h)) return;
      auto view = views.count(s) != 0 ? views[s] : header ? source->HeaderView(*this, s) : source->FooterView(*this, s);
      if (!view) return;
      view->SetFrame({0, y, b.width, h});
      if (view->Superview().get() != this) AddSubview(view);
      views[s] = view;
    };
    addView(headers_, true, sectionTop, headerHeight_);
    const int count = rows_[static_cast<std::size_t>(s)];
    if (rowHeight_ > 0 && count > 0) {
      const double rowsTop = sectionTop + headerHeight_;
      // First and last row that reach into the visible part, limited to the section. With rows
      // from 148, 44 high, and a visible part from 200 to 300, this gives floor(52 / 44) = 1 and
      // ceil(152 / 44) - 1 = 3, cut to 2 in a section of 3 rows.
      const int from = std::max(0, static_cast<int>(std::floor((top - rowsTop) / rowHeight_)));
      const int to = std::min(count - 1, static_cast<int>(std::ceil((bottom - rowsTop) / rowHeight_)) - 1);
      for (int row = from; row <= to; ++row) {
        const RowPath path(row, s);
        const double y = rowsTop + rowHeight_ * row;
        // Settles rows that rounding in the divisions let in although they only touch an edge; the
        // next tiling would queue such a cell again.
        if (!shows(y, rowHeight_)) continue;
        auto cell = CellAt(path);
        if (!cell) {
          if (!source) continue;
          cell = source->CellForRow(*this, path);
          if (!cell)
            throw std::logic_error("TableView: the data source gave no cell for the row " + PathText(path));
          // The cell enters the map before it becomes a subview, because its subview index is the
          // number of cells ahead of it in the map. If rows 3 to 5 are shown and row 2 scrolls in,
          // it goes in at 0.
          cells_[path] = cell;
          // Sets the state both ways: a selected row that was out of sight is highlighted again,
          // and any other row's cell is cleared. An empty selection equals no path.
          cell->SetSelected(selected_ == path);
        }
        PlaceCell(path, *cell);
        // The cells lead the subviews in row order, below the section views and swipe buttons.
        if (cell->Superview().get() != this)
          InsertSubview(cell, static_cast<std::size_t>(std::distance(cells_.begin(), cells_.find(path))));
      }
    }
    addView(footers_, false, sectionTop + SectionHeight(s) - footerHeight_, footerHeight_);
  }
  // Comes last because it depends on whether the revealed row still has a cell after the steps
  // above.
  PlaceSwipeButtons();
}

// Tile reads the visible part from Bounds(), so the base class must store the new bounds first.
void TableView::SetBounds(Rect bounds) {
  ScrollView::SetBounds(bounds);
  Tile();
}

void TableView::LayoutSubviews() {
  ScrollView::LayoutSubviews();
  Tile();
}

void TableView::DidMoveToWindow() {
  ScrollView::DidMoveToWindow();
  if (GetWindow()) SetNeedsLayout();
}

// ---- selection and scrolling ----

void TableView::SelectRow(RowPath path, bool animated, ScrollPosition position) {
  RequirePath(path, "SelectRow");
  if (selected_ && *selected_ != path)
    if (auto old = CellAt(*selected_)) old->SetSelected(false);
  selected_ = path;
  if (auto cell = CellAt(path)) cell->SetSelected(true);
  if (position != ScrollPosition::None) ScrollToRow(path, position, animated);
}

// Does not check the range: a path that is not the selected row, existing or not, changes nothing.
void TableView::DeselectRow(RowPath path, bool) {
  if (selected_ != path) return;
  if (auto cell = CellAt(path)) cell->SetSelected(false);
  selected_.reset();
}

// Works out the wanted offset, then limits it to the scroll range. For a 44-point row at 300 in a
// visible part 200 high that starts at 100, Top gives 300, Middle 222 and Bottom 144. None also
// gives 144 here, as the row's end at 344 lies below the visible end at 300.
void TableView::ScrollToRow(RowPath path, ScrollPosition position, bool animated) {
  const Rect r = RectForRow(path);
  const Rect b = Bounds();
  double y = b.y;
  switch (position) {
    case ScrollPosition::Top:
      y = r.y;
      break;
    case ScrollPosition::Middle:
      y = r.y + r.height / 2 - b.height / 2;
      break;
    case ScrollPosition::Bottom:
      y = r.y + r.height - b.height;
      break;
    case ScrollPosition::None:
      if (r.y < b.y) y = r.y;
      else if (r.y + r.height > b.y + b.height) y = r.y + r.height - b.height;
      break;
  }
  const Rect range = OffsetRange();
  SetContentOffset({b.x, std::clamp(y, range.y, range.y + range.height)}, animated);
}

// ---- inserting and deleting ----

void TableView::InsertRows(const std::vector<RowPath>& paths, RowAnimation) {
  EnsureLoaded();
  std::vector<std::vector<int>> oldRowOf(rows_.size());
  for (std::size_t s = 0; s < rows_.size(); ++s)
    for (int r = 0; r < rows_[s]; ++r) oldRowOf[s].push_back(r);
  auto sorted = paths;
  // In ascending order each insert lands at its final position, since later ones cannot push it
  // down. Inserting 1 and 3 into rows 0, 1, 2 gives 0, -1, 1, -1, 2. A path given twice inserts
  // two rows.
  std::sort(sorted.begin(), sorted.end());
  for (const RowPath path : sorted) {
    const int s = path.Section();
    if (s < 0 || s >= static_cast<int>(rows_.size()))
      throw std::out_of_range("TableView::InsertRows: the row " + PathText(path) + " is in none of the " +
                              std::to_string(rows_.size()) + " sections");
    auto& rows = oldRowOf[static_cast<std::size_t>(s)];
    if (path.Row() < 0 || path.Row() > static_cast<int>(rows.size()))
      throw std::out_of_range("TableView::InsertRows: the row " + PathText(path) + " is beyond the " +
                              std::to_string(rows.size()) + " rows of its section; rows 0 to " +
                              std::to_string(rows.size()) + " are allowed");
    rows.insert(rows.begin() + path.Row(), -1);
  }
  std::vector<int> counts;
  for (const auto& rows : oldRowOf) counts.push_back(static_cast<int>(rows.size()));
  ApplyRowChange(counts, oldRowOf, "InsertRows");
}

// The paths name rows as they stand before the deletion, so their order does not matter: deleting
// 1 and 3 of five rows leaves 0, 2, 4. Sorting puts duplicates side by side for the check and
// serves the binary search below.
void TableView::DeleteRows(const std::vector<RowPath>& paths, RowAnimation) {
  EnsureLoaded();
  auto sorted = paths;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    RequirePath(sorted[i], "DeleteRows");
    if (i > 0 && sorted[i] == sorted[i - 1])
      throw std::out_of_range("TableView::DeleteRows: the row " + PathText(sorted[i]) + " is deleted twice");
  }
  std::vector<std::vector<int>> oldRowOf(rows_.size());
  for (std::size_t s = 0; s < rows_.size(); ++s)
    for (int r = 0; r < rows_[s]; ++r)
      if (!std::binary_search(sorted.begin(), sorted.end(), RowPath(r, static_cast<int>(s)))) oldRowOf[s].push_back(r);
  std::vector<int> counts;
  for (const auto& rows : oldRowOf) counts.push_back(static_cast<int>(rows.size()));
  ApplyRowChange(counts, oldRowOf, "DeleteRows");
}

// Takes over the change prepared by InsertRows or DeleteRows. The data source must already hold
// the changed rows, as its answers are compared with the new counts before anything is altered.
// Without a source there is nothing to compare.
void TableView::ApplyRowChange(const std::vector<int>& newCounts, const std::vector<std::vector<int>>& oldRowOf,
                               const char* member) {
  // The platform refuses an update after which the data source disagrees with the table.
  const auto source = DataSource();
  if (source) {
    const int sections = source->NumberOfSections(*this);
    if (sections != static_cast<int>(newCounts.size()))
      throw std::logic_error(std::string("TableView::") + member + ": the table holds " +
                             std::to_string(newCounts.size()) + " sections after the update, but the data source answers " +
                             std::to_string(sections));
    for (int s = 0; s < sections; ++s) {
      const int answered = source->RowsInSection(*this, s);
      if (answered != newCounts[static_cast<std::size_t>(s)])
        throw std::logic_error(std::string("TableView::") + member + ": section " + std::to_string(s) + " holds " +
                               std::to_string(newCounts[static_cast<std::size_t>(s)]) +
                               " rows after the update, but the data source answers " + std::to_string(answered));
    }
  }
  // Where each old row went; deleted rows have no place.
  std::map<RowPath, RowPath> moved;
  // Turns the lists round, from old place to new: 0, 2, 4 becomes 0 to 0, 2 to 1 and 4 to 2. Rows
  // 1 and 3 have no entry, which marks them as deleted.
  for (std::size_t s = 0; s < oldRowOf.size(); ++s)
    for (std::size_t r = 0; r < oldRowOf[s].size(); ++r)
      if (oldRowOf[s][r] >= 0)
        moved.emplace(RowPath(oldRowOf[s][r], static_cast<int>(s)), RowPath(static_cast<int>(r), static_cast<int>(s)));
  const auto newPlace = [&](RowPath old) -> std::optional<RowPath> {
    auto it = moved.find(old);
    return it == moved.end() ? std::nullopt : std::optional<RowPath>(it->second);
  };
  std::map<RowPath, std::shared_ptr<TableCell>> cells;
  // Surviving cells are kept under their new paths and the source is not asked for them again, so
  // their content stays as it was; Tile moves them. Cells of deleted rows go to the reuse queues.
  for (const auto& [path, cell] : cells_) {
    if (auto to = newPlace(path)) cells.emplace(*to, cell);
    else Enqueue(cell);
  }
  cells_ = std::move(cells);
  // The selection follows its row to the new place and ends if the row was deleted; the data
  // source is not told.
  if (selected_) selected_ = newPlace(*selected_);
  if (revealed_) {
    if (auto to = newPlace(revealed_->path)) revealed_->path = *to;
    else CloseSwipeActions();
  }
  // The new counts come in after the cells have their new paths, because tiling looks up the
  // rectangle of each key in cells_ and throws for one outside the counts.
  rows_ = newCounts;
  UpdateContentSize();
  const Point at = ContentOffset();
  const Rect range = OffsetRange();
  if (at.y > range.y + range.height) SetContentOffset({at.x, range.y + range.height});
  Tile();
}

// ---- touches and drags ----

void TableView::TouchesBegan(const TouchSet& touches, const TouchEvent&) {
  auto touch = touches.AnyObject();
  tapStart_ = touch ? std::optional<Point>(touch->LocationIn(this)) : std::nullopt;
}

void TableView::TouchesEnded(const TouchSet& touches, const TouchEvent&) {
  auto touch = touches.AnyObject();
  if (!tapStart_ || !touch) return;
  tapStart_.reset();
  // A tap while a row shows its actions only closes that row.
  if (revealed_) {
    CloseSwipeActions();
    return;
  }
  const auto path = RowAt(touch->LocationIn(this));
  if (!path) return;
  // Holds the table until the end of the method, since the data source may give up its own
  // reference to it in DidSelectRow. The row is selected first, so the source already sees it as
  // the selected one.
  auto keep = Self();
  SelectRow(*path, false, ScrollPosition::None);
  if (auto source = DataSource()) source->DidSelectRow(*this, *path);
}

void TableView::TouchesCancelled(const TouchSet&, const TouchEvent&) { tapStart_.reset(); }

void TableView::WillBeginDragging() {
  CloseSwipeActions();
  if (auto source = DataSource()) source->WillBeginDragging(*this);
}

// ---- swipe actions ----

bool TableView::RevealSwipeActions(RowPath path) {
  RequirePath(path, "RevealSwipeActions");
  if (!CellAt(path))
    throw std::invalid_argument("TableView::RevealSwipeActions: the row " + PathText(path) + " is not visible");
  CloseSwipeActions();
  auto source = DataSource();
  auto configuration = source ? source->TrailingSwipeActions(*this, path) : nullptr;
  if (!configuration || configuration->Actions().empty()) return false;
  // Shared by all tables and raised at each reveal, so a completion kept from an earlier reveal
  // cannot match a later one.
  static std::uint64_t generations = 0;
  revealed_ = std::make_unique<Revealed>();
  revealed_->path = path;
  revealed_->configuration = configuration;
  revealed_->generation = ++generations;
  const std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(Self());
  const auto& actions = configuration->Actions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const auto& action = actions[i];
    // A null action still gets a button, grey and without a title, so that button and action
    // indices stay equal; choosing it does nothing.
    auto button = std::make_shared<SwipeButton>(weak, static_cast<int>(i), action ? action->Title() : std::string());
    const bool destructive = action && action->Style() == ContextualActionStyle::Destructive;
    button->SetBackgroundColor(action && action->BackgroundColor() ? *action->BackgroundColor()
                               : destructive                         ? kDestructiveRed
                                                                     : kNormalActionGrey);
    AddSubview(button);
    revealed_->buttons.push_back(button);
  }
  PlaceSwipeButtons();
  return true;
}

// Runs after each tiling, so the buttons follow the row when it moves. In a table 320 wide, two
// buttons sit at 246 and 172, and the cell, moved to -148, ends at 172 where they begin. When the
// row has no cell the buttons are hidden rather than removed, so they return with it.
void TableView::PlaceSwipeButtons() {
  if (!revealed_) return;
  auto cell = CellAt(revealed_->path);
  if (cell) PlaceCell(revealed_->path, *cell);
  const Rect r = RectForRow(revealed_->path);
  const double right = Bounds().x + Bounds().width;
  // The first action sits at the trailing edge.
  for (std::size_t i = 0; i < revealed_->buttons.size(); ++i) {
    revealed_->buttons[i]->SetFrame({right - kSwipeButtonWidth * static_cast<double>(i + 1), r.y, kSwipeButtonWidth, r.height});
    revealed_->buttons[i]->SetHidden(!cell);
  }
}

std::optional<RowPath> TableView::RevealedRow() const {
  return revealed_ ? std::optional<RowPath>(revealed_->path) : std::nullopt;
}

std::vector<std::shared_ptr<View>> TableView::SwipeButtons() const {
  return revealed_ ? revealed_->buttons : std::vector<std::shared_ptr<View>>{};
}

void TableView::ChooseSwipeAction(int index) {
  if (!revealed_) throw std::logic_error("TableView::ChooseSwipeAction: no row shows its swipe actions");
  const auto& actions = revealed_->configuration->Actions();
  if (index < 0 || index >= static_cast<int>(actions.size()))
    throw std::out_of_range("TableView::ChooseSwipeAction: the action " + std::to_string(index) + " is not one of the " +
                            std::to_string(actions.size()) + " actions of the row " + PathText(revealed_->path));
  // Action, button and path are copied out because the handler may close or delete the row, which
  // destroys revealed_ during the call.
  const auto action = actions[static_cast<std::size_t>(index)];
  const auto button = revealed_->buttons[static_cast<std::size_t>(index)];
  const RowPath path = revealed_->path;
  if (!action || !action->GetHandler()) return;
  const std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(Self());
  const std::uint64_t generation = revealed_->generation;
  // The handler may keep this and call it late. It does nothing once the table is gone, the row
  // has closed or another reveal has taken over; its bool argument is ignored.
  ContextualAction::Completion completion = [weak, generation](bool) {
    auto table = weak.lock();
    if (table && table->revealed_ && table->revealed_->generation == generation) table->CloseSwipeActions();
  };
  auto keep = Self();
  action->GetHandler()(*action, *button, path, std::move(completion));
}

// Emptying revealed_ first matters twice: PlaceCell then no longer shifts the row, and a nested
// call returns at once.
void TableView::CloseSwipeActions() {
  if (!revealed_) return;
  const auto revealed = std::move(revealed_);
  for (const auto& button : revealed->buttons) button->RemoveFromSuperview();
  // PlaceCell throws for a row outside the counts, so the cell is moved back only if the path is
  // still within them.
  if (revealed->path.Section() < static_cast<int>(rows_.size()) &&
      revealed->path.Row() < rows_[static_cast<std::size_t>(revealed->path.Section())])
    if (auto cell = CellAt(revealed->path)) PlaceCell(revealed->path, *cell);
}

}  // namespace platform
