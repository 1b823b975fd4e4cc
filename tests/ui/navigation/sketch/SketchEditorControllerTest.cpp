// The sketch editor controller driven by touch sequences over a host showing a small frame, the
// sketch's own probes and a view that records the controller's calls: the hit test's order, the
// draw gesture and its 11-point threshold, node and member-end drags with their drops, the
// view-only form, the toolbar's predicates and commands, and the conversions and snapping.
#include "ui/navigation/sketch/SketchEditorController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/navigation/sketch/EditorFixture.h"
#include "ui/sketch/frame/SketchLayout.h"

namespace ui::navigation::sketchtest {
namespace {

using engine::records::EditorModel;
using engine::records::EditorSelection;
using Key = std::optional<std::string>;

const Log kModeRefresh = {"mode-buttons", "member", "redraw", "member-end", "selection", "node"};

std::shared_ptr<numeric::UnitPreferenceMap> LengthIn(const numeric::UnitDefinition& unit) {
  auto preferences = numeric::UnitPreferences::Create();
  preferences.SetUnit(numeric::QuantityKindTags::Length, unit.Key);
  return preferences.Map();
}

class SketchEditorControllerTest : public EditorFixture {
 protected:
  // In view points (50 per metre, origin at (100, 400)): A (100, 400), B (300, 400), C (300, 250),
  // D (100, 360), E (250, 360); M1 = A-B, M2 = B-C, M3 = D-E. A member's end handles sit 10 points
  // in from its ends; a node takes a finger within 11 points, its drawn symbol within 5.
  void ShowPortal(const std::shared_ptr<numeric::UnitPreferenceMap>& units = nullptr) {
    auto state = std::make_shared<NavigationState>(*Draw({{At(0, 0), At(4, 0)}, {At(4, 0), At(4, 3)},
                                                          {At(0, 0.8), At(3, 0.8)}}));
    auto page = std::make_shared<ProjectDocument>(*state->Project);
    page->Settings.Units = units ? units : LengthIn(numeric::UnitDefinitions::Metre());
    state->Project = page;
    Show(state);
  }
  [[nodiscard]] Key Node(double x, double y) const { return NodeAt(Page(), x, y).Id; }
  [[nodiscard]] Key Member(std::size_t i) const { return (*Page().Members)[i].Id; }

  void Select(const Key& node, const Key& member, const Key& end = std::nullopt, bool locked = false) {
    auto selection = std::make_shared<EditorSelection>();
    selection->SubjectId = node;
    selection->SelectedId = member;
    selection->RelatedId = end;
    selection->SelectedFlag = locked;
    EditorModel model;
    model.Selection = selection;
    controller->Actions().SetState(model);
  }
  [[nodiscard]] const EditorSelection& Selection() const { return *controller->Model().Selection; }
  [[nodiscard]] const engine::records::EditorTouchState& TouchState() const { return *controller->Model().Touch; }

  SketchHit Hit(double x, double y, const EditorSelection& selection) const {
    return controller->HitTest(Touch(x, y), controller->NodeDictionary(), controller->MemberDictionary(), true,
                               selection);
  }
};

// Each row is won by exactly the step it names.
TEST_F(SketchEditorControllerTest, TheHitTestTakesTheFirstOfItsNineSteps) {
  ShowPortal();
  const Key a = Node(0, 0), b = Node(4, 0), m1 = Member(0), m2 = Member(1), m3 = Member(2);
  const auto at = [](double x, double y) { return std::optional(numeric::DoubleVector::CreateXY(x, y)); };
  struct Row {
    const char* step;
    double x, y;
    Key node, member, end;  // the selection
    Key hitNode, hitMember;
    bool isEnd;
    std::optional<numeric::DoubleVector> position;
  };
  const std::vector<Row> rows = {
      // On M2's start handle, but the selected node B is taken again.
      {"selected node", 300, 392, b, {}, {}, b, {}, false, at(300, 400)},
      {"selected node ending the selected member", 300, 392, b, m1, {}, b, m1, false, at(300, 400)},
      // 10 points beside M1's start handle: only the finger's reach takes it.
      {"selected member end's handle", 110, 410, {}, m1, a, a, m1, true, at(110, 400)},
      {"end node of the selected member", 308, 400, {}, m1, {}, b, m1, false, at(300, 400)},
      // B is near too, but a handle under the finger comes first.
      {"any member end's handle", 300, 390, {}, {}, {}, b, m2, true, at(300, 390)},
      {"plain node", 308, 400, {}, {}, {}, b, {}, false, at(300, 400)},
      // 21 points from M1's axis and 19 from M3's: the selected member's band holds it.
      {"selected member's band", 200, 379, {}, m1, {}, {}, m1, false, {}},
      {"nearest member", 200, 379, {}, {}, {}, {}, m3, false, {}},
      {"nothing", 600, 100, {}, {}, {}, {}, {}, false, {}},
      // The same touch as the selected handle's row, with nothing selected: no end is hit.
      {"handle without the selection's reach", 110, 410, {}, {}, {}, {}, m1, false, {}},
      // Selection keys the page does not have skip the selected node's and handle's steps.
      {"missing selection keys", 300, 392, std::string("gone"), m1, std::string("gone"), b, m1, false, at(300, 400)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    EditorSelection selection;
    selection.SubjectId = row.node;
    selection.SelectedId = row.member;
    selection.RelatedId = row.end;
    const SketchHit hit = Hit(row.x, row.y, selection);
    EXPECT_EQ(row.hitNode, hit.Node ? hit.Node->Id : Key());
    EXPECT_EQ(row.hitMember, hit.Member ? hit.Member->Id : Key());
    EXPECT_EQ(row.isEnd, hit.IsEnd);
    ASSERT_EQ(row.position.has_value(), hit.Position.has_value());
    if (row.position) {
      EXPECT_NEAR(row.position->X(), hit.Position->X(), 1e-9);
      EXPECT_NEAR(row.position->Y(), hit.Position->Y(), 1e-9);
    }
  }
}

TEST_F(SketchEditorControllerTest, ModeSwitchesRunTheHostsActionAndRefreshInTheirOrder) {
  ShowPortal();
  host->SetDrawModeAction([this] { view->log.push_back("draw-action"); });
  host->SetSelectModeAction([this] { view->log.push_back("select-action"); });
  EXPECT_EQ(SketchEditMode::Select, controller->Mode());
  Select(Node(0, 0), Member(0));

  controller->EnterDrawMode();
  EXPECT_EQ(SketchEditMode::Draw, controller->Mode());
  EXPECT_EQ(EditorSelection(), Selection());
  Log expected = {"draw-action"};
  expected.insert(expected.end(), kModeRefresh.begin(), kModeRefresh.end());
  expected.push_back("appearance");
  EXPECT_EQ(expected, view->Take());

  Select(Node(0, 0), Member(0));
  controller->EnterSelectMode();
  EXPECT_EQ(SketchEditMode::Select, controller->Mode());
  EXPECT_EQ(Node(0, 0), Selection().SubjectId);  // the selection stays
  expected = {"select-action"};
  expected.insert(expected.end(), kModeRefresh.begin(), kModeRefresh.end());
  EXPECT_EQ(expected, view->Take());
}

// 64 points per metre and a grid of 1/16384 m keep every point of these gestures exact.
TEST_F(SketchEditorControllerTest, ADrawGestureMakesAMemberOnlyWhenDrawnLongerThanElevenPoints) {
  ShowPortal();
  view->transform = RecordingSketchView::Scale(64, 100, 400);
  view->gridStep = 1.0 / 16384;
  controller->EnterDrawMode();
  const std::size_t members = Page().Members->size();
  EXPECT_TRUE(controller->IsDrawIdle());

  // From empty space: a free anchor at the snapped point.
  ASSERT_TRUE(controller->TouchesBegan(Touch(100, 500)));
  EXPECT_FALSE(controller->IsDrawIdle());
  ASSERT_TRUE(controller->Model().Drag->Start);
  EXPECT_EQ(Key(), controller->Model().Drag->Start->Node);
  EXPECT_EQ(-100.0 / 64, controller->Model().Drag->Start->Point.Y.BaseValue());
  controller->TouchesMoved(Touch(111, 500));
  EXPECT_EQ("appearance", view->Take().back());
  controller->TouchesEnded(Touch(111, 500));
  EXPECT_EQ(members, Page().Members->size());
  EXPECT_TRUE(controller->IsDrawIdle());
  EXPECT_EQ(SketchEditMode::Draw, controller->Mode());

  ASSERT_TRUE(controller->TouchesBegan(Touch(100, 500)));
  controller->TouchesMoved(Touch(111.01, 500));
  controller->TouchesEnded(Touch(111.01, 500));
  ASSERT_EQ(members + 1, Page().Members->size());
  EXPECT_EQ(1, store->puts);
  // 11.01 / 64 m snapped: 2818.56 steps become 2819.
  const SketchMember& drawn = Page().Members->back();
  EXPECT_EQ(0.0, NodeWithKey(Page(), drawn.StartNodeId)->Position.X.BaseValue());
  EXPECT_EQ(2819.0 / 16384, NodeWithKey(Page(), drawn.EndNodeId)->Position.X.BaseValue());
  EXPECT_TRUE(controller->IsDrawIdle());
}

TEST_F(SketchEditorControllerTest, DrawnAnchorsAreSnappedAndADrawBackOntoTheStartNodeMakesNothing) {
  ShowPortal();
  view->gridStep = 0.5;
  controller->EnterDrawMode();
  const std::size_t members = Page().Members->size();
  // (0.3, -2.2) m to (1.9, -1.2) m snap to (0.5, -2) and (2, -1).
  controller->TouchesBegan(Touch(115, 510));
  controller->TouchesMoved(Touch(195, 460));
  controller->TouchesEnded(Touch(195, 460));
  ASSERT_EQ(members + 1, Page().Members->size());
  EXPECT_NO_THROW((void)NodeAt(Page(), 0.5, -2));
  EXPECT_NO_THROW((void)NodeAt(Page(), 2, -1));

  // At 200 points per metre a node's drawn symbol takes a point within 20 points of its centre:
  // begun 8 points left of A and lifted 8 points right of it, the gesture is 16 points long, yet
  // both of its ends are A, and nothing is made.
  view->gridStep = 0.0;
  view->transform = RecordingSketchView::Scale(200, 100, 400);
  const int puts = store->puts;
  controller->TouchesBegan(Touch(92, 400));
  ASSERT_EQ(Node(0, 0), controller->Model().Drag->Start->Node);
  controller->TouchesMoved(Touch(108, 400));
  ASSERT_EQ(Node(0, 0), controller->Model().Drag->Current->Node);
  controller->TouchesEnded(Touch(108, 400));
  EXPECT_EQ(members + 1, Page().Members->size());
  EXPECT_EQ(puts, store->puts);
  EXPECT_TRUE(controller->IsDrawIdle());
}

TEST_F(SketchEditorControllerTest, ATapInDrawModeSelectsAnElementInSelectModeAndAnEmptyTapStays) {
  ShowPortal();
  controller->EnterDrawMode();
  controller->TouchesBegan(Touch(600, 100));
  controller->TouchesEnded(Touch(600, 100));
  EXPECT_EQ(SketchEditMode::Draw, controller->Mode());
  EXPECT_TRUE(controller->IsDrawIdle());

  controller->TouchesBegan(Touch(300, 400));
  const SketchHit hit = controller->TouchesEnded(Touch(300, 400));
  ASSERT_TRUE(hit.Node);
  EXPECT_EQ(SketchEditMode::Select, controller->Mode());
  EXPECT_EQ(Node(4, 0), Selection().SubjectId);
  EXPECT_FALSE(controller->Model().Drag->Start);
}

TEST_F(SketchEditorControllerTest, ATouchPressesThenGrabsTheSelectedNodeAndTheDropIsStored) {
  ShowPortal();
  const Key b = Node(4, 0);
  ASSERT_TRUE(controller->TouchesBegan(Touch(308, 400)));
  EXPECT_EQ(b, Selection().PendingId);
  EXPECT_EQ(numeric::DoubleVector::CreateXY(8, 0), controller->GrabOffset());
  controller->TouchesEnded(Touch(308, 400));
  EXPECT_EQ(b, Selection().SubjectId);

  // A member's band has no position: the offset stays.
  ASSERT_TRUE(controller->TouchesBegan(Touch(200, 395)));
  EXPECT_EQ(numeric::DoubleVector::CreateXY(8, 0), controller->GrabOffset());
  controller->TouchesCancelled();
  Select(b, std::nullopt);

  ASSERT_TRUE(controller->TouchesBegan(Touch(306, 400)));
  EXPECT_EQ(b, TouchState().PrimaryId);
  const std::size_t designs = writer_.puts.size();
  controller->TouchesMoved(Touch(331, 400));
  controller->TouchesMoved(Touch(356, 400));
  // Previews: shown, but neither stored nor in the history.
  EXPECT_EQ(5.0, NodeWithKey(Page(), b)->Position.X.BaseValue());
  EXPECT_TRUE(TouchState().HasTarget);
  EXPECT_EQ(Key(), TouchState().TargetId);
  EXPECT_EQ(0, store->puts);
  EXPECT_EQ("-", HistoryRevision());
  EXPECT_EQ(designs, writer_.puts.size());

  controller->TouchesEnded(Touch(356, 400));
  EXPECT_EQ(1, store->puts);
  EXPECT_EQ("r1", HistoryRevision());
  EXPECT_EQ(b, Selection().SubjectId);
  // The two members at B are stored with models for their new lengths.
  ASSERT_EQ(designs + 2, writer_.puts.size());
  for (std::size_t i = 0; i < 2; ++i) {
    const SketchMember& member = (*Page().Members)[i];
    EXPECT_EQ(member.Text1, writer_.puts[designs + i].Design->Text1);
    EXPECT_EQ(*ModelFor(*NodeWithKey(Page(), member.StartNodeId), *NodeWithKey(Page(), member.EndNodeId)),
              *writer_.puts[designs + i].Design->Model);
  }
}

TEST_F(SketchEditorControllerTest, ANodeDroppedOnAnotherMergesIntoItUnlessAMemberJoinsThem) {
  ShowPortal();
  const Key c = Node(4, 3), e = Node(3, 0.8), b = Node(4, 0);
  const auto origin = host->CurrentState();

  // C dragged onto B, its member's other end: refused, the frame and selection as before.
  Select(c, std::nullopt);
  controller->TouchesBegan(Touch(300, 250));
  controller->TouchesMoved(Touch(300, 300));
  controller->TouchesMoved(Touch(300, 400));
  EXPECT_EQ(b, TouchState().TargetId);
  controller->TouchesEnded(Touch(300, 400));
  EXPECT_EQ(1, store->puts);
  EXPECT_EQ(*origin->Project->Nodes, *Page().Nodes);
  EXPECT_EQ(*origin->Project->Members, *Page().Members);
  EXPECT_EQ(c, Selection().SubjectId);

  // C dragged onto E: merged, and E selected.
  controller->TouchesBegan(Touch(300, 250));
  controller->TouchesMoved(Touch(250, 360));
  EXPECT_EQ(e, TouchState().TargetId);
  controller->TouchesEnded(Touch(250, 360));
  EXPECT_EQ(2, store->puts);
  EXPECT_EQ(nullptr, NodeWithKey(Page(), c));
  EXPECT_EQ(e, (*Page().Members)[1].EndNodeId);
  EXPECT_EQ(e, Selection().SubjectId);
}

TEST_F(SketchEditorControllerTest, AnArmedMemberEndIsDetachedOnTheFirstMoveAndDroppedOnTheLast) {
  ShowPortal();
  const Key b = Node(4, 0), m1 = Member(0);
  Select(std::nullopt, m1, b);
  // M1's end handle at B.
  ASSERT_TRUE(controller->TouchesBegan(Touch(290, 400)));
  EXPECT_TRUE(TouchState().Grabbed);
  const std::size_t nodes = Page().Nodes->size();

  controller->TouchesMoved(Touch(290, 350));
  // B also ends M2, so M1's end goes to a new node; nothing is stored.
  EXPECT_EQ(nodes + 1, Page().Nodes->size());
  const Key dragged = TouchState().SecondaryId;
  ASSERT_TRUE(dragged);
  EXPECT_NE(b, dragged);
  EXPECT_EQ(m1, TouchState().AnchorId);
  EXPECT_FALSE(TouchState().Grabbed);
  EXPECT_EQ(dragged, (*Page().Members)[0].EndNodeId);
  EXPECT_EQ(0, store->puts);

  controller->TouchesMoved(Touch(290, 300));
  EXPECT_EQ(0, store->puts);
  // The handle stays under the finger: the node lies a handle's inset beyond it.
  const numeric::DoubleVector handleAtFinger = sketch::SketchHitTest::EndPointFromMarker(
      Page(), numeric::DoubleVector::CreateXY(290, 300), m1, dragged, view->transform);
  EXPECT_NEAR(0.0, (controller->ModelToView(NodeWithKey(Page(), dragged)->Position) - handleAtFinger).Length(), 1e-9);

  controller->TouchesEnded(Touch(290, 300));
  EXPECT_EQ(1, store->puts);
  EXPECT_EQ(dragged, Selection().RelatedId);
  EXPECT_EQ(m1, Selection().SelectedId);
}

TEST_F(SketchEditorControllerTest, TheViewOnlyFormPressesAndSelectsButNeverDrags) {
  view->preview = true;
  ShowPortal();
  EXPECT_EQ(SketchEditMode::ViewOnly, controller->Mode());
  const Key b = Node(4, 0);
  Select(b, std::nullopt);
  const int pushed = pushes;
  ASSERT_TRUE(controller->TouchesBegan(Touch(300, 400)));
  EXPECT_EQ(b, Selection().PendingId);
  EXPECT_EQ(Key(), TouchState().PrimaryId);
  controller->TouchesMoved(Touch(350, 400));
  EXPECT_EQ(pushed, pushes);
  controller->TouchesEnded(Touch(300, 400));
  EXPECT_EQ(b, Selection().SubjectId);

  // An empty tap resets and tells the view.
  controller->TouchesBegan(Touch(600, 100));
  view->Take();
  controller->TouchesEnded(Touch(600, 100));
  EXPECT_EQ(EditorSelection(), Selection());
  EXPECT_EQ("empty-tap", view->Take().back());
}

TEST_F(SketchEditorControllerTest, ThePredicatesHoldOnlyInTheirModeAndForAnUnlockedSelection) {
  ShowPortal();
  const Key n = Node(0, 0), m = Member(0);
  struct Row {
    const char* name;
    SketchEditMode mode;
    Key node, member, end;
    bool locked;
    bool canDelete, hasEnd, hasNode, hasMember, drawIdle;
  };
  const std::vector<Row> rows = {
      {"select, nothing", SketchEditMode::Select, {}, {}, {}, false, false, false, false, false, false},
      {"select, node", SketchEditMode::Select, n, {}, {}, false, true, false, true, false, false},
      {"select, member", SketchEditMode::Select, {}, m, {}, false, true, false, false, true, false},
      {"select, member end", SketchEditMode::Select, {}, m, n, false, true, true, false, true, false},
      {"select, locked member", SketchEditMode::Select, {}, m, {}, true, false, false, false, true, false},
      {"draw, nothing", SketchEditMode::Draw, {}, {}, {}, false, false, false, false, false, true},
      {"draw, node and member", SketchEditMode::Draw, n, m, n, false, false, false, false, false, true},
      {"view only, node and member", SketchEditMode::ViewOnly, n, m, n, false, false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    controller->SetMode(row.mode);
    Select(row.node, row.member, row.end, row.locked);
    EXPECT_EQ(row.canDelete, controller->CanDeleteSelection());
    EXPECT_EQ(row.hasEnd, controller->HasSelectedMemberEnd());
    EXPECT_EQ(row.hasNode, controller->HasSelectedNode());
    EXPECT_EQ(row.hasMember, controller->HasSelectedMember());
    EXPECT_EQ(row.drawIdle, controller->IsDrawIdle());
  }
}

TEST_F(SketchEditorControllerTest, DeleteSelectionPrefersTheNodeThenTheMember) {
  ShowPortal();
  const Key c = Node(4, 3), m1 = Member(0), m3 = Member(2);
  Select(c, m1);
  ASSERT_TRUE(controller->DeleteSelection());
  // C and its only member M2 are gone; M1 is still there.
  EXPECT_EQ(nullptr, NodeWithKey(Page(), c));
  EXPECT_EQ(2u, Page().Members->size());
  // M2's design goes with it, so each remaining member keeps its own design.
  ASSERT_EQ(2u, host->CurrentState()->Items->size());
  EXPECT_EQ(m3, (*host->CurrentState()->Items)[1].Design->Id);
  EXPECT_EQ(EditorSelection(), Selection());

  Select(std::nullopt, m3);
  ASSERT_TRUE(controller->DeleteSelection());
  ASSERT_EQ(1u, Page().Members->size());
  EXPECT_EQ(m1, (*Page().Members)[0].Id);
  EXPECT_EQ(1u, host->CurrentState()->Items->size());

  const int pushed = pushes;
  Select(std::nullopt, std::nullopt);
  EXPECT_FALSE(controller->DeleteSelection());
  Select(std::nullopt, m1, std::nullopt, true);
  EXPECT_FALSE(controller->DeleteSelection());
  EXPECT_EQ(pushed, pushes);
}

TEST_F(SketchEditorControllerTest, TheToolbarCommandsToggleTheSelectedEndAndNodeRestraints) {
  ShowPortal();
  const Key a = Node(0, 0), m1 = Member(0);
  Select(std::nullopt, m1, a);
  controller->ApplyMemberEndCommand();
  EXPECT_TRUE((*Page().Members)[0].Flag1);
  EXPECT_FALSE((*Page().Members)[0].Flag2);
  EXPECT_EQ((Log{"member-end"}), view->Take());

  Select(a, std::nullopt);
  controller->ApplyNodeRule1();
  controller->ApplyNodeRule2();
  controller->ApplyNodeRule3();
  const SketchNode& node = *NodeWithKey(Page(), a);
  EXPECT_TRUE(node.Flag1 && node.Flag2 && node.Flag3);
  EXPECT_EQ((Log{"node", "node", "node"}), view->Take());
  controller->ApplyNodeRule2();
  EXPECT_FALSE(NodeWithKey(Page(), a)->Flag2);

  view->Take();
  // Outside select mode nothing runs.
  const int pushed = pushes;
  controller->SetMode(SketchEditMode::Draw);
  controller->ApplyNodeRule1();
  controller->ApplyMemberEndCommand();
  EXPECT_EQ(pushed, pushes);
  EXPECT_TRUE(view->Take().empty());
}

TEST_F(SketchEditorControllerTest, ThePageRequestsCarryTheTargetTheProjectAndTheMembersDesign) {
  ShowPortal();
  const Key m2 = Member(1);
  Select(std::nullopt, m2);
  controller->OpenSelectionPage();
  ASSERT_EQ(1u, view->opened.size());
  EXPECT_EQ("projects", view->opened[0].Target);
  EXPECT_EQ("project-1", view->opened[0].RouteArgument);
  ASSERT_TRUE(view->opened[0].Entry);
  EXPECT_EQ((*host->CurrentState()->Items)[1], *view->opened[0].Entry);

  controller->OpenModelPage();  // a draw-mode action
  EXPECT_EQ(1u, view->opened.size());
  controller->EnterDrawMode();
  controller->OpenModelPage();
  ASSERT_EQ(2u, view->opened.size());
  EXPECT_FALSE(view->opened[1].Entry);
}

TEST_F(SketchEditorControllerTest, ViewAndModelPointsConvertBothWaysAndSnapInTheirDisplayUnit) {
  ShowPortal(LengthIn(numeric::UnitDefinitions::Foot()));
  view->transform = sketch::SketchLayout::FitTransform(sketch::SketchLayout::Bounds(Page()),
                                                       geometry::Box2D::Init(0, 0, 768, 1024));
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {123.4, 567.8}, {768, 1024}, {-50, 3}}) {
    const auto model = controller->ViewToModel(numeric::DoubleVector::CreateXY(x, y));
    ASSERT_TRUE(model);
    EXPECT_EQ(numeric::UnitDefinitions::Foot().Key, model->X.EffectiveDisplayUnit());
    const numeric::DoubleVector back = controller->ModelToView(*model);
    EXPECT_NEAR(x, back.X(), 1e-9);
    EXPECT_NEAR(y, back.Y(), 1e-9);
  }

  view->gridStep = 0.5;
  for (const auto& unit : {numeric::UnitDefinitions::Metre(), numeric::UnitDefinitions::Foot()}) {
    const auto snapped = controller->SnapToGrid(Point(numeric::Quantity::Of(unit.Key, 1.25),
                                                      numeric::Quantity::Of(unit.Key, 1.75)));
    EXPECT_EQ(1.0, snapped.X.DisplayValue());
    EXPECT_EQ(2.0, snapped.Y.DisplayValue());
    EXPECT_EQ(unit.Key, snapped.X.EffectiveDisplayUnit());
  }

  // A view of size 0 has no model points, and a touch there is not taken.
  view->transform = sketch::SketchLayout::FitTransform(sketch::SketchLayout::Bounds(Page()), geometry::Box2D::Zero());
  EXPECT_FALSE(controller->ViewToModel(numeric::DoubleVector::CreateXY(1, 1)));
  controller->EnterDrawMode();
  EXPECT_FALSE(controller->TouchesBegan(Touch(1, 1)));
}

}  // namespace
}  // namespace ui::navigation::sketchtest
