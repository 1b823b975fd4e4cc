// The product links as a user meets them: a tap on a product's mark in the bar tracks one usage
// event and opens that product's fixed address; a section opened in the first product carries its
// kind and SI value only as the link's percent-encoded value; a product application that cannot be
// opened directly still gets its page; a failing host is reported and nothing else happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/Log.h"
#include "services/usage/EventTracker.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/screens/base/ScreenBaseFixture.h"
#include "ui/screens/base/ProductLinkBar.h"
#include "ui/screens/base/ProductLinks.h"

namespace ui::screens {
namespace {

// The fixed query every product page link carries before its value.
constexpr const char* kPageQuery = "?source=app&medium=link&format=1&value=";

// A section of the kind, with its second moment about x (code 41) or only the shared one (42), in
// mm⁴.
engine::codes::PropertySet SectionOf(const std::string& kind, const std::string& key, const std::string& moment) {
  auto columns = std::make_shared<engine::codes::PropertyColumns>();
  columns->Add(key, engine::codes::CatalogueColumn{numeric::UnitDefinitions::QuarticMillimetre().Key, std::nullopt,
                                                   false, false},
               0);
  engine::codes::PropertySet set;
  set.KindName = "IShape";
  set.Regions = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"EU"});
  set.Properties = std::make_shared<const engine::codes::PropertyRegistry>(std::move(columns),
                                                                           std::vector<std::string>{moment});
  set.Attributes = std::make_shared<const engine::codes::AttributeMap>(
      engine::codes::AttributeMap{{std::string(engine::codes::PropertySet::kKindAttribute), kind}});
  return set;
}

class ProductLinkTest : public screenbasetests::ScreenBaseTest {
 protected:
  ProductLinkTest() { services::EventTracker::SetCurrent(tracker_); }
  ~ProductLinkTest() override {
    ProductLinks::SetLinkHost(nullptr);
    services::EventTracker::SetCurrent(nullptr);
  }
  [[nodiscard]] std::vector<std::string> Opened() const {
    std::vector<std::string> texts;
    for (const auto& url : harness_.OpenedUrls()) texts.push_back(url.Text());
    return texts;
  }

  std::shared_ptr<services::EventTracker> tracker_ = std::make_shared<services::EventTracker>();
};

TEST_F(ProductLinkTest, EachMarkOfTheBarTracksOneEventAndOpensItsProductsFixedPage) {
  const auto bar = std::make_shared<ProductLinkBar>();
  ASSERT_NE(Show<platform::View>(bar, {0, 100, 390, ProductLinkBar::kHeight}), nullptr);
  // The marks sit either side of the centre (195): 44-point squares, the first inset by 3.
  EXPECT_EQ(bar->FirstLinkImage()->Frame(), geometry::Box2D::Init(195 - 22 - 44 - 3 + 3, 3, 38, 38));
  EXPECT_EQ(bar->SecondLinkImage()->Frame(), geometry::Box2D::Init(195 + 22 - 6, 0, 44, 44));
  ASSERT_NE(bar->FirstLinkImage()->Image(), nullptr);

  Tap(*bar->FirstLinkImage());
  EXPECT_EQ(tracker_->PendingCount(), 1);
  Tap(*bar->SecondLinkImage());
  EXPECT_EQ(tracker_->PendingCount(), 2);
  EXPECT_EQ(Opened(), (std::vector<std::string>{
                          std::string("https://apps.tovmar.example/sections/touch") + kPageQuery + "link-bar",
                          std::string("https://apps.tovmar.example/frames/touch") + kPageQuery + "link-bar"}));
}

// A pressed bar shows at half opacity and comes back when released.
TEST_F(ProductLinkTest, ThePressedBarShowsAtHalfOpacity) {
  const auto bar = std::make_shared<ProductLinkBar>();
  const auto view = Show<platform::View>(bar, {0, 100, 390, ProductLinkBar::kHeight});
  ASSERT_NE(view, nullptr);
  framework::PointerInput input;
  bar->OnPointerPressedCore(input);
  EXPECT_DOUBLE_EQ(bar->Alpha(), 0.5);
  bar->OnPointerReleasedCore(input);
  EXPECT_DOUBLE_EQ(bar->Alpha(), 1.0);
  bar->OnPointerPressedCore(input);
  bar->OnPointerCancelledCore(input);
  EXPECT_DOUBLE_EQ(bar->Alpha(), 1.0);
}

// The pressed bar as people see it, light and dark: both marks and the separator at half opacity.
// Written to build/screenshots/ui-screens-base/ and compared with the reviewed goldens in
// tests/ui/screens/base/goldens/ (scripts/update-sections-goldens.sh rewrites them).
TEST_F(ProductLinkTest, ThePressedBarMatchesItsReviewedGoldens) {
  const std::filesystem::path shots = hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-base";
  const std::filesystem::path goldens = hosttests::SourceFolder() / "tests" / "ui" / "screens" / "base" / "goldens";
  std::filesystem::create_directories(shots);
  for (const bool dark : {false, true}) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    const auto bar = std::make_shared<ProductLinkBar>();
    const auto view = Show<platform::View>(bar, {0, 120, 390, ProductLinkBar::kHeight});
    ASSERT_NE(view, nullptr);
    framework::PointerInput input;
    bar->OnPointerPressedCore(input);
    harness_.RunUntilIdle();
    const std::string name = std::string("link-bar-pressed-") + (dark ? "dark" : "light");
    harness_.ScreenshotPng(shots / (name + ".png"));
    harness_.ScreenshotSvg(shots / (name + ".svg"));
    std::ofstream(shots / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
    testsupport::ExpectScreenMatchesGoldens(shots, goldens, name, "scripts/update-sections-goldens.sh");
    view->RemoveFromSuperview();
  }
}

// The kind "HE 200 A&B" and the second moment 36.92e6 mm⁴ = 3.692e-05 m⁴ reach the link as one
// value: "kind=HE%20200%20A%26B&value=3.692e-05", percent-encoded once more by the link.
TEST_F(ProductLinkTest, ASectionReachesTheFirstProductOnlyAsTheEncodedValueOfItsPage) {
  const auto section = SectionOf("HE 200 A&B", "SecondMomentX", "36920000");
  ProductLinks::Shared().OpenSectionInProduct("browser", std::nullopt, &section);
  EXPECT_EQ(Opened(), (std::vector<std::string>{std::string("https://apps.tovmar.example/sections/touch") + kPageQuery +
                                                "kind%3DHE%2520200%2520A%2526B%26value%3D3.692e-05"}));
  EXPECT_EQ(tracker_->PendingCount(), 1);
  // Without code 41 the shared second moment (code 42) is taken.
  const auto shared = SectionOf("RHS", "SecondMoment", "1000000");
  ProductLinks::Shared().OpenSectionInProduct("browser", std::nullopt, &shared);
  EXPECT_EQ(Opened().back(), std::string("https://apps.tovmar.example/sections/touch") + kPageQuery +
                                 "kind%3DRHS%26value%3D1e-06");
}

// With its scheme allowed the product's application is opened directly through its probe link;
// without, the product's page is opened instead.
TEST_F(ProductLinkTest, TryOpenFallsBackToTheProductsPageWhenItsApplicationCannotBeOpened) {
  const auto record = ProductLinks::Shared().BuildRecord(ProductLinks::kSecondProduct, "browser", "detail");
  ProductLinks::RunTryOpen(record);
  ASSERT_EQ(Opened().size(), 1U);
  EXPECT_EQ(Opened()[0], std::string("https://apps.tovmar.example/frames/touch") + kPageQuery + "browser");
  harness_.SetAllowedSchemes({"https"});
  ProductLinks::RunTryOpen(record);
  ASSERT_EQ(Opened().size(), 2U);
  EXPECT_EQ(Opened()[1].rfind("https://apps.tovmar.example/frames/open?link=", 0), 0U) << Opened()[1];
  EXPECT_EQ(tracker_->PendingCount(), 2);
  // Showing opens the page and tracks nothing.
  ProductLinks::RunShow(record);
  EXPECT_EQ(Opened().size(), 3U);
  EXPECT_EQ(tracker_->PendingCount(), 2);
}

class FailingHost final : public IProductLinkHost {
 public:
  bool TryOpenUrl(const services::LinkRequest&) override { throw std::runtime_error("host refused the probe"); }
  void OpenLink(const services::LinkRequest&) override { throw std::runtime_error("host refused the link"); }
};

TEST_F(ProductLinkTest, AFailingHostIsReportedAndNothingElseHappens) {
  std::vector<std::string> lines;
  services::Log::SetOutput([&lines](std::string_view line) { lines.emplace_back(line); });
  ProductLinks::SetLinkHost(std::make_shared<FailingHost>());
  const auto record = ProductLinks::Shared().BuildRecord(ProductLinks::kFirstProduct, "browser", std::nullopt);
  EXPECT_NO_THROW(ProductLinks::RunOpen(record));
  EXPECT_NO_THROW(ProductLinks::RunTryOpen(record));
  EXPECT_NO_THROW(ProductLinks::RunShow(record));
  services::Log::SetOutput(nullptr);
  EXPECT_TRUE(Opened().empty());
  int reported = 0;
  for (const auto& line : lines) reported += line.find("host refused") != std::string::npos ? 1 : 0;
  EXPECT_GE(reported, 3);
}

// Every product has an entry for each platform kind; a kind the table lacks takes the touch entry;
// a product the table lacks is refused.
TEST(ProductTable, EveryProductHasItsPagesAndUnknownProductsAreRefused) {
  for (const auto key : {ProductLinks::kFirstProduct, ProductLinks::kSecondProduct, ProductLinks::kOwnProduct}) {
    EXPECT_EQ(ProductLinks::Lookup(key, util::PlatformKind::Web).Page, "web") << key;
    EXPECT_EQ(ProductLinks::Lookup(key, util::PlatformKind::Unknown).Page, "touch") << key;
    EXPECT_EQ(ProductLinks::Lookup(key, util::PlatformKind::Touch).BaseLink.rfind("https://", 0), 0U) << key;
  }
  EXPECT_THROW((void)ProductLinks::Lookup("https://elsewhere.example", util::PlatformKind::Touch),
               std::invalid_argument);
}

}  // namespace
}  // namespace ui::screens
