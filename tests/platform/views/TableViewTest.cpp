// The table view of the platform stand-in: cell reuse, geometry, row changes, selection, drags and
// swipe actions, driven through the harness.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/views/LabelView.h"
#include "platform/views/SwipeActions.h"
#include "platform/views/TableCell.h"
#include "platform/views/TableView.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::CellStyle;
using platform::ContextualAction;
using platform::ContextualActionStyle;
using platform::Point;
using platform::Rect;
using platform::RowAnimation;
using platform::RowPath;
using platform::ScrollPosition;
using platform::SwipeConfiguration;
using platform::TableCell;
using platform::TableDataSource;
using platform::TableView;
using platform::View;

// A data source over row counts that dequeues before it makes a cell and logs what it is told.
class Source : public TableDataSource {
 public:
  // Holds one row count per section. Tests overwrite rows directly to play a changed model, and
  // must then call Reload, InsertRows or DeleteRows for the table to take up the new counts.
  explicit Source(std::vector<int> counts) : rows(std::move(counts)) {}

  int NumberOfSections(TableView&) override { return static_cast<int>(rows.size()); }
  int RowsInSection(TableView&, int section) override { return rows.at(static_cast<std::size_t>(section)); }
  // Asks the table's queue first and makes a cell only when that gives none, so made counts real
  // allocations and shows how well reuse works. A queued cell with another identifier is counted
  // in wrongIdentifier instead of failing here, and the tests check that count at the end.
  std::shared_ptr<TableCell> CellForRow(TableView& table, RowPath path) override {
    const std::string id = identifierOf(path);
    auto cell = table.DequeueReusableCell(id);
    if (cell && cell->ReuseIdentifier() != id) ++wrongIdentifier;
    if (!cell) {
      cell = std::make_shared<TableCell>(CellStyle::Subtitle, id);
      ++made;
    }
    // Set on reused cells too, since they still carry the title of their former row. The text puts
    // the section first although RowPath takes the row first: RowPath(2, 0) gives "Row [0, 2]".
    cell->TitleLabel()->SetText("Row " + path.ToString());
    return cell;
  }
  std::shared_ptr<View> HeaderView(TableView&, int section) override {
    log.push_back("header " + std::to_string(section));
    return std::make_shared<platform::LabelView>();
  }
  void DidSelectRow(TableView& table, RowPath path) override {
    // The cell may be null for a row that is not on screen, hence the check. The suffix records
    // that the cell was already selected when the source was told, which makes the order of the
    // two steps visible in the log.
    const auto cell = table.CellAt(path);
    log.push_back("select " + path.ToString() + (cell && cell->IsSelected() ? " (selected)" : ""));
  }
  void WillBeginDragging(platform::ScrollView&) override { log.push_back("drag"); }
  std::shared_ptr<SwipeConfiguration> TrailingSwipeActions(TableView&, RowPath path) override {
    log.push_back("swipe " + path.ToString());
    return swipe;
  }

  std::vector<int> rows;
  // A test may replace this to mix identifiers. Cells already shown keep their old one until the
  // table asks again, so a Reload has to follow.
  std::function<std::string(RowPath)> identifierOf = [](RowPath) { return std::string("row"); };
  int made = 0;
  int wrongIdentifier = 0;
  std::vector<std::string> log;
  // Null until a test sets it, which stands for a row without actions.
  std::shared_ptr<SwipeConfiguration> swipe;
};

// A table over the whole phone screen (390 × 844 points) with 44-point rows.
struct TableScene {
  // The table starts with an empty frame and is itself the root of the window, so showing the
  // window gives it the size of the screen. The source is set before that and is in place for the
  // first layout.
  explicit TableScene(std::vector<int> counts, platform::TableStyle style = platform::TableStyle::Plain)
      : source(std::make_shared<Source>(std::move(counts))), table(std::make_shared<TableView>(Rect{}, style)) {
    table->SetDataSource(source);
    harness.ShowWindow(table);
  }
  // The row each visible cell shows must be the row it sits at.
  void ExpectCellsShowTheirRows() const {
    for (const RowPath path : table->VisibleRows())
      EXPECT_EQ(table->CellAt(path)->TitleLabel()->Text(), "Row " + path.ToString());
  }
  platform::ViewHarness harness;
  std::shared_ptr<Source> source;
  std::shared_ptr<TableView> table;
};

// Twenty rows cover the screen from offset 0, as 844 / 44 is a little over 19. A twenty-first
// shows when less than 8 points of the top row are left: at offset 19 × 1234 = 23446, rows 532 to
// 552 are visible. Rows leaving the screen must therefore supply the cells for those entering it,
// or made would grow with the distance scrolled.
TEST(TableViews, ScrollingAThousandRowsMakesAtMostTheCellsOfOneScreenAndKeepsTheirIdentifiers) {
  TableScene s({1000});
  EXPECT_EQ(s.table->ContentSize().height, 44000);
  EXPECT_EQ(s.source->made, 20);  // rows 0 … 19 touch the first 844 points
  // The addresses serve as identities for counting distinct cells. They are read through again at
  // the end, so this relies on the table keeping its cells alive, shown or queued.
  std::set<const TableCell*> seen;
  const auto look = [&] {
    EXPECT_LE(s.table->VisibleRows().size(), 21U);
    for (const RowPath path : s.table->VisibleRows()) seen.insert(s.table->CellAt(path).get());
    s.ExpectCellsShowTheirRows();
  };
  // Down in steps that leave rows half shown (21 visible), to the end, then back up.
  while (s.table->ContentOffset().y < 44000 - 844) {
    // The loop ends because the offset is held at the end of the content: 34 steps reach 41956,
    // and the 35th would give 43190 but stops at 43156.
    s.harness.ScrollBy(s.table, {0, 1234});
    look();
  }
  EXPECT_EQ(s.table->ContentOffset().y, 44000 - 844);
  EXPECT_EQ(s.table->VisibleRows().back(), RowPath(999, 0));
  while (s.table->ContentOffset().y > 0) {
    s.harness.ScrollBy(s.table, {0, -2000});
    look();
  }
  EXPECT_LE(s.source->made, 21);
  // Equal counts mean that each cell made was also seen on screen at some point, so none was made
  // for nothing.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(s.source->made));
  EXPECT_EQ(s.source->wrongIdentifier, 0);
  for (const TableCell* cell : seen) EXPECT_EQ(cell->ReuseIdentifier(), "row");
}

TEST(TableViews, CellsOfTwoIdentifiersAreNeverHandedOutForEachOther) {
  TableScene s({300});
  // Rows 0, 3, 6 and so on become headings. The window is already showing cells under the default
  // identifier, so the Reload below is what brings the new ones in.
  s.source->identifierOf = [](RowPath p) { return std::string(p.Row() % 3 == 0 ? "heading" : "plain"); };
  s.table->Reload();
  // Collects, for each cell object, the identifiers of the rows it was seen at. A cell handed over
  // between the two kinds would end up with two entries.
  std::map<const TableCell*, std::set<std::string>> kinds;
  for (int i = 0; i < 12; ++i) {
    // Six steps down reach 4200 and six back return to 0. With 300 × 44 = 13200 points of content
    // no step is cut short at the end.
    s.harness.ScrollBy(s.table, {0, i < 6 ? 700.0 : -700.0});
    for (const RowPath path : s.table->VisibleRows())
      kinds[s.table->CellAt(path).get()].insert(s.source->identifierOf(path));
  }
  EXPECT_EQ(s.source->wrongIdentifier, 0);
  for (const auto& [cell, identifiers] : kinds) {
    EXPECT_EQ(identifiers.size(), 1U);
    EXPECT_EQ(cell->ReuseIdentifier(), *identifiers.begin());
  }
}

TEST(TableViews, SectionsAreHeaderRowsAndFooterAndOnlyVisibleRowsHaveCells) {
  platform::ViewHarness harness;
  auto source = std::make_shared<Source>(std::vector<int>{3, 2});
  auto root = std::make_shared<View>();
  auto table = std::make_shared<TableView>(Rect{0, 0, 390, 100}, platform::TableStyle::Grouped);
  table->SetSectionHeaderHeight(30);
  table->SetSectionFooterHeight(10);
  table->SetEstimatedRowHeight(80);  // stored and reported, never used for the layout
  table->SetEstimatedSectionHeaderHeight(5);
  table->SetDataSource(source);
  root->AddSubview(table);
  harness.ShowWindow(root);

  EXPECT_EQ(table->ContentSize().height, (30 + 3 * 44 + 10) + (30 + 2 * 44 + 10));
  EXPECT_EQ(table->EstimatedRowHeight(), 80);
  EXPECT_EQ(table->EstimatedSectionHeaderHeight(), 5);
  // Section 0 takes 30 + 132 + 10 = 172 points, and section 1 adds its own header of 30 and one
  // row of 44 above this row, so it starts at 246.
  EXPECT_EQ(table->RectForRow(RowPath(1, 1)), (Rect{0, 172 + 30 + 44, 390, 44}));
  struct Case {
    double y;
    std::optional<RowPath> row;
  };
  // A row owns its top edge but not its bottom edge: 30 is already row 0, while 162 is already the
  // footer. Section 1 has its header from 172, rows from 202 to 290 and its footer up to 300.
  // Headers, footers and points outside the content give no row.
  const Case cases[] = {{0, std::nullopt},   {29.9, std::nullopt}, {30, RowPath(0, 0)}, {161.9, RowPath(2, 0)},
                        {162, std::nullopt}, {201, std::nullopt},  {202, RowPath(0, 1)}, {289.9, RowPath(1, 1)},
                        {290, std::nullopt}, {300, std::nullopt},  {-1, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(table->RowAt({10, c.y}), c.row);
  }
  // 100 points show the first header and rows 0 and 1 of section 0.
  EXPECT_EQ(table->VisibleRows(), (std::vector<RowPath>{RowPath(0, 0), RowPath(1, 0)}));
  // A row that exists but is off screen and a row that does not exist both give null, without an
  // exception.
  EXPECT_EQ(table->CellAt(RowPath(0, 1)), nullptr);
  EXPECT_EQ(table->CellAt(RowPath(7, 0)), nullptr);
  // The header of section 1 starts at 172, below the 100 visible points, so the source has not
  // been asked for it yet.
  EXPECT_EQ(source->log, (std::vector<std::string>{"header 0"}));
  table->ScrollToRow(RowPath(0, 1), ScrollPosition::Top, false);
  harness.RunUntilIdle();
  EXPECT_EQ(table->ContentOffset().y, 200);  // row 0 of section 1 starts at 202, but the content ends at 300
  EXPECT_EQ(table->VisibleRows(), (std::vector<RowPath>{RowPath(0, 1), RowPath(1, 1)}));
  // At offset 200 the last two points of the second header, which ends at 202, are still visible,
  // so it is asked for now.
  EXPECT_EQ(source->log, (std::vector<std::string>{"header 0", "header 1"}));
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { table->SetRowHeight(-2); }, "TableView::SetRowHeight: the height -2 is not a length of 0 points or more");
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)table->NumberOfRows(2); },
                                                "TableView::NumberOfRows: the section 2 is not one of the 2 sections");
}

TEST(TableViews, ReloadReadsTheCountsAgainAndReusesTheCellsShownSoFar) {
  TableScene s({5});
  EXPECT_EQ(s.source->made, 5);
  s.source->rows = {3, 4};
  s.table->SelectRow(RowPath(1, 0), false, ScrollPosition::None);
  s.table->Reload();
  EXPECT_EQ(s.table->NumberOfSections(), 2);
  EXPECT_EQ(s.table->NumberOfRows(1), 4);
  EXPECT_EQ(s.table->VisibleRows().size(), 7U);
  EXPECT_EQ(s.source->made, 7);  // five reused, two new
  EXPECT_EQ(s.table->SelectedRow(), std::nullopt);
  s.ExpectCellsShowTheirRows();
  // A new source with fewer rows: the table asks it afresh and shows only its rows.
  auto fewer = std::make_shared<Source>(std::vector<int>{2});
  s.table->SetDataSource(fewer);
  // No Reload follows the change of source, so the harness has to run the pending layout before
  // the visible rows are read.
  s.harness.RunUntilIdle();
  EXPECT_EQ(s.table->VisibleRows(), (std::vector<RowPath>{RowPath(0, 0), RowPath(1, 0)}));
  EXPECT_EQ(fewer->made, 0);  // the old source's cells were queued under the same identifier
  EXPECT_EQ(s.table->ContentSize().height, 88);
}

// Every case starts from a table of {2, 1} rows, changes the source's counts first and then
// announces the change. The table compares its old count plus or minus the announced rows with the
// new answer: deleting the only row of section 1 leaves 0, which the source must then answer too.
TEST(TableViews, RowChangesAreCheckedAgainstTheDataSourceSectionBySection) {
  struct Case {
    const char* name;
    bool insert;
    // Insert paths name places in the table after the update, so rows 0 and 1 can both go into a
    // section that held one row. Inserting at the row count appends, and one place further is
    // refused.
    std::vector<RowPath> paths;
    std::vector<int> answered;  // the data source's counts after the change
    // A refused change leaves the table at {2, 1}, whatever the source answers by then. This shows
    // that the checks come before any count is altered.
    std::vector<int> expected;  // the table's counts afterwards
    const char* failure;        // empty: accepted
  };
  const Case cases[] = {
      {"delete the only row of section 1", false, {RowPath(0, 1)}, {2, 0}, {2, 0}, ""},
      {"delete while the source still answers one row", false, {RowPath(0, 1)}, {2, 1}, {2, 1},
       "TableView::DeleteRows: section 1 holds 0 rows after the update, but the data source answers 1"},
      {"append at the row count", true, {RowPath(2, 0)}, {3, 1}, {3, 1}, ""},
      {"insert two at the top", true, {RowPath(0, 1), RowPath(1, 1)}, {2, 3}, {2, 3}, ""},
      {"insert beyond the row count", true, {RowPath(3, 0)}, {3, 1}, {2, 1},
       "TableView::InsertRows: the row [0, 3] is beyond the 2 rows of its section; rows 0 to 2 are allowed"},
      {"delete a row that is not there", false, {RowPath(1, 1)}, {2, 0}, {2, 1},
       "TableView::DeleteRows: the row [1, 1] is not in the table (2 sections)"},
      {"delete one row twice", false, {RowPath(0, 0), RowPath(0, 0)}, {1, 1}, {2, 1},
       "TableView::DeleteRows: the row [0, 0] is deleted twice"},
      {"insert while the source answers no more", true, {RowPath(0, 0)}, {2, 1}, {2, 1},
       "TableView::InsertRows: section 0 holds 3 rows after the update, but the data source answers 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableScene s({2, 1});
    s.source->rows = c.answered;
    const auto change = [&] {
      if (c.insert) s.table->InsertRows(c.paths, RowAnimation::Automatic);
      else s.table->DeleteRows(c.paths, RowAnimation::Automatic);
    };
    // The message decides the expected type: a count that disagrees with the data source is a
    // logic_error, while a path that is out of place or repeated is an out_of_range.
    if (std::string(c.failure).empty()) change();
    else if (std::string(c.failure).find("data source") != std::string::npos)
      testsupport::ExpectFailure<std::logic_error>(change, c.failure);
    else testsupport::ExpectFailure<std::out_of_range>(change, c.failure);
    std::vector<int> counts;
    for (int section = 0; section < s.table->NumberOfSections(); ++section) counts.push_back(s.table->NumberOfRows(section));
    EXPECT_EQ(counts, c.expected);
    s.harness.RunUntilIdle();
    if (std::string(c.failure).empty()) {
      // The surviving cells moved with their rows; the new rows got new cells.
      for (const RowPath path : s.table->VisibleRows()) s.table->CellAt(path)->TitleLabel()->SetText("Row " + path.ToString());
      // At most five rows of 44 points fit on the screen together, so the visible rows must equal
      // the sum of both sections.
      EXPECT_EQ(s.table->VisibleRows().size(), static_cast<std::size_t>(c.expected[0] + c.expected[1]));
    }
  }
}

TEST(TableViews, SurvivingRowsKeepTheirCellsAndTheSelectionFollowsThem) {
  TableScene s({3});
  // Holding the pointer keeps this cell alive, so the later comparison proves that the same object
  // moved from row 1 to row 2, not that a new one took its place.
  const auto second = s.table->CellAt(RowPath(1, 0));
  s.table->SelectRow(RowPath(2, 0), false, ScrollPosition::None);
  // The source changes before the table is told, because InsertRows checks its own result of 3 + 1
  // = 4 against this answer.
  s.source->rows = {4};
  s.table->InsertRows({RowPath(0, 0)}, RowAnimation::Automatic);
  EXPECT_EQ(s.table->CellAt(RowPath(2, 0)), second);
  EXPECT_EQ(s.table->SelectedRow(), RowPath(3, 0));
  EXPECT_TRUE(s.table->CellAt(RowPath(3, 0))->IsSelected());
  s.source->rows = {3};
  s.table->DeleteRows({RowPath(3, 0)}, RowAnimation::Automatic);
  EXPECT_EQ(s.table->SelectedRow(), std::nullopt);
  EXPECT_EQ(s.table->VisibleRows().size(), 3U);
}

TEST(TableViews, ATapSelectsTheRowAndThenTellsTheSourceButTheProgramsSelectionTellsNobody) {
  TableScene s({30});
  // The harness takes the section first and then the row, the reverse of RowPath: this is
  // RowPath(2, 0).
  s.harness.TapRow(s.table, 0, 2);
  EXPECT_EQ(s.source->log, (std::vector<std::string>{"select [0, 2] (selected)"}));
  EXPECT_EQ(s.table->SelectedRow(), RowPath(2, 0));
  s.table->SelectRow(RowPath(5, 0), false, ScrollPosition::None);
  EXPECT_EQ(s.source->log.size(), 1U);
  // Selecting row 5 also clears row 2, as the table holds one selected row at a time here.
  EXPECT_FALSE(s.table->CellAt(RowPath(2, 0))->IsSelected());
  EXPECT_TRUE(s.table->CellAt(RowPath(5, 0))->IsSelected());
  s.table->DeselectRow(RowPath(4, 0), false);  // not the selected one: nothing
  EXPECT_EQ(s.table->SelectedRow(), RowPath(5, 0));
  s.table->DeselectRow(RowPath(5, 0), false);
  EXPECT_EQ(s.table->SelectedRow(), std::nullopt);
  // A selected background shows only while selected.
  s.table->SelectRow(RowPath(1, 0), false, ScrollPosition::Middle);
  s.harness.RunUntilIdle();
  EXPECT_EQ(s.table->ContentOffset().y, 0);  // row 1 cannot reach the middle: the content starts at 0
  const auto cell = s.table->CellAt(RowPath(1, 0));
  EXPECT_EQ(cell->SelectedBackgroundView()->Superview(), cell);
  // Row 25 starts at 1100, below the 844 visible points at offset 0.
  testsupport::ExpectFailure<std::invalid_argument>([&] { s.harness.TapRow(s.table, 0, 25); },
                                                    "ViewHarness::TapRow: the row [0, 25] is not visible");
}

TEST(TableViews, EachDragTellsTheSourceOnceAndATapDoesNot) {
  TableScene s({100});
  s.harness.ScrollBy(s.table, {0, 300});
  EXPECT_EQ(s.source->log, (std::vector<std::string>{"drag"}));
  s.harness.ScrollBy(s.table, {0, -100});
  // The two drags leave the offset at 300 − 100 = 200, so row 10, from 440 to 484, is on screen
  // and can be tapped.
  s.harness.TapRow(s.table, 0, 10);
  EXPECT_EQ(s.source->log, (std::vector<std::string>{"drag", "drag", "select [0, 10] (selected)"}));
}

// Two actions whose handlers log the row they are given and keep the completion.
struct SwipeScene : TableScene {
  // Both actions share one handler that captures this, so the scene has to stay where it was
  // built. The order of the list sets the index used by ChooseSwipeAction: 0 is "Delete" and 1 is
  // "Flag".
  SwipeScene() : TableScene({20}) {
    const auto handler = [this](ContextualAction& action, View& sourceView, RowPath path,
                                ContextualAction::Completion completion) {
      handled.push_back(action.Title() + " " + path.ToString() + " from " + sourceView.ClassName());
      // The completion is stored instead of called, which leaves the row open until the test
      // decides to finish. A later action overwrites the stored one.
      complete = std::move(completion);
    };
    auto remove = std::make_shared<ContextualAction>(ContextualActionStyle::Normal, "Delete", handler);
    remove->SetBackgroundColor(platform::Color{0.9, 0.2, 0.2, 1});
    auto flag = std::make_shared<ContextualAction>(ContextualActionStyle::Normal, "Flag", handler);
    source->swipe = std::make_shared<SwipeConfiguration>(std::vector<std::shared_ptr<ContextualAction>>{remove, flag});
    source->swipe->SetPerformsFirstActionWithFullSwipe(false);
  }
  std::vector<std::string> handled;
  ContextualAction::Completion complete;
};

TEST(TableViews, ASwipeAsksOnceAndTheChosenActionGetsTheRowAndClosesItThroughItsCompletion) {
  SwipeScene s;
  s.harness.SwipeRow(s.table, 0, 3);
  EXPECT_EQ(s.source->log, (std::vector<std::string>{"swipe [0, 3]"}));
  EXPECT_EQ(s.table->RevealedRow(), RowPath(3, 0));
  const auto buttons = s.table->SwipeButtons();
  ASSERT_EQ(buttons.size(), 2U);
  EXPECT_EQ(buttons[0]->Frame(), (Rect{390 - 74, 132, 74, 44}));  // the first action at the trailing edge
  EXPECT_EQ(buttons[1]->Frame(), (Rect{390 - 148, 132, 74, 44}));
  // The cell moves left by the width of both buttons, 2 × 74 = 148, and the buttons sit at the
  // row's own top of 3 × 44 = 132.
  EXPECT_EQ(s.table->CellAt(RowPath(3, 0))->Frame().x, -148);

  s.harness.ChooseSwipeAction(1);
  EXPECT_EQ(s.handled, (std::vector<std::string>{"Flag [0, 3] from SwipeButton"}));
  EXPECT_EQ(s.table->RevealedRow(), RowPath(3, 0));  // open until the handler completes
  EXPECT_EQ(s.table->SelectedRow(), std::nullopt);
  s.complete(true);
  EXPECT_EQ(s.table->RevealedRow(), std::nullopt);
  EXPECT_EQ(s.table->CellAt(RowPath(3, 0))->Frame().x, 0);
  EXPECT_TRUE(s.table->SwipeButtons().empty());
  // The one entry is the question asked at the swipe. Choosing and completing neither asked the
  // source again nor selected the row.
  EXPECT_EQ(s.source->log.size(), 1U);
  testsupport::ExpectFailure<std::logic_error>([&] { s.harness.ChooseSwipeAction(0); },
                                               "ViewHarness::ChooseSwipeAction: no row shows its swipe actions");
}

TEST(TableViews, TheChosenActionGetsTheRowWhereItIsNowAfterRowsChangedAboveIt) {
  SwipeScene s;
  s.harness.SwipeRow(s.table, 0, 3);
  s.source->rows = {21};
  s.table->InsertRows({RowPath(0, 0)}, RowAnimation::Automatic);
  s.harness.RunUntilIdle();
  // The insertion at the top pushes the open row from 3 to 4, and its buttons follow to 176. The
  // handler must be given the new place, not the one that was swiped.
  EXPECT_EQ(s.table->SwipeButtons()[0]->Frame().y, 4 * 44);
  s.harness.ChooseSwipeAction(0);
  EXPECT_EQ(s.handled, (std::vector<std::string>{"Delete [0, 4] from SwipeButton"}));
  // Deleting the revealed row closes it; the old completion then closes nothing else.
  s.source->rows = {20};
  s.table->DeleteRows({RowPath(4, 0)}, RowAnimation::Automatic);
  EXPECT_EQ(s.table->RevealedRow(), std::nullopt);
  s.harness.SwipeRow(s.table, 0, 7);
  // This completion still belongs to the deleted row, while row 7 has been opened since. Row 7
  // staying open shows that a completion is tied to its own row and does not close whichever row
  // is open.
  s.complete(true);
  EXPECT_EQ(s.table->RevealedRow(), RowPath(7, 0));
  testsupport::ExpectFailure<std::out_of_range>(
      [&] { s.harness.ChooseSwipeAction(2); }, "ViewHarness::ChooseSwipeAction: the action 2 is not one of the 2 actions shown");
  // A tap on another row only closes the revealed one; a drag closes it too.
  s.harness.TapRow(s.table, 0, 1);
  EXPECT_EQ(s.table->RevealedRow(), std::nullopt);
  // The tap is used up by closing the open row, so row 1 does not become selected.
  EXPECT_EQ(s.table->SelectedRow(), std::nullopt);
  s.harness.SwipeRow(s.table, 0, 2);
  s.harness.ScrollBy(s.table, {0, 50});
  EXPECT_EQ(s.table->RevealedRow(), std::nullopt);
}

TEST(TableViews, ARowWithoutActionsRevealsNothing) {
  TableScene s({5});
  s.harness.SwipeRow(s.table, 0, 1);
  EXPECT_EQ(s.source->log, (std::vector<std::string>{"swipe [0, 1]"}));
  EXPECT_EQ(s.table->RevealedRow(), std::nullopt);
  // An empty list of actions must behave like the null configuration above: the source is asked,
  // but no row opens.
  s.source->swipe = std::make_shared<SwipeConfiguration>(std::vector<std::shared_ptr<ContextualAction>>{});
  s.harness.SwipeRow(s.table, 0, 1);
  EXPECT_EQ(s.table->RevealedRow(), std::nullopt);
}

}  // namespace
