// The touch controller: the marker dragged through the handle (the calls, their arguments and the
// redraw requests of each phase), a drag cancelled, the marker's touch box, taps on the two
// distance labels that open the page's keypad, typed distances landing in the page's shared
// position, the style variant that locks the labels, and a member without a mapping, on which a
// drag must leave the shared position as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "tests/ui/sketch/diagrams/DiagramFixture.h"

namespace diagramtest {
namespace {

using geometry::Box2D;
using numeric::DoubleVector;
using ui::framework::PointerInput;

PointerInput At(double x, double y) {
  PointerInput input;
  input.Position = DoubleVector::CreateXY(x, y);
  return input;
}

// The controller driven phase by phase, on a content laid out 390 × 160 with the marker at
// 1.5 m: x = 66 + 258 × 1.5 / 6 = 130.5.
class TouchPhases : public ::testing::Test {
 protected:
  static constexpr double kMarkerX = 130.5;

  TouchPhases() {
    parts_.ShowResult(kSpan);
    Redraw();
  }
  void Redraw() {
    geometry::DrawingRecorder recorder(390, 160);
    parts_.section->LayoutFrames(Box2D::Init(0, 0, 390, 160));
    parts_.section->DrawContent(recorder);
  }
  [[nodiscard]] ui::sketch::DrawingTouchController& Controller() const { return *parts_.controller; }
  [[nodiscard]] std::vector<std::string>& Calls() const { return parts_.handle->calls; }
  [[nodiscard]] platform::Point Middle(const ui::sketch::DiagramValueLayer& layer) const {
    const auto box = layer.Label().VisibleBounds();
    EXPECT_TRUE(box.has_value());
    return box ? platform::Point{box->Center().X(), box->Center().Y()} : platform::Point{};
  }

  resultfigurestest::InstalledTheme theme_{false};
  DiagramParts parts_;
};

TEST_F(TouchPhases, ADragCallsTheHandleInOrderAndRedrawsAsEachPhaseSays) {
  Controller().TouchesBegan(At(kMarkerX, 20));
  // A pressed handle: the notification of the press and the end of the phase.
  EXPECT_EQ(parts_.changed, 2);
  EXPECT_TRUE(Controller().Pressed());
  EXPECT_EQ(Controller().Active().Handle(), parts_.handle.get());

  Controller().TouchesMoved(At(kMarkerX + 43, 25));
  Controller().TouchesMoved(At(kMarkerX + 50, 25));
  EXPECT_EQ(parts_.changed, 4);
  EXPECT_EQ(parts_.moved, 2);
  // 173.5 is (173.5 - 66) / 258 × 6 = 2.5 m; 180.5 gives 2.6628 m, snapped to the step of 0.01 m
  // that 6 m over 2,580 steps gives.
  EXPECT_NEAR(parts_.Position(), 2.66, 1e-12);

  Controller().TouchesEnded(At(kMarkerX + 50, 25));
  EXPECT_EQ(parts_.changed, 4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"StartDrag 130.5", "MoveTo 173.5", "MoveTo 180.5", "EndDrag"}));
  EXPECT_FALSE(Controller().Pressed());
  // A drag requests no edit.
  EXPECT_EQ(Controller().Selected(), nullptr);
  EXPECT_EQ(Controller().PendingItems().size(), 2u);
}

TEST_F(TouchPhases, ACancelledDragRestoresThePosition) {
  Controller().TouchesBegan(At(kMarkerX, 20));
  Controller().TouchesMoved(At(kMarkerX + 43, 25));
  EXPECT_EQ(parts_.Position(), 2.5);
  Controller().TouchesCancelled();
  EXPECT_EQ(Calls().back(), "CancelDrag");
  EXPECT_EQ(parts_.Position(), 1.5);
  EXPECT_FALSE(Controller().Pressed());
  EXPECT_TRUE(Controller().Active().IsNone());
}

TEST_F(TouchPhases, ACancelWithNothingActiveStillAsksTheHandleButRedrawsNothing) {
  Controller().TouchesCancelled();
  EXPECT_EQ(parts_.changed, 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"CancelDrag"}));
}

TEST_F(TouchPhases, TheMarkerIsHitWithin44EitherSideOverTheStripsHeightEdgesIncluded) {
  struct Case {
    double x;
    double y;
    bool hit;
  };
  const Case cases[] = {
      {kMarkerX - 44, 150, true}, {kMarkerX + 44, 150, true}, {kMarkerX, 0, true},
      {kMarkerX, 160, true},      {kMarkerX - 44.01, 150, false}, {kMarkerX + 44.01, 150, false},
      {kMarkerX, 160.01, false},  {kMarkerX, -0.01, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.x) + ", " + Text(c.y));
    EXPECT_EQ(Controller().HitTest(DoubleVector::CreateXY(c.x, c.y)).Handle() != nullptr, c.hit);
  }
}

TEST_F(TouchPhases, ATapOnALabelRequestsAnEditAnchoredAroundIt) {
  std::vector<Box2D> anchors;
  int starting = 0;
  Controller().SetEditStarting([&] { ++starting; });
  Controller().SetEditRequested(
      [&](const std::shared_ptr<ui::sketch::DiagramValueLayer>&, const Box2D& anchor) { anchors.push_back(anchor); });
  const platform::Point middle = Middle(*parts_.section->MarkerStrip().EndLayer());
  Controller().TouchesBegan(At(middle.x, middle.y));
  EXPECT_EQ(parts_.changed, 1);
  EXPECT_EQ(Controller().UnderFinger().Layer(), parts_.section->MarkerStrip().EndLayer().get());
  Controller().TouchesEnded(At(middle.x, middle.y));
  EXPECT_EQ(starting, 1);
  ASSERT_EQ(anchors.size(), 1u);
  EXPECT_EQ(anchors[0], parts_.section->MarkerStrip().EndLayer()->Label().VisibleBounds()->Inflate(22, 22));
  EXPECT_EQ(Controller().Selected(), parts_.section->MarkerStrip().EndLayer());
  // After the request the handle is active, though nothing is pressed.
  EXPECT_EQ(Controller().Active().Handle(), parts_.handle.get());
  EXPECT_FALSE(Controller().Pressed());
  EXPECT_EQ(parts_.changed, 1);
}

TEST_F(TouchPhases, WithTheStyleVariantATapOnALabelOnlyRedrawsOnce) {
  parts_.page->styleVariant = true;
  int requests = 0;
  Controller().SetEditRequested([&](const std::shared_ptr<ui::sketch::DiagramValueLayer>&, const Box2D&) { ++requests; });
  const platform::Point middle = Middle(*parts_.section->MarkerStrip().StartLayer());
  Controller().TouchesBegan(At(middle.x, middle.y));
  Controller().TouchesEnded(At(middle.x, middle.y));
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(parts_.changed, 1);
  EXPECT_EQ(Controller().Selected(), nullptr);
  EXPECT_TRUE(Controller().UnderFinger().IsNone());
}

TEST_F(TouchPhases, ADragNeverStoresAPositionTheContentCannotMap) {
  Controller().TouchesBegan(At(kMarkerX, 20));
  // The member loses its length during the drag: the step is not handed on.
  Controller().SetMemberRange(0.0, numeric::Quantity(Metres(), 0.0));
  Controller().TouchesMoved(At(kMarkerX + 43, 25));
  Controller().TouchesEnded(At(kMarkerX + 43, 25));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"StartDrag 130.5", "EndDrag"}));
  EXPECT_EQ(parts_.Position(), 1.5);
}

// --- On a page, with the real keypad ---

class DiagramOnAPage : public DiagramPageFixture {
 protected:
  DiagramOnAPage() { OpenPage(); }
  [[nodiscard]] double MarkerX() const { return Strip().MarkerX().value_or(std::nan("")); }
};

TEST_F(DiagramOnAPage, AFingerDragsTheMarkerThroughTheHandle) {
  const double x = MarkerX();
  ASSERT_TRUE(std::isfinite(x));
  harness_.TouchDown(OnDiagram(x, 20));
  harness_.TouchMove(OnDiagram(x + 20, 20));
  harness_.TouchMove(OnDiagram(x + 40, 20));
  harness_.TouchUp(OnDiagram(x + 40, 20));
  harness_.Advance(std::chrono::milliseconds(50));
  const auto& calls = Parts().handle->calls;
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "StartDrag " + Text(x));
  EXPECT_EQ(calls[1], "MoveTo " + Text(x + 20));
  EXPECT_EQ(calls[2], "MoveTo " + Text(x + 40));
  EXPECT_EQ(calls[3], "EndDrag");
  // The content's chart is the page's width less 66 either side.
  const double width = page_->content->diagram->Frame().Width() - 132;
  const double expected = std::round((x + 40 - 66) / width * kSpan * 100) / 100;
  EXPECT_NEAR(Parts().Position(), expected, 1e-12);
}

TEST_F(DiagramOnAPage, ATouchCancelRestoresThePosition) {
  const double x = MarkerX();
  harness_.TouchDown(OnDiagram(x, 20));
  harness_.TouchMove(OnDiagram(x + 40, 20));
  EXPECT_NE(Parts().Position(), 1.5);
  harness_.TouchCancel();
  harness_.Advance(std::chrono::milliseconds(50));
  EXPECT_EQ(Parts().handle->calls.back(), "CancelDrag");
  EXPECT_EQ(Parts().Position(), 1.5);
}

TEST_F(DiagramOnAPage, ADistanceTypedOnTheEndLabelMovesTheSharedPosition) {
  TapLabel(*Strip().EndLayer());
  ASSERT_TRUE(Presenter().IsOpen());
  Type("2");
  EXPECT_NEAR(Parts().Position(), 4.0, 1e-12);
  // 7 m from the end of a 6 m member is held at 6 m from the end: the member's start.
  Type("7");
  EXPECT_NEAR(Parts().Position(), 0.0, 1e-12);
  EXPECT_EQ(Strip().EndLayer()->EditState()->GetQuantity(), numeric::Quantity(Metres(), 6.0));
  EXPECT_EQ(Parts().controller->KeypadValue(), numeric::Quantity(Metres(), 6.0));
}

TEST_F(DiagramOnAPage, SwitchingTheEndLabelsUnitChangesTheEndUnitAlone) {
  TapLabel(*Strip().EndLayer());
  ASSERT_TRUE(Presenter().IsOpen());
  std::shared_ptr<ui::sketch::UnitButton> feet;
  for (const auto& button : Keypad().UnitKeys()) {
    if (button->Unit() == Feet()) feet = button;
  }
  ASSERT_TRUE(feet);
  Tap(*feet);
  EXPECT_EQ(Parts().page->position->EndUnit(), Feet());
  EXPECT_EQ(Parts().page->position->Position().EffectiveDisplayUnit(), Metres());
}

TEST_F(DiagramOnAPage, TheCommitRunsOnceWhenTheKeypadCloses) {
  TapLabel(*Strip().StartLayer());
  Type("2.25");
  EXPECT_TRUE(Parts().commits.empty());
  CloseKeypad();
  EXPECT_EQ(Parts().commits, (std::vector<double>{2.25}));
  CloseKeypad();
  EXPECT_EQ(Parts().commits.size(), 1u);
}

TEST_F(DiagramOnAPage, WithTheStyleVariantATapOpensNoKeypad) {
  Parts().page->styleVariant = true;
  TapLabel(*Strip().EndLayer());
  EXPECT_FALSE(Presenter().IsOpen());
  EXPECT_EQ(Parts().Position(), 1.5);
}

TEST_F(DiagramOnAPage, ATapOnEmptySpaceClosesTheKeypad) {
  TapLabel(*Strip().EndLayer());
  ASSERT_TRUE(Presenter().IsOpen());
  const double x = MarkerX();
  harness_.Tap(OnDiagram(x + 100, 150));
  harness_.Advance(std::chrono::milliseconds(50));
  EXPECT_FALSE(Presenter().IsOpen());
}

class DiagramOfNoLength : public DiagramPageFixture {
 protected:
  DiagramOfNoLength() { OpenPage(0.0); }
};

TEST_F(DiagramOfNoLength, DrawsWithoutMarkerAndIgnoresDrags) {
  EXPECT_FALSE(Strip().MarkerX().has_value());
  const double width = page_->content->diagram->Frame().Width();
  harness_.TouchDown(OnDiagram(width / 2, 20));
  harness_.TouchMove(OnDiagram(width / 2 + 40, 20));
  harness_.TouchUp(OnDiagram(width / 2 + 40, 20));
  harness_.Advance(std::chrono::milliseconds(50));
  EXPECT_TRUE(Parts().handle->calls.empty());
  EXPECT_TRUE(std::isfinite(Parts().Position()));
  EXPECT_EQ(Parts().Position(), 1.5);
}

}  // namespace
}  // namespace diagramtest
