// The native list view and its table source: rows, cells made once and re-bound, section headers
// and footers, scrolling, selection, row changes and swipe actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/ClassRegistry.h"
#include "platform/views/LabelView.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/ios/host/ListFixture.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/ios/host/NativeIosLabel.h"

namespace hosttests {
namespace {

namespace fw = ui::framework;
using fw::ListValue;
using platform::RowPath;
using ui::ios::NativeIosCellView;
using ui::ios::NativeIosListView;
using ui::ios::NativeIosListViewTableSource;

// A header or footer element that counts how often it is told it was attached.
class CountingSection : public fw::PlainView {
 public:
  // Counts notifications, not attachments: one attachment can raise the number by more than one,
  // so tests compare it with an earlier reading instead of expecting 1.
  void OnAttached() override {
    ++attachedNotes;
    PlainView::OnAttached();
  }
  int attachedNotes = 0;
};

// Builds a single section keyed "All" whose rows use their name both as key and as item name: a
// count of 60 gives M0 to M59 in order. A count of 0 still yields that one section, without rows,
// which is not the same as a list without sections.
MemberSections ManyRows(int count) {
  MemberSections sections{{"All", {}}};
  for (int i = 0; i < count; ++i) {
    const auto name = "M" + std::to_string(i);
    sections[0].second.push_back({name, {name, "S235"}});
  }
  return sections;
}

class ListViewTest : public ListFixture {};

TEST_F(ListViewTest, TheNewListIsAClearGroupedTableWithItsSourceAndCannotBeMadeByName) {
  const auto view = NativeIosListView::Create(typeid(std::string), typeid(Member));
  EXPECT_EQ(view->ClassName(), "tovmar_view_NativeIosListView_2");
  EXPECT_EQ(view->Style(), platform::TableStyle::Grouped);
  EXPECT_EQ(view->GetSeparatorStyle(), platform::SeparatorStyle::None);
  EXPECT_EQ(view->SeparatorInset(), (platform::Insets{0, 0, 0, 0}));
  EXPECT_EQ(view->RowHeight(), 44);
  EXPECT_EQ(view->EstimatedRowHeight(), 44);
  EXPECT_EQ(view->SectionHeaderHeight(), 44);
  EXPECT_EQ(view->SectionFooterHeight(), 11);
  EXPECT_EQ(view->EstimatedSectionFooterHeight(), 11);
  // The source has to exist before it is asked for its view and cell style, hence the ASSERT. View
  // and source refer to each other from creation on, before any element owns the view.
  ASSERT_NE(view->TableSource(), nullptr);
  EXPECT_EQ(view->TableSource()->ListView(), view);
  EXPECT_EQ(view->TableSource()->CellStyle(), platform::CellStyle::Subtitle);
  // An absent height leaves the table's value.
  view->SetSectionHeaderHeights(std::nullopt);
  // A height that is present replaces the table's value, and the estimate follows it: 11 becomes
  // 20.
  view->SetSectionFooterHeights(20.0);
  EXPECT_EQ(view->SectionHeaderHeight(), 44);
  EXPECT_EQ(view->EstimatedSectionFooterHeight(), 20);

  // Registration makes the two class names known for questions about kinship, but creation by name
  // still throws: the key and item types, given to Create above as std::string and Member, cannot
  // be told from a name.
  NativeIosListView::RegisterClasses();
  const auto& registry = platform::ClassRegistry::Shared();
  EXPECT_THROW((void)registry.Create(NativeIosListView::kClassName), platform::GenericClassError);
  EXPECT_THROW((void)registry.Create(NativeIosListViewTableSource::kClassName), platform::GenericClassError);
  EXPECT_TRUE(registry.IsKindOf(NativeIosListView::kClassName, "UITableView"));
}

TEST_F(ListViewTest, RowsShowInTheirSectionsUnderLabelHeadersWithTheSectionKey) {
  auto list = MakeList();
  const auto view = ShowList(list, TwoSections());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->NumberOfSections(), 2);
  EXPECT_EQ(view->NumberOfRows(0), 2);
  EXPECT_EQ(view->NumberOfRows(1), 1);
  const auto cell = std::dynamic_pointer_cast<NativeIosCellView>(view->CellAt(RowPath(0, 1)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Title(), "HEB 200");
  EXPECT_EQ(cell->Detail(), "S355");
  // Each new cell's element was reset before its binding.
  EXPECT_EQ(std::count(log_->begin(), log_->end(), "reset 2"), 1);
  // A bind line holds the cell's number, the item's name and the row within its section. HEB 200
  // is the third row of the list but row 0 of the second section, so its line ends in 0. The two
  // positions in the log give the order of the calls.
  EXPECT_LT(std::find(log_->begin(), log_->end(), "reset 2") - log_->begin(),
            std::find(log_->begin(), log_->end(), "bind 2 HEB 200 0") - log_->begin());

  // The default header of a section keyed 3 reads "3".
  auto numbered = std::make_shared<fw::ListElement<int, Member>>();
  // The list is shown before it has any items, so its sections arrive through SetItems on a view
  // that already exists. RunUntilIdle must follow before the header is asked for.
  const auto numberedView = Show<NativeIosListView>(numbered, {0, 0, 390, 300});
  numbered->SetItems(fw::ListElement<int, Member>::Sections<int>{{3, {{1, {"IPE 100", "S235"}}}}}, false);
  harness_.RunUntilIdle();
  const auto header = numberedView->GetHeaderView(ListValue(3));
  ASSERT_NE(header, nullptr);
  const auto views = header->Subviews();
  ASSERT_EQ(views.size(), 1U);
  const auto label = std::dynamic_pointer_cast<ui::ios::NativeIosLabel>(views[0]);
  ASSERT_NE(label, nullptr);
  // The qualified call reads the text held by the platform's own label part, which shows that the
  // int key 3 got as far as the native label as text.
  EXPECT_EQ(label->platform::TextInput::Text(), "3");
}

TEST_F(ListViewTest, ScrollingMakesCellsForTheFirstScreenfulOnlyAndRebindsThemOnReuse) {
  struct Case {
    const char* name;
    bool reuseByRowKey;
  };
  for (const Case c : {Case{"base identifier", false}, Case{"identifier per row key", true}}) {
    SCOPED_TRACE(c.name);
    // Both cases run in one test body and share the fixture's list of made cells, so it is emptied
    // here; otherwise the second case would count the cells of the first.
    cells_.clear();
    auto list = MakeList();
    const auto view = Show<NativeIosListView>(list, {0, 100, 390, 440});
    // Set before the items arrive, so that the very first cells already carry the chosen
    // identifier.
    view->SetReuseByRowKey(c.reuseByRowKey);
    list->SetItems(ManyRows(60), false);
    harness_.RunUntilIdle();
    const auto firstScreenful = cells_.size();
    // At 44 points a row, a height of 440 holds ten rows, and the section header takes the room of
    // one of them. The limit of 12 leaves some slack for rows cut by the edge while still ruling
    // out a cell for each of the 60 rows.
    EXPECT_LE(firstScreenful, 12U);
    // Twelve steps of 220 make 2640 points, the height of all 60 rows (60 * 44), so the scroll
    // down passes the whole list before the second loop brings it back.
    for (int step = 0; step < 12; ++step) harness_.ScrollBy(view, {0, 220});
    for (int step = 0; step < 12; ++step) harness_.ScrollBy(view, {0, -220});
    for (const auto& path : view->VisibleRows()) {
      const auto cell = view->CellAt(path);
      const auto key = "M" + std::to_string(path.Row());
      // With reuse by row key the identifier is the base followed by the key, so the cell of M3
      // can be queued for M3 alone. Without it every row shares the base identifier, and the title
      // checked below proves that a reused cell was bound again to its present row.
      const auto expected = std::string(NativeIosCellView::kReuseIdentifier) + (c.reuseByRowKey ? key : "");
      EXPECT_EQ(cell->ReuseIdentifier(), expected);
      EXPECT_EQ(std::static_pointer_cast<NativeIosCellView>(cell)->Title(), key);
    }
    if (c.reuseByRowKey) {
      EXPECT_GT(cells_.size(), 40U);  // no two keys share a cell
    } else {
      EXPECT_LE(cells_.size(), firstScreenful + 2);  // the rows scrolled in re-bind the queued cells
    }
    // The view's own counter must agree with the number of elements the fixture's factory handed
    // out, so a re-bound cell may not count as a new one.
    EXPECT_EQ(view->CellElementsMade(), cells_.size());
  }
}

TEST_F(ListViewTest, AnEmptyListHasNoSectionsAndIgnoresScrollsSelectionsAndRemovals) {
  auto list = MakeList();
  // No section at all, unlike a section without rows. Each call below names a key that cannot be
  // found or a place that does not exist, and must leave offset, selection and cells as they are.
  const auto view = ShowList(list, {});
  EXPECT_EQ(view->NumberOfSections(), 0);
  view->ScrollToTop();
  view->ScrollToItem(ListValue(std::string("IPE 200")), false);
  view->SelectItem(ListValue(std::string("IPE 200")));
  view->RemoveItem(ListValue(std::string("IPE 200")));
  harness_.RunUntilIdle();
  EXPECT_EQ(view->ContentOffset().y, 0);
  EXPECT_FALSE(view->SelectedRow());
  EXPECT_TRUE(cells_.empty());
}

TEST_F(ListViewTest, AScrollAskedForBeforeTheFirstSizedLayoutWaitsForItAndTheLastOneWins) {
  auto list = MakeList();
  // The zero width and height hold back the first sized layout, so the rows are set but a scroll
  // has no geometry to work with yet.
  const auto view = ShowList(list, ManyRows(40), {0, 100, 0, 0});
  list->ScrollToItem(std::string("M10"), false);
  // Replaces the request for M10 instead of queueing behind it: after the layout the offset is
  // that of M30 and nothing is left pending.
  list->ScrollToItem(std::string("M30"), false);
  harness_.RunUntilIdle();
  EXPECT_FALSE(view->LaidOut());
  EXPECT_EQ(view->ContentOffset().y, 0);

  // Giving the view a real size triggers the layout that the waiting scroll needs. The offset
  // expected below comes to 44 + 1320 + 22 - 220 = 1166.
  view->platform::View::SetFrame({0, 100, 390, 440});
  harness_.RunUntilIdle();
  EXPECT_TRUE(view->LaidOut());
  // M30 in the middle: header 44 + 30 rows of 44 + half a row, less half the height.
  EXPECT_EQ(view->ContentOffset().y, 44 + 30 * 44 + 22 - 220);
  EXPECT_FALSE(view->HasPendingAction());

  // Laid out, a scroll runs at once.
  view->ScrollToItem(ListValue(std::string("M20")), false);
  EXPECT_EQ(view->ContentOffset().y, 44 + 20 * 44 + 22 - 220);
  // Scrolling to the top leaves the offset alone when the rows are set without it...
  list->SetItems(ManyRows(40), false);
  harness_.RunUntilIdle();
  EXPECT_EQ(view->ContentOffset().y, 44 + 20 * 44 + 22 - 220);
  // ...and takes the list's first row to the top (above it only the section header) when asked.
  list->SetItems(ManyRows(40), true);
  harness_.RunUntilIdle();
  EXPECT_EQ(view->ContentOffset().y, 44);
}

TEST_F(ListViewTest, ACellWithoutAnElementIsShownButNeitherResetNorRefreshed) {
  auto list = MakeList();
  // The factory may return null. The cell is then a plain native one without an owner, and the
  // bind callback still runs for it.
  list->SetCreateCellElement([](MemberList&, const Member&) { return nullptr; });
  const auto view = ShowList(list, TwoSections());
  const auto cell = std::dynamic_pointer_cast<NativeIosCellView>(view->CellAt(RowPath(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Owner(), nullptr);
  EXPECT_EQ(cell->ClassName(), "tovmar_view_NativeIosCellView");
  // The whole log is compared: three binds with "none" in place of a cell number and no reset
  // line, although all three cells are new. The last number is the row within the section, so it
  // starts again at 0 for HEB 200.
  EXPECT_EQ(*log_, (std::vector<std::string>{"bind none IPE 200 0", "bind none IPE 240 1", "bind none HEB 200 0"}));
}

TEST_F(ListViewTest, OneRowShowsSelectedWhetherBoundSelectedTappedOrSelectedByKey) {
  auto list = MakeList();
  int selections = 0;
  std::string selected;
  // Counts only what the element is told. The selections made by binding and by key below must
  // leave the count at 0, and the tap must bring it to 1.
  list->SetItemSelected([&](const std::shared_ptr<fw::PeerControlA>& cell, const Member& item) {
    ++selections;
    selected = item.Name + " in cell " + std::to_string(std::dynamic_pointer_cast<LoggingCell>(cell)->Number());
  });
  // Two rows answer "selected" as they are bound: the later one takes the state from the earlier.
  selectedNames_ = {"IPE 200", "HEB 200"};
  const auto view = ShowList(list, TwoSections());
  EXPECT_EQ(SelectedCount(), 1);
  EXPECT_TRUE(CellOf(*view, 1, 0)->Selected());
  // RowPath takes the row first and the section second, while CellOf and TapRow take the section
  // first. RowPath(0, 1) and CellOf(*view, 1, 0) therefore both mean HEB 200; swapping the numbers
  // would name IPE 240.
  EXPECT_EQ(view->TableSource()->SelectedIndexPath(), RowPath(0, 1));

  // Selecting by key moves the selected state and tells the element nothing.
  view->SelectItem(ListValue(std::string("IPE 240")));
  EXPECT_EQ(view->SelectedRow(), RowPath(1, 0));
  EXPECT_TRUE(CellOf(*view, 0, 1)->Selected());
  EXPECT_EQ(SelectedCount(), 1);
  EXPECT_EQ(selections, 0);

  // A tap selects and tells the element once, with the row's cell element and item.
  harness_.TapRow(view, 0, 0);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(selected, "IPE 200 in cell " + std::to_string(CellOf(*view, 0, 0)->Number()));
  EXPECT_TRUE(CellOf(*view, 0, 0)->Selected());
  EXPECT_EQ(SelectedCount(), 1);

  // Clears both sides of the selection: the state shown by the cells and the row the table holds
  // as selected.
  view->ClearSelection();
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_FALSE(view->SelectedRow());
}

TEST_F(ListViewTest, EachSectionKeepsOneHeaderAndOneFooterElementUntilTheRowsAreReloaded) {
  auto list = MakeList();
  std::vector<std::shared_ptr<CountingSection>> headers;
  std::vector<std::shared_ptr<CountingSection>> footers;
  // The reference returned by emplace_back is copied into the lambda's result, so the list and the
  // test share the same element. The size of the vector then tells how often the list asked for a
  // new one.
  list->SetSectionHeader([&](const std::string&) { return headers.emplace_back(std::make_shared<CountingSection>()); });
  list->SetSectionFooter([&](const std::string&) { return footers.emplace_back(std::make_shared<CountingSection>()); });
  const auto view = ShowList(list, ManyRows(40), {0, 100, 390, 300});
  ASSERT_EQ(headers.size(), 1U);
  // One attach notification (the element hears it from the tree and again from its view).
  const int notes = headers[0]->attachedNotes;
  EXPECT_GT(notes, 0);
  // The section scrolls out of sight and back: the table asks again and gets the same views.
  for (int step = 0; step < 8; ++step) harness_.ScrollBy(view, {0, 250});
  // Eight steps of 250 are 2000 points, more than the 40 rows (1760) and the header together, so
  // the way down brings the footer into sight and the way back the header.
  for (int step = 0; step < 8; ++step) harness_.ScrollBy(view, {0, -250});
  ASSERT_EQ(headers.size(), 1U);
  ASSERT_EQ(footers.size(), 1U);
  EXPECT_EQ(headers[0]->attachedNotes, notes);
  EXPECT_TRUE(footers[0]->IsAttached());
  // Unlike the header, the footer is attached to the tree without its OnAttached having run.
  EXPECT_EQ(footers[0]->attachedNotes, 0);
  // Asking for the header by its section key returns the view already kept. The header count
  // checked next shows that the question itself makes no new element.
  EXPECT_EQ(view->GetHeaderView(ListValue(std::string("All"))),
            std::dynamic_pointer_cast<platform::View>(headers[0]->NativePeer()));
  EXPECT_EQ(headers.size(), 1U);

  // New rows discard the kept elements, even though the section key is still "All". Five rows with
  // header and footer need 44 + 220 + 11 = 275 points and fit into 300, so the second footer is
  // made at once and footers[1] exists for the checks after the release.
  list->SetItems(ManyRows(5), false);
  harness_.RunUntilIdle();
  EXPECT_EQ(headers[0]->NativePeer(), nullptr);
  EXPECT_EQ(footers[0]->NativePeer(), nullptr);
  EXPECT_EQ(headers.size(), 2U);
  EXPECT_EQ(headers[1]->attachedNotes, notes);

  // Releasing the list lets go of every element it made.
  list->Release();
  EXPECT_EQ(headers[1]->NativePeer(), nullptr);
  EXPECT_EQ(footers[1]->NativePeer(), nullptr);
  // Covers every cell element made during the test, including those whose rows were replaced by
  // the reload, not just the ones still visible.
  for (const auto& cell : cells_) EXPECT_EQ(cell->NativePeer(), nullptr);
  EXPECT_EQ(view->DataSource(), nullptr);
  EXPECT_EQ(view->Owner(), nullptr);
}

TEST_F(ListViewTest, RowsAreRemovedAndInsertedAnywhereIncludingAtTheEndAndIntoEmptySections) {
  auto list = MakeList();
  const auto view = ShowList(list, TwoSections());
  const auto key = [](const char* text) { return ListValue(std::string(text)); };
  const auto member = [](const char* name) { return ListValue(Member{name, "S275"}); };
  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<int> rows;  // per section afterwards
  };
  // The steps build on each other, and each rows entry is the state after all steps so far, so
  // their order matters. InsertItem counts positions through all sections: with {2, 0}, position 2
  // is past the last row and lands in the empty second section. InsertItemAt takes a section key
  // and a position within it; an unknown key such as "Bracing" adds a section at the end.
  const Step steps[] = {
      {"remove the only row of the second section", [&] { view->RemoveItem(key("HEB 200")); }, {2, 0}},
      {"remove a key that is not there", [&] { view->RemoveItem(key("HEB 999")); }, {2, 0}},
      {"append after the last row", [&] { view->InsertItem(2, key("HEB 220"), member("HEB 220")); }, {2, 1}},
      {"insert before the first row", [&] { view->InsertItem(0, key("IPE 160"), member("IPE 160")); }, {3, 1}},
      {"append to the first section", [&] { view->InsertItemAt(ListValue(std::string("Beams")), 3, key("IPE 300"), member("IPE 300")); }, {4, 1}},
      {"a new section", [&] { view->InsertItemAt(ListValue(std::string("Bracing")), 0, key("L 50"), member("L 50")); }, {4, 1, 1}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    harness_.RunUntilIdle();
    // Stops the test on a mismatch, since the loop below would otherwise ask for rows of sections
    // that are not there.
    ASSERT_EQ(view->NumberOfSections(), static_cast<int>(step.rows.size()));
    for (std::size_t s = 0; s < step.rows.size(); ++s) EXPECT_EQ(view->NumberOfRows(static_cast<int>(s)), step.rows[s]);
  }
  EXPECT_EQ(std::static_pointer_cast<NativeIosCellView>(view->CellAt(RowPath(0, 1)))->Title(), "HEB 220");
  // Beams now holds IPE 160, IPE 200, IPE 240 and IPE 300, so the appended row is row 3.
  EXPECT_EQ(std::static_pointer_cast<NativeIosCellView>(view->CellAt(RowPath(3, 0)))->Title(), "IPE 300");
  // The list holds 4 + 1 + 1 = 6 rows, so position 9 lies beyond the end even for appending and is
  // refused with an exception, whereas removing an unknown key is silently ignored.
  EXPECT_THROW(view->InsertItem(9, key("X"), member("X")), std::out_of_range);

  // Into a list without sections.
  auto empty = MakeList();
  const auto emptyView = ShowList(empty, {});
  emptyView->InsertItemAt(ListValue(std::string("Beams")), 0, key("IPE 80"), member("IPE 80"));
  harness_.RunUntilIdle();
  EXPECT_EQ(emptyView->NumberOfSections(), 1);
  EXPECT_EQ(emptyView->NumberOfRows(0), 1);
}

TEST_F(ListViewTest, ASwipeActionActsOnItsOwnRowWhateverMovedAndCompletesAlways) {
  auto list = MakeList();
  std::vector<std::string> invoked;
  list->SetSwipeActions([] {
    return std::vector<fw::SwipeAction>{{std::any(std::string("delete")), nullptr, "Delete", geometry::ColorRgba(255, 230, 60, 50)},
                                        {std::any(std::string("flag")), nullptr, std::nullopt, std::nullopt}};
  });
  list->SetSwipeActionInvoked([&](const std::any& value, const Member& item) {
    invoked.push_back(std::any_cast<std::string>(value) + " " + item.Name);
  });
  const auto view = ShowList(list, TwoSections());
  const auto source = view->TableSource();
  // Asked from the source directly and kept, so that its handler can be called further down when
  // IPE 240 no longer exists.
  const auto configuration = source->TrailingSwipeActions(*view, RowPath(1, 0));
  ASSERT_EQ(configuration->Actions().size(), 2U);
  EXPECT_FALSE(configuration->PerformsFirstActionWithFullSwipe());
  EXPECT_EQ(configuration->Actions()[0]->Title(), "Delete");
  EXPECT_EQ(configuration->Actions()[0]->Style(), platform::ContextualActionStyle::Normal);
  EXPECT_TRUE(configuration->Actions()[0]->BackgroundColor());
  // An absent title becomes an empty text, while an absent colour stays absent, which leaves the
  // button's look to the platform.
  EXPECT_EQ(configuration->Actions()[1]->Title(), "");
  EXPECT_FALSE(configuration->Actions()[1]->BackgroundColor());

  // Swiped on IPE 240; the row above goes before the action is chosen.
  harness_.SwipeRow(view, 0, 1);
  // Moves IPE 240 from row 1 to row 0 while its buttons are showing. An action that remembered
  // only the row number would now miss its item; the log must still name IPE 240.
  view->RemoveItem(ListValue(std::string("IPE 200")));
  harness_.RunUntilIdle();
  harness_.ChooseSwipeAction(1);
  harness_.RunUntilIdle();
  EXPECT_EQ(invoked, (std::vector<std::string>{"flag IPE 240"}));
  EXPECT_FALSE(view->RevealedRow());

  // The configuration made for IPE 240 after its row is gone: nothing acts, the row completes.
  view->RemoveItem(ListValue(std::string("IPE 240")));
  const auto& action = *configuration->Actions()[0];
  std::vector<bool> completions;
  // The path passed in is stale: both Beams rows are gone. The handler must report completion once
  // with true without calling the invoked callback, whose count stays at 1 from the flag action.
  action.GetHandler()(*configuration->Actions()[0], *view, RowPath(1, 0), [&](bool done) { completions.push_back(done); });
  EXPECT_EQ(invoked.size(), 1U);
  EXPECT_EQ(completions, std::vector<bool>{true});

  // Without descriptors a row offers nothing.
  list->SetSwipeActions(nullptr);
  // HEB 200 is the only row left, hence row 0 of section 1. The source answers with an empty
  // configuration, not with null.
  EXPECT_TRUE(source->TrailingSwipeActions(*view, RowPath(0, 1))->Actions().empty());
}

TEST_F(ListViewTest, ATableSourceWithoutAListViewShowsPlainRowsAndReportsNothing) {
  auto source = std::make_shared<NativeIosListViewTableSource>();
  // The rows are handed over as a shared constant snapshot, already wrapped in ListValue, because
  // no typed list element is there to do the wrapping.
  source->SetItems(std::make_shared<const fw::ListRows>(
      fw::ListRows::Sections{{ListValue(1), {{ListValue(std::string("a")), ListValue(std::string("A"))}}}}));
  auto table = std::make_shared<platform::TableView>(platform::Rect{0, 100, 390, 400});
  table->SetDataSource(source);
  stack_->TopController()->GetView()->AddSubview(table);
  harness_.RunUntilIdle();
  const auto cell = table->CellAt(RowPath(0, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->ClassName(), "TableCell");
  // The source still returns a header and a footer view, but an empty one: building their content
  // needs a list view.
  EXPECT_TRUE(source->HeaderView(*table, 0)->Subviews().empty());
  EXPECT_TRUE(source->FooterView(*table, 0)->Subviews().empty());
  harness_.TapRow(table, 0, 0);
  harness_.ScrollBy(table, {0, 20});
  EXPECT_EQ(source->SelectedCell(), nullptr);
  EXPECT_TRUE(source->TrailingSwipeActions(*table, RowPath(0, 0))->Actions().empty());
  // The section has a single row, so row 1 is the first one out of range.
  EXPECT_THROW((void)source->GetItem(RowPath(1, 0)), std::out_of_range);
}

}  // namespace
}  // namespace hosttests
