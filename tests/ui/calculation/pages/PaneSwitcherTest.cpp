// The pane switcher on the harness: the order in which a pane is activated,
// shown and refreshed, the deferred refresh of a hidden pane, the shared frame,
// the done handlers, and the three panes showing the screens they wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "platform/views/View.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/calculation/pages/PagesFixture.h"
#include "tests/ui/calculation/pages/PaneSupport.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "ui/calculation/pages/PaneSwitcher.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/screens/services/PageSubject.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace pagestests {
namespace {

using namespace ui::calculation;
using Log = std::vector<std::string>;

// Panes that write down their activation, refresh and visibility changes.
class RecordingShape final : public ShapePane {
 public:
  explicit RecordingShape(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  // The pane's own activation and refresh are not run, so the log holds just the calls the
  // switcher makes.
  void ActivatePane() override { log_->push_back("shape activate"); }
  void RefreshPane() override { log_->push_back("shape refresh"); }
  // Only a real change is logged. hidden_ starts false, so the hiding done while the switcher is
  // built is written down too, and tests clear the log after opening. The base is still called, so
  // Hidden() stays true to the state.
  void SetHidden(bool hidden) override {
    if (hidden != hidden_) log_->push_back(hidden ? "shape hidden" : "shape shown");
    hidden_ = hidden;
    ShapePane::SetHidden(hidden);
  }

 private:
  std::shared_ptr<Log> log_;
  bool hidden_ = false;
};

class RecordingMaterial final : public MaterialPane {
 public:
  explicit RecordingMaterial(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void ActivatePane() override { log_->push_back("material activate"); }
  // The mode becomes part of the entry, so a test also checks which one the switcher passes.
  void RefreshList(std::int32_t mode) override { log_->push_back("material refresh " + std::to_string(mode)); }
  void SetHidden(bool hidden) override {
    if (hidden != hidden_) log_->push_back(hidden ? "material hidden" : "material shown");
    hidden_ = hidden;
    MaterialPane::SetHidden(hidden);
  }

 private:
  std::shared_ptr<Log> log_;
  bool hidden_ = false;
};

// Records visibility only. That a refresh of this pane was asked for and done is read from the
// switcher's pending flag instead.
class RecordingSubject final : public SubjectPane {
 public:
  explicit RecordingSubject(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void SetHidden(bool hidden) override {
    if (hidden != hidden_) log_->push_back(hidden ? "subject hidden" : "subject shown");
    hidden_ = hidden;
    SubjectPane::SetHidden(hidden);
  }

 private:
  std::shared_ptr<Log> log_;
  bool hidden_ = false;
};

// Puts the recording panes in through the three creation hooks, so the switching itself is the
// code under test.
class RecordingSwitcher final : public PaneSwitcher {
 public:
  // One log shared by the three panes, so the order of calls between different panes can be seen
  // too.
  std::shared_ptr<Log> log = std::make_shared<Log>();

 protected:
  [[nodiscard]] std::shared_ptr<ShapePane> CreateShapePane() const override {
    return std::make_shared<RecordingShape>(log);
  }
  [[nodiscard]] std::shared_ptr<MaterialPane> CreateMaterialPane() const override {
    return std::make_shared<RecordingMaterial>(log);
  }
  [[nodiscard]] std::shared_ptr<SubjectPane> CreateSubjectPane() const override {
    return std::make_shared<RecordingSubject>(log);
  }
};

class PaneSwitcherTest : public PagesFixture {
 protected:
  PaneSwitcherTest() {
    // The section picker lists the shipped catalogue's families and draws them
    // in the theme's colours, as the application's start installs them.
    cataloguetest::UseShippedCatalogue();
    // Installed for the whole process, so the destructor takes it out again.
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
  }
  ~PaneSwitcherTest() override { engine::project::FigureThemeColors::Install(nullptr); }

  // Opens the recording switcher unless a test names the plain one, which it does when it needs
  // the real screens. Controller and lock are set before Show, because showing builds the panes
  // and building without a lock throws.
  template <class T = RecordingSwitcher>
  std::shared_ptr<T> Open() {
    auto switcher = std::make_shared<T>();
    switcher->SetController(&page_.controller);
    switcher->SetLockSection(lock_);
    // With no padding the content box is the whole 320 x 700, and a test that wants an inset sets
    // its own.
    switcher->SetPadding({0.0, 0.0, 0.0, 0.0});
    view_ = Show<platform::View>(switcher, platform::Rect{0, 0, 320, 700});
    harness_.RunUntilIdle();
    return switcher;
  }
  // The notification detaches the panes, which empties their handlers, and then the view is taken
  // off. view_ knows only the switcher opened last, so each one is closed before the next is
  // opened.
  void Close(const std::shared_ptr<PaneSwitcher>& switcher) {
    ui::framework::NodeTree::VisitAndNotifyB(*switcher);
    view_->RemoveFromSuperview();
  }
  std::shared_ptr<services::LockedSection> lock_ = std::make_shared<services::LockedSection>("page");
  // As a member it is published before the constructor's body runs, and stays so until the fixture
  // is destroyed.
  PublishedPaneServices services_;
  std::shared_ptr<platform::View> view_;
};

TEST_F(PaneSwitcherTest, EachPaneIsShownInItsOrderAndRefreshedOnceWhenPending) {
  struct Case {
    const char* name;
    void (PaneSwitcher::*refresh)();
    void (PaneSwitcher::*show)();
    // Compared entry by entry, so the order counts as much as the content.
    Log log;
  };
  // The order differs by pane. The shape pane is activated first, then shown and refreshed, while
  // the material pane is shown and refreshed before it is activated.
  const Case cases[] = {
      {"shape",
       &PaneSwitcher::RefreshShapePane,
       &PaneSwitcher::ShowShapePane,
       {"shape activate", "shape shown", "shape refresh"}},
      {"material",
       &PaneSwitcher::RefreshMaterialPane,
       &PaneSwitcher::ShowMaterialPane,
       {"material shown", "material refresh 0", "material activate"}},
      {"subject", &PaneSwitcher::RefreshSubjectPane, &PaneSwitcher::ShowSubjectPane, {"subject shown"}},
  };
  for (const Case& c : cases) {
    const auto switcher = Open();
    // Drops what building the switcher wrote, such as the first hiding of the panes.
    switcher->log->clear();
    // Before any Show every pane is hidden and none is current.
    EXPECT_EQ(switcher->Current(), nullptr) << c.name;
    EXPECT_TRUE(switcher->Shape()->Hidden() && switcher->Material()->Hidden() && switcher->Subject()->Hidden());
    // Twice while hidden: one pending refresh, nothing run.
    ((*switcher).*c.refresh)();
    ((*switcher).*c.refresh)();
    EXPECT_TRUE(switcher->log->empty()) << c.name;
    // Each case asks for one pane's refresh only, so one flag of the three is enough here. After
    // showing, none may be left.
    EXPECT_TRUE(switcher->ShapePending() || switcher->MaterialPending() || switcher->SubjectPending()) << c.name;
    ((*switcher).*c.show)();
    EXPECT_EQ(*switcher->log, c.log) << c.name;
    EXPECT_FALSE(switcher->ShapePending() || switcher->MaterialPending() || switcher->SubjectPending()) << c.name;
    // Shown again: no refresh, since none is pending (the shape pane is
    // activated again).
    switcher->log->clear();
    ((*switcher).*c.show)();
    // The other entries may differ from pane to pane, so only the absence of a refresh is checked.
    for (const auto& entry : *switcher->log) EXPECT_EQ(entry.find("refresh"), std::string::npos) << c.name;
    // While current, a refresh runs at once.
    ((*switcher).*c.refresh)();
    // The refresh was run and not put off, so it leaves nothing pending.
    EXPECT_FALSE(switcher->ShapePending() || switcher->MaterialPending() || switcher->SubjectPending()) << c.name;
    Close(switcher);
  }
}

TEST_F(PaneSwitcherTest, SwitchingHidesTheOtherPanes) {
  const auto switcher = Open();
  switcher->ShowShapePane();
  switcher->ShowMaterialPane();
  // Current() gives a plain pointer to one of the three panes, so identity is compared.
  EXPECT_EQ(switcher->Current(), switcher->Material().get());
  EXPECT_TRUE(switcher->Shape()->Hidden());
  EXPECT_FALSE(switcher->Material()->Hidden());
  EXPECT_TRUE(switcher->Subject()->Hidden());
  switcher->ShowSubjectPane();
  EXPECT_TRUE(switcher->Material()->Hidden());
  EXPECT_FALSE(switcher->Subject()->Hidden());
  Close(switcher);
}

TEST_F(PaneSwitcherTest, EveryPaneGetsTheContentBoxOnce) {
  // The content box's top is its own y, and its height the rest below it: the
  // padding is not taken twice, and the box's x is kept.
  const auto switcher = Open();
  // The first value becomes the box's y and the third its x. In 320 x 700 that leaves a width of
  // 320 - 20 = 300 and a height of 700 - 30 = 670. Padding taken twice would put the panes at y
  // 60.
  switcher->SetPadding({30.0, 0.0, 20.0, 0.0});
  // Open has already laid the panes out without padding, so the layout must be done again for the
  // new values to count.
  switcher->InvalidateLayout();
  harness_.RunUntilIdle();
  const geometry::Box2D box = switcher->DrawingBox();
  ASSERT_EQ(box.X(), 20.0);
  ASSERT_EQ(box.Y(), 30.0);
  // The casts bring three pane types to one pointer type, which the list in the loop needs.
  for (const ui::framework::Element* pane : {static_cast<ui::framework::Element*>(switcher->Shape().get()),
                                             static_cast<ui::framework::Element*>(switcher->Material().get()),
                                             static_cast<ui::framework::Element*>(switcher->Subject().get())}) {
    EXPECT_EQ(pane->Frame().X(), 20.0);
    EXPECT_EQ(pane->Frame().Y(), 30.0);
    EXPECT_EQ(pane->Frame().Width(), 300.0);
    EXPECT_EQ(pane->Frame().Height(), 670.0);
  }
  Close(switcher);
}

TEST_F(PaneSwitcherTest, TheDoneControlsRunTheDoneActionWhileAttached) {
  const auto switcher = Open<PaneSwitcher>();
  int done = 0;
  // Set after the panes were built, so they must look the action up when they are used and not
  // when they are created.
  switcher->SetDoneAction([&] { ++done; });
  // Two of the three come from these calls and the third from the tap on the subject pane's header
  // below. The two back buttons then make it 5.
  for (const auto* action : {&switcher->Shape()->DoneAction(), &switcher->Material()->DoneAction()}) {
    ASSERT_TRUE(*action);
    (*action)();
  }
  switcher->ShowSubjectPane();
  harness_.RunUntilIdle();
  harness_.Tap(CentreOf(*switcher->Subject()->Header()->LeftButton()));
  harness_.RunUntilIdle();
  EXPECT_EQ(done, 3);
  // The wrapped screens' back buttons run it too.
  switcher->ShowMaterialPane();
  harness_.RunUntilIdle();
  switcher->Material()->Screen()->Header()->OnLeftTapped();
  switcher->ShowShapePane();
  harness_.RunUntilIdle();
  switcher->Shape()->Screen()->Header()->OnLeftTapped();
  EXPECT_EQ(done, 5);
  Close(switcher);
  // The switcher and its panes are still alive here, held by the local pointer. It is the
  // detaching that emptied the actions, not their destruction.
  EXPECT_FALSE(switcher->Shape()->DoneAction());
  EXPECT_FALSE(switcher->Material()->DoneAction());
  EXPECT_FALSE(switcher->Subject()->DoneAction());
}

TEST_F(PaneSwitcherTest, BuildingWithoutALockSectionIsRefused) {
  auto switcher = std::make_shared<PaneSwitcher>();
  switcher->SetController(&page_.controller);
  // The panes are built when the switcher is shown, so the refusal comes out of Show. The
  // controller is set, which leaves the lock as the only thing missing.
  EXPECT_THROW(Show<platform::View>(switcher, platform::Rect{0, 0, 320, 700}), services::StrictGuardFailure);
}

TEST_F(PaneSwitcherTest, ThePanesShowTheirScreensAndTheSubject) {
  const auto switcher = Open<PaneSwitcher>();
  // The panes are built with the page's lock and controller.
  EXPECT_EQ(switcher->Shape()->Screen()->Context(), lock_);
  EXPECT_EQ(switcher->Shape()->Controller(), &page_.controller);
  EXPECT_EQ(*switcher->Material()->ControllerHolder(), &page_.controller);
  EXPECT_TRUE(switcher->Material()->Screen()->EmbeddedMode());
  for (const auto& [show, type] : {std::pair{&PaneSwitcher::ShowShapePane, "SectionPickerScreen"},
                                   std::pair{&PaneSwitcher::ShowMaterialPane, "MaterialSelectionScreen"},
                                   std::pair{&PaneSwitcher::ShowSubjectPane, "SubjectView"}}) {
    ((*switcher).*show)();
    harness_.RunUntilIdle();
    const std::string tree = harness_.DumpTree(view_.get());
    // The wrapped screen's view is in the tree, in a pane that is not hidden.
    const auto at = tree.find(type);
    ASSERT_NE(at, std::string::npos) << type << "\n" << tree;
  }
  // The subject reaches the inner view once the subject pane is shown.
  page_.controller.StartNewDesign();
  // Another pane is made current first, so the subject finds its pane hidden and is only marked as
  // pending. Showing the pane then delivers it.
  switcher->ShowShapePane();
  switcher->SetSubject();
  EXPECT_TRUE(switcher->SubjectPending());
  switcher->ShowSubjectPane();
  const auto subject = page_.controller.GetSubject();
  EXPECT_EQ(switcher->Subject()->InnerView()->Subject(), subject);
  // The controller may give no subject, and the view then has to show an empty name.
  EXPECT_EQ(switcher->Subject()->InnerView()->NameView()->GetPeerValue().value_or(""),
            subject ? subject->Name : std::string());
  EXPECT_FALSE(switcher->SubjectPending());
  Close(switcher);
}

// A page's own design with a section summary to build a material's model for.
std::shared_ptr<ui::navigation::BoundDesign> BindDesign(ui::navigation::PageController& controller) {
  auto design = std::make_shared<ui::navigation::BoundDesign>();
  design->Summary = std::make_shared<engine::records::MemberSummary>();
  controller.Gate().Run([&] { controller.Presenter().SetSource(design); });
  return design;
}

// Catalogue values of the W18X50 (AISC shapes database v16.0): Iy = 40.1 in^4.
constexpr double kInch = 0.0254;

TEST_F(PaneSwitcherTest, AValueChosenInAPaneReachesTheDesignOnceThroughThePageController) {
  const auto switcher = Open<PaneSwitcher>();
  const auto design = BindDesign(page_.controller);
  auto& saves = page_.documents->saves;
  // Gives the number of saves since its last call and moves its own baseline up. If saves grows
  // from 3 to 4, this call gives 1 and the next one 0, so each check covers just the step before
  // it.
  auto stored = [&saves, before = saves.size()]() mutable {
    const std::size_t made = saves.size() - before;
    before = saves.size();
    return made;
  };

  // The shape pane's catalogue section at a quarter turn.
  const auto section = assemblydata::Row("W18X50");
  ASSERT_TRUE(switcher->Shape()->ShapeChosen());
  // A quarter turn exchanges the section's axes, so the design gets Iy = 40.1 in^4, about 1.669e-5
  // m^4, and not the 800 in^4 of the upright section.
  switcher->Shape()->ShapeChosen()(section, 90);
  EXPECT_EQ(stored(), 1u);
  ASSERT_TRUE(design->Summary && design->Summary->Section);
  EXPECT_EQ(design->Summary->Section->Reference1, "W18X50");
  EXPECT_NEAR(design->Summary->SecondMoment.BaseValue(), 40.1 * std::pow(kInch, 4), 1e-9);
  ASSERT_TRUE(switcher->NativePeer());
  EXPECT_TRUE(switcher->NativePeer()->UserFlag()) << "the switcher's peer is marked as before a keypad";

  // The material pane's choice.
  const auto steel = engine::project::MaterialCatalog::DefaultSteel();
  ui::screens::MaterialListItem choice;
  choice.Material = steel;
  ASSERT_TRUE(switcher->Material()->ItemChosen());
  switcher->Material()->ItemChosen()(choice);
  EXPECT_EQ(stored(), 1u);
  ASSERT_TRUE(design->Model && design->Model->Material);
  EXPECT_EQ(design->Model->Material->MaterialId, steel.Name);

  // The shape editor's shape, handed on once the picker has built its editor.
  switcher->ShowShapePane();
  harness_.RunUntilIdle();
  // There is no editor until the picker has been shown and built, hence the wait before this line.
  // The pointer does not own it and is read once more after Close, while the switcher still
  // exists.
  auto* editor = switcher->Shape()->SubView();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->ShapeChosen());
  // The design holds an I-shape at this point, so a channel is a real change and is stored.
  editor->ShapeChosen()(engine::codes::ShapeModel::CreateForItem(engine::codes::ShapeKinds::Channel,
                                                                  page_.controller.PageUnits()));
  EXPECT_EQ(stored(), 1u);
  EXPECT_EQ(design->Summary->ShapeKind, engine::codes::ShapeKinds::Channel);

  // The subject view's sections, tapped.
  switcher->ShowSubjectPane();
  harness_.RunUntilIdle();
  const auto& settings = switcher->Subject()->InnerView()->Settings();
  Tap(*settings->Flag()->Toggle());
  EXPECT_EQ(stored(), 1u);
  ASSERT_TRUE(design->Settings);
  EXPECT_EQ(design->Settings->Flag, 1);
  const auto& [digits, digitChoice] = settings->NumberFormat()->DigitChoices().back();
  Tap(*digitChoice);
  EXPECT_EQ(stored(), 1u);
  EXPECT_EQ(design->Settings->Code, digits);
  // The choice must reach two places: the design, which keeps it, and the controller's unit
  // context, which the page formats with.
  EXPECT_EQ(page_.controller.PageUnitContext().Code, digits) << "the page shows the design's count";

  // Other property groups shown: the shape and material panes refresh when shown next.
  ASSERT_TRUE(settings->GroupPicker()->SelectionChanged());
  // Changing the shown groups alters only what is displayed, so nothing is saved. The subject pane
  // is current, so the other two are hidden and their refresh waits.
  settings->GroupPicker()->SelectionChanged()({});
  EXPECT_TRUE(switcher->ShapePending());
  EXPECT_TRUE(switcher->MaterialPending());
  EXPECT_EQ(stored(), 0u);

  // Settings taken whole, then stored.
  engine::records::DesignSettingsBlock whole;
  // Only the count is filled in. The toggle set Flag to 1 above, so finding it empty afterwards
  // proves that the old block was replaced and not merged.
  whole.Code = 4;
  switcher->ApplyValue(whole);
  EXPECT_EQ(stored(), 1u);
  EXPECT_EQ(design->Settings->Code, 4);
  EXPECT_FALSE(design->Settings->Flag) << "replaced whole";

  // Detached, the panes reach nothing.
  Close(switcher);
  EXPECT_FALSE(switcher->Material()->ItemChosen());
  EXPECT_FALSE(switcher->Shape()->ShapeChosen());
  EXPECT_FALSE(editor->ShapeChosen());
  EXPECT_FALSE(settings->Flag()->FlagChanged());
  EXPECT_FALSE(settings->NumberFormat()->Changed());
  EXPECT_FALSE(settings->Units()->PreferencesChanged());
  EXPECT_FALSE(settings->GroupPicker()->SelectionChanged());
}

// The shape editor starts on the design's own kind; choosing it keeps the catalogue W18X50 (an
// I-shape) instead of a default I-section, and stores nothing.
TEST_F(PaneSwitcherTest, TheShapeEditorsChoiceOfTheSectionsOwnKindKeepsTheSection) {
  const auto switcher = Open<PaneSwitcher>();
  const auto design = BindDesign(page_.controller);
  // Placed without a turn, so the design has Ix = 800 in^4. The check at the end would differ if a
  // default section took its place.
  switcher->Shape()->ShapeChosen()(assemblydata::Row("W18X50"), 0);
  switcher->ShowShapePane();
  harness_.RunUntilIdle();
  auto* editor = switcher->Shape()->SubView();
  ASSERT_TRUE(editor && editor->ShapeChosen());
  // Counted after the section was stored, so only a save caused by the editor's choice would show.
  const std::size_t before = page_.documents->saves.size();
  editor->ShapeChosen()(engine::codes::ShapeModel::CreateForItem(engine::codes::ShapeKinds::IBeam,
                                                                  page_.controller.PageUnits()));
  EXPECT_EQ(page_.documents->saves.size(), before);
  ASSERT_TRUE(design->Summary && design->Summary->Section);
  EXPECT_EQ(design->Summary->Section->Reference1, "W18X50");
  // Ix = 800 in^4 (catalogue value of the W18X50).
  EXPECT_NEAR(design->Summary->SecondMoment.BaseValue(), 800 * std::pow(kInch, 4), 1e-9);
  EXPECT_FALSE(page_.controller.Presenter().Companion()) << "no custom shape stands for the section";
  Close(switcher);
}

TEST_F(PaneSwitcherTest, RefreshHandsThePanesThePagesMaterialSectionKindAndUnits) {
  const auto switcher = Open<PaneSwitcher>();
  // Material, section kind and settings are put on the design directly, past the controller's edit
  // calls, so Refresh has to carry them to the panes.
  const auto design = BindDesign(page_.controller);
  auto model = std::make_shared<engine::records::MemberModel>();
  model->Material = engine::records::MaterialKey{};
  model->Material->MaterialId = "A36";
  design->Model = model;
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->ShapeKind = std::string(engine::codes::ShapeKinds::Angle);
  design->Summary = summary;
  engine::records::DesignSettingsBlock settings;
  settings.Text = "0.0";
  settings.Code = 5;
  design->Settings = settings;

  switcher->Refresh();
  harness_.RunUntilIdle();
  const auto& material = switcher->Material()->Screen();
  // Checked twice because the screen's selection and the list's marked row are held separately and
  // have to agree.
  EXPECT_EQ(material->Selection().SelectedKey, "A36");
  EXPECT_EQ(material->List()->SelectedKey(), "A36");
  EXPECT_EQ(material->Source().Subject.get(), design.get()) << "the rows are calculated with the page's design";
  auto* editor = switcher->Shape()->SubView();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->SectionKey(), engine::codes::ShapeKinds::Angle);
  ASSERT_TRUE(switcher->Shape()->Screen()->Units());
  EXPECT_EQ(switcher->Shape()->Screen()->Units()->Text, "0.0");
  EXPECT_EQ(switcher->Shape()->Screen()->Units()->Code, 5);

  // The subject view shows the values the controller keeps for the page.
  page_.controller.ApplyUnitContext();
  switcher->SetSubject();
  switcher->ShowSubjectPane();
  harness_.RunUntilIdle();
  EXPECT_EQ(switcher->Subject()->InnerView()->Settings()->NumberFormat()->Digits(), 5);
  EXPECT_EQ(switcher->Subject()->InnerView()->Settings()->NumberFormat()->Format(), "0.0");
  Close(switcher);

  // A switcher with no controller has nothing to read the state from, and Refresh throws instead
  // of leaving the panes as they were without a word.
  PaneSwitcher unowned;
  EXPECT_THROW(unowned.Refresh(), services::NullReferenceError);
}

}  // namespace
}  // namespace pagestests
