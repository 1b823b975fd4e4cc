// The symbol scene editor as a user works it: the view-to-scene transform, the touch protocol
// (one table of gestures and the callbacks each raises, in order), selection cycling, the command
// codes and the enabled lock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/symbols/editor/EditorFixture.h"
#include "ui/symbols/editor/SymbolAnimator.h"
#include "ui/symbols/editor/SymbolElements.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "ui/symbols/editor/SymbolViewFactory.h"
#include "ui/symbols/scene/DrawingLayer.h"
#include "ui/symbols/scene/SceneParts.h"

namespace editortest {
namespace {

using Log = std::vector<std::string>;
using ui::symbols::SceneElement;

// The palette: one force template at (10, 10), 50 x 50, whose element appears under the finger.
class Palette final : public ui::symbols::IHandleSet {
 public:
  explicit Palette(EditorRig& rig) : template_(std::make_shared<ui::symbols::ForceTemplate>()) {
    template_->SetPosition(Xy(10, 10));
    // The rig is captured by reference, so it has to outlive any press on the palette. The element
    // needs the rig's own scene and geometry to be dragged in that drawing.
    template_->SetCreateAction([&rig](ui::symbols::SymbolTemplate&, const auto& pointer) {
      auto element = ui::symbols::SymbolViewFactory::CreateElement(rig.editor_->Scene(),
                                                                   rig.editor_->Editing().Geometry(), "Force");
      // A load of -1 kN at 0 m, which the drag then moves along the member.
      element->SetItem(std::make_shared<ui::symbols::InputValueElement>(
          engine::records::ToInputValue(Metres(0), Kilonewtons(-1), std::nullopt)));
      // The cast needs no check because the text "Force" gives a point element. Moving it puts the
      // symbol under the finger, not at its record's 0 m.
      static_cast<ui::symbols::PointElement&>(*element).MoveTo(pointer.first);
      return element;
    });
  }
  // The palette stays where the constructor put it, so configuring, layout and drawing have
  // nothing to do.
  void Configure(bool) override {}
  void Layout(double) override {}
  void Draw(geometry::IDrawingTarget&) override {}
  // The scene gets its press targets from this list.
  [[nodiscard]] std::vector<std::shared_ptr<ui::symbols::SceneHandle>> Handles() const override { return {template_}; }

 private:
  std::shared_ptr<ui::symbols::ForceTemplate> template_;
};

// Drawing is a base here, but it can also be created on its own. The table tests below use that to
// give every case a fresh editor.
class EditorTest : public ::testing::Test, public Drawing {};

TEST_F(EditorTest, ViewPointsMapToTheSceneThroughTheInverseViewTransform) {
  // Rotation 0, no centre: the point itself.
  auto p = editor_->ToSceneCoordinates(Touch(123.0, 45.0, 3.0, 4.0));
  EXPECT_DOUBLE_EQ(123.0, p.Position.X());
  EXPECT_DOUBLE_EQ(45.0, p.Position.Y());
  // A quarter turn (angle pi/2, so the view turns by -pi/2) about the centre (100, 50) of a
  // drawing whose middle is (195, 150): the view point is c + R(-a)(s - mid), so the scene point
  // is mid + R(a)(v - c). For v = (110, 80): v - c = (10, 30), turned by +pi/2 in the row
  // convention (x toward y): (-30, 10); plus mid: (165, 160).
  Scene().SetAngle(numeric::Quantity::FromBaseValue(numeric::QuantityKind::Angle, std::numbers::pi / 2.0));
  // The centre is set after the first check, which needs a drawing without one.
  Scene().SetCentre(Xy(100, 50));
  p = editor_->ToSceneCoordinates(Touch(110.0, 80.0, 3.0, 4.0));
  // A tolerance is needed because the cosine of the floating-point pi/2 isn't exactly zero.
  EXPECT_NEAR(165.0, p.Position.X(), 1e-12);
  EXPECT_NEAR(160.0, p.Position.Y(), 1e-12);
  // An offset only turns: (3, 4) -> (-4, 3), whatever the translations.
  EXPECT_NEAR(-4.0, p.Velocity.X(), 1e-12);
  EXPECT_NEAR(3.0, p.Velocity.Y(), 1e-12);
}

// Each row: a drawing in a state, one gesture, and the callbacks the gesture raises in order.
TEST(EditorProtocolTest, EachGestureRaisesItsCallbacksInOrder) {
  // A row is run in the order setUp, clearing of the log, gesture, comparison of the log, check.
  struct Case {
    const char* name;
    std::function<void(Drawing&)> setUp;
    std::function<void(Drawing&)> gesture;
    // The whole log is compared, so an extra callback, a missing one or a different order fails.
    Log expected;
    // May be null when the callbacks say enough.
    std::function<void(Drawing&)> check;
  };
  const Case cases[] = {
      {"press on a highlighted template: create, select, nothing raised after",
       [](Drawing& d) {
         // The template's box runs from 10 to 60 on both axes, so the press at (35, 35) is in its
         // middle.
         d.Scene().SetPrimaryHandles(std::make_shared<Palette>(d));
         d.editor_->SetHighlight(true);
         // The layout comes after the palette is set, so that the template can be found by the
         // press.
         d.Layout();
       },
       [](Drawing& d) { d.Press(Xy(35, 35)); },
       {"SelectionChanged", "InteractionChanged", "Primary", "Secondary", "ActiveElementChanged"},
       [](Drawing& d) {
         // The new element is held as pending: it is the selection and the active element, but
         // hasn't joined the scene's elements yet.
         const auto created = d.editor_->PendingElement();
         ASSERT_TRUE(created);
         EXPECT_EQ(created, d.editor_->Selection());
         EXPECT_EQ(created, std::dynamic_pointer_cast<SceneElement>(d.editor_->ActiveElement()));
         EXPECT_TRUE(d.editor_->Dragging());
         // The press uses up the highlight, so the palette isn't left open during the drag.
         EXPECT_FALSE(d.editor_->Highlighted());
         EXPECT_TRUE(d.editor_->HasSelection()) << "valid while dragging though not an element yet";
         EXPECT_TRUE(d.editor_->PrimarySignal().IsEntered()) << "marked for the next raise";
       }},
      {"press on the selected element: the drag starts",
       [](Drawing& d) { d.Select(d.first); },
       [](Drawing& d) { d.Press(d.At(d.first)); },
       {"Primary"},
       [](Drawing& d) { EXPECT_TRUE(d.editor_->Dragging()); }},
      {"press on another element: it becomes active and the drawing is marked",
       [](Drawing& d) { d.Select(d.first); },
       [](Drawing& d) { d.Press(d.At(d.second)); },
       {"ActiveElementChanged", "Primary"},
       [](Drawing& d) {
         EXPECT_EQ(d.ElementOf(d.second), std::dynamic_pointer_cast<SceneElement>(d.editor_->ActiveElement()));
         // Only a press on the element already selected starts a drag. On another element the
         // press waits for its release.
         EXPECT_FALSE(d.editor_->Dragging());
       }},
      {"move while dragging: the drag edits the load",
       [](Drawing& d) {
         d.Select(d.first);
         d.Press(d.At(d.first));
         // The setup's own press has raised callbacks. They are cleared so that the list holds
         // those of the move alone.
         d.log_.clear();
       },
       [](Drawing& d) { d.MoveTo(d.At(d.first) + Xy(30, 0)); },
       {"DragEdited", "Dragged", "Primary"},
       [](Drawing& d) { EXPECT_TRUE(d.editor_->Moved()); }},
      {"release over another element than the one pressed: cancelled",
       [](Drawing& d) { d.Press(d.At(d.first)); d.log_.clear(); },
       [](Drawing& d) { d.Release(d.At(d.second)); },
       {"Primary"},
       [](Drawing& d) {
         // Neither element is chosen: the press must not stay active, and the element under the
         // release must not be picked up.
         EXPECT_FALSE(d.editor_->ActiveElement());
         EXPECT_FALSE(d.editor_->Selection());
       }},
      {"release on empty space with nothing active: an empty tap",
       [](Drawing&) {},
       [](Drawing& d) {
         // A point with no element under it.
         d.Press(Xy(195, 30));
         d.Release(Xy(195, 30));
       },
       {"SelectionChanged"},
       nullptr},
      {"release on an element pressed: it is selected",
       [](Drawing&) {},
       [](Drawing& d) {
         // Nothing is cleared between press and release, so the expected list covers both.
         d.Press(d.At(d.second));
         d.Release(d.At(d.second));
       },
       {"ActiveElementChanged", "Primary", "SelectionChanged", "InteractionChanged", "Changed", "Primary"},
       [](Drawing& d) {
         EXPECT_EQ(d.ElementOf(d.second), d.editor_->Selection());
         EXPECT_TRUE(d.editor_->SelectedByKey());
       }},
      {"release after dragging a selected load off the member: it falls and the selection clears",
       [](Drawing& d) {
         // Selecting and pressing the same load first is what starts the drag. Without it the move
         // would only be a hover and the release would have nothing to drop.
         d.Select(d.first);
         d.Press(d.At(d.first));
         // The last move carries a velocity of (0.5, -1.0) and ends away from the member.
         d.MoveTo(Xy(120, 10), 0.5, -1.0);
         d.log_.clear();
       },
       [](Drawing& d) { d.Release(Xy(120, 10)); },
       {"ElementsChanged", "InteractionChanged", "Primary", "Secondary", "SelectionChanged"},
       [](Drawing& d) {
         EXPECT_FALSE(d.editor_->Selection());
         // The dropped load has gone over to the animator, which draws its fall while the
         // selection is already clear.
         EXPECT_EQ(1u, d.editor_->Animator()->Count());
         EXPECT_EQ(d.editor_->ExtraItems(), d.editor_->Animator()->Snapshot()) << "drawn over the scene";
       }},
      {"read-only: pressing the selected element does not drag",
       [](Drawing& d) {
         d.Select(d.first);
         // Set after the selection, so the case has a selected element and differs from the
         // ordinary drag only by this flag.
         d.editor_->SetReadOnly(true);
       },
       [](Drawing& d) {
         d.Press(d.At(d.first));
         d.MoveTo(d.At(d.first) + Xy(30, 0));
       },
       // The press redraws at once and marks the drawing again; the hover move delivers the mark.
       {"ActiveElementChanged", "Primary", "Primary"},
       [](Drawing& d) { EXPECT_FALSE(d.editor_->Dragging()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own drawing, as the gestures leave selections, drags and removed loads
    // behind.
    Drawing d;
    c.setUp(d);
    // Setup goes through the same editor and raises callbacks of its own, which must not count.
    d.log_.clear();
    c.gesture(d);
    EXPECT_EQ(c.expected, d.log_);
    if (c.check) c.check(d);
  }
}

// A tap on a value label asks for value editing at the label's box grown by 22 on every side,
// unless the editor is read-only. The label of the selected load's position is placed by hand at
// (100, 60), 40 x 16, as a layout with fonts would place it.
TEST(EditorLabelTest, ReleaseOnAValueLabelRequestsItsEditingUnlessReadOnly) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "editable");
    Drawing d;
    d.Select(d.first);
    d.editor_->SetReadOnly(readOnly);
    const std::shared_ptr<ui::symbols::DrawingLayer> layer = d.ElementOf(d.first)->View()->PositionLayer();
    auto& label = layer->Label();
    // Hand placing stands in for a layout with fonts, so the flags that make the label shown and
    // open to presses are set here as well.
    label.SetHittable(true);
    label.SetShown(true);
    label.Geometry().SetSize(Xy(40, 16));
    label.Geometry().Placement().Anchor = Xy(100, 60);
    // The regions must be built again after the label is moved and shown, or the press would be
    // tested against those from before.
    d.Scene().BuildRegions();
    const auto visible = label.VisibleBounds();
    ASSERT_TRUE(visible);
    // One unit in from the box's start corner, which is enough to hit the label.
    const auto centre = Xy(visible->Start().X() + 1.0, visible->Start().Y() + 1.0);
    d.Press(centre);
    // Clears the callbacks of the press, so both branches list only those of the release.
    d.log_.clear();
    d.Release(centre);
    if (readOnly) {
      // Read-only, the label is never pressed: the tap is an empty one, which cancels the selection.
      EXPECT_EQ((Log{"InteractionChanged", "Primary", "Changed", "SelectionChanged"}), d.log_);
      EXPECT_FALSE(d.editor_->EditedLayer());
    } else {
      // Growing by 22 on every side adds 44 to the width and to the height: a box 40 wide is asked
      // for at 84. Both sides of the comparison are written by to_string, so the digits agree.
      const Log expected{"ActiveElementChanged",
                         "EditValueRequested " + std::to_string(visible->Width() + 44.0) + " x " +
                             std::to_string(visible->Height() + 44.0),
                         "Primary"};
      EXPECT_EQ(expected, d.log_);
      // The editor remembers which label is being edited, and the selection stays with the load it
      // belongs to.
      EXPECT_EQ(layer, d.editor_->EditedLayer());
      EXPECT_EQ(d.ElementOf(d.first), d.editor_->Selection()) << "the label's owner";
    }
  }
}

// Ordered by value: -20 kN (second), -10 kN (first), -2 kN/m (span).
TEST_F(EditorTest, CyclingFollowsTheValuesAndWraps) {
  // Starts in the middle of the order, so one step reaches the largest value and the second has to
  // wrap.
  Select(first);
  editor_->SelectNext();
  EXPECT_EQ(ElementOf(span), editor_->Selection());
  editor_->SelectNext();
  EXPECT_EQ(ElementOf(second), editor_->Selection()) << "wraps to the smallest";
  // Stepping back from the smallest value wraps the other way, to the largest.
  editor_->SelectPrevious();
  EXPECT_EQ(ElementOf(span), editor_->Selection());
  // A changed selection during a drag would leave the finger holding an element that is no longer
  // selected, so the step must be ignored.
  editor_->SetDragging(true);
  editor_->SelectNext();
  EXPECT_EQ(ElementOf(span), editor_->Selection()) << "nothing moves while dragging";
}

TEST_F(EditorTest, TheOnlySelectableElementSelectsItselfAgainWithNotice) {
  // Leaves the first load as the only candidate, so the cycle leads back to where it began.
  ElementOf(second)->SetSelectable(false);
  ElementOf(span)->SetSelectable(false);
  Select(first);
  editor_->SelectNext();
  EXPECT_EQ(ElementOf(first), editor_->Selection());
  // The callbacks come even though the selected object is the same, so the owner can refresh.
  EXPECT_EQ((Log{"SelectionChanged", "Changed", "Primary"}), log_);
  log_.clear();
  // SetSelection accepts an element that can't be selected. It is cycling that does nothing from
  // there, not even selecting the one candidate that is left.
  editor_->SetSelection(ElementOf(span), false);
  log_.clear();
  editor_->SelectNext();
  EXPECT_EQ(ElementOf(span), editor_->Selection()) << "a selection that is not selectable stays";
  EXPECT_TRUE(log_.empty());
}

TEST_F(EditorTest, CommandsDeleteOnZeroAndOneSelectNextOnFiveAndRefuseTheRest) {
  struct Case {
    // An absent code is a case of its own and must be refused like an unknown one.
    std::optional<std::int32_t> code;
    bool result;
    const char* effect;
  };
  const Case cases[] = {{std::nullopt, false, "none"}, {0, true, "delete"}, {1, true, "delete"},
                        {2, false, "none"},            {3, false, "none"},  {4, false, "none"},
                        {5, true, "next"},             {6, false, "none"},  {7, false, "none"},
                        {8, false, "none"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code ? std::to_string(*c.code) : std::string("absent"));
    // Deleting changes the model, so the cases can't share a drawing.
    Drawing d;
    d.Select(d.first);
    EXPECT_EQ(c.result, d.editor_->HandleCommand(c.code));
    // The effect is read from the state, not the callbacks. The drawing begins with two point
    // loads, so one left means a deletion, and the selection on the span means a step, as the span
    // follows the first load in value.
    const std::string effect = d.editor_->Editing().Model()->InputValues().size() == 1u ? "delete"
                               : d.editor_->Selection() == d.ElementOf(d.span)      ? "next"
                                                                                      : "none";
    EXPECT_EQ(std::string(c.effect), effect);
  }
  Drawing d;
  // The result depends on the state as well as the code: 0 is refused when there is nothing to
  // delete.
  EXPECT_FALSE(d.editor_->HandleCommand(0)) << "nothing selected, nothing deleted";
}

TEST(EditorEnabledTest, TheFirstSetEnabledSetsTheHighlightAndTheLockWins) {
  {
    Drawing d;  // SetEnabled(true) once already
    EXPECT_TRUE(d.editor_->EnabledInitialised());
    EXPECT_FALSE(d.editor_->Highlighted());
    d.editor_->SetEnabled(false);
    EXPECT_FALSE(d.editor_->Enabled());
    EXPECT_FALSE(d.editor_->Highlighted()) << "only the first call sets it";
  }
  {
    scenetest::ThemeScope theme(false);
    AnimationRig rig;
    // This editor is made without the fixture, with a lock on its enabled state that holds the
    // value true.
    const auto editor = ui::symbols::SymbolSceneEditor::Create(nullptr, rig.Map(), true, true, true, {true, true});
    editor->SetEnabled(false);
    // The call is accepted without an error but has no effect on a locked editor.
    EXPECT_TRUE(editor->Enabled()) << "the locked value";
    EXPECT_FALSE(editor->Highlighted());
  }
}

TEST_F(EditorTest, DuplicateAddsACopyWithANewIdAndDeleteRemovesIt) {
  Select(first);
  // The item is passed by reference and the editor makes its own copy. The original stays
  // selected, which is why the log has no SelectionChanged.
  editor_->DuplicateItem(*ElementOf(first)->Item());
  EXPECT_EQ((Log{"InteractionChanged", "Primary", "Secondary", "ElementsChanged"}), log_);
  // Bound by reference, so the size read after the removal is the model's current one.
  const auto& inputs = editor_->Editing().Model()->InputValues();
  ASSERT_EQ(3u, inputs.size());
  // The copy is added at the end of the list, behind the two loads that were there.
  const auto copy = inputs.back()->AsInputValue();
  EXPECT_NE(first, *copy->Id);
  // A newly made Id has 22 characters.
  EXPECT_EQ(22u, copy->Id->size());
  // The value is copied unchanged: -10 kN is -10000 in base units.
  EXPECT_EQ(-10000.0, copy->Value.BaseValue());
  // Removing by the new Id must take away the copy alone, which is why the copy can't keep the
  // original's Id.
  editor_->RemoveById(*copy->Id);
  EXPECT_EQ(2u, inputs.size());
}

// The support chooser gives the selected node another kind: the node's symbol is rebuilt in the
// new kind and stays selected.
TEST_F(EditorTest, ANewSupportKindRebuildsTheSelectedNodesSymbol) {
  auto node = engine::records::ToBoundInputValue(Metres(0), "Pinned", std::nullopt);
  // The Id is set by hand so that the node can be looked up before and after the change.
  node.Id = NextId();
  design_->Nodes->Add(node);
  // The drawing was bound before the node was added, so it has to be bound again for the node to
  // get an element.
  Bind();
  // Holding the old element keeps it alive, so the comparison below can't be misled by a reused
  // address.
  const auto before = ElementOf(node.Id);
  Select(*node.Id);
  EXPECT_TRUE(editor_->SupportChooserShown());
  editor_->UpdateSelectedItem("Fixed");
  const auto after = ElementOf(node.Id);
  ASSERT_TRUE(after);
  EXPECT_NE(before, after) << "elements are matched by Id and kind";
  EXPECT_EQ("Fixed", after->Item()->AsBoundInputValue()->Kind);
  // The selection has to be moved to the new element. Otherwise it would point at one that is no
  // longer in the scene.
  EXPECT_EQ(after, editor_->Selection());
  // Although the selected object is a different one, no SelectionChanged is raised: for the owner
  // the same node is still selected.
  EXPECT_EQ((Log{"ElementsChanged"}), log_);
  // The three loads and one node. The new symbol replaces the old one and isn't added beside it.
  EXPECT_EQ(4u, Scene().Elements().size());
}

TEST_F(EditorTest, TheEditorTakesATouchOnThePaletteTheSelectionOrWhileDragging) {
  EXPECT_FALSE(editor_->ShouldReceiveTouch(At(first))) << "an element not selected: the owner scrolls";
  EXPECT_FALSE(editor_->ShouldReceiveTouch(Xy(195, 30))) << "nothing there";
  Select(first);
  // The same point as in the first check, so the selection alone makes the difference.
  EXPECT_TRUE(editor_->ShouldReceiveTouch(At(first)));
  editor_->SetDragging(true);
  // While dragging, the editor takes touches anywhere, even on empty space. Otherwise the owner
  // could start scrolling in the middle of a drag.
  EXPECT_TRUE(editor_->ShouldReceiveTouch(Xy(195, 30)));
  // Switched off again, or the palette check below would pass because of the drag.
  editor_->SetDragging(false);
  Scene().SetPrimaryHandles(std::make_shared<Palette>(*this));
  editor_->SetHighlight(true);
  // The template must be laid out before a touch can find it.
  Layout();
  EXPECT_TRUE(editor_->ShouldReceiveTouch(Xy(35, 35)));
}

TEST_F(EditorTest, TheKeypadCallbacksDoNothingUntilTheOwnerSetsThem) {
  auto& on = editor_->Callbacks();
  // The default filter hands the value back unchanged, so an owner that sets none gets exactly
  // what was typed.
  EXPECT_EQ(12.5, on.ValueFilter(Metres(12.5))->BaseValue());
  EXPECT_FALSE(on.KeypadValue());
  // The default is a callable that does nothing. An empty std::function would throw when called.
  EXPECT_NO_THROW(on.SpanLengthEdited(Metres(7)));
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace editortest
