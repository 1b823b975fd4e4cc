// The navigation commands over a host showing a small frame: which commands store (and so enter
// the history), the owner rules (deleted members' designs dropped, a renewed or replaced design
// in the place of every entry of its key), settings merged, a drawn member made from the
// project's own design and shape, and a node drag's end storing the designs its previews rebuilt.
#include "ui/navigation/sketch/NavigationCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/records/MemberSummary.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/navigation/sketch/EditorFixture.h"

namespace ui::navigation::sketchtest {
namespace {

using Items = std::vector<DesignWithShape>;

// Fixture for the command tests. Commands act on the state the host is showing, so a test first
// puts a frame there with Show or Push, and Page, Owner and the key helpers then read the host's
// new state. MemberKey and NodeKey return references into the page, so a test that needs a key
// across several edits copies it first.
class NavigationCommandsTest : public EditorFixture {
 protected:
  // (0,0)-(4,0), (4,0)-(4,3) and (8,0)-(9,0).
  std::shared_ptr<const NavigationState> Frame() {
    // Ends drawn at the same point share a node. Members 0 and 1 meet at (4,0) and member 2 stands
    // apart, which makes five nodes for three members.
    return Draw({{At(0, 0), At(4, 0)}, {At(4, 0), At(4, 3)}, {At(8, 0), At(9, 0)}});
  }
  NavigationCommands& Commands() { return host->Commands(); }
  [[nodiscard]] const Items& Owner() const { return *host->CurrentState()->Items; }
  [[nodiscard]] const std::optional<std::string>& MemberKey(std::size_t i) const { return (*Page().Members)[i].Id; }
  [[nodiscard]] const std::optional<std::string>& NodeKey(double x, double y) const { return NodeAt(Page(), x, y).Id; }
};

TEST_F(NavigationCommandsTest, EveryEditIsStoredButPreviewsAndAnUnstoredDetach) {
  const auto frame = Frame();
  struct Row {
    const char* name;
    // The keys are looked up when the row runs, not when the table is built, so they come from the
    // frame pushed for that row.
    std::function<void()> run;
    bool stored;
  };
  const std::vector<Row> rows = {
      {"OpenChild", [&] { Commands().OpenChild(std::string("child")); }, true},
      {"SetUnits", [&] { Commands().SetUnits(numeric::UnitPreferences::Create()); }, true},
      {"SetCode", [&] { Commands().SetCode(std::string("t"), 3); }, true},
      {"SetFlag", [&] { Commands().SetFlag(1); }, true},
      {"AddMember", [&] { Commands().AddMember(AnchorOn({}, At(0, 5)), AnchorOn({}, At(2, 5)), false); }, true},
      {"DeleteMember", [&] { Commands().DeleteMember(MemberKey(0)); }, true},
      {"DeleteNode", [&] { Commands().DeleteNode(NodeKey(4, 3)); }, true},
      {"PreviewNodeMove", [&] { Commands().PreviewNodeMove(NodeKey(4, 3), At(5, 3)); }, false},
      {"CommitNodeMove", [&] { Commands().CommitNodeMove(NodeKey(4, 3), std::nullopt); }, true},
      {"DetachMemberEnd unstored",
       [&] { Commands().DetachMemberEnd(MemberKey(0), NodeKey(4, 0), At(4, 1), false); }, false},
      {"DetachMemberEnd stored", [&] { Commands().DetachMemberEnd(MemberKey(0), NodeKey(4, 0), At(4, 1), true); },
       true},
      {"ApplyMemberEnd", [&] { Commands().ApplyMemberEnd(MemberKey(0), NodeKey(0, 0)); }, true},
      {"ApplyNodeRule1", [&] { Commands().ApplyNodeRule1(NodeKey(0, 0)); }, true},
      {"ApplyNodeRule2", [&] { Commands().ApplyNodeRule2(NodeKey(0, 0)); }, true},
      {"ApplyNodeRule3", [&] { Commands().ApplyNodeRule3(NodeKey(0, 0)); }, true},
      {"UpdateMember", [&] { Commands().UpdateMember(MemberKey(1)); }, true},
      {"ReplaceItem", [&] { Commands().ReplaceItem(Owner()[1].Design, std::any()); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts again from the same frame, so a deletion or move in one row cannot affect
    // the next. The push is unstored and comes before the counters are read, so it counts towards
    // neither.
    host->Push(frame->Project, frame->Items, false);
    const int puts = store->puts;
    const int pushed = pushes;
    row.run();
    // Each command shows its result with exactly one push, whether or not it stores the page.
    EXPECT_EQ(pushed + 1, pushes);
    EXPECT_EQ(puts + (row.stored ? 1 : 0), store->puts);
    // Only a stored page enters the history.
    if (row.stored) {
      // The revision ends in the number of pages stored so far: after the fourth put the history
      // must stand at "r4".
      EXPECT_EQ("r" + std::to_string(store->puts), HistoryRevision());
    }
  }
}

TEST_F(NavigationCommandsTest, OpenChildSetsTheArgumentAndKeepsTheOwner) {
  Show(Frame());
  // The array pointer itself is compared below, so an equal copy of the designs would not pass.
  const auto owner = host->CurrentState()->Items;
  Commands().OpenChild(std::string("child"));
  EXPECT_EQ("child", PageRouteFields::Argument(Page()));
  EXPECT_EQ(owner, host->CurrentState()->Items);
}

TEST_F(NavigationCommandsTest, SettingsAreMergedAndEachSetterChangesOnlyItsPart) {
  auto frame = std::make_shared<NavigationState>(*Frame());
  auto page = std::make_shared<ProjectDocument>(*frame->Project);
  page->Settings.Text = "code-text";
  page->Settings.Code = 7;
  page->Settings.Flag = 0;
  frame->Project = page;
  Show(frame);
  // This is a copy, because every setter replaces the page the settings are read from.
  const auto before = Page().Settings;

  Commands().SetFlag(1);
  // The parts passed as nullopt keep their earlier value; only the flag goes from 0 to 1.
  EXPECT_EQ(engine::records::DesignSettingsBlock::Merge(before, std::nullopt, std::nullopt, 1), Page().Settings);
  EXPECT_EQ("code-text", Page().Settings.Text);
  EXPECT_EQ(7, Page().Settings.Code);

  Commands().SetCode(std::string("other"), 2);
  EXPECT_EQ("other", Page().Settings.Text);
  EXPECT_EQ(2, Page().Settings.Code);
  EXPECT_EQ(1, Page().Settings.Flag);

  auto feet = numeric::UnitPreferences::Create();
  feet.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Foot().Key);
  Commands().SetUnits(feet);
  ASSERT_TRUE(Page().Settings.Units);
  // The unit maps are compared by content, so the page may hold a map object of its own.
  EXPECT_EQ(*feet.Map(), *Page().Settings.Units);
  EXPECT_EQ("other", Page().Settings.Text);
}

TEST_F(NavigationCommandsTest, DeletingAMemberDropsOnlyTheDesignsOfKeysThatNoLongerNameAMember) {
  auto frame = std::make_shared<NavigationState>(*Frame());
  // A stray entry of a key that names no member goes too.
  auto items = std::make_shared<Items>(*frame->Items);
  auto stray = std::make_shared<DesignInput>(*(*items)[0].Design);
  stray->Id = "stray";
  // The owner now has four entries: member 0 at 0, the stray at 1, member 1 at 2 and member 2 at
  // 3.
  items->insert(items->begin() + 1, DesignWithShape::Create(stray, nullptr));
  frame->Items = items;
  Show(frame);
  // A copy of the entries, since Owner() refers into the state that the deletion replaces.
  const Items before = Owner();
  const auto deleted = MemberKey(1);

  Commands().DeleteMember(deleted);
  ASSERT_EQ(2u, Owner().size());
  EXPECT_EQ(before[0].Design, Owner()[0].Design);
  // Entries 1 (the stray) and 2 (the deleted member) are gone, so the old entry 3 moves up to
  // place 1 with its design object unchanged.
  EXPECT_EQ(before[3].Design, Owner()[1].Design);
  // What remains still follows the order of the members, key by key.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(MemberKey(i), Owner()[i].Design->Id);
}

TEST_F(NavigationCommandsTest, ARenewedDesignTakesThePlaceOfEveryEntryOfItsKey) {
  auto frame = std::make_shared<NavigationState>(*Frame());
  auto items = std::make_shared<Items>(*frame->Items);
  items->push_back((*items)[1]);  // a second entry of the same key
  frame->Items = items;
  Show(frame);
  const auto key = MemberKey(1);
  // The number of designs written so far is also the index of the first one UpdateMember will
  // write.
  const std::size_t puts = writer_.puts.size();

  Commands().UpdateMember(key);
  // Each entry of the key is stored again; the first stored one replaces both.
  ASSERT_EQ(puts + 2, writer_.puts.size());
  const auto renewed = writer_.puts[puts].Design;
  EXPECT_EQ(renewed, Owner()[1].Design);
  // Place 3 is the second entry added above, behind the frame's own three.
  EXPECT_EQ(renewed, Owner()[3].Design);
  // The member carries the same Text1 as its design, so page and owner must change together.
  EXPECT_EQ(renewed->Text1, (*Page().Members)[1].Text1);
  EXPECT_EQ((*frame->Items)[0].Design, Owner()[0].Design);
  EXPECT_EQ((*frame->Project->Members)[0], (*Page().Members)[0]);
}

TEST_F(NavigationCommandsTest, AReplacedItemMustBeADesignAndTakesThePlaceOfItsKey) {
  const auto frame = Frame();
  Show(frame);
  const int pushed = pushes;
  EXPECT_THROW(Commands().ReplaceItem(std::string("not a design"), std::any()), services::InvalidCastError);
  EXPECT_THROW(Commands().ReplaceItem(Owner()[0].Design, std::string("not a shape")), services::InvalidCastError);
  // Both arguments have to be cast before anything is shown: a wrong shape beside a valid design
  // must not leave a half-made replacement on the host.
  EXPECT_EQ(pushed, pushes);

  // The copy keeps the Id of the third design, and that key decides which entry it replaces.
  auto replacement = std::make_shared<DesignInput>(*Owner()[2].Design);
  replacement->Text1 = "replaced";
  // std::any remembers the exact type it is given, so the pointer is converted to its const form
  // before it is wrapped. An empty any is accepted as the shape, unlike the string above.
  Commands().ReplaceItem(std::shared_ptr<const DesignInput>(replacement), std::any());
  EXPECT_EQ(replacement, Owner()[2].Design);
  EXPECT_EQ("replaced", (*Page().Members)[2].Text1);
  EXPECT_EQ((*frame->Items)[0].Design, Owner()[0].Design);
}

TEST_F(NavigationCommandsTest, ADrawnMemberStartsFromTheProjectDesignAndAShapeOfItsOwn) {
  Show(Frame());
  auto design = std::make_shared<DesignInput>();
  design->Summary = memberTemplate_.Definition;
  design->Model = memberTemplate_.Model;
  // Set so that the new member's design can be recognised below as made from this one.
  design->IncludeSelfWeight = true;
  store->design = design;
  engine::codes::IBeamShape beam;
  const auto mm = [](double v) { return numeric::Quantity::Of(numeric::UnitDefinitions::Millimetre().Key, v); };
  beam.Height = mm(300);
  beam.WebThickness = mm(8);
  beam.BottomFlangeWidth = beam.TopFlangeWidth = mm(150);
  beam.BottomFlangeThickness = beam.TopFlangeThickness = mm(12);
  beam.RootRadius = mm(10);
  auto shape = engine::checks::ShapeModels::Create(beam);
  // A known id makes it possible to tell the project's shape from the one the new member receives.
  shape->SetId(std::string("project-shape"));
  store->shape = shape;
  const std::size_t members = Page().Members->size();

  // The member starts on the existing node at (9,0) and ends at a free point. The last argument
  // comes back as the member's Flag1.
  ASSERT_TRUE(Commands().AddMember(AnchorOn(NodeKey(9, 0), At(9, 0)), AnchorOn({}, At(9, 4)), true));
  EXPECT_EQ((std::vector<std::string>{"projects/project-1"}), store->asked);
  ASSERT_EQ(members + 1, Page().Members->size());
  ASSERT_EQ(members + 1, Owner().size());
  const DesignWithShape& added = Owner().back();
  // The owner holds the very design object that was written last, not a second copy of it.
  EXPECT_EQ(writer_.puts.back().Design, added.Design);
  EXPECT_EQ(Page().Members->back().Id, added.Design->Id);
  EXPECT_TRUE(added.Design->IncludeSelfWeight);
  EXPECT_TRUE(Page().Members->back().Flag1);
  // The holder has a new short id of its own, which the member's design names.
  ASSERT_TRUE(added.Shape);
  ASSERT_TRUE(added.Shape->Id());
  EXPECT_EQ(22u, added.Shape->Id()->size());
  EXPECT_NE("project-shape", added.Shape->Id());
  EXPECT_EQ(added.Shape->Id(), added.Design->Summary->Section->Reference2);
  // The new id was set on another holder, so the project's own shape keeps its id.
  EXPECT_EQ("project-shape", store->shape->Id());
  // Stored under the template key of the new design.
  ASSERT_FALSE(writer_.companions.empty());
  EXPECT_EQ(FrameEdits::CompanionKey(kTarget, "project-1", *added.Design->Id), writer_.companions.back());

  // A draw from a node onto itself makes nothing and stores nothing.
  const int puts = store->puts;
  const std::size_t designs = writer_.puts.size();
  EXPECT_FALSE(Commands().AddMember(AnchorOn(NodeKey(9, 0), At(9, 0)), AnchorOn(NodeKey(9, 0), At(9, 0)), false));
  EXPECT_EQ(puts, store->puts);
  EXPECT_EQ(designs, writer_.puts.size());
  EXPECT_EQ(members + 1, Owner().size());
}

// The previews rebuild the designs without storing them; the end of the drag must store them, so
// that every stored design fits its member's length.
TEST_F(NavigationCommandsTest, TheEndOfADragStoresTheDesignsItsPreviewsRebuilt) {
  Show(Frame());
  const auto node = NodeKey(4, 0);
  const std::size_t puts = writer_.puts.size();
  Commands().PreviewNodeMove(node, At(4, 1));
  // A drag sends many previews; the second continues from the page the first one left on the host.
  Commands().PreviewNodeMove(node, At(5, 1));
  EXPECT_EQ(puts, writer_.puts.size());
  EXPECT_EQ(0, store->puts);

  ASSERT_TRUE(Commands().CommitNodeMove(node, std::nullopt));
  EXPECT_EQ(1, store->puts);
  // Members 0 and 1 meet at the dragged node, so two designs are written; the member from (8,0) to
  // (9,0) is not touched.
  ASSERT_EQ(puts + 2, writer_.puts.size());
  const ProjectDocument& page = Page();
  for (std::size_t i = 0; i < 2; ++i) {
    const SketchMember& member = (*page.Members)[i];
    const auto& stored = writer_.puts[puts + i].Design;
    EXPECT_EQ(member.Id, stored->Id);
    EXPECT_EQ(member.Text1, stored->Text1);
    // The stored model must fit the last preview: member 0 now runs from (0,0) to (5,1) and member
    // 1 from (5,1) to (4,3), no longer 4 and 3 long but about 5.10 and 2.24.
    EXPECT_EQ(*ModelFor(*NodeWithKey(page, member.StartNodeId), *NodeWithKey(page, member.EndNodeId)),
              *stored->Model);
  }
}

TEST_F(NavigationCommandsTest, ARefusedMergeStoresTheStateBeforeTheDrag) {
  const auto frame = Frame();
  Show(frame);
  // Taken before the first preview, because previews replace the state the host shows and the
  // refused commit needs this one to go back to.
  const auto origin = host->CurrentState();
  const auto dragged = NodeKey(4, 3);
  const auto target = NodeKey(4, 0);  // joined to the dragged node by a member
  Commands().PreviewNodeMove(dragged, At(4, 0.1));
  const int puts = store->puts;

  // Merging would put both ends of member 1 on one node, so the commit answers false. It still
  // stores once, with the page from before the drag.
  EXPECT_FALSE(Commands().CommitNodeMove(dragged, target, origin));
  EXPECT_EQ(puts + 1, store->puts);
  EXPECT_EQ(*origin->Project->Nodes, *Page().Nodes);
  EXPECT_EQ(*origin->Project->Members, *Page().Members);
  // The designs are the original array again, not ones rebuilt during the preview.
  EXPECT_EQ(origin->Items, host->CurrentState()->Items);

  // A merge that can be made joins the members at the target.
  const auto free = NodeKey(8, 0);
  // The preview only brings the node near (4,3); the key given to the commit names the node it
  // merges into.
  Commands().PreviewNodeMove(free, At(4.1, 3));
  ASSERT_TRUE(Commands().CommitNodeMove(free, NodeKey(4, 3), origin));
  // The five nodes lose the dragged one, and the third member now starts at the target.
  EXPECT_EQ(4u, Page().Nodes->size());
  EXPECT_EQ(NodeKey(4, 3), (*Page().Members)[2].StartNodeId);
}

}  // namespace
}  // namespace ui::navigation::sketchtest
