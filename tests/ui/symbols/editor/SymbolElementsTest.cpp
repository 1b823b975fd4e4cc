// Scene elements and the symbol model: drag start and the handle a press grabs, hit distances,
// the own-weight element's layout, and the Id-keyed model lists.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/records/ElementKindTags.h"
#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "tests/ui/symbols/scene/SceneFakes.h"
#include "ui/symbols/editor/RangeEditing.h"
#include "ui/symbols/scene/DistributedLoadView.h"

namespace {

using editortest::Kilonewtons;
using editortest::Metres;
using editortest::Xy;
using geometry::Box2D;
using ui::symbols::InputValueElement;
using ui::symbols::SceneElement;
using ui::symbols::SpanElement;
using ui::symbols::SymbolModel;
using ui::symbols::SymbolView;
using ui::symbols::SymbolViewFactory;

// A view whose symbol box the test sets.
class BoxView final : public SymbolView {
 public:
  explicit BoxView(Box2D box) : box_(std::move(box)) {}
  // The box is the one given, whatever the arrow or the record says, so the hit distances and grab
  // points below follow from known numbers.
  [[nodiscard]] Box2D Bounds() const override { return box_; }
  // Drawing is left empty because these tests read only positions and never render.
  void DrawSymbol(geometry::IDrawingTarget& /*target*/, const geometry::Pen& /*pen*/) const override {}

 private:
  Box2D box_;
};

class SymbolElementsTest : public editortest::EditorScene {
 protected:
  // The element with a boxed view from x0 to x1 whose element arrow runs from `from` to `to`.
  std::shared_ptr<SceneElement> Boxed(std::shared_ptr<SceneElement> element, double x0, double x1, double from,
                                      double to) {
    // The box runs from 140 to 160 in y, so its middle is at 150, the height of the arrow and of
    // most presses below.
    auto view = std::make_shared<BoxView>(Box2D::FromCorners(x0, 140, x1, 160));
    SymbolViewFactory::Attach(scene_, geometry_, element, view);
    // The arrow is set separately from the box, so a test can run it from 200 to 100 inside a box
    // that still goes from 100 to 200. That is how a span drawn right to left is made.
    view->BaseArrow().Start = Xy(from, 150);
    view->BaseArrow().End = Xy(to, 150);
    return element;
  }
};

TEST_F(SymbolElementsTest, APressGrabsTheEndBeyondSeventyPercentAndTheStartBelowThirty) {
  struct Case {
    // Where the press lands in x. The box is 100 wide, so t is (x - 100) / 100.
    double x;
    int forward;   // span drawn left to right
    int reversed;  // drawn right to left: t = 1 - t
  };
  // Box 100..200: x = 170 is t = 0.7, above the single-precision 0.699999988...; 130 is t = 0.3,
  // below 0.30000001...
  const Case cases[] = {{170, 2, 0}, {130, 0, 2}, {150, 1, 1}, {169, 1, 1}, {131, 1, 1}, {199, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    auto forward = Boxed(Span(1, 3), 100, 200, 100, 200);
    // The second argument comes back as the kick below. It plays no part in choosing the handle.
    forward->BeginDrag(Xy(c.x, 150), Xy(3, 4));
    auto& span = dynamic_cast<SpanElement&>(*forward);
    // Handles are 0 for the start, 1 for the middle and 2 for the end. A press at 169 has t =
    // 0.69, which isn't beyond the limit, so it still takes the middle.
    EXPECT_EQ(c.forward, span.DragHandle());
    EXPECT_DOUBLE_EQ(100.0, span.SpanLength());
    EXPECT_DOUBLE_EQ(3.0, span.Kick().X());
    // The x of each handle on the forward span, indexed by the handle's number.
    const double grabbed[] = {100.0, 150.0, 200.0};
    // The offset leads from the finger to the grabbed handle. At 170 the end is taken and it is
    // 200 - 170 = 30; at 169 the middle is taken and it is 150 - 169 = -19.
    EXPECT_DOUBLE_EQ(grabbed[span.DragHandle()] - c.x, span.GrabOffset().X());
    // The same box with the arrow turned round. The press at 170 becomes t = 1 - 0.7 = 0.3 and so
    // takes the start, which is drawn on the right.
    auto reversed = Boxed(Span(3, 1), 100, 200, 200, 100);
    reversed->BeginDrag(Xy(c.x, 150), Xy(0, 0));
    EXPECT_EQ(c.reversed, dynamic_cast<SpanElement&>(*reversed).DragHandle());
    EXPECT_TRUE(dynamic_cast<SpanElement&>(*reversed).Reversed());
  }
}

TEST_F(SymbolElementsTest, ASpanEndCountsTwiceAsFarAsAPointAtTheSameDistance) {
  const auto point = Boxed(Force(1, 5), 4, 24, 14, 14);  // centred at 14
  const auto span = Boxed(Span(1, 3), 12, 40, 12, 40);   // nearer end at 12
  // The point's distance is measured to its centre: 14 - 10 = 4.
  EXPECT_DOUBLE_EQ(4.0, point->DistanceTo(Xy(10, 150)));
  // The nearer end is 2 away and counts double, which gives 4, so the two symbols tie here.
  EXPECT_DOUBLE_EQ(4.0, span->DistanceTo(Xy(10, 150)));
  // Beyond the right end: 43 - 40 = 3, doubled to 6.
  EXPECT_DOUBLE_EQ(6.0, span->DistanceTo(Xy(43, 150)));
  const auto broken = Boxed(Span(1, 3), std::nan(""), 40, 12, 40);
  // A box edge that isn't a number makes the distance not a number as well. Code that looks for
  // the nearest element has to allow for this, since every ordered comparison with it is false.
  EXPECT_TRUE(std::isnan(broken->DistanceTo(Xy(10, 150))));
}

TEST_F(SymbolElementsTest, DragStartKeepsTheGrabOffsetAndAnUnplacedSymbolTakesNoTouches) {
  const auto point = Boxed(Force(1, 5), 90, 110, 100, 100);
  // The press is 10 left of the symbol's centre and 20 below or above it in y.
  point->BeginDrag(Xy(90, 170), Xy(2, -1));
  EXPECT_DOUBLE_EQ(10.0, point->GrabOffset().X());
  // Only the offset along x is kept. The y difference of 20 is dropped, while the kick keeps both
  // of its parts.
  EXPECT_DOUBLE_EQ(0.0, point->GrabOffset().Y());
  EXPECT_DOUBLE_EQ(-1.0, point->Kick().Y());
  EXPECT_TRUE(point->Selectable());
  EXPECT_FALSE(point->Auxiliary());
  EXPECT_EQ(1u, point->HitRegions().size());
  // The element stays selectable, so the empty region list below comes from the placed flag alone.
  point->SetPlaced(false);
  EXPECT_TRUE(point->HitRegions().empty()) << "not placed: no hit box, selectable or not";
}

TEST_F(SymbolElementsTest, TheOwnWeightLiesAcrossTheWholeMemberAndIsNeverDragged) {
  scene_->SetAngle(numeric::Quantity::Of(numeric::UnitDefinitions::Degree().Key, 30.0));
  auto weight = SymbolViewFactory::CreateTemplateElement(scene_, geometry_);
  // The record covers 2 to 3 m on purpose. By the scene's scale that would be 250 to 300, so the
  // 150 to 450 checked below shows that its positions aren't used.
  auto record = engine::records::ToRangeInputValue(Metres(2), Kilonewtons(-1), Metres(3), Kilonewtons(-1));
  // Marks the record as the member's own weight.
  record.IsSelfWeight = true;
  weight->SetItem(std::make_shared<InputValueElement>(record));
  weight->Arrange();
  const auto& arrow = weight->View()->BaseArrow();
  EXPECT_DOUBLE_EQ(150.0, arrow.Start.X());
  // The member is 6 m at 50 per metre from x = 150, so its far end is at 150 + 6 x 50 = 450.
  EXPECT_DOUBLE_EQ(450.0, arrow.End.X());
  EXPECT_DOUBLE_EQ(150.0, arrow.Start.Y());
  EXPECT_DOUBLE_EQ(150.0, arrow.End.Y());
  EXPECT_DOUBLE_EQ(-1.0, arrow.StartValue);
  EXPECT_DOUBLE_EQ(-1.0, arrow.EndValue);
  EXPECT_DOUBLE_EQ(1.0, arrow.StartWeight);
  EXPECT_DOUBLE_EQ(1.0, arrow.EndWeight);
  // The drawing is turned by 30 degrees, or pi/6, so the load's angle is pi/2 - pi/6 = pi/3, about
  // 1.047. The tolerance allows for rounding in the conversion from degrees.
  EXPECT_NEAR(std::numbers::pi / 2.0 - std::numbers::pi / 6.0, arrow.Angle, 1e-12);
  EXPECT_TRUE(weight->IsPlaced());
  EXPECT_FALSE(weight->Outside());
  weight->BeginDrag(Xy(300, 150), Xy(0, 0));
  // The drag is refused by the return value, and the next line checks that the arrow hasn't moved
  // either.
  EXPECT_FALSE(weight->DragTo(Xy(200, 150), Xy(0, 0)));
  EXPECT_DOUBLE_EQ(150.0, weight->View()->BaseArrow().Start.X());
  // Drawing the own weight must not put a record into the model, where it would count as one of
  // the user's loads.
  EXPECT_TRUE(model_->RangeInputValues().empty());
}

TEST_F(SymbolElementsTest, ALaidOutSceneArrangesItsElementsFromTheirRecords) {
  auto force = Force(3, -2);
  scene_->SetElements({force});
  // No Arrange is called by the test: the layout itself must place each element from its record.
  scene_->Layout(Xy(0, 0), Xy(600, 300), std::nullopt);
  EXPECT_DOUBLE_EQ(300.0, force->View()->Arrow().Start.X()) << "3 m at 150 + 3 x 50";
}

// Counts the notices the elements send.
class CountingEditor final : public scenetest::FakeEditor {
 public:
  // Raised by ElementsChanged, which a finished drag is expected to send.
  int changed = 0;
  // Raised by DragEdited, the separate notice sent while a drag is changing a load.
  int edited = 0;
  void ElementsChanged() override { ++changed; }
  void DragEdited() override { ++edited; }
};

TEST_F(SymbolElementsTest, EndingADragTellsTheEditorExceptForTheOwnWeight) {
  auto editor = std::make_shared<CountingEditor>();
  scene_->SetEditor(editor);
  auto span = Span(1, 3);
  span->Arrange();
  span->EndDrag();  // not moved: still told
  EXPECT_EQ(1, editor->changed);
  // A point element that was never arranged sends the notice too.
  Force(2, 1)->EndDrag();
  EXPECT_EQ(2, editor->changed);
  // The own weight has nothing a drag could change, so the count stays at 2.
  SymbolViewFactory::CreateTemplateElement(scene_, geometry_)->EndDrag();
  EXPECT_EQ(2, editor->changed);
  // Goes to the other counter. The two notices must not be mixed up, as the editor treats an edit
  // during a drag differently from its end.
  span->NotifyDragEdited();
  EXPECT_EQ(1, editor->edited);
}

TEST_F(SymbolElementsTest, ASpanWhoseStartLiesBeyondItsEndIsReversedOnceTheDragEnds) {
  auto span = Span(4, 2);
  auto& element = dynamic_cast<SpanElement&>(*span);
  // The start at 4 m already lies beyond the end at 2 m, but the flag isn't worked out on
  // creation. It is settled when the drag ends.
  EXPECT_FALSE(element.Reversed());
  span->EndDrag();
  EXPECT_TRUE(element.Reversed());
}

// --- The model ---

TEST(SymbolModelTest, RecordsGoToTheListOfTheirClassOnceByIdAndLeaveByIdAfterAnInPlaceChange) {
  SymbolModel model;
  auto point = std::make_shared<InputValueElement>(
      engine::records::ToInputValue(Metres(1), Kilonewtons(2), std::nullopt));
  auto range = std::make_shared<InputValueElement>(
      engine::records::ToRangeInputValue(Metres(1), Kilonewtons(2), Metres(2), Kilonewtons(2)));
  auto node = std::make_shared<InputValueElement>(
      engine::records::ToBoundInputValue(Metres(0), engine::records::ElementKindTags::Pinned, std::nullopt));
  EXPECT_TRUE(model.Add(point));
  // Update with true adds, and with false removes. Its result tells whether the model changed,
  // just as for Add and Remove.
  EXPECT_TRUE(model.Update(range, true));
  EXPECT_TRUE(model.Add(node));
  EXPECT_EQ(1u, model.InputValues().size());
  EXPECT_EQ(1u, model.RangeInputValues().size());
  EXPECT_EQ(1u, model.BoundInputValues().size());
  EXPECT_FALSE(model.Add(point)) << "already there";
  // Another element holding the same record (same Id) is the same entry.
  EXPECT_FALSE(model.Add(std::make_shared<InputValueElement>(*point->AsInputValue())));
  EXPECT_EQ(1u, model.InputValues().size());
  point->AsInputValue()->Position = Metres(4);  // changed in place
  // The record's position is no longer the one it was added with. Removal still finds it because
  // it compares Ids, not values.
  EXPECT_TRUE(model.Remove(*point));
  EXPECT_TRUE(model.InputValues().empty());
  EXPECT_FALSE(model.Update(point, false)) << "nothing left to remove";
  EXPECT_TRUE(model.Update(range, false));
  // Removing the point and the range leaves the node in its own list.
  EXPECT_EQ(1u, model.BoundInputValues().size());
}

// An element that holds no record of the three classes.
class NoRecord final : public ui::symbols::IInputValue {
 public:
  // The interface's functions are given harmless answers. What matters is that the class doesn't
  // supply a record, so the model can't tell which list it belongs in.
  [[nodiscard]] numeric::Quantity Position() const override { return Metres(0); }
  void SetPosition(const numeric::Quantity& /*position*/) override {}
  [[nodiscard]] numeric::Quantity PositionDisplay() const override { return Metres(0); }
  void SetPositionUnit(const numeric::UnitKey& /*unit*/) override {}
};

TEST(SymbolModelTest, AnElementWithoutARecordIsAProgrammingError) {
  SymbolModel model;
  // The strict guard throws instead of returning false, so a caller can't mistake the wrong kind
  // of item for a duplicate.
  EXPECT_THROW(model.Add(std::make_shared<NoRecord>()), services::StrictGuardFailure);
  NoRecord none;
  // Removing goes through the same check, even though the model is empty and there would be
  // nothing to remove.
  EXPECT_THROW(model.Remove(none), services::StrictGuardFailure);
}

}  // namespace
