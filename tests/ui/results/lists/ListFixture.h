// The lists as people use them: one list on a page of the platform's harness, above the
// value-entry keypad, with a real page controller whose keypad presenter the rows open, and the
// page's symbol scene editor bound to a 6 m member whose loads and supports the test places.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/Animator.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/results/panels/KeypadPage.h"
#include "tests/ui/navigation/binding/BinderFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/lists/ItemListView.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/services/PageSubject.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/KeypadView.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace listtest {

using numeric::Quantity;
using numeric::UnitDefinitions;
namespace nav = ui::navigation;

// Builds a page that holds one list and a keypad, joined to a real page controller and a scene
// editor, and drives it through the harness as a person would. A test fills design_ first, then
// OpenPage draws it in the scene, gives the list its controller and editor, pushes the page and
// binds the list. Key presses pass from the harness through the page to the controller. What
// happens on the way is collected in updates_, handled_ and placed_ for the test to check.
inline Quantity Metres(double value) { return Quantity::Create(UnitDefinitions::Metre(), value); }
inline Quantity Kilonewtons(double value) { return Quantity::Create(UnitDefinitions::Kilonewton(), value); }
inline Quantity KilonewtonsPerMetre(double value) {
  return Quantity::Create(UnitDefinitions::KilonewtonPerMetre(), value);
}

inline numeric::UnitPreferences MetricUnits() {
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(numeric::QuantityKindTags::Length, UnitDefinitions::Metre().Key);
  units.SetUnit(numeric::QuantityKindTags::Force, UnitDefinitions::Kilonewton().Key);
  units.SetUnit(numeric::QuantityKindTags::ForcePerLength, UnitDefinitions::KilonewtonPerMetre().Key);
  units.SetUnit(numeric::QuantityKindTags::Moment, UnitDefinitions::KilonewtonMetre().Key);
  units.SetUnit(numeric::QuantityKindTags::Angle, UnitDefinitions::Degree().Key);
  return units;
}

// The list at the top of the page (below the status bar) and the keypad at the bottom.
class ListPageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  static constexpr double kTop = 40.0;

  std::shared_ptr<ui::results::ItemListView> list;
  std::shared_ptr<ui::sketch::KeypadView> keypad = std::make_shared<ui::sketch::KeypadView>();
  // Read only by LayoutChildren, so a change shows at the next layout pass.
  bool keypadShown = false;
  // The list's height; its own measure when absent.
  std::optional<double> listHeight;

 protected:
  void BuildContent() override { AddChildrenInOrder({list, keypad}); }
  void LayoutChildren() override {
    const geometry::Box2D box = Bounds();
    // The argument of value_or is evaluated even when listHeight is set, so the list is measured
    // on each layout. With listHeight 200 on a page 375 wide, the list covers y 40 to 240 at full
    // width.
    const double height = listHeight.value_or(list->MeasureHeight(box.Width()));
    list->SetFrame(geometry::Box2D::Init(0, kTop, box.Width(), height));
    ui::sketch::KeypadLayout::PlaceInFrame(*keypad, box, keypadShown, false, false);
  }
};

class ListPage : public ui::framework::PageBase {
 public:
  // The content member is initialised before this body runs, so SetContent receives a finished
  // object. Its list is still null here and has to be set before the children are built.
  explicit ListPage(nav::PageController& controller) : controller_(&controller) { SetContent(content); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  // Passes the key on as a command and returns the controller's answer, so that typed keys can
  // reach the keypad presenter.
  bool KeyPressed(const std::string& text, std::optional<ui::framework::KeyKind> kind) override {
    return controller_->HandleCommand(ui::screens::KeyCommand{text, kind});
  }
  std::shared_ptr<ListPageContent> content = std::make_shared<ListPageContent>();

 private:
  // Not owned: the controller has to outlive the page.
  nav::PageController* controller_;
};

// The bound design with the page's subject (none unless a test sets one).
class SubjectDesign : public nav::testing::GatedDesign {
 public:
  using GatedDesign::GatedDesign;
  // Answers whatever the field holds at the time of the call, so a test sets it before the page is
  // opened.
  [[nodiscard]] std::shared_ptr<const ui::screens::PageSubject> Subject() const override { return subject; }
  std::shared_ptr<const ui::screens::PageSubject> subject;
};

// The shipped resources are the first base, so they are set up before the peer fixture and
// released after it.
class ListFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  ListFixture()
      : controller_(nav::PageControllerOptions{false, false, 0, true},
                    nav::PageControllerServices{std::make_shared<nav::testing::FakeDisplay>(1, false),
                                                [](const nav::PageEditorOptions&) {
                                                  return std::make_unique<nav::testing::RecordingEditor>();
                                                },
                                                std::make_shared<nav::testing::FakeHost>(),
                                                [this](const nav::SectionBuildRequest&) {
                                                  // Counts each section build the controller asks for,
                                                  // which shows whether an edit led to a refresh.
                                                  ++updates_;
                                                  return nav::SectionPresentation{};
                                                },
                                                std::make_shared<nav::testing::FakeDocuments>()}) {
    hosttests::LoadShippedTexts();
    // A bound design, so that a requested refresh runs the page's update.
    bound_ = std::make_shared<SubjectDesign>(controller_.Gate(), log_);
    // The source is set inside the gate that bound_ was constructed with, because the design
    // expects its writes to come through that gate.
    controller_.Gate().Run([&] { controller_.Presenter().SetSource(bound_); });
    controller_.SetPageUnits(MetricUnits());
    controller_.SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
    auto& on = editor_->Callbacks();
    // One function that does nothing is assigned to all five callbacks, so the editor has
    // something to call while no test listens.
    on.DragEdited = on.ElementsChanged = on.Changed = on.SelectionChanged = on.Dragged = [] {};
    design_->Id = "list-design";
    design_->Length = Metres(6);
  }
  ~ListFixture() override {
    // Closed and run to idle here, while the page, editor and controller still exist; the members
    // are destroyed only after this body.
    controller_.Keypad().Close();
    harness_.RunUntilIdle();
  }

  // The design's records drawn in the editor's scene (a 6 m member).
  void BindScene() { editor_->ResetAndApplyQuantities(design_, Metres(6), std::nullopt); }

  // Pushes a page showing the list, bound once and laid out.
  void OpenPage(std::shared_ptr<ui::results::ItemListView> list, double width = 375, double height = 667) {
    BindScene();
    list->SetController(&controller_);
    list->SetEditor(editor_);
    page_ = std::make_shared<ListPage>(controller_);
    // Set before the push, since building and laying out the content both use the list.
    page_->content->list = list;
    keypadpage::ShowKeypadIn(controller_, page_->content,
                             [this](const geometry::Box2D& frame) { placed_.push_back(frame); });
    keypadpage::PushAt(harness_, Host(), page_, width, height);
    Rebind();
    // Opening the page may itself cause updates and keypad placements; dropping them leaves only
    // what the test does next. The handled_ entries are kept.
    updates_ = 0;
    placed_.clear();
  }

  // The list bound again, the posted steps run and the page laid out.
  void Rebind() {
    page_->content->list->Bind([this](bool changed) { handled_.push_back(changed); });
    // The first wait lets the posted steps fill the rows, which can change the list's measured
    // height; the layout is then invalidated and the second wait carries it out.
    harness_.Advance(std::chrono::milliseconds(500));
    page_->content->InvalidateLayout();
    harness_.Advance(std::chrono::milliseconds(500));
  }

  // Sends one press per char, so "12.5" is four presses; a character of several bytes would be
  // split, so keys should be ASCII.
  void Type(const std::string& keys) {
    for (const char c : keys) harness_.PressKey(0, 0, std::string(1, c));
    harness_.Advance(std::chrono::milliseconds(50));
  }
  // Stops as soon as the entry holds no number, so an empty entry gets no press. The limit of 16
  // keeps a number that will not go away from looping for ever.
  void Clear() {
    for (int i = 0; i < 16 && Keypad().Entry().ToValue().Number.has_value(); ++i) harness_.PressBackspace();
  }
  void Return() {
    harness_.PressReturn();
    harness_.Advance(std::chrono::milliseconds(1000));
  }
  [[nodiscard]] ui::sketch::KeypadView& Keypad() const { return *page_->content->keypad; }
  // A row without an edit state answers nothing, the same as one whose state has no quantity.
  [[nodiscard]] static std::optional<Quantity> Shown(const ui::sketch::ResultRow& row) {
    return row.EditState() ? row.EditState()->GetQuantity() : std::nullopt;
  }
  // The element of the scene's model with the key.
  [[nodiscard]] std::shared_ptr<ui::symbols::IInputValue> ModelElement(const std::string& key) const {
    const auto& model = editor_->Editing().Model();
    // Searched in this order, so if two elements share a key the first one found is returned; null
    // entries are skipped.
    for (const auto& list : {model->InputValues(), model->RangeInputValues(), model->BoundInputValues()}) {
      for (const auto& element : list) {
        if (element && ui::results::ItemListView::KeyOf(*element) == key) return element;
      }
    }
    return nullptr;
  }

  // Members are built in this order and destroyed in reverse. The counter and the log come before
  // the controller, whose callback and bound design use them, and the page comes last, so the
  // fixture lets go of it first.
  int updates_ = 0;
  std::vector<std::string> log_;
  std::shared_ptr<SubjectDesign> bound_;
  std::vector<bool> handled_;
  std::vector<geometry::Box2D> placed_;
  nav::PageController controller_;
  std::shared_ptr<ui::symbols::SymbolSceneEditor> editor_ =
      ui::symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
  std::shared_ptr<engine::records::DesignInput> design_ = std::make_shared<engine::records::DesignInput>();
  std::shared_ptr<ListPage> page_;
};

}  // namespace listtest
