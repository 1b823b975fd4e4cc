// The documents screen's header bars on windows with and without a top inset: their heights and
// button boxes, their backgrounds, and the list header's right-most button opening the display
// settings.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/screens/documents/DocumentsFixture.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/screens/documents/DocumentHeaders.h"
#include "ui/screens/settings/DisplaySettingsPage.h"

namespace ui::screens {
namespace {

platform::Harness::Options PhoneWithTopInset(double top) {
  platform::Harness::Options options;
  options.profile = platform::ScreenProfile::Phone();
  options.profile.safeArea.top = top;
  return options;
}

class HeaderTest : private hosttests::ShippedResources,
                   public hosttests::PeerFixture,
                   public ::testing::WithParamInterface<double> {
 protected:
  HeaderTest() : PeerFixture(PhoneWithTopInset(GetParam())) { hosttests::LoadShippedTexts(); }

  template <class THeader>
  std::shared_ptr<THeader> ShowHeader(double width) {
    auto header = std::make_shared<THeader>();
    (void)Show<platform::View>(header, {0, 0, width, header->Measure().Y()});
    return header;
  }
};

// Hand calculation for a top inset t and a 320-wide bar: height t + 52, buttons 44 square at
// y = t + (52 - 44) / 2 = t + 4; the list header's at x = 320 - 49 = 271, 320 - 98 = 222 and 5;
// the detail header's title at (320 - 96, t + 0) = (224, t), its actions at 224 - 49 = 175 and
// 224 - 98 = 126.
TEST_P(HeaderTest, BarsAreFiftyTwoBelowTheInsetWithTheirButtonsCentredThere) {
  const double t = GetParam();
  const auto list = ShowHeader<DocumentListHeader>(320);
  EXPECT_DOUBLE_EQ(list->Measure().Y(), t + 52);
  EXPECT_EQ(list->Frame().Height(), t + 52);
  EXPECT_EQ(list->PrimaryButton()->Frame(), geometry::Box2D::Init(271, t + 4, 44, 44));
  EXPECT_EQ(list->SecondaryButton()->Frame(), geometry::Box2D::Init(222, t + 4, 44, 44));
  EXPECT_EQ(list->LeadingButton()->Frame(), geometry::Box2D::Init(5, t + 4, 44, 44));

  const auto detail = ShowHeader<DocumentDetailHeader>(320);
  EXPECT_DOUBLE_EQ(detail->Measure().Y(), t + 52);
  EXPECT_EQ(detail->TitleButton()->Frame(), geometry::Box2D::Init(224, t, 52, 52));
  EXPECT_EQ(detail->ActionButton()->Frame(), geometry::Box2D::Init(175, t + 4, 44, 44));
  EXPECT_EQ(detail->SecondActionButton()->Frame(), geometry::Box2D::Init(126, t + 4, 44, 44));
}

// The detail header lets the drawing show through by half whatever the layout; the list header on
// a phone (a narrow layout) takes the default style's background, opaque.
TEST_P(HeaderTest, TheDetailBarIsHalfTransparentAndTheListBarOpaqueOnAPhone) {
  const auto list = ShowHeader<DocumentListHeader>(320);
  const auto detail = ShowHeader<DocumentDetailHeader>(320);
  const geometry::ColorRgba background = DocumentHeaderBase::DefaultStyle().Background;
  EXPECT_EQ(list->BackgroundColor(), background);
  geometry::ColorRgba half = background;
  half.A = 127;
  EXPECT_EQ(detail->BackgroundColor(), half);
}

// A host that records what its service was asked for.
class ServiceHost : public navigation::testing::FakeHost {
 public:
  void RunService(std::int32_t argument) override { asked.push_back(argument); }
  std::vector<std::int32_t> asked;
};

// The second button asks the current host for its one service with the fixed argument; the
// platform's own host offers none, so the same tap there does nothing at all.
TEST_P(HeaderTest, TheSecondButtonAsksTheHostForItsService) {
  const auto header = ShowHeader<DocumentListHeader>(320);
  Tap(*header->SecondaryButton());
  const auto platformHost = framework::DispatcherAccess::Current();
  const auto host = std::make_shared<ServiceHost>();
  framework::DispatcherAccess::SetCurrent(host);
  const auto& tap = header->SecondaryButton()->TapAction();
  ASSERT_TRUE(tap);
  tap(*header->SecondaryButton());
  framework::DispatcherAccess::SetCurrent(platformHost);
  EXPECT_EQ(host->asked, std::vector<std::int32_t>{DocumentListHeader::kServiceArgument});
}

INSTANTIATE_TEST_SUITE_P(Insets, HeaderTest, ::testing::Values(0.0, 47.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return info.param == 0.0 ? std::string("NoInset") : std::string("Inset47");
                         });

class PadHeaderTest : public documentstests::DocumentsTest {
 protected:
  PadHeaderTest() : DocumentsTest(true) {}
};

// The pad shows the list beside the document: the list header then takes the panel's colour.
TEST_F(PadHeaderTest, TheListBarTakesTheSecondaryBackgroundOnAWideLayout) {
  ASSERT_TRUE(symbols::AppTheme::Current()->IsWideLayout());
  auto header = std::make_shared<DocumentListHeader>();
  (void)Show<platform::View>(header, {0, 0, 400, header->Measure().Y()});
  EXPECT_EQ(header->BackgroundColor(), symbols::AppTheme::Current()->SecondaryBackground());
}

// A failing page action (the shown summary names no store collection the actions know) is shown
// through the design page's host-forward callback; without one the platform host shows the
// failure itself rather than letting it pass unseen.
TEST_F(PadHeaderTest, AFailedActionReachesTheDesignPagesHostOrElseTheUser) {
  auto fixture = std::make_shared<navigation::testing::ControllerFixture>();
  const std::shared_ptr<navigation::PageController> controller(fixture, &fixture->controller);
  int forwarded = 0;
  auto header = std::make_shared<DocumentDetailHeader>();
  header->SetController(controller);
  header->SetDocumentSummary(PageAddress{"sketches", std::string("id"), std::nullopt, std::nullopt});
  (void)Show<platform::View>(header, {0, 0, 400, header->Measure().Y()});

  controller->SetCallbackL([&] { ++forwarded; });
  (void)header->RunSecondAction();
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_EQ(forwarded, 1);
  EXPECT_EQ(ShownAlert(), nullptr);

  controller->SetCallbackL(nullptr);
  (void)header->RunSecondAction();
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_EQ(forwarded, 1);
  EXPECT_NE(ShownAlert(), nullptr);
}

class ListHeaderPageTest : public documentstests::DocumentsTest {
 protected:
  ListHeaderPageTest() {
    stack_->SetBarHidden(true, false);
    DisplaySettingsPage::Register();
  }
  ~ListHeaderPageTest() override { framework::PageNavigation::Register<DisplaySettingsArgument>({}); }
};

TEST_F(ListHeaderPageTest, TheRightMostButtonOpensTheDisplaySettingsOverTheRoute) {
  auto header = std::make_shared<DocumentListHeader>();
  header->SetRoute(key_);
  (void)Show<platform::View>(header, {0, 0, 390, header->Measure().Y()});
  const std::size_t pages = stack_->Controllers().size();
  Tap(*header->PrimaryButton());
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(stack_->Controllers().size(), pages + 1);
}

}  // namespace
}  // namespace ui::screens
