// The element's drawing entry, redraw requests, layout requests and its layout queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/SolidBrush.h"
#include "platform/runtime/Runtime.h"
#include "tests/ui/framework/elements/ElementFakes.h"
#include "ui/framework/elements/LayoutHost.h"

namespace elementtests {
namespace {

using Lines = std::vector<std::string>;

// Extends the shared fixture with an element that is already sized and attached, so a test can
// start just before the first drawing.
class ElementDrawing : public ElementTest {
 protected:
  // The attach writes its own lines to the shared log, so the log is emptied here and a test
  // compares only the lines it causes itself. The host's post count is still 0 afterwards, which
  // the tests that count posts depend on.
  std::shared_ptr<ProbeElement> Target(double width = 120.0, double height = 60.0) {
    const auto e = Make("E");
    SetBox(*e, 0.0, 0.0, width, height);
    Attach(e);
    log_->Take();
    return e;
  }
};

// The recorder starts at 1 by 1, so the sizes checked below can only come from Draw. With a box of
// 120 by 60 and a host scale of 2.0, the target gets 120 by 60 and a separate scale of 2.0; the
// size is not multiplied to 240 by 120.
TEST_F(ElementDrawing, DrawSizesTheTargetRendersBackgroundThenContentThenAfterRender) {
  const auto e = Target(120.0, 60.0);
  e->SetAfterRender([this](geometry::IDrawingTarget&) { log_->Add("E.after render"); });
  geometry::DrawingRecorder target(1.0, 1.0);
  EXPECT_TRUE(e->NeverDrawn());

  e->Draw(target);

  EXPECT_FALSE(e->NeverDrawn());
  EXPECT_EQ(log_->Take(), (Lines{"E.draw background", "E.draw content", "E.after render"}));
  EXPECT_EQ(target.PixelWidth(), 120);
  EXPECT_EQ(target.PixelHeight(), 60);
  EXPECT_EQ(target.PixelScale(), 2.0);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ElementDrawing, RefreshBeforeTheFirstDrawDoesNothingAndAfterItRedraws) {
  const auto e = Target();
  e->Refresh();
  EXPECT_TRUE(log_->Take().empty());
  geometry::DrawingRecorder target(1.0, 1.0);
  e->Draw(target);
  // Drops the lines of the drawing itself, so the redraw is the only line left to compare.
  log_->Take();
  e->Refresh();
  // The log is read without running the clock, so Refresh must reach the view inside the call,
  // unlike RequestRedraw, which posts.
  EXPECT_EQ(log_->Take(), Lines{"E.redraw"});
}

TEST_F(ElementDrawing, RedrawRequestsCoalesceUntilThePostedStepRunsAndNeverStick) {
  const auto e = Target();
  const auto view = ViewOf(*e);
  e->RequestRedraw();
  e->RequestRedraw();
  EXPECT_EQ(host_->posts, 1);
  EXPECT_EQ(view->redraws, 0);  // posted, not run inside the call
  clock_.RunUntilIdle();
  EXPECT_EQ(view->redraws, 1);

  // The platform never drew the view (no Draw came): a later request still gets through.
  e->RequestRedraw();
  // The count runs on from the first round: one post for the two joined requests, and one for this
  // request.
  EXPECT_EQ(host_->posts, 2);
  clock_.RunUntilIdle();
  EXPECT_EQ(view->redraws, 2);
}

// The posted step has to free the signal even when it finds no view to redraw. If it kept the
// signal, the second request would be swallowed and the count would stay at 1.
TEST_F(ElementDrawing, ARedrawPostedWhenThePeerIsGoneLeavesTheSignalFree) {
  const auto e = Make("E");  // never attached: no peer
  e->RequestRedraw();
  clock_.RunUntilIdle();
  e->RequestRedraw();
  EXPECT_EQ(host_->posts, 2);
  clock_.RunUntilIdle();
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ElementDrawing, RedrawRequestsFromManyThreadsPostAtMostOneAtATime) {
  const auto e = Target();
  const auto view = ViewOf(*e);
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&e] {
      for (int i = 0; i < 100; ++i) e->RequestRedraw();
    });
  }
  // Drains the main loop while the workers are still asking, so new requests race with steps that
  // are finishing. How many of the 400 requests turn into posts depends on timing, which is why
  // only a lower bound is checked.
  for (int i = 0; i < 20; ++i) clock_.RunUntilIdle();
  for (auto& worker : workers) worker.join();
  // Runs the step that may have been posted after the last drain; without this the redraws could
  // lag behind the posts.
  clock_.RunUntilIdle();
  EXPECT_GE(host_->posts, 1);
  EXPECT_EQ(view->redraws, host_->posts);  // every post redrew once
  e->RequestRedraw();
  clock_.RunUntilIdle();
  EXPECT_EQ(view->redraws, host_->posts);
}

TEST_F(ElementDrawing, AFailingRenderDrawsTheOverlayAndIsReportedOnce) {
  const auto e = Target(320.0, 120.0);
  // The probe throws before it calls Element::Render, so the failure comes ahead of the background
  // and the content.
  e->RenderFailure = [] { throw std::runtime_error("render broke"); };
  geometry::DrawingRecorder target(1.0, 1.0);

  e->Draw(target);

  EXPECT_EQ(Reports().size(), 1U);
  EXPECT_TRUE(log_->Take().empty());  // neither background nor content
  // The overlay: the fill over (0, 0, 320, 120) at 0.8 of the fill's alpha, then the message
  // inset by 15 (44 / 3 snapped to whole points).
  geometry::DrawingRecorder expected(320.0, 120.0);
  // The first argument is the alpha: 0.8 of 255 is 204.
  const geometry::SolidBrush fill(geometry::ColorRgba(204, 160, 0, 0));
  expected.FillRectangle(&fill, 0.0, 0.0, 320.0, 120.0);
  const geometry::SolidBrush ink(geometry::ColorRgba(255, 255, 255, 255));
  // The inset is taken off both sides: 320 - 2 * 15 = 290 wide and 120 - 2 * 15 = 90 high.
  geometry::DrawingTargetExtensions::DrawTextInBox(expected, "Drawing failed", ui::framework::Theme::Current()->Font18(),
                                                   &ink, geometry::Box2D::Init(15.0, 15.0, 290.0, 90.0));
  EXPECT_EQ(target.Elements(), expected.Elements());
  EXPECT_EQ(target.Styles(), expected.Styles());

  // Kept to be looked at: the overlay of a failed drawing.
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  // The variable may be unset, and a path must not be built from a null pointer, so the working
  // directory stands in.
  const std::filesystem::path folder = std::filesystem::path(root ? root : ".") / "build/screenshots/ui-framework";
  // An output stream does not create missing folders; it would just fail to open.
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "draw-failure.svg") << target.CreateRoot();
}

TEST_F(ElementDrawing, TheOverlayDrawsNothingOnATargetWithoutAPixelSize) {
  geometry::DrawingRecorder target(50.0, 50.0);
  target.SetPixelWidth(std::nullopt);
  Element::DrawMessageOverlay(target);
  EXPECT_TRUE(target.IsEmpty());
  // The width is put back so that the missing height alone has to stop the drawing.
  target.SetPixelWidth(50);
  target.SetPixelHeight(std::nullopt);
  Element::DrawMessageOverlay(target);
  EXPECT_TRUE(target.IsEmpty());
}

TEST_F(ElementDrawing, InvalidateLayoutRunsTheChangeThenRelayoutOnTheMainLoop) {
  const auto e = Target();
  e->InvalidateLayout([this] { log_->Add(std::string("change on main ") + (platform::Runtime::IsMainThread() ? "1" : "0")); });
  EXPECT_TRUE(log_->Take().empty());
  clock_.RunUntilIdle();
  EXPECT_EQ(log_->Take(), (Lines{"change on main 1", "E.relayout"}));

  // Before the attach the request waits for the peer.
  const auto later = Make("L");
  later->InvalidateLayout();
  clock_.RunUntilIdle();
  EXPECT_TRUE(log_->Take().empty());
  Attach(later);
  clock_.RunUntilIdle();
  // The attach writes lines of its own first, so only the last line is compared: the waiting
  // relayout comes after them.
  const auto lines = log_->Take();
  EXPECT_EQ(lines.back(), "L.relayout");
}

TEST_F(ElementDrawing, RunAfterLayoutQueuesTheActionForTheNextLayoutPass) {
  const auto e = Target();
  e->RunAfterLayout([this] { log_->Add("after layout"); });
  clock_.RunUntilIdle();
  EXPECT_EQ(log_->Take(), Lines{"E.relayout"});
  // The fake view only logs a relayout and starts no layout pass, so the action stays queued until
  // the test plays the pass itself.
  ASSERT_EQ(e->LayoutHost().Pending().size(), 1U);

  // The view's layout pass.
  e->LayoutHost().RunGuarded([this] { log_->Add("layout pass"); });
  // The action is not run within the pass; the pass posts the queue and the next drain runs it.
  EXPECT_EQ(log_->Take(), Lines{"layout pass"});
  clock_.RunUntilIdle();
  EXPECT_EQ(log_->Take(), Lines{"after layout"});
}

TEST_F(ElementTest, TheLayoutQueuePostsOneGuardedBatchToTheMainLoop) {
  ui::framework::LayoutHost layout;
  layout.Flush();  // nothing queued: nothing posted
  EXPECT_EQ(host_->posts, 0);

  Lines ran;
  layout.Add([&] { ran.push_back(std::string("first on main ") + (platform::Runtime::IsMainThread() ? "1" : "0")); });
  // Sits between two working actions to show that a failure is reported and does not stop the rest
  // of the batch.
  layout.Add([] { throw std::runtime_error("queued action broke"); });
  layout.Add([&] {
    ran.push_back("third");
    // Queued while the batch is running, so it belongs to the next batch and is absent from the
    // lines of the first run.
    layout.Add([&] { ran.push_back("added during the batch"); });
  });
  layout.Flush();
  EXPECT_EQ(host_->posts, 1);
  EXPECT_TRUE(layout.Pending().empty());
  EXPECT_TRUE(ran.empty());  // posted, not run inside Flush

  clock_.RunUntilIdle();
  EXPECT_EQ(ran, (Lines{"first on main 1", "third"}));
  EXPECT_EQ(Reports().size(), 1U);
  EXPECT_EQ(layout.Pending().size(), 1U);  // waits for the next flush

  layout.Flush();
  clock_.RunUntilIdle();
  EXPECT_EQ(ran.back(), "added during the batch");
}

// The queue is flushed even though the pass throws. The single report is the failure of the pass,
// and the queued action still runs once the clock is drained.
TEST_F(ElementTest, AFailingLayoutPassIsReportedAndTheQueueStillFlushes) {
  ui::framework::LayoutHost layout;
  bool ran = false;
  layout.Add([&] { ran = true; });
  layout.RunGuarded([] { throw std::runtime_error("layout broke"); });
  clock_.RunUntilIdle();
  EXPECT_TRUE(ran);
  EXPECT_EQ(Reports().size(), 1U);
}

}  // namespace
}  // namespace elementtests
