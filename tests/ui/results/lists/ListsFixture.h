// The calculation screen's views as people use them: views stacked on a page of the platform's
// harness above the value-entry keypad, with a real page controller (its keypad presenter, binders
// and binding slot) over an in-memory design that fails the test when anything writes it outside
// the controller's gate.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/results/panels/KeypadPage.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/binding/BinderFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"

namespace liststest {

namespace nav = ui::navigation;
namespace fs = std::filesystem;

// Records the lines and texts drawn, and draws them too.
class LoggingTarget : public geometry::DrawingRecorder {
 public:
  LoggingTarget() : DrawingRecorder(375, 400) {}
  struct Line {
    double x1, y1, x2, y2;
  };
  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    lines.push_back({x1, y1, x2, y2});
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                double y) override {
    texts.emplace_back(text);
    DrawingRecorder::DrawText(text, font, brush, x, y);
  }
  [[nodiscard]] bool Drew(const std::string& text) const {
    for (const auto& drawn : texts) {
      if (drawn == text) return true;
    }
    return false;
  }
  std::vector<Line> lines;
  std::vector<std::string> texts;
};

// The views stacked from the top of the page (below the status bar), each at its measured height,
// and the keypad at the bottom.
class ViewsPageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  static constexpr double kTop = 40.0;

  std::vector<std::shared_ptr<ui::framework::Element>> views;
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  bool keypadShown = false;

 protected:
  void BuildContent() override {
    ElementList children(views.begin(), views.end());
    children.push_back(keypad);
    AddChildrenInOrder(std::move(children));
  }
  void LayoutChildren() override {
    const geometry::Box2D box = Bounds();
    double y = kTop;
    for (const auto& view : views) {
      const double height = view->MeasureHeight(box.Width());
      view->SetFrame(geometry::Box2D::Init(0, y, box.Width(), height));
      y += height;
    }
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, box, keypadShown, false, false);
  }
};

class ViewsPage : public ui::framework::PageBase {
 public:
  ViewsPage() { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  std::shared_ptr<ViewsPageContent> content = std::make_shared<ViewsPageContent>();
};

// The screenshot tests' parameters: width, dark, and a third flag named by each test.
using ShotParam = std::tuple<int, bool, bool>;
// "375Light", "768DarkReadOnly": the test name of a parameter, the third flag's word when it is set.
inline std::string ShotParamName(const ShotParam& param, const std::string& third) {
  return std::to_string(std::get<0>(param)) + (std::get<1>(param) ? "Dark" : "Light") + (std::get<2>(param) ? third : "");
}
// The four screens each view is shown on: a light phone, a dark phone with the flag, a dark pad
// and a light pad with the flag.
inline auto ShotParams() {
  return ::testing::Values(ShotParam{375, false, false}, ShotParam{375, true, true}, ShotParam{768, true, false},
                           ShotParam{768, false, true});
}

class ListsFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  ListsFixture()
      : host_(std::make_shared<nav::testing::FakeHost>()),
        documents_(std::make_shared<nav::testing::FakeDocuments>()),
        controller_(nav::PageControllerOptions{false, false, 0, true},
                    nav::PageControllerServices{std::make_shared<nav::testing::FakeDisplay>(1, false),
                                                [](const nav::PageEditorOptions&) {
                                                  return std::make_unique<nav::testing::RecordingEditor>();
                                                },
                                                host_,
                                                [](const nav::SectionBuildRequest&) {
                                                  return nav::SectionPresentation{};
                                                },
                                                documents_}) {
    // Dates are shown in local time; the tests read them in UTC.
    setenv("TZ", "UTC", 1);
    tzset();
    hosttests::LoadShippedTexts();
    design_ = std::make_shared<nav::testing::GatedDesign>(controller_.Gate(), log_);
    controller_.Gate().Run([&] { controller_.Presenter().SetSource(design_); });
    auto units = numeric::UnitPreferences::Create();
    units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Metre().Key);
    units.SetUnit(numeric::QuantityKindTags::Force, numeric::UnitDefinitions::Kilonewton().Key);
    units.SetUnit(numeric::QuantityKindTags::ForcePerLength, numeric::UnitDefinitions::KilonewtonPerMetre().Key);
    controller_.SetPageUnits(units);
    controller_.SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
  }
  ~ListsFixture() override {
    controller_.Keypad().Close();
    harness_.RunUntilIdle();
  }

  // Pushes a page showing the views at the window size given (a pad from 768 wide).
  void OpenPage(std::vector<std::shared_ptr<ui::framework::Element>> views, double width = 375,
                double height = 667) {
    page_ = std::make_shared<ViewsPage>();
    page_->content->views = std::move(views);
    keypadpage::ShowKeypadIn(controller_, page_->content);
    keypadpage::PushAt(harness_, Host(), page_, width, height);
    log_.clear();
  }

  void SetDark(bool dark) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
  }

  // Writes the screenshot (PNG, SVG) and the view tree under build/screenshots/ui-results/lists/
  // and answers the tree.
  std::string Shoot(const std::string& name) {
    fs::create_directories(ShotFolder());
    harness_.ScreenshotPng(ShotFolder() / (name + ".png"));
    harness_.ScreenshotSvg(ShotFolder() / (name + ".svg"));
    std::string tree = harness_.DumpTree();
    std::ofstream(ShotFolder() / (name + ".txt"), std::ios::binary) << tree;
    return tree;
  }
  // Compares the screenshot with the reviewed goldens in tests/ui/results/lists/goldens/.
  static void ExpectGolden(const std::string& name) {
    testsupport::ExpectScreenMatchesGoldens(ShotFolder(), GoldenFolder(), name, "scripts/update-list-goldens.sh");
  }
  static fs::path ShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-results" / "lists"; }
  static fs::path GoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "results" / "lists" / "goldens"; }

  std::vector<std::string> log_;
  std::shared_ptr<nav::testing::FakeHost> host_;
  std::shared_ptr<nav::testing::FakeDocuments> documents_;
  nav::PageController controller_;
  std::shared_ptr<nav::testing::GatedDesign> design_;
  std::shared_ptr<ViewsPage> page_;
};

}  // namespace liststest
