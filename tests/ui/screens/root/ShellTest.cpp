// The launched shell as a user meets it: the theme's page flag on the first page, a rotation
// through the root controller, and the tree dump's frames checked against the screenshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/Orientation.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/views/View.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/core/AsyncResult.h"
#include "services/core/Log.h"
#include "services/usage/EventTracker.h"
#include "tests/support/PngPixels.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/host/IosAppDelegate.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/RootController.h"
#include "ui/screens/root/IosRootViewController.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/GuidText.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"

namespace shelltests {
namespace {

using Lines = std::vector<std::string>;

// Launches a shell whose theme and page report back to the tests, then checks the style flag, a
// rotation and the positions of what is drawn. The delegate installs a theme that answers from a
// namespace-level flag, and the shell leaves each page it makes in a shared pointer, so a test
// sets the flag, launches and then looks at the page. For the positions, the text dump of the view
// tree is parsed into a window frame and pixels of a screenshot are compared around that frame.
// The fixture must outlast all of this, as it empties the slots that page and theme live in.
class PageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

// The theme reads this at the moment it is asked, so a test has to set it before launching.
bool themeFlag = true;
std::filesystem::path storeRoot;
// Declared ahead because the shared pointer below names the class before its definition.
class ShellPage;
std::shared_ptr<ShellPage> shownPage;

// The first page: one labelled control at a known place, and a log of rotations with the
// window's width at the time.
class ShellPage : public ui::framework::PageBase {
 public:
  // Takes its style and colour from the current theme, so it can run only once the delegate has
  // set one. The frame's 200 by 44 is what the dump test expects to read back.
  ShellPage() {
    auto content = std::make_shared<PageContent>();
    SetContent(content);
    auto theme = ui::symbols::AppTheme::Current();
    Control = ui::framework::LabeledControl::Create("Tap me", theme->DefaultStyle(), theme->AccentColor());
    content->AddChildren({Control});
    Control->SetFrame(geometry::Box2D::Init(95, 300, 200, 44));
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  void WillRotate() override { Log.emplace_back("will rotate"); }
  // Writes the key window's width as it is at this moment, which is how the test can tell that the
  // window had already turned when the page was told. The cast drops any fraction.
  void DidRotate() override {
    const auto window = platform::Window::KeyWindow();
    Log.push_back("did rotate, window " + std::to_string(static_cast<int>(window->Bounds().width)) + " wide");
  }
  std::shared_ptr<ui::framework::LabeledControl> Control;
  Lines Log;
};

class FlagTheme : public ui::symbols::AppTheme {
 public:
  using AppTheme::AppTheme;
  [[nodiscard]] bool PageFlag() const override { return themeFlag; }
};

class Shell : public ui::ios::ApplicationObject, public ui::ios::IShellApplication {
 public:
  // Makes a new page for each request and replaces the shared pointer, so a test that launches
  // twice looks at the page of the latest launch.
  std::shared_ptr<ui::framework::PageBase> FirstPage() override {
    shownPage = std::make_shared<ShellPage>();
    return shownPage;
  }
};

class ShellDelegate : public ui::ios::IosAppDelegate {
 public:
  std::shared_ptr<ui::ios::ApplicationObject> CreateApplication(const std::shared_ptr<platform::Window>& window) override {
    const auto booted = ui::ios::IosPlatform::Initialize(window, std::make_shared<util::ProductDescriptor>());
    util::FrameworkOptions::SetCurrent(std::make_shared<util::FrameworkOptions>());
    // The flag theme stands in both theme slots, so the flag is answered by it whichever slot is
    // read.
    auto theme = std::make_shared<FlagTheme>(booted->Metrics());
    ui::symbols::AppTheme::SetCurrent(theme);
    ui::framework::Theme::SetCurrent(theme);
    auto runInfo = std::make_shared<services::RunInfo>();
    runInfo->Prepare(*util::SettingsStore::Current(), storeRoot);
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(runInfo);
    services::ApplicationContext::SetCurrent(context);
    services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
    return std::make_shared<Shell>();
  }
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(
        (root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path()) / "resources"));
    storeRoot = std::filesystem::temp_directory_path() / ("shell-test-" + util::GuidText::ToShortId(util::GuidText::NewGuid()));
    ui::ios::IosAppDelegate::Register();
    ui::screens::IosRootViewController::Register();
    auto& registry = platform::ClassRegistry::Shared();
    if (!registry.IsRegistered("ShellDelegate")) {
      registry.Register("ShellDelegate", ui::ios::IosAppDelegate::kClassName, [] { return std::make_shared<ShellDelegate>(); });
    }
    // A test may leave the flag false, so it is set back to true for the next one.
    themeFlag = true;
  }
  ~ShellTest() override {
    harness_.RunUntilIdle();
    // Released after the queued work and before the theme and platform slots are emptied, since
    // the pointer would otherwise outlive the fixture.
    shownPage.reset();
    util::FrameworkOptions::SetCurrent(nullptr);
    services::EventTracker::SetCurrent(nullptr);
    services::ApplicationContext::SetCurrent(nullptr);
    ui::symbols::AppTheme::SetCurrent(nullptr);
    ui::framework::Theme::SetCurrent(nullptr);
    services::Log::SetOutput(previousOutput_);
    ui::ios::DisplayScale::SetReader(nullptr);
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    services::AsyncResult::SetHost(nullptr);
    ui::framework::DispatcherAccess::SetCurrent(nullptr);
    util::SettingsStore::SetCurrent(nullptr);
    util::Platform::SetCurrent(nullptr);
    util::ProductDescriptor::SetCurrent(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(storeRoot, ignored);
    // Most tests here take no screenshot; the error code lets the missing file pass without an
    // exception.
    std::filesystem::remove(shot_, ignored);
  }

  void Launch() {
    harness_.Launch("ShellDelegate");
    harness_.RunUntilIdle();
    ASSERT_NE(shownPage, nullptr);
  }

  services::Log::LineSubscriber previousOutput_ = services::Log::Subscriber();
  platform::ControllerHarness harness_;
  // A new id in the name keeps test processes running side by side from writing the same picture.
  std::filesystem::path shot_ =
      std::filesystem::temp_directory_path() / ("shell-test-" + util::GuidText::ToShortId(util::GuidText::NewGuid()) + ".png");
};

TEST_F(ShellTest, TheThemesPageFlagIsHandedToTheFirstPage) {
  // Launches twice within one fixture, with opposite flags, so a page that ignored the theme and
  // kept a fixed value would fail one round.
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    themeFlag = flag;
    Launch();
    EXPECT_EQ(shownPage->StyleFlag(), flag);
  }
}

TEST_F(ShellTest, ARotationReachesThePageOnceAfterTheWindowTurned) {
  Launch();
  harness_.Rotate(platform::Orientation::LandscapeLeft);
  // Comparing the whole log checks the order and that each callback came once. The width of 844 is
  // the turned window's, so a call made before the turn would show another number.
  EXPECT_EQ(shownPage->Log, (Lines{"will rotate", "did rotate, window 844 wide"}));
}

// The frame of the dump's line that names the type, in window coordinates: its own origin plus
// the origins of the lines it is indented under.
geometry::Box2D WindowFrameOf(const std::string& dump, const std::string& type) {
  std::istringstream lines(dump);
  std::string line;
  // The chain of lines the current one is nested under, outermost first. Lines indented as far or
  // further are dropped from the end before a new line is added, so siblings do not count as
  // parents.
  std::vector<std::pair<std::size_t, std::pair<double, double>>> origins;  // indent, origin
  while (std::getline(lines, line)) {
    const auto indent = line.find_first_not_of(' ');
    const auto open = line.find('(');
    const auto close = line.find(')', open);
    // A line without a bracketed frame is passed over and leaves the chain as it was.
    if (indent == std::string::npos || open == std::string::npos || close == std::string::npos) continue;
    double x = 0, y = 0, w = 0, h = 0;
    char comma = 0;
    std::istringstream frame(line.substr(open + 1, close - open - 1));
    // Reads four numbers and throws the separators into one character: "95, 300, 200, 44" gives x
    // 95, y 300, w 200 and h 44.
    frame >> x >> comma >> y >> comma >> w >> comma >> h;
    while (!origins.empty() && origins.back().first >= indent) origins.pop_back();
    double left = x;
    double top = y;
    // The window's own frame is the screen's; the views under it are placed in its coordinates.
    for (std::size_t i = 1; i < origins.size(); ++i) {
      // Adds the parents' origins, leaving out entry 0, the window. With lines at indents 0, 2 and
      // 4 and origins (0, 0), (10, 20) and (95, 300), the innermost ends at 105, 320.
      left += origins[i].second.first;
      top += origins[i].second.second;
    }
    // Stores the line's own origin, not the sum; the loop above adds up the whole chain, so a
    // stored sum would count outer views twice.
    origins.push_back({indent, {x, y}});
    // The first matching line wins, and one without a parent, such as the window's, is not
    // accepted.
    if (line.find(type) != std::string::npos && origins.size() > 1) return geometry::Box2D::Init(left, top, w, h);
  }
  // Marks the test as failed but lets it go on, so a frame still has to be returned; the empty one
  // also fails the caller's size checks.
  ADD_FAILURE() << "no line names " << type << " in\n" << dump;
  return geometry::Box2D::Init(0, 0, 0, 0);
}

TEST_F(ShellTest, TheTreeDumpsFramesMatchTheScreenshot) {
  Launch();
  const auto dump = harness_.DumpTree();
  // The window, the root controller's view, the page controller's view (the page content's
  // native view) and the control's native view, each with its owner's type.
  for (const std::string expected : {"PageContent", "LabeledControl"}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << dump;
  }
  const auto frame = WindowFrameOf(dump, "LabeledControl");
  EXPECT_EQ(frame.Width(), 200);
  EXPECT_EQ(frame.Height(), 44);

  harness_.ScreenshotPng(shot_);
  std::string error;
  const auto png = testsupport::ReadPng(shot_.string(), error);
  ASSERT_TRUE(png.has_value()) << error;
  // Pixels per point, taken from the picture itself: a window 390 points wide in a picture of 1170
  // pixels gives 3.
  const double scale = static_cast<double>(png->width) / platform::Window::KeyWindow()->Bounds().width;
  // Takes a place in points and cuts the pixel position down to a whole number; at a scale of 3,
  // the point (99, 322) reads pixel (297, 966).
  const auto at = [&](double x, double y) { return png->At(static_cast<std::uint32_t>(x * scale), static_cast<std::uint32_t>(y * scale)); };
  // The control's fill shows just inside each edge of its frame (clear of the centred caption
  // and the rounded corners), and the page's background just outside.
  const double left = frame.Left();
  const double top = frame.Top();
  const double right = left + frame.Width();
  const double bottom = top + frame.Height();
  const double midY = top + frame.Height() / 2;
  // The two reference colours come from either side of the left edge, which is why the table below
  // has no row for that edge. For a frame starting at 95 they are read at 99 and 91.
  const auto fill = at(left + 4, midY);
  const auto background = at(left - 4, midY);
  const auto same = [](testsupport::Rgba a, testsupport::Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  // If both colours were equal, every probe below could pass wherever the control was drawn.
  EXPECT_FALSE(same(fill, background));
  struct Probe {
    const char* edge;
    double x, y;
    bool inside;
  };
  // For a frame of 200 by 44 at (95, 300), the right edge is 295 and is probed at 291 and 299, the
  // top at 302 and 298, and the bottom edge of 344 at 342 and 346. A frame a few points off would
  // put a probe on the wrong side.
  const Probe probes[] = {
      {"right, inside", right - 4, midY, true},  {"right, outside", right + 4, midY, false},
      {"top, inside", left + 20, top + 2, true},  {"top, outside", left + 20, top - 2, false},
      {"bottom, inside", left + 20, bottom - 2, true}, {"bottom, outside", left + 20, bottom + 2, false},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(p.edge);
    EXPECT_TRUE(same(at(p.x, p.y), p.inside ? fill : background));
  }
}

}  // namespace
}  // namespace shelltests
