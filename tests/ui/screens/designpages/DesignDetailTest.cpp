// The design detail on a page of the platform's harness over a real page controller that
// calculates with the engine and a shipped example design: the step buttons over the screen's
// lower corners, their taps moving the drawing's selection both ways with wrap-around, a new
// result reaching the embedded screen through the controller's channel, and nothing reaching a
// detached detail.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <memory>
#include <vector>

#include "platform/views/View.h"
#include "tests/ui/screens/designpages/DesignPageShots.h"
#include "tests/ui/calculation/screen/MainScreenFixture.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "ui/screens/designpages/DesignDetail.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::screens {
namespace {

using mainscreentest::ExampleDesign;

class DesignDetailTest : public mainscreentest::MainScreenFixture {
 protected:
  DesignDetailTest() {
    Bind(ExampleDesign("w18x50-braced-lrfd.json"));
    // The owner's side of the editor, as the page controller sets it.
    auto& callbacks = editor_->Callbacks();
    callbacks.SelectionChanged = [this] { ++selectionChanges_; };
    callbacks.Changed = [] {};
    callbacks.ElementsChanged = [] {};
    callbacks.Dragged = [] {};
  }

  std::shared_ptr<DesignDetail> OpenDetail(double width, double height) {
    auto detail = std::make_shared<DesignDetail>();
    detail->SetController(&controller_);
    detail->SetSymbolEditor(editor_);
    view_ = Show<platform::View>(detail, platform::Rect{0, 0, width, height});
    harness_.Advance(std::chrono::milliseconds(1000));
    return detail;
  }
  std::vector<std::shared_ptr<ui::symbols::SceneElement>> Selectable() const {
    std::vector<std::shared_ptr<ui::symbols::SceneElement>> found;
    for (const auto& element : editor_->Scene()->Elements())
      if (element && element->Selectable()) found.push_back(element);
    return found;
  }
  std::shared_ptr<platform::View> view_;
  int selectionChanges_ = 0;
};

TEST_F(DesignDetailTest, StepButtonsSitOverTheLowerCornersAndShowForAKeySelection) {
  const auto detail = OpenDetail(320, 480);
  EXPECT_EQ(detail->Screen()->Frame(), geometry::Box2D::Init(0, 0, 320, 480));
  EXPECT_EQ(detail->PreviousButton()->Frame(), geometry::Box2D::Init(15, 370, 66, 66));
  EXPECT_EQ(detail->NextButton()->Frame(), geometry::Box2D::Init(239, 370, 66, 66));
  EXPECT_TRUE(detail->PreviousButton()->Hidden());
  EXPECT_TRUE(detail->NextButton()->Hidden());

  editor_->SetSelectedByKey(true);
  controller_.CallbackK()();
  EXPECT_FALSE(detail->PreviousButton()->Hidden());
  EXPECT_FALSE(detail->NextButton()->Hidden());
}

// Next walks the selectable elements and comes back to the first; previous walks the same ring
// the other way.
TEST_F(DesignDetailTest, StepTapsMoveTheSelectionBothWaysAndWrap) {
  const auto detail = OpenDetail(320, 480);
  const auto elements = Selectable();
  ASSERT_GE(elements.size(), 2U);
  editor_->SetSelection(elements.front(), false);
  editor_->SetSelectedByKey(true);
  controller_.CallbackK()();
  harness_.Advance(std::chrono::milliseconds(100));

  selectionChanges_ = 0;
  std::vector<std::shared_ptr<ui::symbols::SceneElement>> forward{editor_->Selection()};
  for (std::size_t i = 0; i < elements.size(); ++i) {
    Tap(*detail->NextButton());
    harness_.Advance(std::chrono::milliseconds(100));
    forward.push_back(editor_->Selection());
  }
  EXPECT_EQ(forward.back(), forward.front()) << "wraps after every selectable element";
  EXPECT_NE(forward[1], forward[0]);
  for (std::size_t i = elements.size(); i-- > 0;) {
    Tap(*detail->PreviousButton());
    harness_.Advance(std::chrono::milliseconds(100));
    EXPECT_EQ(editor_->Selection(), forward[i]) << i;
  }
  EXPECT_EQ(selectionChanges_, static_cast<int>(2 * elements.size())) << "the owner hears every step";
}

// The braced W18X50 of the example, L = 35 ft, w = 1.2 x 0.45 + 1.6 x 0.75 = 1.74 kip/ft:
// Mu = 1.74 x 35^2 / 8 = 266.44 kip-ft = 361.24 kN-m, shown by the embedded screen's flexure rows.
TEST_F(DesignDetailTest, AResultReachesTheScreenWhileAttachedAndNothingAfterDetach) {
  const auto detail = OpenDetail(768, 1024);
  Calculate();
  EXPECT_EQ(detail->Screen()->ResultValueSectionB()->DemandRow()->ValueText(), "361.2 kN\u00b7m");
  detail->OnDetached();
  for (const bool bound : {static_cast<bool>(controller_.NotifyB.GetHandler()),
                           static_cast<bool>(controller_.NotifyC.GetHandler()),
                           static_cast<bool>(controller_.NotifyD.GetHandler()),
                           static_cast<bool>(controller_.NotifyK.GetHandler()),
                           static_cast<bool>(controller_.NotifyM.GetHandler()),
                           static_cast<bool>(controller_.CallbackB())})
    EXPECT_FALSE(bound);
  // The never-empty slots are back to doing nothing: running them leaves the screen as it was.
  ASSERT_TRUE(controller_.CallbackA() && controller_.CallbackD() && controller_.CallbackF());
  EXPECT_FALSE(detail->NextButton()->TapAction());
  EXPECT_FALSE(detail->TapAction());
  EXPECT_FALSE(detail->Screen()->TapAction());
}

// A result copied into the page refreshes the input panels from the bound design (the A992 steel
// of the example: Fy = 50 ksi x 6.894757 MPa/ksi = 344.74 MPa), and a reset of the input reads
// the design's name into the top section.
TEST_F(DesignDetailTest, AResultAndAnInputResetFillThePanelsFromTheBoundDesign) {
  const auto detail = OpenDetail(768, 1024);
  const auto& screen = *detail->Screen();
  const auto fy = [&] {
    const auto& state = screen.MaterialPanel()->StressRow4()->EditState();
    return state ? state->GetQuantity() : std::nullopt;
  };
  EXPECT_FALSE(fy()) << "nothing refreshed the panels yet";
  Calculate();
  ASSERT_TRUE(fy());
  // Shown to five significant digits: 344.74 MPa.
  EXPECT_NEAR(fy()->BaseValue(), 50.0 * 6.894757e6, 5e3);

  controller_.CallbackF()();
  harness_.RunUntilIdle();
  EXPECT_EQ(screen.TopSection()->NameText().rfind("W18X50 floor beam", 0), 0U) << screen.TopSection()->NameText();
}

// A notice goes through the detail's own dialog while it is attached; a detached detail's dialog
// shows nothing. The controller's text-less notice slot stays the header's.
TEST_F(DesignDetailTest, NoticesGoThroughTheDetailsDialogOnlyWhileAttached) {
  const auto detail = OpenDetail(320, 480);
  ASSERT_NE(detail->HostLink().Dialog(), nullptr);
  EXPECT_TRUE(detail->HostLink().Dialog()->IsActive());
  EXPECT_FALSE(controller_.CallbackL());
  detail->OnDetached();
  EXPECT_FALSE(detail->HostLink().Dialog()->IsActive());
}

class DetailShots : public DesignDetailTest, public ::testing::WithParamInterface<bool> {};

// The calculated example on a tablet with a selection made by step, so both buttons show.
TEST_P(DetailShots, Tablet) {
  const bool dark = GetParam();
  harness_.SetIdiom(platform::Idiom::Pad);
  harness_.SetScreenSize(platform::Size{768, 1024}, platform::Insets{});
  harness_.ResizeWindow(768, 1024);
  SetDark(dark);
  const auto detail = OpenDetail(768, 1024);
  Calculate();
  // As binding the stored design resets the input.
  controller_.CallbackF()();
  const auto elements = Selectable();
  ASSERT_FALSE(elements.empty());
  editor_->SetSelection(elements.front(), true);
  editor_->SetSelectedByKey(true);
  controller_.CallbackK()();
  harness_.Advance(std::chrono::milliseconds(1000));
  ASSERT_FALSE(detail->NextButton()->Hidden());
  const std::string name = std::string("design-detail-tablet-") + (dark ? "dark" : "light");
  designpageshots::ShootAndCompare(harness_, hosttests::SourceFolder(), name);
}

INSTANTIATE_TEST_SUITE_P(Screens, DetailShots, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace ui::screens
