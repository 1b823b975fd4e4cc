// The keypad section screen on a page of the platform's harness with a real page controller and
// its own keypad presenter: the keypad docks at the bottom while open, the current section is
// shortened by the keypad's height exactly once however often the screen is laid out, and a
// detached screen hears neither the section channels nor the presenter.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/views/View.h"
#include "tests/ui/screens/designpages/DesignPageShots.h"
#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/screens/designpages/KeypadSectionScreen.h"
#include "ui/screens/routing/KeypadPresenter.h"

namespace ui::screens {
namespace {

using calculation::PageSectionKeys;

class KeypadScreenTest : public pagesections::PageSectionFixture {
 protected:
  std::shared_ptr<KeypadSectionScreen> Open(double width = 390.0, double height = 844.0) {
    auto screen = std::make_shared<KeypadSectionScreen>();
    screen->SetPageController(&page_.controller);
    screen->SetDiagramPages(adapter_, figureAdapter_);
    view_ = Show<platform::View>(screen, platform::Rect{0, 0, width, height});
    harness_.RunUntilIdle();
    screen->SelectSection(std::string(PageSectionKeys::Flexure), true);
    harness_.Advance(std::chrono::milliseconds(100));
    return screen;
  }
  void Relayout(KeypadSectionScreen& screen) {
    screen.InvalidateLayout();
    harness_.Advance(std::chrono::milliseconds(100));
  }
  static geometry::Box2D SectionBox(const KeypadSectionScreen& screen) {
    return dynamic_cast<const framework::Element*>(screen.CurrentSection())->Frame();
  }
  std::shared_ptr<platform::View> view_;
};

// The box the section controller gives the section, less the keypad's height; passes that follow
// (and a turn of the device) start again from that box, so it never shrinks twice.
TEST_F(KeypadScreenTest, AnOpenKeypadShortensTheSectionOnceAcrossLayoutsAndARotation) {
  const auto screen = Open();
  ASSERT_NE(screen->CurrentSection(), nullptr);
  const geometry::Box2D full = SectionBox(*screen);
  EXPECT_GT(full.Height(), 0.0);

  page_.controller.Keypad().SetIsOpen(true);
  for (int pass = 0; pass < 5; ++pass) Relayout(*screen);
  const geometry::Box2D keypad = screen->Keypad()->Frame();
  ASSERT_GT(keypad.Height(), 0.0);
  EXPECT_DOUBLE_EQ(keypad.Bottom(), 844.0);
  const geometry::Box2D shortened = SectionBox(*screen);
  EXPECT_EQ(shortened, geometry::Box2D::Init(full.X(), full.Y(), full.Width(), full.Height() - keypad.Height()));

  // Landscape: the base box is the new one, shortened by the keypad placed for the new width.
  screen->SetFrame(geometry::Box2D::Init(0, 0, 844, 390));
  Relayout(*screen);
  Relayout(*screen);
  const double k = screen->Keypad()->Frame().Height();
  const geometry::Box2D turned = SectionBox(*screen);
  EXPECT_DOUBLE_EQ(turned.Bottom(), std::max(turned.Y(), 390.0 - k));

  // Closed again: the section takes its whole box back.
  page_.controller.Keypad().SetIsOpen(false);
  screen->SetFrame(geometry::Box2D::Init(0, 0, 390, 844));
  Relayout(*screen);
  EXPECT_EQ(SectionBox(*screen), full);
}

// A screen too short for the keypad gives the section no height rather than a negative one.
TEST_F(KeypadScreenTest, TheShortenedSectionNeverGoesBelowZero) {
  const auto screen = Open(390.0, 120.0);
  ASSERT_NE(screen->CurrentSection(), nullptr);
  page_.controller.Keypad().SetIsOpen(true);
  Relayout(*screen);
  Relayout(*screen);
  EXPECT_DOUBLE_EQ(SectionBox(*screen).Height(), 0.0);
}

// Attached, the presenter works this screen's keypad and a result reaches the section; detached,
// every channel and hook is unbound, so a later result reaches nothing.
TEST_F(KeypadScreenTest, ADetachedScreenReceivesNothing) {
  const auto screen = Open();
  auto& presenter = page_.controller.Keypad();
  EXPECT_EQ(presenter.View(), screen->Keypad());
  screen->SetSectionAction([] {});

  const auto post = [&](double span) {
    navigation::EntrySelection entry{pagesections::FixtureResult(), std::nullopt};
    page_.controller.NotifyE.Post(std::make_shared<const navigation::EntrySelection>(entry));
    page_.controller.NotifyL.Post(std::make_shared<const navigation::SectionRecord>(
        navigation::SectionRecord{nullptr, numeric::Quantity(pagesections::Metres(), span), nullptr}));
    harness_.Advance(std::chrono::milliseconds(1000));
  };
  post(2.5);
  ASSERT_TRUE(screen->StoredValues().has_value());
  const auto stored = *screen->StoredValues();

  screen->OnDetached();
  EXPECT_FALSE(screen->IsAttached());
  EXPECT_EQ(presenter.View(), nullptr);
  EXPECT_FALSE(screen->SectionAction());
  for (const auto* handler : {&page_.controller.NotifyE.GetHandler(), &page_.controller.NotifyL.GetHandler()})
    EXPECT_FALSE(*handler);
  EXPECT_FALSE(page_.controller.NotifyF.GetHandler());
  EXPECT_FALSE(page_.controller.NotifyA.GetHandler());
  EXPECT_FALSE(page_.controller.NotifyM.GetHandler());
  post(4.0);
  ASSERT_TRUE(screen->StoredValues().has_value());
  EXPECT_EQ(*screen->StoredValues(), stored);
}

class KeypadShots : public KeypadScreenTest, public ::testing::WithParamInterface<bool> {};

// The flexure section on a phone with the keypad open below it.
TEST_P(KeypadShots, Phone) {
  const bool dark = GetParam();
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  const auto screen = Open();
  page_.controller.Keypad().SetIsOpen(true);
  Relayout(*screen);
  const std::string name = std::string("keypad-section-phone-") + (dark ? "dark" : "light");
  designpageshots::ShootAndCompare(harness_, hosttests::SourceFolder(), name);
  page_.controller.Keypad().SetIsOpen(false);
}

INSTANTIATE_TEST_SUITE_P(Screens, KeypadShots, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace ui::screens
