// The scene's touch regions and its hit test: the order in which labels, the selection, handles
// and items are searched, the nearest item among overlapping ones, and which handles take touches.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SceneFakes.h"
#include "SceneTestSupport.h"
#include "ui/symbols/scene/SceneHitTest.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::symbols {
namespace {

using geometry::Box2D;
using numeric::DoubleVector;

// The scene, in scene coordinates:
//   label L1 centred on (0, 0): exact box x -13..13, y -6..6; touch box -22..22 both ways;
//   label L2 centred on (30, 0): exact box 17..43, touch box 8..52 (x), -22..22 (y);
//   span dimension label L3 centred on (250, 0): exact box 237..263, touch box 228..272;
//   item A (-50, -50)-(150, 50), distance 5, selected, holding L1 and L2;
//   item B (-50, -50)-(300, 50), distance 5;
//   item C (200, -50)-(300, 50), distance 1;
//   primary handle H (180, -40)-(230, 10); secondary handle S (300, 100)-(350, 150).
class SceneHitTestTest : public ::testing::Test {
 protected:
  // The labels, handles and fakes are built by their member initialisers before this body runs, so
  // the items made here can already hold them.
  SceneHitTestTest() {
    a_ = scenetest::ItemIn(Box2D::FromCorners(-50, -50, 150, 50), 5, {l1_, l2_});
    b_ = scenetest::ItemIn(Box2D::FromCorners(-50, -50, 300, 50), 5);
    c_ = scenetest::ItemIn(Box2D::FromCorners(200, -50, 300, 50), 1);
    dimension_->List = {l3_};
    primary_->List = {h_};
    secondary_->List = {s_};
    scene_->SetSpanDimension(dimension_);
    scene_->SetPrimaryHandles(primary_);
    scene_->SetSecondaryHandles(secondary_);
    scene_->SetEditor(editor_);
    // The scene keeps elements, items and visible items as separate lists. All three start in the
    // same order here, and the tests below change one at a time.
    scene_->SetElements({a_, b_, c_});
    scene_->SetItems({a_, b_, c_});
    scene_->SetVisibleItems({a_, b_, c_});
    scene_->SetSelected(a_);
    editor_->HighlightOn = true;
    // Comes last because the hit test searches the regions built here. A test that changes the
    // scene or the editor afterwards builds them again before it looks.
    scene_->BuildRegions();
  }

  HitResult At(double x, double y) const { return scene_->HitTest(DoubleVector::CreateXY(x, y)); }

  // Declared first, so the light style is in place before the scene and the labels are created
  // and, as members are destroyed in reverse order, is dropped after them.
  scenetest::ThemeScope theme_{false};
  std::shared_ptr<SymbolScene> scene_ = SymbolScene::Create();
  std::shared_ptr<scenetest::FakeEditor> editor_ = std::make_shared<scenetest::FakeEditor>();
  std::shared_ptr<scenetest::FakeSpanDimension> dimension_ = std::make_shared<scenetest::FakeSpanDimension>();
  std::shared_ptr<scenetest::FakeHandles> primary_ = std::make_shared<scenetest::FakeHandles>();
  std::shared_ptr<scenetest::FakeHandles> secondary_ = std::make_shared<scenetest::FakeHandles>();
  std::shared_ptr<SymbolValueLayer> l1_ = scenetest::LabelLayerAt(0, 10);
  // With centres 30 apart the exact boxes leave a gap from x 13 to 17, while the touch boxes
  // overlap from x 8 to 22. That gives points for both kinds of conflict.
  std::shared_ptr<SymbolValueLayer> l2_ = scenetest::LabelLayerAt(30, 10);
  std::shared_ptr<SymbolValueLayer> l3_ = scenetest::LabelLayerAt(250, 10);
  // Lies over item B and partly over C, but clear of A, whose box ends at x 150.
  std::shared_ptr<SceneHandle> h_ = scenetest::HandleAt(180, -40);
  std::shared_ptr<SceneHandle> s_ = scenetest::HandleAt(300, 100);
  std::shared_ptr<scenetest::FixedItem> a_, b_, c_;
};

// Each point is picked so that known boxes compete. At (20, 0) L1's touch box reaches x 22 and
// L2's exact box starts at 17, and the exact box wins although L1 comes first. At (240, 30) the
// point is below the handle (y 10) and the dimension label's touch box (y 22), so only B at 5 and
// C at 1 are left.
TEST_F(SceneHitTestTest, LabelsThenTheSelectionThenHandlesThenTheNearestItem) {
  struct Case {
    const char* source;
    double x, y;
    std::shared_ptr<ITouchTarget> element;
    double distance;
  } const cases[] = {
      {"L1's exact box, over the selection and two items", 0, 0, l1_, 0},
      {"on L1's exact box's edge", 13, 6, l1_, 0},
      {"L1's touch box and L2's exact box: the exact box", 20, 0, l2_, 0},
      {"both touch boxes only: the first label", 10, 15, l1_, 0},
      {"the span dimension's label", 250, 0, l3_, 0},
      {"the span dimension's label's touch box", 230, 20, l3_, 0},
      {"the selected item, not a label: distance 0", 60, 0, a_, 0},
      {"the handle, over item B", 190, 0, h_, 0},
      {"items B and C: the nearer", 240, 30, c_, 1},
      {"item B alone", 170, 30, b_, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const HitResult hit = At(c.x, c.y);
    // Stops the test on a miss, since the next lines dereference the result.
    ASSERT_TRUE(hit.has_value());
    // Shared pointers compare by address, so this asks for the same object and not an equal one.
    EXPECT_EQ(c.element, hit->Element);
    EXPECT_EQ(c.distance, hit->Distance);
  }
  EXPECT_FALSE(At(400, 0).has_value()) << "outside everything";
  EXPECT_FALSE(At(325, 125).has_value()) << "the secondary handle is not offered while the highlight is on";
}

TEST_F(SceneHitTestTest, ATieBetweenItemsKeepsTheEarlierOne) {
  // With A still selected it would win as the selection at distance 0, and the tie would never be
  // reached.
  scene_->SetSelected(nullptr);
  scene_->BuildRegions();
  const HitResult hit = At(60, 40);  // in A and B, both at distance 5
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(a_, hit->Element);
  // Only the item list is reversed; the visible items keep their old order, so the result follows
  // the order of the items.
  scene_->SetItems({b_, a_});
  scene_->BuildRegions();
  EXPECT_EQ(b_, At(60, 40)->Element);
}

TEST_F(SceneHitTestTest, LabelTouchBoxesAreAtLeastARowEachWay) {
  const RegionTable& labels = scene_->LabelRegions();
  // Asserted first because the loop reads up to index 5. Row i is a label's exact box and row i +
  // 3 its touch box, which is why an exact box is found before any touch box.
  ASSERT_EQ(6U, labels.size()) << "three exact boxes, then three touch boxes";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(labels[i].Element, labels[i + 3].Element);
    ASSERT_EQ(1U, labels[i + 3].Regions.size());
    // L1's exact box is 26 by 12, so both of its sides have to grow to reach 44.
    EXPECT_GE(labels[i + 3].Regions[0].Width(), 44.0);
    EXPECT_GE(labels[i + 3].Regions[0].Height(), 44.0);
  }
}

// The highlight takes precedence over the secondary handles when both are on, and suppressing the
// overlay removes both sets.
TEST_F(SceneHitTestTest, OnlyTheEditorsVisibleHandlesTakeTouches) {
  struct Case {
    const char* source;
    bool withEditor, highlight, secondary, suppressed;
    std::vector<std::shared_ptr<SceneHandle>> handles;
  } const cases[] = {
      {"highlight: the primary handles only", true, true, true, false, {h_}},
      {"secondary handles shown", true, false, true, false, {s_}},
      {"neither", true, false, false, false, {}},
      {"overlay suppressed", true, true, true, true, {}},
      {"no editor", false, true, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // In the last case the flags below still go to the fake, but the scene no longer has an editor
    // to read them from.
    scene_->SetEditor(c.withEditor ? editor_ : nullptr);
    editor_->HighlightOn = c.highlight;
    editor_->SecondaryHandles = c.secondary;
    editor_->Suppressed = c.suppressed;
    scene_->BuildRegions();
    std::vector<std::shared_ptr<SceneHandle>> got;
    for (const SceneRegion& region : scene_->HandleRegions()) {
      // The cast holds because this table is filled from the two handle sets, and the fixture puts
      // nothing but SceneHandle objects in them.
      auto handle = std::static_pointer_cast<SceneHandle>(region.Element);
      // Has to come before the next line, which moves the pointer away.
      EXPECT_EQ(handle->Regions(), region.Regions);
      got.push_back(std::move(handle));
    }
    EXPECT_EQ(c.handles, got);
  }
}

TEST_F(SceneHitTestTest, HiddenViewsAndUnselectableItemsHaveNoRegions) {
  // ItemIn gave the item a FakeView, so the static cast holds. The raw pointer only borrows the
  // view, which c_ keeps alive.
  auto* viewC = static_cast<scenetest::FakeView*>(c_->View().get());
  viewC->SetEmphasised(false);
  b_->SetSelectable(false);
  scene_->SetVisibleItems({a_});
  // The fixture's own build has already questioned this view while it was visible; those entries
  // must not count.
  viewC->Log.clear();
  scene_->BuildRegions();
  EXPECT_EQ(std::vector<std::string>{}, viewC->Log) << "a hidden view is asked neither for its box nor its labels";
  // The point lies in both B and C, so an empty result shows that neither is offered.
  EXPECT_FALSE(At(240, 30).has_value());
  EXPECT_FALSE(At(170, 30).has_value());
  // A handle's box is its position and its 50 x 50 size.
  EXPECT_EQ(std::vector<Box2D>{Box2D::FromCorners(180, -40, 230, 10)}, h_->Regions());
}

// A label layer that says it takes no touch now (as a layer of a value that cannot be edited).
class ClosedLayer : public DrawingLayer {
 public:
  [[nodiscard]] std::shared_ptr<sketch::ValueEditState> EditState() override { return nullptr; }
  [[nodiscard]] bool EntryShowsSign() const override { return false; }
  // The answer this test is about: the scene has to ask it before it makes regions for a label.
  [[nodiscard]] bool AcceptsTouch() const override { return false; }
};

TEST_F(SceneHitTestTest, ALabelThatTakesNoTouchHasNoRegions) {
  auto closed = std::make_shared<ClosedLayer>();
  closed->Label().Geometry().SetSize(DoubleVector::CreateXY(10, 10));
  closed->Label().Geometry().Placement().Anchor = DoubleVector::CreateXY(100, 0);
  // The closed label is put ahead of L3, so the open label after it must still get its regions.
  dimension_->List = {closed, l3_};
  scene_->BuildRegions();
  // L1, L2 and L3 with two rows each; a closed label let through would make it 8.
  EXPECT_EQ(6U, scene_->LabelRegions().size());
  for (const SceneRegion& region : scene_->LabelRegions()) EXPECT_NE(closed, region.Element);
  EXPECT_EQ(a_, At(100, 0)->Element) << "the selected item under the closed label";
}

}  // namespace
}  // namespace ui::symbols
