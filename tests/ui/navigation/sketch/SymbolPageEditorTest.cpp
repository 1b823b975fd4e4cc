// The page editor over the real symbol scene editor: every member reaches the scene editor with
// the effect a page relies on (events raised, presentation kept, elements selected and deleted,
// interaction cancelled, highlight and enabled state), and the factory makes editors with the
// page's options.
#include "ui/navigation/sketch/SymbolPageEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/guard/Exceptions.h"
#include "tests/ui/symbols/editor/EditorFixture.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/symbols/scene/DrawingStyleSet.h"

namespace ui::navigation {
namespace {

using editortest::Metres;

class PageEditorOverScene : public ::testing::Test, public editortest::EditorRig {
 protected:
  PageEditorOverScene() {
    loadId_ = AddForce(1.5, -10);
    AddForce(4.5, -20);
    page_.ResetForDesign(Bound(), Metres(6), std::nullopt);
    Layout();
    log_.clear();
  }

  std::shared_ptr<BoundDesign> Bound() const { return std::make_shared<BoundDesign>(*design_); }
  // The scene element of the first load, as SelectMatching finds it (by its input object).
  std::shared_ptr<const void> LoadObject() const { return ElementOf(loadId_)->Item(); }

  SymbolPageEditor page_{editor_};
  std::string loadId_;
};

TEST_F(PageEditorOverScene, EveryMemberReachesTheSceneEditor) {
  struct Row {
    const char* member;
    std::function<void(SymbolPageEditor&, std::vector<std::string>&)> act;
    std::vector<std::string> heard;
  };
  const auto note = [](std::vector<std::string>& heard, const char* name) {
    return [&heard, name] { heard.emplace_back(name); };
  };
  const std::vector<Row> rows = {
      {"SetGestureEnded: a deleted element",
       [&](SymbolPageEditor& page, std::vector<std::string>& heard) {
         page.SetGestureEnded(note(heard, "gesture-ended"));
         page.SelectMatching(LoadObject(), false);
         EXPECT_TRUE(page.HandleCommand(framework::KeyKind::Backspace));
       },
       {"gesture-ended"}},
      {"SetChanged: a notified selection",
       [&](SymbolPageEditor& page, std::vector<std::string>& heard) {
         page.SetChanged(note(heard, "changed"));
         page.SelectMatching(LoadObject(), true);
       },
       {"changed"}},
      {"SetInteraction: the highlight",
       [&](SymbolPageEditor& page, std::vector<std::string>& heard) {
         page.SetInteraction(note(heard, "interaction"));
         page.SetHighlight(true);
       },
       {"interaction"}},
      {"SetFirstViewChanged: a refresh",
       [&](SymbolPageEditor& page, std::vector<std::string>& heard) {
         page.SetFirstViewChanged(note(heard, "first-view"));
         page.Refresh();
       },
       {"first-view"}},
      {"SetValueFilter: a typed value passes unchanged",
       [&](SymbolPageEditor& page, std::vector<std::string>& heard) {
         page.SetValueFilter(note(heard, "value-filter"));
         const auto passed = page.Editor()->Callbacks().ValueFilter(Metres(2));
         ASSERT_TRUE(passed.has_value());
         EXPECT_DOUBLE_EQ(passed->BaseValue(), 2.0);
       },
       {"value-filter"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.member);
    std::vector<std::string> heard;
    row.act(page_, heard);
    EXPECT_EQ(heard, row.heard);
  }
}

TEST_F(PageEditorOverScene, PresentationDesignAndSelectionReachTheScene) {
  // The lower limit of a presentation is the scene editor's pending quantity; a new design clears
  // it and draws the design at the given length.
  EditorPresentation presentation;
  presentation.LowerLimit = Metres(0.5);
  page_.ApplyPresentation(presentation);
  EXPECT_DOUBLE_EQ(editor_->PendingQuantity()->BaseValue(), 0.5);
  EXPECT_DOUBLE_EQ(page_.LowerLimit()->BaseValue(), 0.5);
  page_.ResetForDesign(Bound(), Metres(8), std::nullopt);
  EXPECT_FALSE(page_.LowerLimit().has_value());
  EXPECT_FALSE(page_.Presentation().has_value());
  EXPECT_DOUBLE_EQ(Scene().Length()->BaseValue(), 8.0);
  page_.ApplyQuantities(Bound(), Metres(5), Metres(0.25), std::nullopt);
  EXPECT_DOUBLE_EQ(Scene().Length()->BaseValue(), 5.0);
  EXPECT_DOUBLE_EQ(Scene().Angle()->BaseValue(), 0.25);

  // Selection by the drawn object: the element, its kind and position along the member.
  Layout();
  EXPECT_FALSE(page_.ValidSelectedElement().has_value());
  page_.SelectMatching(LoadObject(), false);
  const auto selected = page_.ValidSelectedElement();
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->ElementKind, EditorElement::Kind::Position);
  EXPECT_DOUBLE_EQ(selected->First, 1.5);
  EXPECT_EQ(selected->Object.get(), LoadObject().get());
  EXPECT_EQ(page_.SelectedElementKind(), selected);
  // An object no element draws selects nothing new.
  page_.SelectMatching(std::make_shared<int>(1), false);
  EXPECT_EQ(page_.ValidSelectedElement(), selected);

  // Cancelling the interaction drops the selection; a second cancel has nothing to end.
  EXPECT_TRUE(page_.CancelInteraction());
  EXPECT_FALSE(page_.ValidSelectedElement().has_value());
  EXPECT_FALSE(page_.CancelInteraction());
  // A key no kind describes is not handled.
  EXPECT_FALSE(page_.HandleCommand(std::nullopt));
}

TEST_F(PageEditorOverScene, HighlightEnabledStyleAndUnitsAreTheSceneEditors) {
  page_.SetHighlight(true);
  EXPECT_TRUE(editor_->Highlighted());
  page_.SetHighlight(false);
  EXPECT_FALSE(editor_->Highlighted());
  page_.SetEnabled(false);
  EXPECT_FALSE(editor_->Enabled());
  page_.SetEnabled(true);
  EXPECT_TRUE(editor_->Enabled());
  page_.SetReadOnly(true);
  EXPECT_TRUE(editor_->ReadOnly());

  auto styles = symbols::DrawingStyleSet::CreateAlternate();
  styles.LineWidth = 7.5;
  page_.SetStyleSet(styles);
  EXPECT_DOUBLE_EQ(Scene().Style().LineWidth, 7.5);
  page_.SetSceneUnits(numeric::UnitPreferences(), std::string("0.00"), 3);
  EXPECT_EQ(Scene().NumberFormat().Text(), "0.00");
  EXPECT_EQ(Scene().NumberFormat().Digits(), 3);

  page_.SetValueSource([] { return std::optional<numeric::Quantity>(Metres(3)); });
  EXPECT_DOUBLE_EQ(editor_->Callbacks().KeypadValue()->BaseValue(), 3.0);
}

TEST_F(PageEditorOverScene, ADesignThatIsNotADesignDocumentIsRefused) {
  class SummaryOnly final : public screens::DesignSource {
   public:
    std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override { return nullptr; }
    void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary>) override {}
  };
  EXPECT_THROW(page_.ApplyQuantities(std::make_shared<SummaryOnly>(), Metres(6), std::nullopt, std::nullopt),
               services::InvalidCastError);
  EXPECT_THROW(page_.ResetForDesign(nullptr, Metres(6), std::nullopt), services::NullReferenceError);
}

TEST(SymbolPageEditorFactory, MakesSceneEditorsWithThePagesOptions) {
  editortest::AnimationRig rig;
  scenetest::ThemeScope theme(false);
  const PageEditorFactory factory = SymbolPageEditor::Factory();
  const auto editor = factory(PageEditorOptions{true, false, false, 1});
  auto* page = dynamic_cast<SymbolPageEditor*>(editor.get());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Editor()->OffersSupports());
  EXPECT_FALSE(page->Editor()->SpanEditable());
  EXPECT_FALSE(page->Editor()->NotifyIdleTap());
  EXPECT_EQ(page->StyleVariant(), 1);
  // Until the page sets its events, touches and commands raise nothing that could fail.
  EXPECT_FALSE(page->HandleCommand(framework::KeyKind::Backspace));
  EXPECT_EQ(page->HostContent(), nullptr);
}

}  // namespace
}  // namespace ui::navigation
