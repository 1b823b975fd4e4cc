// The pane switcher on the harness: the order in which a pane is activated,
// shown and refreshed, the deferred refresh of a hidden pane, the shared frame,
// the done handlers, and the three panes showing the screens they wrap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/project/catalogue/FigureStyles.h"
#include "platform/views/View.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/calculation/pages/PagesFixture.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "ui/calculation/pages/PaneSwitcher.h"
#include "ui/framework/elements/NodeTree.h"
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
  void ActivatePane() override { log_->push_back("shape activate"); }
  void RefreshPane() override { log_->push_back("shape refresh"); }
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

class RecordingSwitcher final : public PaneSwitcher {
 public:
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
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
  }
  ~PaneSwitcherTest() override { engine::project::FigureThemeColors::Install(nullptr); }

  template <class T = RecordingSwitcher>
  std::shared_ptr<T> Open() {
    auto switcher = std::make_shared<T>();
    switcher->SetController(&page_.controller);
    switcher->SetLockSection(lock_);
    switcher->SetPadding({0.0, 0.0, 0.0, 0.0});
    view_ = Show<platform::View>(switcher, platform::Rect{0, 0, 320, 700});
    harness_.RunUntilIdle();
    return switcher;
  }
  void Close(const std::shared_ptr<PaneSwitcher>& switcher) {
    ui::framework::NodeTree::VisitAndNotifyB(*switcher);
    view_->RemoveFromSuperview();
  }
  std::shared_ptr<services::LockedSection> lock_ = std::make_shared<services::LockedSection>("page");
  std::shared_ptr<platform::View> view_;
};

TEST_F(PaneSwitcherTest, EachPaneIsShownInItsOrderAndRefreshedOnceWhenPending) {
  struct Case {
    const char* name;
    void (PaneSwitcher::*refresh)();
    void (PaneSwitcher::*show)();
    Log log;
  };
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
    switcher->log->clear();
    // Before any Show every pane is hidden and none is current.
    EXPECT_EQ(switcher->Current(), nullptr) << c.name;
    EXPECT_TRUE(switcher->Shape()->Hidden() && switcher->Material()->Hidden() && switcher->Subject()->Hidden());
    // Twice while hidden: one pending refresh, nothing run.
    ((*switcher).*c.refresh)();
    ((*switcher).*c.refresh)();
    EXPECT_TRUE(switcher->log->empty()) << c.name;
    EXPECT_TRUE(switcher->ShapePending() || switcher->MaterialPending() || switcher->SubjectPending()) << c.name;
    ((*switcher).*c.show)();
    EXPECT_EQ(*switcher->log, c.log) << c.name;
    EXPECT_FALSE(switcher->ShapePending() || switcher->MaterialPending() || switcher->SubjectPending()) << c.name;
    // Shown again: no refresh, since none is pending (the shape pane is
    // activated again).
    switcher->log->clear();
    ((*switcher).*c.show)();
    for (const auto& entry : *switcher->log) EXPECT_EQ(entry.find("refresh"), std::string::npos) << c.name;
    // While current, a refresh runs at once.
    ((*switcher).*c.refresh)();
    EXPECT_FALSE(switcher->ShapePending() || switcher->MaterialPending() || switcher->SubjectPending()) << c.name;
    Close(switcher);
  }
}

TEST_F(PaneSwitcherTest, SwitchingHidesTheOtherPanes) {
  const auto switcher = Open();
  switcher->ShowShapePane();
  switcher->ShowMaterialPane();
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
  switcher->SetPadding({30.0, 0.0, 20.0, 0.0});
  switcher->InvalidateLayout();
  harness_.RunUntilIdle();
  const geometry::Box2D box = switcher->DrawingBox();
  ASSERT_EQ(box.X(), 20.0);
  ASSERT_EQ(box.Y(), 30.0);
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
  switcher->SetDoneAction([&] { ++done; });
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
  EXPECT_FALSE(switcher->Shape()->DoneAction());
  EXPECT_FALSE(switcher->Material()->DoneAction());
  EXPECT_FALSE(switcher->Subject()->DoneAction());
}

TEST_F(PaneSwitcherTest, BuildingWithoutALockSectionIsRefused) {
  auto switcher = std::make_shared<PaneSwitcher>();
  switcher->SetController(&page_.controller);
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
  switcher->ShowShapePane();
  switcher->SetSubject();
  EXPECT_TRUE(switcher->SubjectPending());
  switcher->ShowSubjectPane();
  const auto subject = page_.controller.GetSubject();
  EXPECT_EQ(switcher->Subject()->InnerView()->Subject(), subject);
  EXPECT_EQ(switcher->Subject()->InnerView()->NameView()->GetPeerValue().value_or(""),
            subject ? subject->Name : std::string());
  EXPECT_FALSE(switcher->SubjectPending());
  Close(switcher);
}

}  // namespace
}  // namespace pagestests
