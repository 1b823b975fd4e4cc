// The sketch editor view as a user meets it on the platform's harness, over a navigation host
// showing a portal frame (columns 4 m high, beam 6 m): the first fit, pan and zoom with their
// clamps and guards, the fifteen tool buttons where they belong and as the controller's
// predicates show them, each touch going to the right consumer, and the reviewed screenshots in
// light and dark style.
#include "ui/navigation/sketch/SketchEditorView.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/DesignInput.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "platform/views/View.h"
#include "services/guard/Guard.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/sketch/PortalFixture.h"
#include "tests/ui/navigation/sketch/SketchFixture.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/framework/controls/ToolButton.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/navigation/sketch/NavigationCommands.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchTouchRouter.h"
#include "ui/sketch/frame/SketchLayout.h"

namespace ui::navigation {
namespace {

namespace fs = std::filesystem;
using engine::records::NavigationState;
using numeric::DoubleVector;
using numeric::TransformMatrix;
using ::sketchtest::Member;
using ::sketchtest::Node;

using portaltest::PortalRevision;
using portaltest::PortalState;
using portaltest::PortalStore;

class SketchViewTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  SketchViewTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = fs::temp_directory_path() / ("sketch-view-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    ::setenv("XDG_CACHE_HOME", scratch_.c_str(), 1);
    NavigationHostParts parts;
    parts.Store = store_;
    parts.DesignWriter = writer_;
    history_->openPage = std::make_shared<PortalRevision>();
    history_->openEntry = screens::HistoryEntry{history_->openPage->Content(), history_->openPage->Key()};
    parts.HistoryStore = history_;
    parts.PlatformHost = platform_->Host();
    parts.Guard = &services::Guard::Soft();
    host_ = std::make_shared<NavigationHost>(std::move(parts));
    host_->SetTarget("projects");
    // The sketch editor is a page of its own over the whole screen, without a navigation bar.
    stack_->SetBarHidden(true, false);
  }
  ~SketchViewTest() override {
    if (view_) view_->Release();
    ::unsetenv("XDG_CACHE_HOME");
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  // The view over the whole window, then the portal pushed (not stored) and drawn.
  void ShowPortal(double width, double height, bool dark = false, bool preview = false) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    harness_.ResizeWindow(width, height);
    if (shown_) shown_->RemoveFromSuperview();
    if (view_) view_->Release();
    view_ = std::make_shared<SketchEditorView>();
    view_->SetHost(host_.get());
    view_->SetPreview(preview);
    shown_ = Show<ui::ios::NativeIosView>(view_, {0, 0, width, height});
    ASSERT_NE(shown_, nullptr);
    const auto portal = PortalState();
    host_->Push(portal->Project, portal->Items, false);
    harness_.RunUntilIdle();
  }
  [[nodiscard]] DoubleVector ViewOf(double x, double y) const {
    return sketch::SketchLayout::ToView(*view_->Transform(), DoubleVector::CreateXY(x, y));
  }
  [[nodiscard]] platform::Point Window(const DoubleVector& p) const { return At(*shown_, p.X(), p.Y()); }
  [[nodiscard]] const engine::records::ProjectDocument& Page() const { return *host_->CurrentState()->Project; }
  void WriteShot(const std::string& name) {
    const fs::path folder = hosttests::SourceFolder() / "build/screenshots/ui-navigation-sketch";
    fs::create_directories(folder);
    harness_.ScreenshotPng(folder / (name + ".png"));
    harness_.ScreenshotSvg(folder / (name + ".svg"));
    std::ofstream(folder / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
  }
  void ExpectGolden(const std::string& name) {
    WriteShot(name);
    testsupport::ExpectScreenMatchesGoldens(hosttests::SourceFolder() / "build/screenshots/ui-navigation-sketch",
                                            hosttests::SourceFolder() / "tests/ui/navigation/sketch/goldens", name,
                                            "scripts/update-sketch-editor-goldens.sh");
  }

  fs::path scratch_;
  screens::testing::CallLog log_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<screens::testing::FakeHistoryStore> history_ =
      std::make_shared<screens::testing::FakeHistoryStore>(log_);
  std::shared_ptr<PortalStore> store_ = std::make_shared<PortalStore>();
  std::shared_ptr<sketchtest::RecordingWriter> writer_ = std::make_shared<sketchtest::RecordingWriter>();
  std::shared_ptr<NavigationHost> host_;
  std::shared_ptr<SketchEditorView> view_;
  std::shared_ptr<ui::ios::NativeIosView> shown_;
};

TEST_F(SketchViewTest, TheFirstDrawFitsTheFrameIntoTheDeflatedContentBox) {
  ShowPortal(390, 844);
  ASSERT_TRUE(view_->Transform().has_value());
  // Hand fit: the box (44, 0)-(390, 844) less 15 % of 390 = 58.5 left and right and 15 % of 844 =
  // 126.6 top and bottom is (102.5, 126.6)-(331.5, 717.4): 229 x 590.8, centred on (217, 422).
  // The frame (0, 0)-(6, 4) fits at f = min(229 / 6, 590.8 / 4) = 38.1667 per metre.
  const double f = 229.0 / 6.0;
  EXPECT_NEAR(ViewOf(0, 0).X(), 102.5, 1e-9);
  EXPECT_NEAR(ViewOf(0, 0).Y(), 422.0 + 2 * f, 1e-9);
  EXPECT_NEAR(ViewOf(6, 4).X(), 331.5, 1e-9);
  EXPECT_NEAR(ViewOf(6, 4).Y(), 422.0 - 2 * f, 1e-9);
  // The drawing placed the three members' bands.
  EXPECT_EQ(view_->Composition().size(), 3u);

  // A pan moves the drawing; a new route forgets it, resets the router and fits again.
  view_->Pan(30, -20);
  EXPECT_NEAR(ViewOf(0, 0).X(), 132.5, 1e-9);
  view_->Router().OnSelectionChanged(std::string("beam"));
  view_->OpenRoute("projects", "portal");
  EXPECT_FALSE(view_->Router().SelectedMember().has_value());
  harness_.RunUntilIdle();
  ASSERT_TRUE(view_->Transform().has_value());
  EXPECT_NEAR(ViewOf(0, 0).X(), 102.5, 1e-9);
}

TEST_F(SketchViewTest, ThePreviewFormFitsTheWholeBoxAndShowsOnlyTheOverlayButtons) {
  ShowPortal(390, 844, false, true);
  // (0, 0)-(390, 844) less 58.5 and 126.6: 273 wide, centred on 195.
  EXPECT_NEAR(ViewOf(0, 0).X(), 58.5, 1e-9);
  EXPECT_EQ(view_->Controller().Mode(), SketchEditMode::ViewOnly);
  for (std::size_t i = 0; i < kSketchToolCount; ++i) {
    const auto tool = static_cast<SketchTool>(i);
    const bool overlay = tool == SketchTool::Overlay0 || tool == SketchTool::Overlay1 || tool == SketchTool::Overlay2;
    EXPECT_EQ(view_->ButtonHidden(tool), !overlay) << i;
  }
}

TEST_F(SketchViewTest, PanAndPinchMoveTheDrawingWithinTheZoomLimits) {
  // Before the first draw there is nothing to pan or zoom.
  auto bare = std::make_shared<SketchEditorView>();
  bare->Pan(10, 10);
  bare->Zoom(100, 100, 0.5);
  EXPECT_FALSE(bare->Transform().has_value());

  ShowPortal(390, 844);
  const DoubleVector a = ViewOf(0, 0);
  view_->Pan(12, -7);
  EXPECT_NEAR(ViewOf(0, 0).X(), a.X() + 12, 1e-9);
  EXPECT_NEAR(ViewOf(0, 0).Y(), a.Y() - 7, 1e-9);

  // A pinch about a centre keeps the model point under it where it is and scales by s + 1.
  const TransformMatrix before = *view_->Transform();
  const auto centre = DoubleVector::CreateXY(200, 400);
  const auto under = sketch::SketchLayout::ToView(TransformMatrix::Inverse4x4(before), centre);
  view_->Zoom(200, 400, 0.5);
  const DoubleVector still = ViewOf(under.X(), under.Y());
  EXPECT_NEAR(still.X(), 200, 1e-9);
  EXPECT_NEAR(still.Y(), 400, 1e-9);
  EXPECT_NEAR(SketchEditorView::ViewLength(*view_->Transform(), 1.0),
              1.5 * SketchEditorView::ViewLength(before, 1.0), 1e-9);

  // A factor s + 1 of zero or less, or none at all, changes nothing.
  const TransformMatrix kept = *view_->Transform();
  for (const double s : {-1.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    view_->Zoom(200, 400, s);
    EXPECT_EQ(*view_->Transform(), kept) << s;
  }

  // Zooming out stops where 4 m show 44 points; zooming in where 0.01 m shows 44 points.
  for (int i = 0; i < 10; ++i) view_->Zoom(200, 400, -0.9);
  EXPECT_NEAR(SketchEditorView::ViewLength(*view_->Transform(), 4.0), 44.0, 1e-9);
  for (int i = 0; i < 10; ++i) view_->Zoom(200, 400, 9.0);
  EXPECT_NEAR(SketchEditorView::ViewLength(*view_->Transform(), 0.01), 44.0, 1e-9);
}

// Every touch, pan, pinch and redraw belongs to the main thread: a worker's call is refused
// before it changes anything.
TEST_F(SketchViewTest, TouchesPansPinchesAndRedrawsFromAWorkerAreRefused) {
  ShowPortal(390, 844);
  const TransformMatrix kept = *view_->Transform();
  std::vector<std::string> refused;
  harness_.Clock().Pool()->Post([&] {
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"pan", [&] { view_->Pan(10, 10); }},
        {"pinch", [&] { view_->Zoom(200, 400, 0.5); }},
        {"touch", [&] { (void)view_->Router().TouchesBegan(framework::PointerInput{}); }},
        {"redraw",
         [&] {
           geometry::DrawingRecorder recorder(390, 844);
           static_cast<framework::Element&>(*view_).DrawContent(recorder);
         }},
    };
    for (const auto& [name, call] : calls) {
      try {
        call();
      } catch (const std::logic_error&) {
        refused.push_back(name);
      }
    }
  });
  harness_.RunUntilIdle();
  EXPECT_EQ(refused, (std::vector<std::string>{"pan", "pinch", "touch", "redraw"}));
  EXPECT_EQ(*view_->Transform(), kept);
  EXPECT_FALSE(view_->Controller().Model().Selection->PendingId.has_value());
}

struct ButtonPlace {
  SketchTool tool;
  double x, y, w, h;
};

TEST_F(SketchViewTest, ToolButtonsSitWhereTheLayoutPutsThemOnAPhoneAndAPad) {
  // 390 x 844: centre (195, 422), bottom 844. 1024 x 768: centre (512, 384), bottom 768.
  const std::vector<std::pair<std::pair<double, double>, std::vector<ButtonPlace>>> forms = {
      {{390, 844},
       {{SketchTool::SelectMode, 15, 44, 44, 44}, {SketchTool::DrawMode, 15, 88, 44, 44},
        {SketchTool::DrawOptionOn, 15, 147, 44, 44}, {SketchTool::DrawOptionOff, 15, 191, 44, 44},
        {SketchTool::MemberEndA, 15, 378, 44, 44}, {SketchTool::MemberEndB, 15, 422, 44, 44},
        {SketchTool::Node1, 15, 351, 44, 44}, {SketchTool::Node2, 15, 400, 44, 44},
        {SketchTool::Node3, 15, 449, 44, 44}, {SketchTool::Delete, 15, 756, 44, 44},
        {SketchTool::SideStrip, 357, 356, 33, 132}, {SketchTool::Overlay0, 129, 756, 44, 44},
        {SketchTool::Overlay1, 173, 756, 44, 44}, {SketchTool::Overlay2, 217, 756, 44, 44},
        {SketchTool::OverlayFlag, 283, 756, 44, 44}}},
      {{1024, 768},
       {{SketchTool::SelectMode, 15, 44, 44, 44}, {SketchTool::DrawMode, 15, 88, 44, 44},
        {SketchTool::DrawOptionOn, 15, 147, 44, 44}, {SketchTool::DrawOptionOff, 15, 191, 44, 44},
        {SketchTool::MemberEndA, 15, 340, 44, 44}, {SketchTool::MemberEndB, 15, 384, 44, 44},
        {SketchTool::Node1, 15, 313, 44, 44}, {SketchTool::Node2, 15, 362, 44, 44},
        {SketchTool::Node3, 15, 411, 44, 44}, {SketchTool::Delete, 15, 680, 44, 44},
        {SketchTool::SideStrip, 991, 318, 33, 132}, {SketchTool::Overlay0, 446, 680, 44, 44},
        {SketchTool::Overlay1, 490, 680, 44, 44}, {SketchTool::Overlay2, 534, 680, 44, 44},
        {SketchTool::OverlayFlag, 600, 680, 44, 44}}},
  };
  for (const auto& [size, places] : forms) {
    SCOPED_TRACE(size.first);
    ShowPortal(size.first, size.second);
    for (const ButtonPlace& place : places) {
      EXPECT_EQ(view_->Button(place.tool).Frame(), geometry::Box2D::Init(place.x, place.y, place.w, place.h))
          << static_cast<int>(place.tool);
    }
    WriteShot("sketch-editor-layout-" + std::to_string(static_cast<int>(size.first)));
  }
}

TEST_F(SketchViewTest, ToolsFollowTheModeAndTheSelection) {
  ShowPortal(390, 844);
  EXPECT_EQ(view_->Controller().Mode(), SketchEditMode::Select);
  EXPECT_TRUE(view_->ButtonHighlighted(SketchTool::SelectMode));
  Tap(view_->Button(SketchTool::DrawMode));
  EXPECT_EQ(view_->Controller().Mode(), SketchEditMode::Draw);
  EXPECT_TRUE(view_->ButtonHighlighted(SketchTool::DrawMode));
  EXPECT_FALSE(view_->ButtonHighlighted(SketchTool::SelectMode));
  EXPECT_FALSE(view_->ButtonHidden(SketchTool::DrawOptionOn));
  Tap(view_->Button(SketchTool::DrawOptionOn));
  EXPECT_TRUE(view_->DrawOption());
  EXPECT_TRUE(view_->ButtonHighlighted(SketchTool::DrawOptionOn));
  Tap(view_->Button(SketchTool::SelectMode));
  EXPECT_EQ(view_->Controller().Mode(), SketchEditMode::Select);

  // A node: its three restraint tools, highlighted by its fixities (the foot a is fixed all ways).
  harness_.Tap(Window(ViewOf(0, 0)));
  harness_.RunUntilIdle();
  EXPECT_EQ(view_->Controller().Model().Selection->SubjectId, std::optional<std::string>("a"));
  for (const SketchTool tool : {SketchTool::Node1, SketchTool::Node2, SketchTool::Node3}) {
    EXPECT_FALSE(view_->ButtonHidden(tool));
    EXPECT_TRUE(view_->ButtonHighlighted(tool));
  }
  EXPECT_FALSE(view_->ButtonHidden(SketchTool::Delete));
  ExpectGolden("sketch-editor-node-light");

  // A member: the node tools go, the router hears of the member before the host's item channel.
  harness_.Tap(Window(ViewOf(3, 4)));
  harness_.RunUntilIdle();
  EXPECT_EQ(view_->Controller().Model().Selection->SelectedId, std::optional<std::string>("beam"));
  EXPECT_EQ(view_->Router().SelectedMember(), std::optional<std::string>("beam"));
  EXPECT_FALSE(view_->ButtonHidden(SketchTool::SideStrip));
  EXPECT_FALSE(view_->ButtonHidden(SketchTool::Delete));

  // Delete removes the selected member.
  Tap(view_->Button(SketchTool::Delete));
  harness_.RunUntilIdle();
  ASSERT_EQ(Page().Members->size(), 2u);
  EXPECT_EQ((*Page().Members)[1].Id, std::optional<std::string>("right"));
  EXPECT_EQ(view_->Router().Editors()->Entries.size(), 2u);
}

TEST_F(SketchViewTest, OverlayButtonsChooseAndClearTheResultOverlay) {
  ShowPortal(390, 844);
  EXPECT_TRUE(view_->ButtonHidden(SketchTool::OverlayFlag));
  Tap(view_->Button(SketchTool::Overlay1));
  EXPECT_EQ(view_->OverlayChoice(), std::optional<std::int32_t>(1));
  EXPECT_FALSE(view_->ButtonHidden(SketchTool::OverlayFlag));
  EXPECT_TRUE(view_->ButtonHighlighted(SketchTool::Overlay1));
  Tap(view_->Button(SketchTool::Overlay2));
  EXPECT_EQ(view_->OverlayChoice(), std::optional<std::int32_t>(2));
  Tap(view_->Button(SketchTool::OverlayFlag));
  EXPECT_FALSE(view_->OverlayFlag());
  Tap(view_->Button(SketchTool::Overlay2));
  EXPECT_FALSE(view_->OverlayChoice().has_value());
  EXPECT_TRUE(view_->ButtonHidden(SketchTool::OverlayFlag));
}

TEST_F(SketchViewTest, AShortDragIsATapAndALongOneAPan) {
  ShowPortal(390, 844);
  // Empty space: a drag of 4 points still taps (the selection stays empty), one of 40 pans.
  const DoubleVector empty = DoubleVector::CreateXY(250, 600);
  const DoubleVector a = ViewOf(0, 0);
  harness_.Drag(Window(empty), Window(empty + DoubleVector::CreateXY(4, 0)));
  harness_.RunUntilIdle();
  EXPECT_NEAR(ViewOf(0, 0).X(), a.X() + 4, 1e-9);
  EXPECT_FALSE(view_->HasPannedFar());
  harness_.Drag(Window(empty), Window(empty + DoubleVector::CreateXY(40, 0)));
  harness_.RunUntilIdle();
  EXPECT_NEAR(ViewOf(0, 0).X(), a.X() + 44, 1e-9);
  EXPECT_TRUE(view_->HasPannedFar());
}

TEST_F(SketchViewTest, ScreensInLightAndDarkStyleMatchTheirGoldens) {
  for (const bool dark : {false, true}) {
    const std::string style = dark ? "dark" : "light";
    ShowPortal(390, 844, dark);
    ExpectGolden("sketch-editor-select-" + style);
    Tap(view_->Button(SketchTool::DrawMode));
    harness_.RunUntilIdle();
    ExpectGolden("sketch-editor-draw-" + style);
    Tap(view_->Button(SketchTool::SelectMode));
    // The beam's end at the knee c.
    harness_.Tap(Window(ViewOf(3, 4)));
    harness_.RunUntilIdle();
    view_->Controller().Actions().SelectMemberEnd(std::string("c"), std::string("beam"));
    harness_.RunUntilIdle();
    EXPECT_FALSE(view_->ButtonHidden(SketchTool::MemberEndA));
    EXPECT_TRUE(view_->ButtonHighlighted(SketchTool::MemberEndB));
    ExpectGolden("sketch-editor-member-end-" + style);
  }
}

// The stored frame as (node, x, y) in metres, nodes in the page's order, and its members as
// "start-end" pairs of node positions, so that a drawn node's generated key does not matter.
struct StoredFrame {
  std::vector<std::array<double, 2>> nodes;
  std::vector<std::string> members;
};

StoredFrame FrameOf(const engine::records::ProjectDocument& page) {
  StoredFrame frame;
  const auto at = [&](const std::optional<std::string>& key) -> std::string {
    for (const auto& node : *page.Nodes) {
      if (node.Id == key) {
        char text[64];
        std::snprintf(text, sizeof text, "(%g,%g)", node.Position.X.BaseValue(), node.Position.Y.BaseValue());
        return text;
      }
    }
    return "?";
  };
  for (const auto& node : *page.Nodes) frame.nodes.push_back({node.Position.X.BaseValue(), node.Position.Y.BaseValue()});
  for (const auto& member : *page.Members) frame.members.push_back(at(member.StartNodeId) + "-" + at(member.EndNodeId));
  return frame;
}

// A user's run of edits on the portal: in draw mode a drag from the knee b to (3, 2) and one from
// there to the knee c draw two members meeting at a new node; in select mode the new node is
// tapped and dragged down to (3, 1), the sketch is pinched, and the second drawn member is
// selected and deleted. After each step the stored frame, the view tree and the screen are
// checked; the goldens were reviewed.
TEST_F(SketchViewTest, AUsersRunOfEditsIsStoredAndShownAfterEachStep) {
  ShowPortal(390, 844);
  const std::vector<std::string> portal = {"(0,0)-(0,4)", "(0,4)-(6,4)", "(6,0)-(6,4)"};
  const auto expectStored = [&](const std::vector<std::string>& members, const char* step) {
    SCOPED_TRACE(step);
    ASSERT_NE(store_->last, nullptr);
    EXPECT_EQ(FrameOf(*store_->last).members, members);
    // What is stored is what the view shows.
    EXPECT_EQ(FrameOf(Page()).members, members);
    EXPECT_EQ(view_->Router().Editors()->Entries.size(), members.size());
  };

  Tap(view_->Button(SketchTool::DrawMode));
  harness_.Drag(Window(ViewOf(0, 4)), Window(ViewOf(3, 2)));
  harness_.RunUntilIdle();
  std::vector<std::string> members = portal;
  members.push_back("(0,4)-(3,2)");
  expectStored(members, "first drawn member");
  ExpectGolden("sketch-editor-run-1-drawn");

  harness_.Drag(Window(ViewOf(3, 2)), Window(ViewOf(6, 4)));
  harness_.RunUntilIdle();
  members.push_back("(3,2)-(6,4)");
  expectStored(members, "second drawn member, from the first one's end");
  EXPECT_EQ(FrameOf(Page()).nodes.size(), 5u);
  ExpectGolden("sketch-editor-run-2-drawn");

  Tap(view_->Button(SketchTool::SelectMode));
  harness_.Tap(Window(ViewOf(3, 2)));
  harness_.RunUntilIdle();
  ASSERT_TRUE(view_->Controller().HasSelectedNode());
  harness_.Drag(Window(ViewOf(3, 2)), Window(ViewOf(3, 1)), 20, 400);
  harness_.RunUntilIdle();
  members[3] = "(0,4)-(3,1)";
  members[4] = "(3,1)-(6,4)";
  expectStored(members, "the shared node dragged");
  ExpectGolden("sketch-editor-run-3-node-moved");

  // A pinch about the middle of the view: the model point under the centre stays there (within
  // a fraction of a point: the view's one-finger handling also sees each finger's steps, one
  // finger after the other, and its pan sways the drawing a little), and nothing is stored.
  const int puts = store_->puts;
  const DoubleVector centre = DoubleVector::CreateXY(195, 422);
  const auto under = sketch::SketchLayout::ToView(TransformMatrix::Inverse4x4(*view_->Transform()), centre);
  const double metre = SketchEditorView::ViewLength(*view_->Transform(), 1.0);
  harness_.Pinch(Window(centre), 1.25);
  harness_.RunUntilIdle();
  EXPECT_GT(SketchEditorView::ViewLength(*view_->Transform(), 1.0), metre);
  EXPECT_NEAR(ViewOf(under.X(), under.Y()).X(), 195, 0.5);
  EXPECT_NEAR(ViewOf(under.X(), under.Y()).Y(), 422, 0.5);
  EXPECT_EQ(store_->puts, puts);
  ExpectGolden("sketch-editor-run-4-pinched");

  // The second drawn member, at its middle.
  harness_.Tap(Window(ViewOf(4.5, 2.5)));
  harness_.RunUntilIdle();
  ASSERT_TRUE(view_->Controller().HasSelectedMember());
  Tap(view_->Button(SketchTool::Delete));
  harness_.RunUntilIdle();
  members.pop_back();
  expectStored(members, "the selected member deleted");
  ExpectGolden("sketch-editor-run-5-deleted");
}

}  // namespace
}  // namespace ui::navigation
