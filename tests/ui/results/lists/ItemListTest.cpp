// The load and support lists on a page: binding by key (also twice in one main-loop turn), the
// stack's layout, edits through the keypad that replace the scene's element, the menu, and the
// support rows by restraint.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/ElementKindTags.h"
#include "tests/support/MessageReporter.h"
#include "tests/ui/results/lists/ListFixture.h"
#include "tests/ui/results/lists/ListsFixture.h"
#include "ui/results/lists/LoadList.h"
#include "ui/results/lists/SupportList.h"
#include "ui/symbols/editor/SymbolModel.h"

namespace ui::results {
namespace {

using listtest::Kilonewtons;
using listtest::KilonewtonsPerMetre;
using listtest::Metres;
using numeric::Quantity;
using numeric::UnitDefinitions;
using Kinds = engine::records::ElementKindTags;

// A load panel that counts the tree's attach and detach calls on it.
// A load panel that notes the tree's attach and detach calls on it (the framework's notification
// reaches a node twice: through the tree and through its native view).
class CountingLoadPanel : public LoadPanel {
 public:
  // Raw call counts. One change may notify a panel twice, so the tests ask only whether detaches
  // is above zero, not for an exact number.
  int attaches = 0;
  int detaches = 0;
  // Holds the latest notification, so a repeated attach or detach leaves it unchanged; this is
  // what can be compared with whether the list still owns the panel.
  bool attachedNow = false;

 protected:
  // The base method is still called, so the panel does its own attach work and behaves in the list
  // as a plain LoadPanel would.
  void OnAttached() override {
    ++attaches;
    attachedNow = true;
    LoadPanel::OnAttached();
  }
  void OnDetached() override {
    ++detaches;
    attachedNow = false;
    LoadPanel::OnDetached();
  }
};

// Gives the list counting panels through its own creation hook, so the tests exercise the real
// binding code and only the panel type differs.
class CountingLoadList : public LoadListView {
 public:
  // Every panel made, in creation order. The shared pointers keep a dropped panel alive, so its
  // state can be read after the list has let go of it. Mutable because CreatePanel is const.
  mutable std::vector<std::shared_ptr<CountingLoadPanel>> made;
  [[nodiscard]] std::shared_ptr<ItemPanel> CreatePanel() const override {
    made.push_back(std::make_shared<CountingLoadPanel>());
    return made.back();
  }
};

class LoadListTest : public listtest::ListFixture {
 protected:
  LoadListTest() {
    // Insertion order is a, b, c while the expected display order is b, c, a, so a list that
    // merely kept the insertion order would fail.
    auto first = engine::records::ToInputValue(Metres(2), Kilonewtons(-10), std::nullopt);
    auto second = engine::records::ToInputValue(Metres(1), Kilonewtons(5), std::nullopt);
    // The arguments run start position, start value, end position, end value: 2 kN/m downwards
    // from 1 m to 4 m.
    auto spread = engine::records::ToRangeInputValue(Metres(1), KilonewtonsPerMetre(-2), Metres(4),
                                                      KilonewtonsPerMetre(-2));
    // The list's keys are these ids, so they are fixed here for looking up panels and scene
    // elements by name.
    first.Id = "load-a";
    second.Id = "load-b";
    spread.Id = "load-c";
    design_->PointLoads->Add(first);
    // Being added second puts load-b at index 1 of the design's snapshot, which the typed-value
    // test relies on.
    design_->PointLoads->Add(second);
    design_->DistributedLoads->Add(spread);
  }
  // Kept out of the constructor so that a test can change the page's state, such as its subject,
  // before the list is first bound.
  void Open() {
    list_ = std::make_shared<CountingLoadList>();
    OpenPage(list_);
  }
  [[nodiscard]] std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, panel] : list_->Entries()) keys.push_back(key);
    return keys;
  }
  // The cast holds because CreatePanel above makes nothing but LoadPanel descendants. An unknown
  // key throws, which fails the test instead of returning a reference to nothing.
  [[nodiscard]] LoadPanel& PanelOf(const std::string& key) const {
    for (const auto& [k, panel] : list_->Entries()) {
      if (k == key) return static_cast<LoadPanel&>(*panel);
    }
    throw std::out_of_range(key);
  }

  // Null until Open has run, so Keys and PanelOf must not be called before it.
  std::shared_ptr<CountingLoadList> list_;
};

TEST_F(LoadListTest, TheListIsOrderedByPositionWithPointLoadsFirstAtEqualPositions) {
  Open();
  // load-b and load-c both start at 1 m, and the tie goes to the point load; load-a at 2 m comes
  // last.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"load-b", "load-c", "load-a"}));
  EXPECT_TRUE(list_->IsPopulated());
  ASSERT_EQ(list_->made.size(), 3u);
  // The first panel draws no separator; the stack starts below the 33-point title.
  EXPECT_TRUE(list_->Entries()[0].second->HidesSeparator());
  EXPECT_FALSE(list_->Entries()[1].second->HidesSeparator());
  EXPECT_DOUBLE_EQ(list_->Entries()[0].second->Frame().Y(), ItemListView::kTitleHeight);
  // A point load shows position and value (a force also its angle); the distributed load all five.
  const LoadPanel& point = PanelOf("load-b");
  EXPECT_FALSE(point.PositionRow()->Hidden());
  EXPECT_FALSE(point.ValueRow()->Hidden());
  EXPECT_FALSE(point.AngleRow()->Hidden());
  EXPECT_TRUE(point.EndPositionRow()->Hidden());
  EXPECT_TRUE(point.EndValueRow()->Hidden());
  const LoadPanel& spread = PanelOf("load-c");
  for (const auto& row : {spread.PositionRow(), spread.EndPositionRow(), spread.ValueRow(), spread.EndValueRow(),
                          spread.AngleRow()}) {
    EXPECT_FALSE(row->Hidden());
  }
  // A row may have no value to show, so this is asserted before the result is dereferenced.
  ASSERT_TRUE(Shown(*spread.EndPositionRow()));
  EXPECT_DOUBLE_EQ(Shown(*spread.EndPositionRow())->BaseValue(), 4.0);
}

TEST_F(LoadListTest, TwoBindsBeforeTheMainLoopTurnMakeOnePanelPerKeyAndLeakNoAttachment) {
  Open();
  ASSERT_EQ(list_->made.size(), 3u);
  // A load removed and one added, bound twice before the posted steps run.
  editor_->RemoveById("load-a");
  // At 5 m the new load sorts behind load-c and takes the last place, which load-a held.
  auto added = engine::records::ToInputValue(Metres(5), Kilonewtons(-1), std::nullopt);
  added.Id = "load-d";
  editor_->AddElementFor(std::make_shared<symbols::InputValueElement>(added));
  int calls = 0;
  // Neither call applies its binding at once. The second arrives while the first is still waiting
  // and replaces it, so a caller must not count on every callback being run.
  list_->Bind([&](bool) { ++calls; });
  list_->Bind([&](bool) { ++calls; });
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(calls, 1) << "only the latest binding is applied";
  // Three panels from opening plus one for load-d; a panel made by each of the two binds would
  // give five.
  EXPECT_EQ(list_->made.size(), 4u) << "one new panel for the new key, not one per bind";
  EXPECT_EQ(Keys(), (std::vector<std::string>{"load-b", "load-c", "load-d"}));
  int shownAttached = 0;
  for (const auto& panel : list_->made) {
    // A panel without an owner list is one the list has dropped; it survives only through the made
    // vector.
    const bool shown = panel->OwnerList() != nullptr;
    SCOPED_TRACE(panel->SourceKey());
    EXPECT_EQ(panel->attachedNow, shown) << "attached exactly while shown";
    shownAttached += shown ? 1 : 0;
  }
  EXPECT_EQ(shownAttached, 3);
  const auto& dropped = list_->made[2];  // load-a's panel (made third, in display order)
  EXPECT_EQ(dropped->SourceKey(), "load-a");
  EXPECT_EQ(dropped->OwnerList(), nullptr);
  EXPECT_GT(dropped->detaches, 0);
  EXPECT_FALSE(dropped->EditStarted()) << "a dropped panel holds no handler";
}

TEST_F(LoadListTest, BindingTheSameModelAgainKeepsEveryPanelAndReportsNoChange) {
  Open();
  // A copy, not a reference. The later comparison is by key and panel pointer, so a panel rebuilt
  // with the same content would count as a difference.
  const auto before = list_->Entries();
  // Forgets the result of the first binding, so what remains is exactly one entry from Rebind;
  // false means that nothing changed.
  handled_.clear();
  Rebind();
  EXPECT_EQ(list_->Entries(), before);
  EXPECT_EQ(handled_, std::vector<bool>{false});
  EXPECT_EQ(list_->made.size(), 3u);
}

TEST_F(LoadListTest, ATypedValueReplacesTheScenesElementByAnEditedCopy) {
  Open();
  const auto old = ModelElement("load-b");
  ASSERT_TRUE(old);
  LoadPanel& panel = PanelOf("load-b");
  // The whole edit path runs from here: the tap opens the keypad, the keys fill in the text, and
  // Return commits it to the scene.
  Tap(*panel.ValueRow());
  ASSERT_TRUE(controller_.Keypad().IsOpen());
  Clear();
  Type("12");
  Return();
  const auto now = ModelElement("load-b");
  ASSERT_TRUE(now);
  EXPECT_NE(now, old) << "a new record, not the old one changed";
  // The row takes kilonewtons and the record answers in base units, so a typed 12 reads back as
  // 12000 N.
  EXPECT_DOUBLE_EQ(now->AsInputValue()->Value.BaseValue(), 12000.0);
  EXPECT_DOUBLE_EQ(old->AsInputValue()->Value.BaseValue(), 5000.0) << "the old record is unchanged";
  // Index 1 is load-b. An edit reaches the scene's element only; the set in design_ keeps 5 kN.
  EXPECT_DOUBLE_EQ((*design_->PointLoads->Snapshot())[1]->Value.BaseValue(), 5000.0) << "the design's set too";
  EXPECT_GE(updates_, 1) << "a refresh was scheduled";
  // Bound again, the panel shows the new value and keeps its place.
  Rebind();
  // Compares addresses: the panel is reused for the same key although the record behind it is a
  // different object.
  EXPECT_EQ(&PanelOf("load-b"), &panel);
  ASSERT_TRUE(Shown(*panel.ValueRow()));
  EXPECT_DOUBLE_EQ(Shown(*panel.ValueRow())->BaseValue(), 12000.0);
}

TEST_F(LoadListTest, EditingAPositionReordersThePanels) {
  Open();
  LoadPanel& panel = PanelOf("load-b");
  const double before = panel.Frame().Y();
  Tap(*panel.PositionRow());
  Clear();
  Type("5");
  Return();
  Rebind();
  // load-b moves from 1 m to 5 m, behind load-c at 1 m and load-a at 2 m.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"load-c", "load-a", "load-b"}));
  ASSERT_FALSE(handled_.empty());
  EXPECT_TRUE(handled_.back()) << "a new order is a change, though the count stayed";
  EXPECT_EQ(&PanelOf("load-b"), &panel) << "the same panel, moved";
  EXPECT_GT(panel.Frame().Y(), before);
}

TEST_F(LoadListTest, PositionsBeyondTheMemberAndEndsBeforeTheStartAreRefused) {
  Open();
  struct Case {
    const char* what;
    std::string key;
    bool endRow;
    std::string keys;
  };
  // Each typed value breaks one bound: 7 m lies past the 6 m member, and 0.5 m lies before
  // load-c's start at 1 m.
  for (const Case& c : {Case{"a position beyond the 6 m member", "load-b", false, "7"},
                        Case{"a distributed load's end before its start", "load-c", true, "0.5"}}) {
    SCOPED_TRACE(c.what);
    const auto old = ModelElement(c.key);
    LoadPanel& panel = PanelOf(c.key);
    Tap(c.endRow ? *panel.EndPositionRow() : *panel.PositionRow());
    Clear();
    Type(c.keys);
    Return();
    // Pointer equality, so even a replacement by an equal copy would fail here.
    EXPECT_EQ(ModelElement(c.key), old) << "nothing replaced";
  }
}

TEST_F(LoadListTest, TheMenuRemovesOrDuplicatesAndAnUnknownChoiceIsReportedNotThrown) {
  Open();
  LoadPanel& panel = PanelOf("load-a");
  panel.ShowMenu();
  // Gives the sheet time to appear before its action is tapped; the wait after the tap lets the
  // choice be carried out.
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.TapSheetAction("Remove");
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_FALSE(ModelElement("load-a"));
  {
    // Soft mode turns the failure into a captured message. The inner block ends the capture before
    // the duplicate below is made.
    testsupport::CapturedReports reports(services::Guard::Soft());
    EXPECT_NO_THROW(PanelOf("load-b").OnMenuChoice(7));
    EXPECT_EQ(reports->messages.size(), 1u);
  }
  // Counted after the removal above, so the difference of one comes from the duplicate alone.
  const std::size_t loads = editor_->Editing().Model()->InputValues().size();
  PanelOf("load-b").OnMenuChoice(static_cast<std::size_t>(ItemMenuChoice::Duplicate));
  EXPECT_EQ(editor_->Editing().Model()->InputValues().size(), loads + 1);
}

// The header's label: the category's caption, the shared empty text without a category.
std::vector<std::string> TextsDrawnBy(framework::Element& panel) {
  // The target records the texts it is asked to draw, so the tests judge what is painted and not
  // what the panel stores.
  liststest::LoggingTarget target;
  panel.Render(target);
  return target.texts;
}

// Matches whole texts, not parts of them: "Imposed B" is not found in "Imposed load B: offices".
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(LoadListTest, ACategoryChosenInTheSheetReplacesTheLoadByAnEditedCopyAndLabelsIt) {
  // Set before Open, so that the first binding already sees a subject and shows the category
  // control.
  bound_->subject = std::make_shared<const screens::PageSubject>(screens::PageSubject::Beam());
  Open();
  LoadPanel& panel = PanelOf("load-b");
  ASSERT_FALSE(panel.CategoryChoice()->Hidden()) << "shown while the page has a subject";
  EXPECT_TRUE(Contains(TextsDrawnBy(panel), "\u2014")) << "no category yet";
  const auto old = ModelElement("load-b");
  Tap(*panel.CategoryChoice());
  harness_.Advance(std::chrono::milliseconds(500));
  // The sheet lists the long name, while the header later draws the short label "Imposed B" for
  // the same category.
  harness_.TapSheetAction("Imposed load B: offices");
  harness_.Advance(std::chrono::milliseconds(500));
  const auto now = ModelElement("load-b");
  ASSERT_TRUE(now);
  EXPECT_NE(now, old) << "a new record, not the old one changed";
  // The record stores the category as text, "4", while the control answers with the number 4;
  // CategoryValue converts from text to number.
  EXPECT_EQ(now->AsInputValue()->Category, std::optional<std::string>("4"));
  EXPECT_FALSE(old->AsInputValue()->Category) << "the old record is unchanged";
  EXPECT_GE(updates_, 1) << "a refresh was scheduled";
  // The panel takes over the replaced record when it is bound, so the control and the label are
  // checked only after this.
  Rebind();
  EXPECT_EQ(panel.CategoryChoice()->SelectedValue(), std::optional<int>(4));
  EXPECT_TRUE(Contains(TextsDrawnBy(panel), "Imposed B"));
  // The no-category choice takes the category away again.
  Tap(*panel.CategoryChoice());
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.TapSheetAction("\u2014");
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_FALSE(ModelElement("load-b")->AsInputValue()->Category);
  // Without a subject the control is not shown.
  bound_->subject = nullptr;
  // Clearing the subject does not by itself hide the control; the panel follows on the next
  // binding.
  Rebind();
  EXPECT_TRUE(panel.CategoryChoice()->Hidden());
}

TEST(LoadCategories, TheNoCategoryChoiceComesFirstAndACategoryTheSubjectRejectsIsListedButNotEnabled) {
  const auto all = LoadPanel::CategoryChoices(nullptr);
  // The no-category choice plus the codes 1 to 21.
  ASSERT_EQ(all.size(), 22u);
  EXPECT_EQ(all[0], (LoadCategoryChoice{std::nullopt, "\u2014", "\u2014", true}));
  for (int code = 1; code <= 21; ++code) {
    // With the no-category choice at index 0, a category's index in the full list equals its code.
    EXPECT_EQ(all[static_cast<std::size_t>(code)].Value, std::optional<int>(code));
    EXPECT_TRUE(all[static_cast<std::size_t>(code)].IsEnabled);
  }
  // A small catalogue with its own rules: code 1 suits every subject, code 13 every subject except
  // the column. Here index and code differ, as 13 sits at index 2.
  const std::vector<LoadCategoryEntry> catalogue = {
      {1, [](const screens::PageSubject&) { return true; }},
      {13, [](const screens::PageSubject& s) { return !(s == screens::PageSubject::Column()); }}};
  const auto column = LoadPanel::CategoryChoices(&screens::PageSubject::Column(), catalogue);
  ASSERT_EQ(column.size(), 3u);
  EXPECT_TRUE(column[1].IsEnabled);
  EXPECT_EQ(column[2].Value, std::optional<int>(13));
  // A rejected category stays in the list, so the size is still three; only its enabled flag
  // changes.
  EXPECT_FALSE(column[2].IsEnabled);
  EXPECT_TRUE(LoadPanel::CategoryChoices(nullptr, catalogue)[2].IsEnabled) << "without a subject all are enabled";
  EXPECT_EQ(LoadPanel::CategoryValue(std::nullopt), std::nullopt);
  EXPECT_EQ(LoadPanel::CategoryValue("12"), std::optional<int>(12));
  // Text that is no number gives no category instead of an exception.
  EXPECT_EQ(LoadPanel::CategoryValue("roof"), std::nullopt);
}

TEST_F(LoadListTest, TheKeypadFollowsTheEditedPanelWhenTheListMoves) {
  Open();
  LoadPanel& panel = PanelOf("load-a");
  Tap(*panel.PositionRow());
  ASSERT_TRUE(controller_.Keypad().IsOpen());
  ASSERT_TRUE(panel.IsEditing());
  // Ends the position edit, so the angle edit below opens the keypad anew.
  Return();
  // The angle too: the keypad follows while an angle is typed.
  Tap(*panel.AngleRow());
  ASSERT_TRUE(controller_.Keypad().IsOpen());
  ASSERT_TRUE(panel.IsEditing());
  // Opening the keypad may itself have placed it. Clearing here makes sure that the entries
  // checked at the end come from the move.
  placed_.clear();
  // The page makes the list taller: the stack rests on the bottom and every panel moves down.
  page_->content->listHeight = list_->MeasureHeight(375) + 100;
  // The new height takes effect only in a layout pass, which this requests and the advance below
  // lets run.
  page_->content->InvalidateLayout();
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_FALSE(placed_.empty()) << "the keypad was placed again";
}

// --- Supports

class SupportListTest : public listtest::ListFixture {
 protected:
  // Leaving out the stiffness gives a node without a spring value, the starting state of the
  // spring test.
  void Add(const char* id, double position, std::string_view kind, std::optional<Quantity> stiffness = std::nullopt) {
    auto node = engine::records::ToBoundInputValue(Metres(position), kind, stiffness);
    node.Id = id;
    design_->Nodes->Add(node);
  }
  void Open(ReactionSource reactions) {
    list_ = std::make_shared<SupportListView>();
    // Set before the page opens, so that the first binding already has the reactions. An empty
    // source stands for a beam without results.
    list_->SetReactions(std::move(reactions));
    OpenPage(list_);
  }
  [[nodiscard]] SupportPanel& PanelOf(const std::string& key) const {
    for (const auto& [k, panel] : list_->Entries()) {
      if (k == key) return static_cast<SupportPanel&>(*panel);
    }
    throw std::out_of_range(key);
  }
  // Which rows show: position, stiffness, first force, second force, moment, spring value.
  [[nodiscard]] std::string Visible(const std::string& key) const {
    // One character per row, x for shown and - for hidden: "x-x---" means position and first force
    // only.
    const SupportPanel& p = PanelOf(key);
    std::string flags;
    for (const auto& row : {p.PositionRow(), p.StiffnessRow(), p.FirstForceRow(), p.SecondForceRow(), p.MomentRow(),
                            p.SpringValueRow()}) {
      flags += row->Hidden() ? '-' : 'x';
    }
    return flags;
  }
  [[nodiscard]] double ShownSi(const std::shared_ptr<sketch::ResultRow>& row) const {
    const auto value = Shown(*row);
    // NaN equals nothing, itself included, so a row without a value cannot pass a comparison by
    // accident.
    return value ? value->BaseValue() : std::nan("");
  }

  std::shared_ptr<SupportListView> list_;
};

TEST(SupportRestraints, TheKindTableRestrainsAsTheSupportHolds) {
  struct Case {
    std::string_view kind;
    // The flags are translation first, then rotation, so a pinned support is {true, false}.
    Restraints held;
  };
  for (const Case& c : {Case{Kinds::Fixed, {true, true}}, Case{Kinds::Pinned, {true, false}},
                        Case{Kinds::Roller, {true, false}}, Case{Kinds::FreeEnd, {false, false}},
                        Case{Kinds::Spring, {true, false}}, Case{Kinds::HingedSupport, {true, true}},
                        Case{"Unknown", {true, true}}}) {
    SCOPED_TRACE(std::string(c.kind));
    EXPECT_EQ(SupportPanel::RestraintsOf(c.kind), c.held);
  }
  EXPECT_TRUE(SupportPanel::IsZeroOrMissing(std::nullopt));
  // Negative zero counts as zero, but there is no tolerance: 1e-9 kN is already a value to show.
  EXPECT_TRUE(SupportPanel::IsZeroOrMissing(Kilonewtons(-0.0)));
  EXPECT_FALSE(SupportPanel::IsZeroOrMissing(Kilonewtons(1e-9)));
}

// Simply supported, L = 6 m, P = 12 kN at a = 2 m (hand formulas): R_A = P(L - a)/L = 8 kN,
// R_B = Pa/L = 4 kN; no moment, and no force along the member.
TEST_F(SupportListTest, ASimplySupportedBeamShowsItsTwoVerticalReactionsOnly) {
  Add("a", 0, Kinds::Pinned);
  Add("b", 6, Kinds::Roller);
  const double P = 12000, L = 6, a = 2;
  Open([&](const std::string& key) -> std::optional<SupportReactions> {
    // Worked in newtons: 12000 * 4 / 6 = 8000 at "a" and 12000 * 2 / 6 = 4000 at "b". The division
    // by 1000 below suits the helper, which takes kilonewtons.
    const double r = key == "a" ? P * (L - a) / L : P * a / L;
    return SupportReactions{Kilonewtons(r / 1000), Kilonewtons(0), std::nullopt, std::nullopt};
  });
  // The second force is given as 0 and its row is hidden just like a missing one.
  EXPECT_EQ(Visible("a"), "x-x---");
  EXPECT_EQ(Visible("b"), "x-x---");
  EXPECT_DOUBLE_EQ(ShownSi(PanelOf("a").FirstForceRow()), 8000.0);
  EXPECT_DOUBLE_EQ(ShownSi(PanelOf("b").FirstForceRow()), 4000.0);
}

// Fixed at both ends, central P = 12 kN over 6 m: R = P/2 = 6 kN and M = PL/8 = 9 kNm at each end;
// a propped cantilever under w = 2 kN/m: 5wL/8 = 7.5 kN and M = wL^2/8 = 9 kNm at the fixed end,
// 3wL/8 = 4.5 kN at the prop.
TEST_F(SupportListTest, FixedEndsShowTheirMomentsAndAPropOnlyItsForce) {
  Add("fixed", 0, Kinds::Fixed);
  Add("prop", 6, Kinds::Roller);
  // Belongs to the second worked case. The reactions come from the function below and not from a
  // calculation, so supports of two different beams can share one list.
  Add("far", 3, Kinds::Fixed);
  Open([&](const std::string& key) -> std::optional<SupportReactions> {
    // In base units: 5 * 2000 * 6 / 8 = 7500 N, 2000 * 36 / 8 = 9000 Nm and 3 * 2000 * 6 / 8 =
    // 4500 N; for the central load, 12000 * 6 / 8 = 9000 Nm.
    const double w = 2000, L = 6, P = 12000;
    if (key == "fixed") return SupportReactions{Kilonewtons(5 * w * L / 8 / 1000), std::nullopt,
                                                Quantity::FromBaseValue(numeric::QuantityKind::Moment, w * L * L / 8),
                                                std::nullopt};
    if (key == "prop") return SupportReactions{Kilonewtons(3 * w * L / 8 / 1000), std::nullopt, std::nullopt,
                                               std::nullopt};
    // The 0.5 kN along the member is there to make the second force row appear, which neither of
    // the other supports does.
    return SupportReactions{Kilonewtons(P / 2 / 1000), Kilonewtons(0.5),
                            Quantity::FromBaseValue(numeric::QuantityKind::Moment, P * L / 8), std::nullopt};
  });
  EXPECT_EQ(Visible("fixed"), "x-x-x-");
  EXPECT_DOUBLE_EQ(ShownSi(PanelOf("fixed").FirstForceRow()), 7500.0);
  EXPECT_DOUBLE_EQ(ShownSi(PanelOf("fixed").MomentRow()), 9000.0);
  EXPECT_EQ(Visible("prop"), "x-x---");
  EXPECT_DOUBLE_EQ(ShownSi(PanelOf("prop").FirstForceRow()), 4500.0);
  EXPECT_EQ(Visible("far"), "x-xxx-");
  EXPECT_DOUBLE_EQ(ShownSi(PanelOf("far").MomentRow()), 9000.0);
}

// A cantilever 6 m long with P = 12 kN at its free end (hand formulas): R = P = 12 kN and
// M = PL = 72 kNm at the fixed end. The free end is no support of the scene (the records keep no
// node of that kind), so the list shows the fixed end alone; what a free end shows is the
// restraint table's (neither translation nor rotation).
TEST_F(SupportListTest, ACantileverShowsTheFixedEndsForceAndMomentOnly) {
  Add("root", 0, Kinds::Fixed);
  const double P = 12000, L = 6;
  // The key is ignored because the list holds a single support.
  Open([&](const std::string&) -> std::optional<SupportReactions> {
    return SupportReactions{Kilonewtons(P / 1000), Kilonewtons(0),
                            Quantity::FromBaseValue(numeric::QuantityKind::Moment, P * L), std::nullopt};
  });
  ASSERT_EQ(list_->Entries().size(), 1u);
  EXPECT_EQ(Visible("root"), "x-x-x-");
  EXPECT_DOUBLE_EQ(ShownSi(PanelOf("root").FirstForceRow()), 12000.0);
  EXPECT_DOUBLE_EQ(ShownSi(PanelOf("root").MomentRow()), 72000.0);
}

TEST_F(SupportListTest, ASpringShowsItsStiffnessAndRefusesZero) {
  Add("s", 3, Kinds::Spring);
  // No reaction source at all, which must leave the reaction rows hidden and not fail.
  Open(nullptr);
  EXPECT_EQ(Visible("s"), "xx---x") << "before any result: stiffness and spring value, no reaction";
  SupportPanel& panel = PanelOf("s");
  ASSERT_TRUE(Shown(*panel.StiffnessRow()));
  // A spring without a stored stiffness shows 0, although the same 0 is refused when typed.
  EXPECT_DOUBLE_EQ(Shown(*panel.StiffnessRow())->BaseValue(), 0.0);
  EXPECT_EQ(Shown(*panel.StiffnessRow())->Unit(), UnitDefinitions::KilonewtonPerMetre().Key);
  const auto old = ModelElement("s");
  Tap(*panel.StiffnessRow());
  Clear();
  Type("0");
  Return();
  EXPECT_EQ(ModelElement("s"), old) << "a stiffness of 0 is refused";
  // The refused entry leaves the row usable: a second tap starts a fresh edit on the unchanged
  // element.
  Tap(*panel.StiffnessRow());
  Clear();
  Type("250");
  Return();
  const auto now = ModelElement("s");
  ASSERT_NE(now, old);
  ASSERT_TRUE(now->AsBoundInputValue()->SpringStiffness);
  // 250 kN/m typed is 250000 N/m in base units.
  EXPECT_DOUBLE_EQ(now->AsBoundInputValue()->SpringStiffness->BaseValue(), 250000.0);
}

TEST_F(SupportListTest, ADetachedPanelKeepsNoHandler) {
  Add("a", 0, Kinds::Fixed);
  Open(nullptr);
  SupportPanel& panel = PanelOf("a");
  // Notifies the panel directly while the list still holds it, so the handlers must go through the
  // notification itself and not through being dropped from the list.
  ui::framework::NodeTree::VisitAndNotifyB(panel);
  EXPECT_FALSE(panel.EditStarted());
  // The row's commit hook can still be invoked; false tells that no handler took the value.
  EXPECT_FALSE(panel.PositionRow()->ValueCommitted()(Metres(1))) << "the commit handler is gone too";
  // The counterpart of the call above, so that the panel has received both notifications before
  // the fixture takes the page down.
  ui::framework::NodeTree::VisitAndNotifyA(panel);
}

}  // namespace
}  // namespace ui::results
