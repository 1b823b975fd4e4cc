// The table view of the platform stand-in: a scroll view of sections of rows, fed by a data source
// that is also its delegate.
//
// Layout: each section is its header (the section header height), its rows (the row height each)
// and its footer (the section footer height); the content height is the sum. The estimated
// heights are stored and reported, never used. Only visible rows have cells: as rows scroll into
// view the table asks the data source for their cells, and cells that scroll out go into a queue
// per reuse identifier, from which DequeueReusableCell hands them out again. Header and footer
// views are asked for as their sections come into view and are dropped when they leave.
//
// Insert and delete change the table's own row counts at the given positions and then compare
// them with the data source's: a difference is a std::logic_error naming the section, and the
// table keeps its rows as they were. Inserting at the row count of a section appends.
//
// A user's tap on a row selects it and then tells the data source; selecting from the program
// tells nobody. A user's drag tells the data source once when it begins. A swipe on a row asks the
// data source for its trailing actions once and shows one button per action at the row's trailing
// end; choosing one calls its handler with the row's current position, and the row closes when the
// handler's completion is called.
//
// Every member runs on the main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/RowPath.h"
#include "platform/views/ScrollView.h"
#include "platform/views/SwipeActions.h"
#include "platform/views/TableCell.h"

namespace platform {

class TableView;

enum class TableStyle : int { Plain = 0, Grouped = 1 };
enum class SeparatorStyle : int { None = 0, SingleLine = 1 };
enum class ScrollPosition : int { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class RowAnimation : int {
  Fade = 0,
  Right = 1,
  Left = 2,
  Top = 3,
  Bottom = 4,
  None = 5,
  Middle = 6,
  Automatic = 100,
};

// The table's data source and delegate in one. Only the row count and the cells must be given.
class TableDataSource {
 public:
  virtual ~TableDataSource() = default;
  [[nodiscard]] virtual int NumberOfSections(TableView& table);  // 1
  [[nodiscard]] virtual int RowsInSection(TableView& table, int section) = 0;
  // A data source that gives no cell is a std::logic_error of the table naming the row.
  [[nodiscard]] virtual std::shared_ptr<TableCell> CellForRow(TableView& table, RowPath path) = 0;
  [[nodiscard]] virtual std::shared_ptr<View> HeaderView(TableView& table, int section);  // none
  [[nodiscard]] virtual std::shared_ptr<View> FooterView(TableView& table, int section);  // none
  virtual void DidSelectRow(TableView& table, RowPath path);                              // nothing
  virtual void WillBeginDragging(ScrollView& view);                                       // nothing
  // None, or a configuration without actions, offers no actions.
  [[nodiscard]] virtual std::shared_ptr<SwipeConfiguration> TrailingSwipeActions(TableView& table, RowPath path);
};

class TableView : public ScrollView {
 public:
  static constexpr double kDefaultRowHeight = 44;
  // The width of one swipe-action button, in points.
  static constexpr double kSwipeButtonWidth = 74;

  explicit TableView(Rect frame = {}, TableStyle style = TableStyle::Plain);
  ~TableView() override;

  [[nodiscard]] TableStyle Style() const { return style_; }

  // Held weakly, as the platform does: whoever sets the source keeps it alive. Setting one drops
  // the rows shown so far (their cells go to the reuse queues) and the selection.
  [[nodiscard]] std::shared_ptr<TableDataSource> DataSource() const { return source_.lock(); }
  void SetDataSource(const std::shared_ptr<TableDataSource>& source);

  // Heights in points: finite and not negative, else a std::invalid_argument naming the value.
  [[nodiscard]] double RowHeight() const { return rowHeight_; }
  void SetRowHeight(double height);
  [[nodiscard]] double EstimatedRowHeight() const { return estimatedRowHeight_; }
  void SetEstimatedRowHeight(double height);
  [[nodiscard]] double SectionHeaderHeight() const { return headerHeight_; }
  void SetSectionHeaderHeight(double height);
  [[nodiscard]] double EstimatedSectionHeaderHeight() const { return estimatedHeaderHeight_; }
  void SetEstimatedSectionHeaderHeight(double height);
  [[nodiscard]] double SectionFooterHeight() const { return footerHeight_; }
  void SetSectionFooterHeight(double height);
  [[nodiscard]] double EstimatedSectionFooterHeight() const { return estimatedFooterHeight_; }
  void SetEstimatedSectionFooterHeight(double height);

  [[nodiscard]] SeparatorStyle GetSeparatorStyle() const { return separatorStyle_; }
  void SetSeparatorStyle(SeparatorStyle style);
  [[nodiscard]] Insets SeparatorInset() const { return separatorInset_; }
  void SetSeparatorInset(Insets inset);

  // Asks the data source again for the counts and, as rows come into view, for every cell; the
  // cells shown so far go to the reuse queues.
  void Reload();
  [[nodiscard]] int NumberOfSections() const;
  // A section out of range is a std::out_of_range naming it.
  [[nodiscard]] int NumberOfRows(int section) const;

  // The cell of a visible row; none for a row out of sight or out of range.
  [[nodiscard]] std::shared_ptr<TableCell> CellAt(RowPath path) const;
  // The visible rows, in order.
  [[nodiscard]] std::vector<RowPath> VisibleRows() const;
  // A queued cell of that identifier (it leaves the queue), or none.
  [[nodiscard]] std::shared_ptr<TableCell> DequeueReusableCell(const std::string& identifier);
  // The row's rectangle in the content; a row out of range is a std::out_of_range naming it.
  [[nodiscard]] Rect RectForRow(RowPath path) const;
  // The row under a point of the content, or none.
  [[nodiscard]] std::optional<RowPath> RowAt(Point point) const;

  // One row at most is selected. Selecting raises nothing; ScrollPosition::None does not scroll.
  // A row out of range is a std::out_of_range naming it.
  void SelectRow(RowPath path, bool animated, ScrollPosition position);
  // Deselects the row when it is the selected one.
  void DeselectRow(RowPath path, bool animated);
  [[nodiscard]] std::optional<RowPath> SelectedRow() const { return selected_; }
  // Scrolls the row to the top, middle or bottom (None: only as far as it takes to show it),
  // within the content.
  void ScrollToRow(RowPath path, ScrollPosition position, bool animated);

  // Positions as the rows are after the change. A position out of range (an insert beyond the
  // row count, a delete of a row that does not exist or of one row twice) is a
  // std::out_of_range naming it; counts that differ from the data source's afterwards are a
  // std::logic_error naming the section. Either way the table is left as it was.
  void InsertRows(const std::vector<RowPath>& paths, RowAnimation animation);
  void DeleteRows(const std::vector<RowPath>& paths, RowAnimation animation);

  // Swipe actions. Revealing asks the data source for the row's configuration once (another
  // revealed row closes first) and answers whether it offered any action; the row must be
  // visible (std::invalid_argument naming it otherwise).
  bool RevealSwipeActions(RowPath path);
  // The revealed row, where it is now.
  [[nodiscard]] std::optional<RowPath> RevealedRow() const;
  // The buttons of the revealed row, one per action in the configuration's order (empty when no
  // row is revealed).
  [[nodiscard]] std::vector<std::shared_ptr<View>> SwipeButtons() const;
  // Calls the handler of the revealed row's action `index` (std::logic_error with no revealed
  // row, std::out_of_range for an index the configuration lacks).
  void ChooseSwipeAction(int index);
  void CloseSwipeActions();

  void SetBounds(Rect bounds) override;
  void LayoutSubviews() override;
  void TouchesBegan(const TouchSet& touches, const TouchEvent& event) override;
  void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;
  void TouchesCancelled(const TouchSet& touches, const TouchEvent& event) override;

 protected:
  void DidMoveToWindow() override;
  void WillBeginDragging() override;

 private:
  struct Revealed;

  void EnsureLoaded() const;
  void LoadCounts();
  void UpdateContentSize();
  [[nodiscard]] double SectionTop(int section) const;
  [[nodiscard]] double SectionHeight(int section) const;
  void RequirePath(RowPath path, const char* member) const;
  void Tile();
  void Enqueue(const std::shared_ptr<TableCell>& cell);
  void DropShownRows();
  void PlaceCell(RowPath path, TableCell& cell) const;
  void PlaceSwipeButtons();
  void ApplyRowChange(const std::vector<int>& newCounts, const std::vector<std::vector<int>>& oldRowOf,
                      const char* member);
  void SetHeight(double& field, double height, const char* member);

  TableStyle style_;
  std::weak_ptr<TableDataSource> source_;
  double rowHeight_ = kDefaultRowHeight;
  double estimatedRowHeight_ = 0;
  double headerHeight_ = 0;
  double estimatedHeaderHeight_ = 0;
  double footerHeight_ = 0;
  double estimatedFooterHeight_ = 0;
  SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
  Insets separatorInset_{0, TableCell::kMargin, 0, 0};

  mutable bool loaded_ = false;
  mutable std::vector<int> rows_;
  mutable std::vector<double> sectionTops_;  // one more than there are sections: the content height last
  std::map<RowPath, std::shared_ptr<TableCell>> cells_;
  std::map<int, std::shared_ptr<View>> headers_;
  std::map<int, std::shared_ptr<View>> footers_;
  std::map<std::string, std::vector<std::shared_ptr<TableCell>>> queues_;
  std::optional<RowPath> selected_;
  std::unique_ptr<Revealed> revealed_;
  std::optional<Point> tapStart_;
  bool tiling_ = false;
};

}  // namespace platform
