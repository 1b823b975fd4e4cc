// The rebuild of a drawing's elements from the design: what it binds, what it reuses across a
// recalculation, the dragged element, the member's own weight and inputs that share an Id.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/guard/Guard.h"
#include "tests/ui/symbols/editor/EditorFixture.h"
#include "ui/symbols/editor/InputItems.h"
#include "ui/symbols/editor/SymbolEditing.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/scene/IInputValue.h"

namespace editortest {
namespace {

using ui::symbols::InputList;
using ui::symbols::SymbolDesignBinding;

// A copy of the design with the same inputs, as a recalculation hands the drawing.
std::shared_ptr<engine::records::DesignInput> Recalculated(const engine::records::DesignInput& design) {
  // Each list entry is passed on with its Id, so a rebind with the copy can match the entries to
  // the elements already in the scene.
  auto copy = std::make_shared<engine::records::DesignInput>();
  copy->Id = design.Id;
  copy->Length = design.Length;
  copy->Summary = design.Summary;
  copy->Model = design.Model;
  copy->IncludeSelfWeight = design.IncludeSelfWeight;
  // The copy already has lists of its own, which are filled entry by entry. The design and its
  // copy are therefore different objects, and the snapshot's order is kept, which the rebind test
  // relies on when it compares the elements in sequence.
  for (const auto& entry : *design.PointLoads->Snapshot()) copy->PointLoads->Add(entry);
  for (const auto& entry : *design.DistributedLoads->Snapshot()) copy->DistributedLoads->Add(entry);
  for (const auto& entry : *design.Nodes->Snapshot()) copy->Nodes->Add(entry);
  return copy;
}

// Counts the reports of the soft guard, which is set not to throw.
class CountingReporter final : public services::IFailureReporter {
 public:
  // One entry for each report, in the order they came. The test reads the size as the number of
  // reports and searches the text for the shared Id.
  std::vector<std::string> Messages;
  void Report(std::string_view message, std::string_view, const std::exception_ptr&,
              const std::optional<std::string>&, int) override {
    // The view is copied into a string because the caller's text need not outlive the call. The
    // other arguments are dropped, since only the number and wording of the reports matter.
    Messages.emplace_back(message);
  }
};

class BindingTest : public EditorFixture {};

// The three inputs are added in the order span, force, node and expected back as force, span,
// node, so the result can't come from the order of adding.
TEST_F(BindingTest, BindSetsLengthAngleAndModelThenTheElementsInModelOrder) {
  const std::string span = AddSpan(1, 2, -2);
  const std::string force = AddForce(3, -10);
  auto node = engine::records::ToBoundInputValue(Metres(0), "Pinned", std::nullopt);
  design_->Nodes->Add(node);
  // Given as a base value, so the scene must report the same 0.5 with no conversion of units
  // between.
  const auto angle = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Angle, 0.5);
  editor_->ApplyQuantities(design_, Metres(6), angle, nullptr);
  EXPECT_EQ(6.0, Scene().Length()->BaseValue());
  EXPECT_EQ(0.5, Scene().RotationAngle());
  const auto& model = *editor_->Editing().Model();
  EXPECT_EQ(1u, model.InputValues().size());
  EXPECT_EQ(1u, model.RangeInputValues().size());
  EXPECT_EQ(1u, model.BoundInputValues().size());
  // An ASSERT, because the lines below index the list and would read past its end if an element
  // were missing.
  ASSERT_EQ(3u, Scene().Elements().size()) << "no own weight: the design leaves it off";
  EXPECT_EQ(ElementOf(force), Scene().Elements()[0]) << "point loads, then distributed loads, then nodes";
  EXPECT_EQ(ElementOf(span), Scene().Elements()[1]);
  EXPECT_EQ(ElementOf(node.Id), Scene().Elements()[2]);
  // Elements built from the design can be selected and aren't auxiliary. Extra items get the
  // opposite flags, as the drag test below shows.
  for (const auto& element : Scene().Elements()) {
    EXPECT_TRUE(element->Selectable());
    EXPECT_FALSE(element->Auxiliary());
  }
}

TEST_F(BindingTest, ARebindAfterARecalculationKeepsTheElementObjectsAndTheSelection) {
  AddForce(1, -10);
  const std::string second = AddForce(4, -20);
  AddSpan(2, 5, -2);
  Bind();
  // This copy of the list holds the old element pointers, which also keeps those objects alive. A
  // rebuilt element therefore can't land on an old address and pass the comparison by chance.
  const auto before = Scene().Elements();
  editor_->SetSelection(ElementOf(second), false);
  // The design is another object with equal Ids, so elements can only be kept by matching records,
  // not by noticing that the design is unchanged.
  editor_->ApplyQuantities(Recalculated(*design_), Metres(6), std::nullopt, nullptr);
  EXPECT_EQ(before, Scene().Elements()) << "the same objects in the same order";
  EXPECT_EQ(ElementOf(second), editor_->ValidSelection());
}

// A drag can be under way when a recalculated design arrives that doesn't have the new load.
// Without the exception for the dragged element, the rebind would take it out of the scene under
// the user's finger.
TEST_F(BindingTest, AnElementBeingDraggedSurvivesARebindThatDoesNotHoldItYet) {
  AddForce(1, -10);
  Bind();
  auto extra = std::make_shared<ui::symbols::InputValueElement>(
      engine::records::ToBoundInputValue(Metres(6), "Pinned", std::nullopt));
  const InputList extras{extra};
  // The load gets an element in the scene but is never added to design_, so the copy bound below
  // has only the 1 m force.
  const auto dragged = editor_->AddElementFor(std::make_shared<ui::symbols::InputValueElement>(
      engine::records::ToInputValue(Metres(2), Kilonewtons(-5), std::nullopt)));
  editor_->SetSelection(dragged, false);
  // Set before the rebind, because the element has no record in the design that could keep it.
  editor_->SetDragging(true);
  editor_->ApplyQuantities(Recalculated(*design_), Metres(6), std::nullopt, &extras);
  // One force from the design, the dragged load and one extra item make three.
  ASSERT_EQ(3u, Scene().Elements().size());
  EXPECT_EQ(dragged, Scene().Elements()[1]) << "after the model's items, before the extra ones";
  EXPECT_TRUE(dragged->Selectable());
  // Extra items are drawn for information only: they can't be selected and count as auxiliary.
  EXPECT_FALSE(Scene().Elements()[2]->Selectable());
  EXPECT_TRUE(Scene().Elements()[2]->Auxiliary());
  EXPECT_EQ(dragged, editor_->ValidSelection());
}

// 0.01 m^2 x 78.5 kN/m^3 = 0.785 kN/m, downwards, along the design's whole 6 m, even when the
// drawing is bound with another length.
TEST_F(BindingTest, TheOwnWeightSpansTheDesignsLengthFromItsStart) {
  // The weight is an option of the design, not an entry in its lists, so no load is added here.
  design_->IncludeSelfWeight = true;
  editor_->ApplyQuantities(design_, Metres(4), std::nullopt, nullptr);
  // A reference to the editing's own pointer, not a copy, so the checks after the second bind see
  // what that bind left there.
  const auto& element = editor_->Editing().SelfWeightElement();
  ASSERT_TRUE(element->Item());
  const auto* load = element->Item()->AsRangeInputValue();
  ASSERT_NE(nullptr, load);
  EXPECT_DOUBLE_EQ(0.0, load->StartPosition.BaseValue());
  // 6 is the design's length. Taking the bound length would give 4.
  EXPECT_DOUBLE_EQ(6.0, load->EndPosition.BaseValue());
  // In base units: 0.785 kN/m is 785 N/m, and the minus sign points it downwards.
  EXPECT_DOUBLE_EQ(-785.0, load->StartValue.BaseValue());
  ASSERT_EQ(1u, Scene().Elements().size()) << "drawn, last";
  EXPECT_FALSE(Scene().Elements()[0]->Selectable());
  // Binding again with the option off must also empty the element's item, not merely leave the
  // element out of the scene.
  design_->IncludeSelfWeight = false;
  editor_->ApplyQuantities(design_, Metres(4), std::nullopt, nullptr);
  EXPECT_FALSE(element->Item());
  EXPECT_TRUE(Scene().Elements().empty()) << "no model, no extras, no own weight: nothing";
}

TEST_F(BindingTest, InputsSharingAnIdAreDrawnTheFirstSelectableAndReportedOncePerDesign) {
  auto& soft = services::Guard::Soft();
  // The soft guard is shared by the whole process, so its flag and reporter are kept here and put
  // back below. Otherwise later tests would run with a guard that doesn't throw and with this
  // test's reporter.
  const bool throws = soft.ThrowFlag();
  const auto previous = soft.Reporter();
  auto reporter = std::make_shared<CountingReporter>();
  // With the flag off, a duplicate is reported and the bind carries on, which is what lets the
  // test look at the drawing that results.
  soft.SetThrowFlag(false);
  soft.SetReporter(reporter);

  const std::string id = AddForce(2, -10);
  auto node = engine::records::ToBoundInputValue(Metres(0), "Pinned", std::nullopt);
  node.Id = id;  // an imported design: a node with the point load's Id
  design_->Nodes->Add(node);
  auto shared = std::make_shared<ui::symbols::InputValueElement>(
      engine::records::ToBoundInputValue(Metres(6), "Fixed", std::nullopt));
  const InputList twice{shared, shared};  // and one extra item twice
  EXPECT_NO_THROW(editor_->ApplyQuantities(design_, Metres(6), std::nullopt, &twice));
  // The copy carries the same design Id, so this second bind meets the same duplicates again but
  // must not add a report.
  EXPECT_NO_THROW(editor_->ApplyQuantities(Recalculated(*design_), Metres(6), std::nullopt, &twice));

  // Restored before the ASSERTs below, because a failing ASSERT leaves the test at once and would
  // skip the restoring.
  soft.SetThrowFlag(throws);
  soft.SetReporter(previous);
  // The force, the node with the force's Id, and the extra item twice make four.
  ASSERT_EQ(4u, Scene().Elements().size());
  EXPECT_TRUE(Scene().Elements()[0]->Selectable()) << "the first of the Id";
  EXPECT_FALSE(Scene().Elements()[1]->Selectable()) << "drawn only";
  EXPECT_NE(Scene().Elements()[2], Scene().Elements()[3]) << "each drawn by an element of its own";
  // Only the first record of the shared Id enters the model. The node is drawn, but its list stays
  // empty, so editing by Id can reach only the force.
  EXPECT_EQ(1u, editor_->Editing().Model()->InputValues().size());
  EXPECT_TRUE(editor_->Editing().Model()->BoundInputValues().empty());
  // A single message in all, although there were two binds and the extra list repeats an item too.
  ASSERT_EQ(1u, reporter->Messages.size()) << "once for the design, not once per rebind";
  EXPECT_NE(std::string::npos, reporter->Messages[0].find(id));
}

TEST_F(BindingTest, TheDesignBindingTakesTheSupportTableOverTheFallbackAndSetsThePendingQuantity) {
  auto table = std::make_shared<ui::symbols::SupportTable>();
  ui::symbols::SupportTableEntry entry;
  entry.Key = "start";
  // Three pinned items at 0, 1 and 2 m, whose positions tell them apart.
  for (int i = 0; i < 3; ++i) {
    entry.Items[i] = std::make_shared<ui::symbols::InputValueElement>(
        engine::records::ToBoundInputValue(Metres(i), "Pinned", std::nullopt));
  }
  // The entry is copied, but the copy shares its item pointers, so entry.Items can still be
  // compared with the drawn items below.
  table->push_back(entry);
  const InputList fallback{std::make_shared<ui::symbols::InputValueElement>(
      engine::records::ToBoundInputValue(Metres(3), "Fixed", std::nullopt))};
  const auto lower = Kilonewtons(1);
  // The table and the fallback are both passed. The design has no loads, so whatever is drawn
  // comes from one of these two.
  SymbolDesignBinding::ApplyDesign(*editor_, table, nullptr, std::array<double, 2>{1.0, 2.0}, nullptr, lower,
                                   &fallback, design_, Metres(6), std::nullopt);
  EXPECT_EQ(lower.BaseValue(), editor_->PendingQuantity()->BaseValue());
  EXPECT_EQ(table, editor_->Editing().MemberContext().Supports);
  // Three elements, not four: the fallback's item isn't added to the table's.
  ASSERT_EQ(3u, Scene().Elements().size());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(entry.Items[i], Scene().Elements()[i]->Item()) << "in the table's order";

  // With no table the fallback is used, and its one item replaces the three drawn before.
  SymbolDesignBinding::ApplyDesign(*editor_, nullptr, nullptr, std::nullopt, nullptr, std::nullopt, &fallback,
                                   design_, Metres(6), std::nullopt);
  ASSERT_EQ(1u, Scene().Elements().size());
  // The element holds the very item that was passed in, not a new one with equal values.
  EXPECT_EQ(fallback[0], Scene().Elements()[0]->Item());
  // The reset must leave neither a pending quantity nor a support table behind for the next
  // design.
  editor_->ResetAndApplyQuantities(design_, Metres(6), std::nullopt);
  EXPECT_FALSE(editor_->PendingQuantity());
  EXPECT_FALSE(editor_->Editing().MemberContext().Supports);
}

}  // namespace
}  // namespace editortest
