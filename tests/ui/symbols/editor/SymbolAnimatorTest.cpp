// Falling symbols: the motion of one body checked against the kinematics of constant
// acceleration worked by hand, the bounces, the area a body lives in, the random kicks, and the
// animator on the virtual clock with every frame on the main thread.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/symbols/editor/EditorFixture.h"
#include "ui/symbols/editor/SymbolAnimator.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/scene/ArrowSpec.h"

namespace editortest {
namespace {

using ui::symbols::FallingBody;
using ui::symbols::SceneElement;
using ui::symbols::SymbolAnimator;

// A 390 x 300 drawing whose axis lies at y = 150 (EditorScene's placement with those sizes).
class FallingTest : public EditorScene {
 protected:
  void SetUp() override { Place(Metres(6), 300.0, 390.0, 300.0); }

  // A body at the point with the velocity, without acceleration unless given.
  std::unique_ptr<FallingBody> BodyAt(const std::shared_ptr<SceneElement>& element, double x, double y,
                                      double vx = 0.0, double vy = 0.0, double ay = 0.0) {
    auto body = std::make_unique<FallingBody>(element);
    body->Position = Xy(x, y);
    body->Velocity = Xy(vx, vy);
    body->Acceleration = Xy(0.0, ay);
    return body;
  }
};

// From rest y(t) = y0 + a t^2 / 2 with a = 0.005 points/ms^2, exact for a constant acceleration
// whatever the step; the body leaves the area when y passes h + 0.3 x max(w, h) = 300 + 117.000005 =
// 417.00000464916229, i.e. after t = sqrt(2 x 267.00000464916229 / 0.005) = 326.8 ms: on the 17th
// step of 20 ms (340 ms, y = 150 + 289 = 439), not on the 16th (320 ms, y = 406).
TEST_F(FallingTest, OneBodyFallsHalfATSquaredUntilItLeavesTheArea) {
  const auto element = Force(3, -10);
  auto body = BodyAt(element, 195.0, 150.0, 0.0, 0.0, FallingBody::Gravity);
  for (int step = 1; step <= 16; ++step) {
    body->Step(20.0);
    const double t = 20.0 * step;
    ASSERT_NEAR(150.0 + 0.5 * 0.005 * t * t, body->Position.Y(), 1e-9) << "after " << t << " ms";
    ASSERT_TRUE(body->Alive()) << "after " << t << " ms";
  }
  body->Step(20.0);
  EXPECT_DOUBLE_EQ(439.0, body->Position.Y());
  EXPECT_FALSE(body->Alive());
  EXPECT_DOUBLE_EQ(340.0, body->Elapsed);
  // The symbol was drawn at the body after each step (before the step's bounce).
  EXPECT_DOUBLE_EQ(439.0, element->View()->Arrow().Start.Y());
  EXPECT_DOUBLE_EQ(195.0, element->View()->Arrow().Start.X());
}

TEST_F(FallingTest, ABodyBouncesOffBothSidesWithHalfItsHorizontalSpeedReversed) {
  const auto element = Force(3, -10);
  struct Case {
    const char* name;
    double x, vx;
    double expectedX, expectedVx;
  };
  const Case cases[] = {
      {"left of the drawing: put at x = 1", 2.0, -3.0, 1.0, 1.5},
      {"right of the drawing: put at w - 1", 388.0, 3.0, 389.0, -1.5},
      {"inside: untouched", 100.0, 1.0, 101.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto body = BodyAt(element, c.x, 100.0, c.vx);
    body->Step(1.0);
    EXPECT_DOUBLE_EQ(c.expectedX, body->Position.X());
    EXPECT_DOUBLE_EQ(c.expectedVx, body->Velocity.X());
  }
}

TEST_F(FallingTest, ADrawingNarrowerThanOnePointAppliesBothBouncesTheSecondWinning) {
  Place(Metres(6), 0.25, 0.5, 300.0);
  const auto element = Force(3, -10);
  auto body = BodyAt(element, 0.1, 100.0, -1.0);
  body->Step(1.0);  // x = -0.9: put at 1, beyond w = 0.5: put at w - 1
  EXPECT_DOUBLE_EQ(-0.5, body->Position.X());
  EXPECT_DOUBLE_EQ(-0.25, body->Velocity.X()) << "reversed twice, halved twice";
}

// The area reaches 0.30000001192092896 x max(390, 300) = 117.00000464916229 beyond x in [0, 390]
// and y in [-900, 300]; the edges themselves count as inside. The bounces keep x inside the
// drawing, so the horizontal edges are checked by a body that stands still on them.
TEST_F(FallingTest, AliveIsInclusiveAtTheEdgesOfTheGrownArea) {
  const auto element = Force(3, -10);
  const double grow = 0.30000001192092896 * 390.0;
  struct Case {
    const char* name;
    double y;
    bool alive;
  };
  const Case cases[] = {
      {"on the bottom edge", 300.0 + grow, true},
      {"just below it", std::nextafter(300.0 + grow, 1e9), false},
      {"on the top edge", -900.0 - grow, true},
      {"just above it", std::nextafter(-900.0 - grow, -1e9), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto body = BodyAt(element, 100.0, c.y);
    body->Step(0.0);
    EXPECT_EQ(c.alive, body->Alive());
  }
}

TEST_F(FallingTest, ASpeedAboveFiveIsCutToFiveBeforeTheStep) {
  const auto element = Force(3, -10);
  auto body = BodyAt(element, 100.0, 100.0, 6.0, 8.0);  // |v| = 10
  body->Step(1.0);
  EXPECT_DOUBLE_EQ(103.0, body->Position.X());
  EXPECT_DOUBLE_EQ(104.0, body->Position.Y());
  EXPECT_DOUBLE_EQ(5.0, body->Velocity.Length());
}

TEST_F(FallingTest, ASpanKeepsItsWidthWhileItFalls) {
  const auto span = Span(1, 4);
  span->RefreshGeometry();
  span->View()->ResetArrow();
  const double width = span->View()->Arrow().End.X() - span->View()->Arrow().Start.X();
  ASSERT_DOUBLE_EQ(150.0, width) << "3 m of a 6 m member drawn 300 points long";
  auto body = BodyAt(span, 100.0, 100.0, 1.0, 0.0, FallingBody::Gravity);
  for (int i = 0; i < 5; ++i) body->Step(20.0);
  const auto& arrow = span->View()->Arrow();
  EXPECT_DOUBLE_EQ(width, arrow.End.X() - arrow.Start.X());
  EXPECT_DOUBLE_EQ(arrow.Start.Y(), arrow.End.Y());
  EXPECT_DOUBLE_EQ(200.0, arrow.Start.X());
}

TEST_F(FallingTest, ScatterKicksEveryElementUpwardsWithinItsRangeFromTheSeed) {
  ui::symbols::SymbolEditing editing(scene_);
  ui::symbols::SymbolScene::ItemList elements;
  for (int i = 0; i < 40; ++i) elements.push_back(Force(0.1 * i, -1));
  scene_->SetElements(elements);
  editing.ScatterElements(7);
  std::vector<numeric::DoubleVector> first;
  for (const auto& element : elements) {
    EXPECT_FALSE(element->IsPlaced());
    const auto& kick = element->Kick();
    EXPECT_GE(kick.X(), -1.2);
    EXPECT_LT(kick.X(), 1.2);
    EXPECT_GT(kick.Y(), -1.8);
    EXPECT_LE(kick.Y(), -0.8);
    first.push_back(kick.Clone());
  }
  editing.ScatterElements(7);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    EXPECT_EQ(first[i].X(), elements[i]->Kick().X()) << "the same seed gives the same kicks";
    EXPECT_EQ(first[i].Y(), elements[i]->Kick().Y());
  }
}

// --- The animator on the virtual clock ---

class AnimatorTest : public FallingTest {
 protected:
  AnimationRig rig_;
  int redraws_ = 0;
  bool offMain_ = false;
  std::shared_ptr<SymbolAnimator> animator_ = std::make_shared<SymbolAnimator>(rig_.Map(), [this] {
    ++redraws_;
    if (!platform::Runtime::IsMainThread()) offMain_ = true;
  });

  std::shared_ptr<SceneElement> Thrown(double position, double vx, double vy) {
    auto element = Force(position, -10);
    element->RefreshGeometry();
    element->View()->ResetArrow();
    element->SetPlaced(false);
    element->SetKick(Xy(vx, vy));
    return element;
  }
};

TEST_F(AnimatorTest, EveryFrameRunsOnTheMainThreadAndTheBodyIsForgottenOnceItLeaves) {
  const auto element = Thrown(3, 0.0, 0.0);
  const double startY = element->View()->Arrow().Start.Y();
  animator_->Add({element});
  EXPECT_EQ(1u, animator_->Count());
  rig_.Advance(100);
  EXPECT_GT(redraws_, 0);
  EXPECT_FALSE(offMain_) << "a frame callback ran on a worker";
  EXPECT_GT(element->View()->Arrow().Start.Y(), startY) << "the symbol falls";
  rig_.Advance(1000);
  EXPECT_EQ(0u, animator_->Count()) << "the body left the area";
  const int redrawsWhenGone = redraws_;
  rig_.Advance(1200);
  EXPECT_EQ(redrawsWhenGone, redraws_) << "an empty set moves nothing and redraws nothing";
  EXPECT_FALSE(offMain_);
}

// In a drawing 3000 high (axis at 1500, area down to 3900) a symbol thrown up at 4 points/ms
// stays in the area for the whole run: y = 1500 - 4t + 0.0025t^2 is 3500 at t = 2000 ms.
TEST_F(AnimatorTest, TheRunEndsAfterTwoSecondsEmptyingTheSet) {
  Place(Metres(6), 300.0, 390.0, 3000.0);
  const auto element = Thrown(3, 0.0, -4.0);
  animator_->Add({element});
  rig_.Advance(1900);
  EXPECT_EQ(1u, animator_->Count());
  rig_.Advance(200);
  EXPECT_EQ(0u, animator_->Count());
}

TEST_F(AnimatorTest, WithAnimationsOffOnlyTheEndRuns) {
  AnimationRig::SwitchAnimationsOff();
  animator_->Add({Thrown(3, 0.0, 0.0)});
  EXPECT_EQ(0u, animator_->Count()) << "emptied at once";
  rig_.Advance(500);
  EXPECT_EQ(0, redraws_);
}

TEST_F(AnimatorTest, AnElementAddedTwiceIsHeldOnceAndATickWithNothingInFlightMovesNothing) {
  EXPECT_FALSE(animator_->Tick(20.0));
  const auto element = Thrown(3, 0.0, 0.0);
  animator_->Add({element});
  animator_->Add({element});
  EXPECT_EQ(1u, animator_->Count());
  EXPECT_TRUE(animator_->Tick(20.0));
}

// A symbol thrown while an earlier one falls joins the same run: the earlier run's end must not
// empty the set under it.
TEST_F(AnimatorTest, ASymbolThrownDuringARunKeepsFalling) {
  Place(Metres(6), 300.0, 390.0, 3000.0);
  animator_->Add({Thrown(1, 0.0, -4.0)});
  rig_.Advance(500);
  animator_->Add({Thrown(5, 0.0, -4.0)});
  rig_.Advance(100);
  EXPECT_EQ(2u, animator_->Count());
}

// A list with one element that cannot be thrown adds none, so none stays frozen in the set.
TEST_F(AnimatorTest, AFailedAddLeavesNothingInFlight) {
  const auto good = Thrown(3, 0.0, 0.0);
  const auto bare = ui::symbols::SymbolViewFactory::CreateMarker("Force");  // no view, no scene
  EXPECT_THROW(animator_->Add({good, bare}), services::StrictGuardFailure);
  EXPECT_EQ(0u, animator_->Count());
  EXPECT_THROW(animator_->Add({good, nullptr}), services::StrictGuardFailure);
  EXPECT_EQ(0u, animator_->Count());
}

}  // namespace
}  // namespace editortest
