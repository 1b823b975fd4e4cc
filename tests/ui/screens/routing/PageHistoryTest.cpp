// The page history: the forward path built on open, the parent cache, back and forward moves
// and the key commands that make them.
#include "ui/screens/routing/PageHistory.h"

#include <gtest/gtest.h>

#include "services/guard/Exceptions.h"
#include "tests/ui/screens/routing/RoutingFakes.h"

namespace ui::screens {
namespace {

using testing::CallLog;
using testing::FakeHistoryStore;
using testing::LoggingHost;
using testing::NewEntry;
using testing::TestPage;

// A key that differs from a default one, so comparing it with the history's key proves that the
// opened key was kept.
services::DocumentKey ScopedKey() {
  services::DocumentKey key;
  key.Scope = "s";
  return key;
}

class PageHistoryTest : public ::testing::Test {
 protected:
  // The store and the host write to this one log, which is how tests check the order of calls
  // across both. Members are initialised in declaration order, so the log must come before the
  // store, and the store before the history.
  CallLog log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<FakeHistoryStore> store = std::make_shared<FakeHistoryStore>(log);
  PageHistory history{store, std::make_shared<LoggingHost>(log)};
  std::shared_ptr<TestPage> page = std::make_shared<TestPage>();
  HistoryObject target = std::make_shared<int>(5);

  // Opens the page with the route naming `entry`, the store's page being `page`.
  void Open(const HistoryEntry& entry) {
    store->openPage = page;
    store->openEntry = entry;
    // The last argument is the caller's own page. Being null, it makes the history take the page
    // from the store.
    history.OpenRoute(ScopedKey(), target, nullptr, nullptr);
  }
};

TEST_F(PageHistoryTest, AFreshHistoryCannotMoveAndAsksTheStoreNothing) {
  EXPECT_EQ(history.GetBackForwardState(), (BackForwardState{false, false}));
  // Asking for the state before anything is opened must not reach the store, as there is no entry
  // whose parent could be looked up.
  EXPECT_EQ(store->parentQueries, 0);
  EXPECT_EQ(history.ForwardLimit(), 100);
}

TEST_F(PageHistoryTest, OpeningTakesTheStoresPageAndBuildsThePathDownToTheRoutesEntry) {
  HistoryEntry child = NewEntry();
  HistoryEntry middle = NewEntry();
  // Link takes the entry first and its parent second. The history walks up from child through
  // middle to the page's entry and then offers the path in the opposite order.
  store->Link(child, middle);
  store->Link(middle, page->Entry());
  Open(child);
  EXPECT_EQ(history.Current(), page->Entry());
  EXPECT_EQ(history.Key(), ScopedKey());
  // The page's own entry is the current one and is not part of the path, so only middle and child
  // count.
  EXPECT_EQ(history.ForwardCount(), 2u);
  EXPECT_EQ(history.GoForward(), middle.content);
  EXPECT_EQ(history.GoForward(), child.content);
  // At the end of the path the move returns null and the current entry stays child.
  EXPECT_EQ(history.GoForward(), nullptr);
  EXPECT_EQ(history.Current(), child);
}

TEST_F(PageHistoryTest, AGivenPageWinsOverTheStoresAndAMissingPageOrEntryFails) {
  auto own = std::make_shared<TestPage>();
  store->openPage = page;
  store->openEntry = own->Entry();
  // The store offers a different page here, so getting `own` back shows that the argument took
  // precedence.
  EXPECT_EQ(history.OpenRoute({}, target, nullptr, own), own);
  EXPECT_EQ(history.Current(), own->Entry());
  EXPECT_EQ(history.ForwardCount(), 0u) << "a route naming the opened page has no forward path";

  store->openPage = nullptr;
  EXPECT_THROW(history.OpenRoute({}, target, nullptr, nullptr), services::NullReferenceError);
  // The page is back and only the route's entry is absent, so each of the two is shown to be
  // required by itself.
  store->openPage = page;
  store->openEntry.reset();
  EXPECT_THROW(history.OpenRoute({}, target, nullptr, nullptr), services::NullReferenceError);
}

TEST_F(PageHistoryTest, AChainOf120ParentsGivesAForwardPathOf101Entries) {
  std::vector<HistoryEntry> chain(120);
  for (auto& entry : chain) entry = NewEntry();
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) store->Link(chain[i], chain[i + 1]);
  Open(chain.front());
  // The page's entry is not in the chain, so the walk ends at the limit: the route's own entry
  // plus 100 parents gives 101 of the 120 entries.
  EXPECT_EQ(history.ForwardCount(), 101u);

  // A cyclic chain ends the same way.
  store->Link(chain.back(), chain.front());
  // In the closed ring of 120 entries no walk reaches a top, so the limit is what stops it,
  // wherever it starts.
  Open(chain[5]);
  EXPECT_EQ(history.ForwardCount(), 101u);
}

TEST_F(PageHistoryTest, TheParentCacheKeepsANoneUntilTheNextOpenAndRecordKeepsIt) {
  HistoryEntry entry = NewEntry();
  Open(entry);  // entry has no parent: the path is the entry alone, its "none" now cached
  EXPECT_EQ(store->parentQueries, 1);
  EXPECT_EQ(history.GetParentEntry(entry.key), std::nullopt);
  EXPECT_EQ(store->parentQueries, 1) << "a cached none is answered without asking again";

  // The parent is added after "none" was cached, so the store and the cache now disagree, and the
  // answer shows which of them was used.
  store->Link(entry, page->Entry());
  history.Record(TestPage{});
  EXPECT_EQ(history.GetParentEntry(entry.key), std::nullopt) << "Record keeps the cache";
  EXPECT_EQ(store->parentQueries, 1);

  Open(entry);
  EXPECT_EQ(history.GetParentEntry(entry.key), page->Entry()) << "an open forgets the cache";
  // The second open asked once, for the parent of `entry`. The walk stops on reaching the page's
  // entry without asking for that entry's parent, and the lookup above was answered from the
  // cache.
  EXPECT_EQ(store->parentQueries, 2);
}

TEST_F(PageHistoryTest, BackAndForwardCloseContentFirstThenActivateTheNewEntry) {
  HistoryEntry parent = NewEntry();
  store->Link(page->Entry(), parent);
  Open(page->Entry());
  // Drops whatever opening logged, so the log holds only the moves.
  log->clear();

  EXPECT_EQ(history.GoBack(), parent.content);
  EXPECT_EQ(*log, (std::vector<std::string>{"close", "activate"}));
  EXPECT_EQ(history.Current(), parent);
  // The parent has no parent of its own, so there is no way back, while the page just left has
  // become the forward path.
  EXPECT_EQ(history.GetBackForwardState(), (BackForwardState{false, true}));

  log->clear();
  EXPECT_EQ(history.GoForward(), page->Content());
  EXPECT_EQ(*log, (std::vector<std::string>{"close", "activate"}));
  EXPECT_EQ(history.ForwardCount(), 0u);
  EXPECT_EQ(store->activated, (std::vector<HistoryObject>{parent.content, page->Content()}));
}

TEST_F(PageHistoryTest, NoMoveStillClosesContentAndChangesNothingElse) {
  Open(page->Entry());
  log->clear();
  EXPECT_EQ(history.GoBack(), nullptr);
  EXPECT_EQ(history.GoForward(), nullptr);
  // Each of the two failed moves closes the content once, and neither activates anything.
  EXPECT_EQ(*log, (std::vector<std::string>{"close", "close"}));
  EXPECT_EQ(history.Current(), page->Entry());
  EXPECT_TRUE(store->activated.empty());
}

TEST_F(PageHistoryTest, ARecordAfterGoingBackDropsTheForwardPath) {
  HistoryEntry parent = NewEntry();
  store->Link(page->Entry(), parent);
  Open(page->Entry());
  ASSERT_EQ(history.GoBack(), parent.content);
  auto pushed = std::make_shared<TestPage>();
  // Going back had put the first page on the forward path. Recording a new page must clear it, or
  // GoForward would lead to a page that no longer follows the current one.
  history.Record(*pushed);
  EXPECT_EQ(history.Current(), pushed->Entry());
  EXPECT_EQ(history.GoForward(), nullptr);
}

TEST_F(PageHistoryTest, KeyCommandsMoveByTheTable) {
  using framework::KeyKind;
  const std::string back{PageHistory::kBackKeyText};
  const std::string forward{PageHistory::kForwardKeyText};
  struct Case {
    const char* name;
    KeyCommand command;
    bool handled;
    const char* move;  // "back", "forward" or "" for none
  };
  // Shift turns the second text from forward into back but gives the first text no meaning. Keys
  // that are not in the table must be reported as unhandled and leave the current entry alone.
  const Case cases[] = {
      {"no kind", {back, std::nullopt}, false, ""},
      {"command + first text", {back, KeyKind::Command}, true, "back"},
      {"command + second text", {forward, KeyKind::Command}, true, "forward"},
      {"command-shift + second text", {forward, KeyKind::CommandShift}, true, "back"},
      {"command-shift + first text", {back, KeyKind::CommandShift}, false, ""},
      {"escape + first text", {back, KeyKind::Escape}, false, ""},
      {"return + second text", {forward, KeyKind::Return}, false, ""},
      {"command + other text", {"x", KeyKind::Command}, false, ""},
  };
  // The page sits between its parent and the route's entry, so either move is possible.
  HistoryEntry parent = NewEntry();
  HistoryEntry child = NewEntry();
  store->Link(page->Entry(), parent);
  store->Link(child, page->Entry());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening again in each pass puts the history back on the page with child ahead, so a move
    // made by one case does not affect the next.
    Open(child);
    EXPECT_EQ(history.HandleCommand(c.command), c.handled);
    const std::string move = c.move;
    const HistoryEntry expected = move == "back" ? parent : move == "forward" ? child : page->Entry();
    EXPECT_EQ(history.Current(), expected);
  }

  // Handled even when there is nowhere to go.
  history.Record(TestPage{});
  // The recorded page has no parent and recording cleared the forward path, so neither move is
  // possible, yet both keys still count as handled.
  EXPECT_TRUE(history.HandleCommand({back, KeyKind::Command}));
  EXPECT_TRUE(history.HandleCommand({forward, KeyKind::Command}));
}

}  // namespace
}  // namespace ui::screens
