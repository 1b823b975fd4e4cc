// The list element's side of the list: the type-erased values its rows travel in, the default
// section callbacks, and how new rows reach the native list (posted, and waiting for the peer).
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/framework/controls/ControlFakes.h"
#include "ui/framework/controls/ListElement.h"
#include "ui/framework/elements/NodeTree.h"

namespace controltests {
namespace {

namespace fw = ui::framework;
using fw::ListValue;

// A native list that logs the element's calls with the rows' texts.
class FakeListPeer : public FakeView, public fw::IListPeer {
 public:
  // The types are handed in rather than fixed by the class, so a test can build a peer that
  // matches an element's types or one that does not.
  FakeListPeer(std::shared_ptr<CallLog> log, std::type_index section, std::type_index item)
      : FakeView(std::move(log)), section_(section), item_(item) {}

  [[nodiscard]] std::type_index SectionType() const override { return section_; }
  [[nodiscard]] std::type_index ItemType() const override { return item_; }
  // Flattens sections and rows into one line in the order they arrive: section 7 with row 1
  // holding "a" becomes "items 7: 1=a". A change of order therefore shows up as a different line.
  void SetItems(fw::ListRows::Sections sections) override {
    std::string line = "items";
    for (const auto& [section, rows] : sections) {
      line += " " + section.Text() + ":";
      for (const auto& row : rows) line += " " + row.Key.Text() + "=" + row.Value.Text();
    }
    calls.push_back(line);
  }
  void ReloadItems() override { calls.emplace_back("reload"); }
  void ScrollToTop() override { calls.emplace_back("scroll to top"); }
  void ScrollToItem(const ListValue& key, bool animated) override {
    calls.push_back("scroll to " + key.Text() + (animated ? " animated" : ""));
  }
  void SelectItem(const ListValue& key) override { calls.push_back("select " + key.Text()); }
  void RemoveItem(const ListValue& key) override { calls.push_back("remove " + key.Text()); }
  // Logs the key alone; the position and the value are dropped, so this line cannot show where a
  // row went.
  void InsertItem(std::int32_t, const ListValue& key, const ListValue&) override { calls.push_back("insert " + key.Text()); }
  void InsertItemAt(const ListValue&, std::int32_t, const ListValue& key, const ListValue&) override {
    calls.push_back("insert at " + key.Text());
  }

  std::vector<std::string> calls;

 private:
  std::type_index section_;
  std::type_index item_;
};

using Members = fw::ListElement<int, std::string>;

class ListElementTest : public ControlTest {
 protected:
  // The factory keeps the list peer it made last in peer_, which stays null until a list is
  // attached, so a test must attach before it reads the calls.
  ListElementTest() {
    host_->MakeView = [this](const fw::PeerRequest& request) -> std::shared_ptr<fw::INativeView> {
      if (request.Is(fw::PeerKind::List)) {
        // The first type argument is the section type and the second the item type; at() throws if
        // the request carries fewer than two.
        const auto& args = request.TypeArguments();
        return peer_ = std::make_shared<FakeListPeer>(log_, args.at(0).Type(), args.at(1).Type());
      }
      return std::make_shared<FakeControlPeer>(log_);
    };
  }

  // The template argument of Sections is the type of the row keys; the section keys are int and
  // the row values std::string, as in Members.
  static Members::Sections<std::string> TwoSections() {
    return {{1, {{"IPE 200", "beam"}, {"IPE 240", "beam"}}}, {2, {{"HEB 200", "column"}}}};
  }

  std::shared_ptr<FakeListPeer> peer_;
};

TEST(ListValues, CompareHashAndPrintTheHeldValue) {
  struct NoEquality {
    int n;
  };
  enum class Kind { Beam = 4 };
  // Kept in a variable so the table can hold copies of it. Copies of one ListValue compare equal,
  // while a second one built from the same number does not.
  const ListValue opaque(NoEquality{1});
  struct Case {
    const char* name;
    ListValue a;
    ListValue b;
    bool equal;
    const char* textA;
  };
  const Case cases[] = {
      {"equal numbers", ListValue(3), ListValue(3), true, "3"},
      {"same digits, other type", ListValue(3), ListValue(3L), false, "3"},
      {"texts", ListValue(std::string("IPE 200")), ListValue(std::string("IPE 200")), true, "IPE 200"},
      {"a double in its shortest form", ListValue(2.5), ListValue(2.5), true, "2.5"},
      {"an enumeration as its number", ListValue(Kind::Beam), ListValue(Kind::Beam), true, "4"},
      {"a flag", ListValue(true), ListValue(false), false, "true"},
      {"no equality: only the same copy", opaque, ListValue(NoEquality{1}), false, ""},
      {"no equality: a copy of the value", opaque, opaque, true, ""},
      {"empty", ListValue(), ListValue(), true, ""},
      {"empty and a value", ListValue(), ListValue(0), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    // Equal values must hash alike; unequal ones may collide, so nothing is asked of their hashes.
    if (c.equal) {
      EXPECT_EQ(c.a.Hash(), c.b.Hash());
    }
    EXPECT_EQ(c.a.Text(), c.textA);
  }
  EXPECT_EQ(*ListValue(std::string("x")).Get<std::string>(), "x");
  // Get wants the exact type held: it does not convert the int to a long, and it answers null
  // instead of throwing.
  EXPECT_EQ(ListValue(3).Get<long>(), nullptr);
}

TEST_F(ListElementTest, RowsGivenBeforeTheListExistsReachItWhenItIsAttached) {
  auto list = std::make_shared<Members>();
  list->SetItems(TwoSections(), true);
  list->ScrollToItem(std::string("HEB 200"), false);
  // Runs the posted row step while there is no peer yet, so its calls line up behind the scroll
  // that was queued before it.
  clock_.RunUntilIdle();
  Attach(list);
  ASSERT_NE(peer_, nullptr);
  clock_.RunUntilIdle();
  // The scroll was queued at its call, the rows when their posted step ran: both waited for the peer.
  // (The native list resolves a scroll's key at its first layout pass, after the rows.)
  EXPECT_EQ(peer_->calls, (std::vector<std::string>{"scroll to HEB 200",
                                                    "items 1: IPE 200=beam IPE 240=beam 2: HEB 200=column", "reload",
                                                    "scroll to top"}));
}

TEST_F(ListElementTest, NewRowsArePostedEvenOnTheMainThreadAndScrollToTheTopOnlyWhenAsked) {
  auto list = std::make_shared<Members>();
  Attach(list);
  // Works off whatever attaching posted, so the later run shows the effect of SetItems.
  clock_.RunUntilIdle();
  list->SetItems(Members::Sections<int>{{7, {{1, "a"}}}}, false);
  // Looks before the clock runs: a direct call from SetItems to the peer would already be logged
  // here.
  EXPECT_TRUE(peer_->calls.empty());
  clock_.RunUntilIdle();
  EXPECT_EQ(peer_->calls, (std::vector<std::string>{"items 7: 1=a", "reload"}));
}

TEST_F(ListElementTest, RowsForAListThatIsGoneAreDropped) {
  auto list = std::make_shared<Members>();
  list->SetItems(TwoSections(), true);
  // Drops the test's reference while the row step is still queued, so the step has to cope with a
  // list that is gone and leave no report.
  list.reset();
  clock_.RunUntilIdle();
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ListElementTest, TheListTakesOnlyANativeListMadeForItsTypes) {
  auto list = std::make_shared<Members>();
  // The section type matches and the item type alone is wrong, double instead of std::string, so a
  // check of the section type by itself would let this peer in.
  const auto other = std::make_shared<FakeListPeer>(log_, typeid(int), typeid(double));
  EXPECT_THROW(list->AddChild(other), services::InvalidCastError);
  EXPECT_NO_THROW(list->AddChild(std::make_shared<FakeListPeer>(log_, typeid(int), typeid(std::string))));
}

TEST_F(ListElementTest, SectionsHaveALabelHeaderWithTheKeysTextAndAnEmptyFooterUntilToldOtherwise) {
  auto list = std::make_shared<Members>();
  const auto header = std::dynamic_pointer_cast<fw::CompositeView>(list->MakeSectionHeader(ListValue(3)));
  ASSERT_NE(header, nullptr);
  // Attaching gives the label its peer. The text is read there, so the check covers the whole way
  // from the key 3 to the native label.
  Attach(header);
  EXPECT_EQ(PeerOf(*header->Label())->text, "3");
  const auto footer = list->MakeSectionFooter(ListValue(3));
  EXPECT_NE(std::dynamic_pointer_cast<fw::PlainView>(footer), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<fw::CompositeView>(footer), nullptr);

  // The list always has these two; a screen that clears one gets a failure naming it.
  list->SetSectionHeader(nullptr);
  testsupport::ExpectFailure<services::NullReferenceError>([&] { (void)list->MakeSectionHeader(ListValue(3)); },
                                                           "the list element's SectionHeader callback is none");
  // Nothing in this test cleared this callback, so it starts out unset: a list that reports swipe
  // actions needs it set beforehand.
  testsupport::ExpectFailure<services::NullReferenceError>(
      [&] { list->NotifySwipeAction(std::any(1), ListValue(std::string("x"))); },
      "the list element's SwipeActionInvoked callback is none");
  // The optional callbacks answer nothing while unset.
  EXPECT_EQ(list->MakeCellElement(ListValue(std::string("x"))), nullptr);
  // With no callback to bind the cell the answer is false, even for a null cell, and not a
  // failure.
  EXPECT_FALSE(list->Bind(nullptr, ListValue(std::string("x")), 0));
  EXPECT_TRUE(list->SwipeActionList().empty());
}

}  // namespace
}  // namespace controltests
