// The sketch editor screen on the platform's harness over the portal frame: the host's parts (the
// portal store, a history that opens every route at one revision, the platform's host), page
// controllers over recording editors and fake document code, and the screen shown over the whole
// window of the chosen device.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "services/core/LockedSection.h"
#include "services/guard/Guard.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/navigation/sketch/PortalFixture.h"
#include "tests/ui/navigation/sketch/SketchFixture.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/EngineSectionView.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorScreen.h"

namespace ui::navigation::screentest {

// The page controllers' services over fakes: a tablet display without the keypad aside, recording
// editors, a fake platform host and document code whose new design is a bound member design (the
// selection page's calculation content reads its loads), presentations built by the engine.
inline PageControllerServices FakeControllerServices() {
  auto documents = std::make_shared<testing::FakeDocuments>();
  documents->defaultDesign = std::make_shared<BoundDesign>();
  return PageControllerServices{std::make_shared<testing::FakeDisplay>(framework::DisplayEnvironment::kTablet, false),
                                [](const PageEditorOptions&) { return std::make_unique<testing::RecordingEditor>(); },
                                std::make_shared<testing::FakeHost>(), EngineSectionView::Build, std::move(documents)};
}

class SketchScreenFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  explicit SketchScreenFixture(platform::ScreenProfile profile = platform::ScreenProfile::Pad())
      : PeerFixture(platform::Harness::Options{.profile = std::move(profile)}) {
    history_->openPage = std::make_shared<portaltest::PortalRevision>();
    history_->openEntry = screens::HistoryEntry{history_->openPage->Content(), history_->openPage->Key()};
    stack_->SetBarHidden(true, false);
  }
  ~SketchScreenFixture() override {
    if (screen_) screen_->Release();
  }

  [[nodiscard]] NavigationHostParts HostParts() const {
    NavigationHostParts parts;
    parts.Store = store_;
    parts.DesignWriter = writer_;
    parts.HistoryStore = history_;
    parts.PlatformHost = platform_->Host();
    parts.Guard = &services::Guard::Soft();
    return parts;
  }

  // A new screen over the window of the size, the portal's route opened in its host.
  void ShowScreen(double width, double height) {
    harness_.ResizeWindow(width, height);
    if (shown_) shown_->RemoveFromSuperview();
    if (screen_) screen_->Release();
    screen_ = std::make_shared<SketchEditorScreen>();
    screen_->SetLock(std::make_shared<services::LockedSection>("sketch-screen-test"));
    screen_->SetHostParts(HostParts());
    PageControllerServices services = FakeControllerServices();
    documents_ = std::dynamic_pointer_cast<testing::FakeDocuments>(services.Documents);
    screen_->SetControllerServices(std::move(services));
    shown_ = Show<ui::ios::NativeIosView>(screen_, {0, 0, width, height});
    ASSERT_NE(shown_, nullptr);
    screen_->Host()->NavigateByRoute("projects", "portal");
    Settle();
  }
  // The window at a new size, the screen with it.
  void Resize(double width, double height) {
    harness_.ResizeWindow(width, height);
    shown_->platform::View::SetFrame({0, 0, width, height});
    screen_->InvalidateLayout();
    Settle();
  }
  void Relayout() {
    screen_->InvalidateLayout();
    Settle();
  }
  // The channels' delays (50 ms) passed and everything they started run.
  void Settle() {
    harness_.Advance(std::chrono::milliseconds(200));
    harness_.RunUntilIdle();
  }

  // The picture, the drawing and the view tree of the window, compared with the reviewed goldens.
  void ExpectScreenGolden(const std::string& name) {
    const std::filesystem::path folder = hosttests::SourceFolder() / "build/screenshots/ui-navigation-sketch";
    std::filesystem::create_directories(folder);
    harness_.ScreenshotPng(folder / (name + ".png"));
    harness_.ScreenshotSvg(folder / (name + ".svg"));
    std::ofstream(folder / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
    testsupport::ExpectScreenMatchesGoldens(folder, hosttests::SourceFolder() / "tests/ui/navigation/sketch/goldens", name,
                                            "scripts/update-sketch-screen-goldens.sh");
  }
  void SetDark(bool dark) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
  }

  static void ExpectBox(const geometry::Box2D& actual, double x, double y, double w, double h) {
    EXPECT_NEAR(actual.X(), x, 1e-9);
    EXPECT_NEAR(actual.Y(), y, 1e-9);
    EXPECT_NEAR(actual.Width(), w, 1e-9);
    EXPECT_NEAR(actual.Height(), h, 1e-9);
  }

  screens::testing::CallLog log_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<screens::testing::FakeHistoryStore> history_ =
      std::make_shared<screens::testing::FakeHistoryStore>(log_);
  std::shared_ptr<portaltest::PortalStore> store_ = std::make_shared<portaltest::PortalStore>();
  std::shared_ptr<sketchtest::RecordingWriter> writer_ = std::make_shared<sketchtest::RecordingWriter>();
  std::shared_ptr<SketchEditorScreen> screen_;
  std::shared_ptr<ui::ios::NativeIosView> shown_;
  // The pages' own document code the last screen was given.
  std::shared_ptr<testing::FakeDocuments> documents_;
};

}  // namespace ui::navigation::screentest
