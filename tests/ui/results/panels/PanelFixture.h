// The panels as people use them: one panel on a page of the platform's harness, above the
// value-entry keypad, with a real page controller whose keypad presenter the rows open, the value
// binders of the page, and an in-memory design that fails the test when anything writes it outside
// the controller's gate (the binders write inside it; a panel writing a record itself would not).
// Hardware keys go to the controller's key commands, as on a page: digits to the keypad, return
// closes it.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/DesignParameters.h"
#include "engine/records/MemberSummary.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/results/panels/KeypadPage.h"
#include "tests/ui/navigation/binding/BinderFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/panels/InputPanel.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"

namespace paneltest {

using numeric::UnitDefinitions;
namespace nav = ui::navigation;

inline numeric::UnitPreferences MetricUnits() {
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(numeric::QuantityKindTags::Length, UnitDefinitions::Metre().Key);
  units.SetUnit(numeric::QuantityKindTags::Force, UnitDefinitions::Kilonewton().Key);
  units.SetUnit(numeric::QuantityKindTags::ForcePerLength, UnitDefinitions::KilonewtonPerMetre().Key);
  units.SetUnit(numeric::QuantityKindTags::Angle, UnitDefinitions::Degree().Key);
  units.SetUnit(numeric::QuantityKindTags::Dimensionless, UnitDefinitions::Unitless().Key);
  return units;
}

inline numeric::UnitPreferences UsUnits() {
  auto units = MetricUnits();
  units.SetUnit(numeric::QuantityKindTags::Length, UnitDefinitions::Foot().Key);
  units.SetUnit(numeric::QuantityKindTags::Force, UnitDefinitions::Kip().Key);
  units.SetUnit(numeric::QuantityKindTags::ForcePerLength, UnitDefinitions::PoundForcePerFoot().Key);
  return units;
}

// The panel at the top of the page (below the status bar), any further sections stacked below it,
// and the keypad at the bottom.
class PanelPageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  static constexpr double kTop = 40.0;

  std::shared_ptr<ui::results::InputPanel> panel;
  std::vector<std::shared_ptr<ui::framework::Element>> below;
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  bool keypadShown = false;

 protected:
  void BuildContent() override {
    ElementList children{panel};
    children.insert(children.end(), below.begin(), below.end());
    children.push_back(keypad);
    AddChildrenInOrder(std::move(children));
  }
  void LayoutChildren() override {
    const geometry::Box2D box = Bounds();
    double y = kTop;
    ElementList sections{panel};
    sections.insert(sections.end(), below.begin(), below.end());
    for (const auto& section : sections) {
      const double height = section->MeasureHeight(box.Width());
      section->SetFrame(geometry::Box2D::Init(0, y, box.Width(), height));
      y += height;
    }
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, box, keypadShown, false, false);
  }
};

class PanelPage : public ui::framework::PageBase {
 public:
  explicit PanelPage(nav::PageController& controller) : controller_(&controller) { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  bool KeyPressed(const std::string& text, std::optional<ui::framework::KeyKind> kind) override {
    return controller_->HandleCommand(ui::screens::KeyCommand{text, kind});
  }
  std::shared_ptr<PanelPageContent> content = std::make_shared<PanelPageContent>();

 private:
  nav::PageController* controller_;
};

class PanelFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  PanelFixture()
      : controller_(nav::PageControllerOptions{false, false, 0, true},
                    nav::PageControllerServices{std::make_shared<nav::testing::FakeDisplay>(1, false),
                                                [this](const nav::PageEditorOptions&) {
                                                  auto made = std::make_unique<nav::testing::RecordingEditor>();
                                                  editor_ = made.get();
                                                  return made;
                                                },
                                                std::make_shared<nav::testing::FakeHost>(),
                                                [this](const nav::SectionBuildRequest&) {
                                                  ++updates_;
                                                  return nav::SectionPresentation{};
                                                },
                                                std::make_shared<nav::testing::FakeDocuments>()}) {
    LoadTexts();
    design_ = std::make_shared<nav::testing::GatedDesign>(controller_.Gate(), log_);
    controller_.Gate().Run([&] { controller_.Presenter().SetSource(design_); });
    controller_.SetPageUnits(MetricUnits());
    // Four significant digits, as a bound design's unit settings give the page.
    controller_.SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
  }
  ~PanelFixture() override {
    controller_.Keypad().Close();
    if (page_) page_->content->panel->SetController(nullptr);
    harness_.RunUntilIdle();
  }

  static void LoadTexts() {
    static const int loaded =
        util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    static_cast<void>(loaded);
  }

  // Pushes a page showing the panel at the width (the window resized to it), refreshed from the
  // design; the design's writes so far are forgotten.
  void OpenPage(std::shared_ptr<ui::results::InputPanel> panel, double width = 375, double height = 667,
                std::vector<std::shared_ptr<ui::framework::Element>> below = {}) {
    panel->SetController(&controller_);
    page_ = std::make_shared<PanelPage>(controller_);
    page_->content->panel = panel;
    page_->content->below = std::move(below);
    keypadpage::ShowKeypadIn(controller_, page_->content);
    keypadpage::PushAt(harness_, Host(), page_, width, height);
    panel->Refresh();
    harness_.Advance(std::chrono::milliseconds(1000));
    log_.clear();
    updates_ = 0;
  }

  // Digits, '.' and '-' as a hardware keyboard types them; '<' is backspace.
  void Type(const std::string& keys) {
    for (const char c : keys) {
      if (c == '<') {
        harness_.PressBackspace();
      } else {
        harness_.PressKey(0, 0, std::string(1, c));
      }
    }
    harness_.Advance(std::chrono::milliseconds(50));
  }
  // Backspace until the keypad's entry is empty.
  void Clear() {
    for (int i = 0; i < 16 && Keypad().Entry().ToValue().Number.has_value(); ++i) harness_.PressBackspace();
  }
  // Return, then time for the update the commit scheduled.
  void Return() {
    harness_.PressReturn();
    harness_.Advance(std::chrono::milliseconds(1000));
  }
  [[nodiscard]] ui::sketch::KeypadView& Keypad() const { return *page_->content->keypad; }
  // The value a row shows now (its edit state's).
  [[nodiscard]] static std::optional<numeric::Quantity> Shown(const ui::sketch::ResultRow& row) {
    return row.EditState() ? row.EditState()->GetQuantity() : std::nullopt;
  }
  [[nodiscard]] std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const auto& line : log_) {
      if (line.rfind("write ", 0) == 0) writes.push_back(line);
    }
    return writes;
  }

  std::vector<std::string> log_;
  int updates_ = 0;
  nav::testing::RecordingEditor* editor_ = nullptr;
  nav::PageController controller_;
  std::shared_ptr<nav::testing::GatedDesign> design_;
  std::shared_ptr<PanelPage> page_;
};

}  // namespace paneltest
