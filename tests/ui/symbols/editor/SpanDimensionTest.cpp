// The span dimension under the member and its tappable length label, measured with fixed metrics
// (a text of n characters in a font of size f is 0.5 n f wide), and the angle handle layer: when
// the label is drawn, when the dimension makes way for a selection, what the tap on the label
// asks of the page, and where a typed length and a typed angle go.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/records/ElementKindTags.h"
#include "tests/support/FixedMetrics.h"
#include "tests/ui/symbols/editor/EditorFixture.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/editor/SpanDimension.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace editortest {
namespace {

using ui::symbols::SpanDimension;

// The editor rig with fixed-metric fonts, so that the dimension's label has a width.
class SpanDimensionTest : public EditorFixture {
 protected:
  SpanDimensionTest() {
    Scene().SetFonts(std::make_shared<testsupport::FixedMetricMeasurer>());
    Scene().SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    Bind();
  }
  SpanDimension& Dimension() { return dynamic_cast<SpanDimension&>(*Scene().SpanDimension()); }
  [[nodiscard]] std::vector<std::string> DrawnTexts() {
    testsupport::FixedMetricTextLog log;
    Dimension().Draw(log);
    return log.calls;
  }
  static bool Mentions(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
};

// The label is left out when 1.5 times its width exceeds the line's length: shown over a line
// 1.5 w + 1 long, left out (and not offered to the hit test) over one 1.5 w - 1 long.
TEST_F(SpanDimensionTest, TheLabelIsDrawnOnlyWhereItFits) {
  ASSERT_TRUE(Dimension().Visible());
  const double w = Dimension().Layer()->Label().Geometry().Size().X();
  ASSERT_GT(w, 0.0);
  Dimension().Layout(100.0, 100.0 + 1.5 * w + 1.0, 250.0);
  EXPECT_TRUE(Dimension().LabelFits());
  EXPECT_TRUE(Dimension().Layer()->Label().VisibleBounds());
  EXPECT_TRUE(Mentions(DrawnTexts(), "6"));
  Dimension().Layout(100.0, 100.0 + 1.5 * w - 1.0, 250.0);
  EXPECT_FALSE(Dimension().LabelFits());
  EXPECT_FALSE(Dimension().Layer()->Label().VisibleBounds());
  EXPECT_FALSE(Mentions(DrawnTexts(), "6"));
}

// A selected symbol shows its own distances; the dimension is then neither drawn nor offered.
TEST_F(SpanDimensionTest, MakesWayForASelectedSymbol) {
  EXPECT_EQ(1u, Dimension().Layers().size());
  const std::string id = AddForce(2, -5);
  Bind();
  editor_->SetSelection(ElementOf(id), false);
  Layout();
  EXPECT_FALSE(Dimension().Visible());
  EXPECT_TRUE(Dimension().Layers().empty());
  geometry::DrawingRecorder recorder(400, 400);
  const std::string empty = recorder.CreateRoot();
  Dimension().Draw(recorder);
  EXPECT_EQ(empty, recorder.CreateRoot());
}

// Without the flag the span is not editable: no line, no layer for the hit test, but the label is
// still drawn where it fits.
TEST_F(SpanDimensionTest, WithoutTheFlagOnlyTheLabelIsDrawn) {
  Scene().SetLabelsBelowMember(false);
  Layout();
  EXPECT_TRUE(Dimension().Layers().empty());
  testsupport::FixedMetricTextLog log;
  Dimension().Draw(log);
  EXPECT_TRUE(Mentions(log.calls, "6"));
  EXPECT_EQ(std::string::npos, log.CreateRoot().find("<line")) << "the dimension line was drawn";
}

// A tap on the label asks the page for a value editor at the label, grown by 22; the request's
// layer opens a length row at 6 m whose lower limit is the editor's pending quantity.
TEST_F(SpanDimensionTest, ATapOnTheLabelRequestsALengthRowAboveThePendingQuantity) {
  editor_->SetPendingQuantity(Metres(4));
  Layout();
  std::shared_ptr<ui::symbols::DrawingLayer> requested;
  geometry::Box2D anchor;
  editor_->Callbacks().EditValueRequested = [&](const std::shared_ptr<ui::symbols::DrawingLayer>& layer,
                                                const geometry::Box2D& box) {
    requested = layer;
    anchor = box;
  };
  const auto bounds = Dimension().Layer()->Label().VisibleBounds();
  ASSERT_TRUE(bounds);
  const auto centre = Xy((bounds->Start().X() + bounds->End().X()) / 2, (bounds->Start().Y() + bounds->End().Y()) / 2);
  Press(centre);
  Release(centre);
  ASSERT_EQ(Dimension().Layer(), requested);
  EXPECT_DOUBLE_EQ(bounds->Width() + 44.0, anchor.Width());
  const auto state = requested->EditState();
  ASSERT_TRUE(state->LowerLimit());
  EXPECT_EQ(Metres(4), *state->LowerLimit());
  ASSERT_TRUE(state->Entered());
  EXPECT_DOUBLE_EQ(6.0, *state->Entered());
  EXPECT_EQ(numeric::UnitDefinitions::Metre().Key, state->Unit());
}

// The typed length reaches the owner once, through SpanLengthEdited; one below the pending
// quantity is refused and reaches nobody. Without a pending quantity there is no lower limit.
TEST_F(SpanDimensionTest, ATypedLengthReachesTheOwnerOnceThroughItsCallback) {
  EXPECT_FALSE(Dimension().Layer()->EditState()->LowerLimit());
  editor_->SetPendingQuantity(Metres(4));
  std::vector<numeric::Quantity> edited;
  editor_->Callbacks().SpanLengthEdited = [&](numeric::Quantity q) { edited.push_back(q); };
  EXPECT_TRUE(Dimension().Layer()->ApplyEnteredValue(7.5, 7.5, numeric::UnitDefinitions::Metre().Key));
  EXPECT_FALSE(Dimension().Layer()->ApplyEnteredValue(3.0, 3.0, numeric::UnitDefinitions::Metre().Key));
  ASSERT_EQ(1u, edited.size());
  EXPECT_EQ(Metres(7.5), edited.front());
}

// The angle handle's row opens at 90 degrees for a force without an angle; a typed 30 degrees goes
// into the force's record and an empty entry takes the angle away.
TEST_F(SpanDimensionTest, AnAngleHandleEditsItsElementsAngle) {
  const std::string id = AddForce(2, -5);
  Bind();
  ui::symbols::AngleHandleLayer layer;
  int changed = 0;
  layer.SetChanged([&] { ++changed; });
  layer.SetOwner(ElementOf(id));
  const auto state = layer.EditState();
  ASSERT_TRUE(state->Entered());
  EXPECT_DOUBLE_EQ(90.0, *state->Entered());
  EXPECT_EQ(numeric::UnitDefinitions::Degree().Key, state->Unit());
  const numeric::UnitKey degree = numeric::UnitDefinitions::Degree().Key;
  layer.ApplyEnteredValue(30.0, 30.0, degree);
  const auto& record = *ElementOf(id)->Item()->AsInputValue();
  ASSERT_TRUE(record.Angle);
  EXPECT_EQ(numeric::Quantity::Of(degree, 30.0), *record.Angle);
  layer.ApplyEnteredValue(std::nullopt, 0.0, degree);
  EXPECT_FALSE(ElementOf(id)->Item()->AsInputValue()->Angle);
  layer.Invalidate();
  EXPECT_EQ(1, changed);
}

// The angle label a selected force or distributed load shows is its angle's editor: a tap on it
// asks the page for an editor at it, whose row opens at the load's angle (90 degrees without one),
// and a typed angle goes into the load's record. (The label's layer
// used to be a spring's stiffness editor, which failed on a load's record.)
TEST_F(SpanDimensionTest, ALoadsAngleLabelEditsTheLoadsAngle) {
  const numeric::UnitKey degree = numeric::UnitDefinitions::Degree().Key;
  const std::string force = AddForce(2, -5);
  const std::string span = AddSpan(3, 5, -2);
  Bind();
  for (const std::string& id : {force, span}) {
    SCOPED_TRACE(id);
    editor_->SetSelection(ElementOf(id), false);
    Layout();
    const std::shared_ptr<ui::symbols::DrawingLayer> layer = ElementOf(id)->View()->LabelLayer(4);
    auto& label = layer->Label();
    label.SetHittable(true);
    label.SetShown(true);
    label.Geometry().SetSize(Xy(40, 16));
    label.Geometry().Placement().Anchor = Xy(60, 40);
    Scene().BuildRegions();
    std::shared_ptr<ui::symbols::DrawingLayer> requested;
    editor_->Callbacks().EditValueRequested = [&](const std::shared_ptr<ui::symbols::DrawingLayer>& l,
                                                  const geometry::Box2D&) { requested = l; };
    const auto visible = label.VisibleBounds();
    ASSERT_TRUE(visible);
    const auto at = Xy(visible->Start().X() + 1.0, visible->Start().Y() + 1.0);
    Press(at);
    Release(at);
    ASSERT_EQ(layer, requested);

    const auto state = requested->EditState();
    ASSERT_TRUE(state->Entered());
    EXPECT_DOUBLE_EQ(90.0, *state->Entered());
    EXPECT_EQ(degree, state->Unit());
    requested->ApplyEnteredValue(30.0, 30.0, degree);
    auto& item = *ElementOf(id)->Item();
    const auto& angle = item.AsInputValue() ? item.AsInputValue()->Angle : item.AsRangeInputValue()->Angle;
    ASSERT_TRUE(angle);
    EXPECT_EQ(numeric::Quantity::Of(degree, 30.0), *angle);
  }
}

}  // namespace
}  // namespace editortest
