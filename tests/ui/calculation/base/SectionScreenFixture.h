// Result diagram sections on a page of the platform's harness, as the calculation screens show
// them: the sections stacked from the top of the page at their measured heights (each as wide as
// the page unless given a width), the real keypad at the bottom while open, a real page
// controller, one shared position (1.5 m, the end label in metres) read through the page adapter,
// the real keypad presenter, and the simply supported beam's moment (w = 10 kN/m over L = 6 m:
// 45 kN·m at 3 m) as the result. Also writes a screen's PNG, SVG and view tree.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "platform/views/View.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "ui/calculation/base/DiagramPageAdapter.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"

namespace sectionscreens {

namespace fs = std::filesystem;

inline numeric::UnitKey Metres() { return numeric::UnitDefinitions::Metre().Key; }

// The beam's span.
constexpr double kSpan = 6.0;

// The beam's moment as a result entry of a member of the length.
inline ui::results::ResultEntry BeamResult(double length = kSpan) {
  ui::results::ResultEntry entry = resultfigurestest::BeamEntry();
  entry.SetValue(numeric::Quantity(Metres(), length));
  return entry;
}

inline fs::path ShotFolder(const std::string& folder) {
  return hosttests::SourceFolder() / "build" / "screenshots" / folder;
}

// The key window (or the view's subtree) as <name>.png, .svg and the view tree as .txt.
inline void WriteScreen(platform::ViewHarness& harness, const fs::path& folder, const std::string& name,
                        const platform::View* view = nullptr) {
  fs::create_directories(folder);
  harness.ScreenshotPng(folder / (name + ".png"), view);
  harness.ScreenshotSvg(folder / (name + ".svg"), view);
  std::ofstream(folder / (name + ".txt"), std::ios::binary) << harness.DumpTree(view);
}

// The page's content: the sections from the top down, the keypad at the bottom while open.
class SectionPageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  std::vector<std::shared_ptr<ui::calculation::DiagramSectionBase>> sections;
  // A section's width when it has one here; the page's width otherwise.
  std::vector<std::optional<double>> widths;
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  std::function<bool()> keypadOpen;

 protected:
  void BuildContent() override {
    ElementList children(sections.begin(), sections.end());
    children.push_back(keypad);
    AddChildrenInOrder(children);
  }
  void LayoutChildren() override {
    const geometry::Box2D box = Bounds();
    double y = 0.0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const double width = i < widths.size() && widths[i] ? *widths[i] : box.Width();
      const double height = sections[i]->Measure().Y();
      sections[i]->SetFrame(geometry::Box2D::Init(0, y, width, height));
      y += height;
    }
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, box, keypadOpen && keypadOpen(), false, false);
  }
};

class SectionPage : public ui::framework::PageBase {
 public:
  SectionPage() { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  std::shared_ptr<SectionPageContent> content = std::make_shared<SectionPageContent>();
};

class SectionScreenFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  SectionScreenFixture() {
    position_->SetPosition(numeric::Quantity(Metres(), 1.5));
    position_->SetEndUnit(Metres());
    page_.controller.SetPageUnitContext({std::string("Significant"), 4});
    page_.controller.Updates().SetCalculationCallback([this](const auto&, const auto&) {
      ++calculations_;
      if (onCalculation_) onCalculation_();
    });
    presenter_->SetView(screen_->content->keypad);
    presenter_->SetContextProvider([] {
      numeric::UnitPreferences units;
      units.SetUnit(numeric::QuantityKindTags::Length, Metres());
      return units;
    });
    presenter_->Done = [this] { screen_->content->InvalidateLayout(); };
    screen_->content->keypadOpen = [this] { return presenter_->IsOpen(); };
  }
  ~SectionScreenFixture() override {
    presenter_->Close();
    harness_.RunUntilIdle();
  }

  // The window's size and style; before the page opens.
  void UseWindow(double width, double height, bool dark) {
    harness_.ResizeWindow(width, height);
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
  }
  // Pushes the page with the sections (widths as SectionPageContent takes them).
  void OpenPage(std::vector<std::shared_ptr<ui::calculation::DiagramSectionBase>> sections,
                std::vector<std::optional<double>> widths = {}) {
    screen_->content->sections = std::move(sections);
    screen_->content->widths = std::move(widths);
    Host().PushPage(screen_, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(1000));
  }
  [[nodiscard]] double Position() const { return position_->Position().BaseValue(); }
  // The window point of a point of the element.
  [[nodiscard]] static platform::Point On(const ui::framework::Element& element, double x, double y) {
    return At(*std::dynamic_pointer_cast<platform::View>(element.NativePeer()), x, y);
  }
  // A finger down at x on the element, moved to each of the xs, then up (or cancelled).
  void Drag(const ui::framework::Element& element, double from, const std::vector<double>& xs, double y,
            bool cancel = false) {
    harness_.TouchDown(On(element, from, y));
    for (const double x : xs) harness_.TouchMove(On(element, x, y));
    if (cancel) {
      harness_.TouchCancel();
    } else {
      harness_.TouchUp(On(element, xs.empty() ? from : xs.back(), y));
    }
    harness_.Advance(std::chrono::milliseconds(50));
  }
  // A tap on the middle of the layer's label.
  void TapLabel(const ui::framework::Element& section, const ui::sketch::DiagramValueLayer& layer) {
    const auto box = layer.Label().VisibleBounds();
    ASSERT_TRUE(box.has_value());
    harness_.Tap(On(section, box->Center().X(), box->Center().Y()));
    harness_.Advance(std::chrono::milliseconds(50));
  }
  // Backspace until the entry is empty, then the keys; '.' is the point.
  void Type(const std::string& keys) {
    ui::sketch::KeypadView& keypad = *screen_->content->keypad;
    for (int i = 0; i < 16 && keypad.Entry().ToValue().Number.has_value(); ++i) Tap(*keypad.BackspaceKey());
    for (const char c : keys) Tap(c == '.' ? *keypad.PointKey() : *keypad.DigitKey(c - '0'));
  }

  ui::navigation::testing::ControllerFixture page_;
  std::shared_ptr<ui::sketch::PositionValue> position_ = std::make_shared<ui::sketch::PositionValue>();
  std::shared_ptr<ui::screens::KeypadPresenter> presenter_ =
      std::make_shared<ui::screens::KeypadPresenter>(platform_->Metrics());
  std::vector<std::string> details_;
  std::shared_ptr<ui::calculation::DiagramPageAdapter> adapter_ = std::make_shared<ui::calculation::DiagramPageAdapter>(
      page_.controller, position_, presenter_, [this](const std::string& key) { details_.push_back(key); });
  std::shared_ptr<SectionPage> screen_ = std::make_shared<SectionPage>();
  // Run by the page's section calculation, which a change of the position starts.
  std::function<void()> onCalculation_;
  int calculations_ = 0;
};

}  // namespace sectionscreens
