#include "ui/screens/designpages/KeypadSectionScreen.h"

#include <algorithm>
#include <any>
#include <functional>

#include "geometry/drawing/Box2D.h"
#include "numeric/QuantityKindTags.h"
#include "services/core/AsyncResult.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/settings/NumberFormatSection.h"
#include "ui/sketch/values/KeypadLayout.h"

namespace ui::screens {
namespace {

// Tablets (and the large-screen kind 4) lay out the keypad within the same call; phones defer it.
bool RelaysOutAtOnce() {
  const auto theme = framework::Theme::Current();
  const auto& environment = theme ? theme->Environment() : nullptr;
  if (!environment) return false;
  const auto kind = environment->DeviceKind();
  return kind == framework::DisplayEnvironment::kTablet || kind == 4;
}

}  // namespace

void KeypadSectionScreen::BuildContent() {
  PageSectionController::BuildContent();
  // Placed (and hidden while closed) by every layout pass.
  keypad_ = std::make_shared<sketch::KeypadView>();
  AddChildren({keypad_});
}

void KeypadSectionScreen::OnAttached() {
  PageSectionController::OnAttached();
  auto& presenter = PageController()->Keypad();
  presenter.SetView(keypad_);
  const std::weak_ptr<Element> weak = shared_from_this();
  // Layout reads the presenter's open flag, so every open and close lays the screen out again.
  const auto relayout = [weak] {
    if (const auto self = std::static_pointer_cast<KeypadSectionScreen>(weak.lock())) self->RequestKeypadLayout();
  };
  presenter.Done = relayout;
  presenter.Replaced = [relayout](const std::any&) { relayout(); };
  attached_ = true;
}

void KeypadSectionScreen::OnDetached() {
  attached_ = false;
  // The base unbinds all five section channels and the section action; the presenter goes back
  // to its do-nothing hooks and forgets the keypad, so nothing reaches a detached screen.
  PageSectionController::OnDetached();
  SetSectionAction({});
  if (auto* controller = PageController()) {
    auto& presenter = controller->Keypad();
    if (presenter.View() == keypad_) presenter.SetView(nullptr);
    presenter.Done = [] {};
    presenter.Replaced = [](const std::any&) {};
  }
}

void KeypadSectionScreen::LayoutChildren() {
  // The keypad is placed first, so that the sections' pass shortens the section's fresh box by
  // the height the keypad takes now (0 while closed).
  if (keypad_) {
    auto* controller = PageController();
    const bool open = controller && controller->Keypad().IsOpen();
    const geometry::Box2D area = geometry::Box2D::Init(0.0, 0.0, Bounds().Width(), Bounds().Height());
    keypadHeight_ = sketch::KeypadLayout::PlaceInFrame(*keypad_, area, open, false, false);
  }
  PageSectionController::LayoutChildren();
}

geometry::Box2D KeypadSectionScreen::SectionFrame(const geometry::Box2D& box) const {
  return geometry::Box2D::Init(box.X(), box.Y(), box.Width(), std::max(0.0, box.Height() - keypadHeight_));
}

void KeypadSectionScreen::RequestKeypadLayout() {
  if (RelaysOutAtOnce()) {
    InvalidateLayout();
    return;
  }
  const std::weak_ptr<Element> weak = shared_from_this();
  const std::function<void()> relayout = [weak] {
    if (const auto self = weak.lock()) self->InvalidateLayout();
  };
  const auto head = services::AsyncResult::Create();
  services::AsyncResult::ThenWith3(head, std::any(relayout), std::any());
  head->Start();
}

void KeypadSectionScreen::ReleaseInteractionsAndKeypad(const framework::Element* sender) {
  ClearTouchUnless(sender);
  if (auto* controller = PageController()) controller->Keypad().CloseIfOpen();
}

bool KeypadSectionScreen::HandleCommand(const KeyCommand& command) {
  auto* controller = PageController();
  return controller && controller->HandleCommand(command);
}

// --- KeypadSectionPage ---

KeypadSectionPage::KeypadSectionPage(navigation::PageControllerServices services) : services_(std::move(services)) {}

KeypadSectionPage::~KeypadSectionPage() {
  // The screen may outlive the page in its host's tree; it must not reach the controller after it.
  if (controller_) controller_->Keypad().Close();
  if (view_) view_->SetPageController(nullptr);
}

void KeypadSectionPage::Register(navigation::PageControllerServices services) {
  framework::PageNavigation::Register<KeypadPageArgument>(
      [services](const std::any&) { return std::make_shared<KeypadSectionPage>(services); });
}

const KeypadPageArgument* KeypadSectionPage::PageArgument() const {
  return std::any_cast<KeypadPageArgument>(&Argument());
}

std::shared_ptr<framework::Element> KeypadSectionPage::CreateScreen() {
  if (const auto* argument = PageArgument()) route_ = argument->Route;
  // Both editor options, the controller's own keypad, and a page that computes its own results.
  navigation::PageControllerOptions options;
  options.EditorOptionA = true;
  options.EditorOptionB = true;
  options.SelfUpdating = true;
  controller_ = std::make_unique<navigation::PageController>(options, services_);
  controller_->SetDocumentKey(route_);
  (void)UseDefaultNumberFormatIfNone();

  // The sections' diagrams read and type their position through the controller's keypad.
  position_ = std::make_shared<sketch::PositionValue>();
  diagramPage_ = std::make_shared<calculation::DiagramPageAdapter>(*controller_, position_, controller_->SharedKeypad(),
                                                                   [](const std::string&) {});
  figurePage_ = std::make_shared<calculation::DiagramPageAdapter>(*controller_, position_, controller_->SharedKeypad(),
                                                                  [](const std::string&) {});
  view_ = std::make_shared<KeypadSectionScreen>();
  view_->SetPageController(controller_.get());
  view_->SetDiagramPages(diagramPage_, figurePage_);
  BindSectionAction();
  const auto theme = framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the keypad section page needs a current theme");
  view_->SetBackgroundColor(theme->DefaultStyle().Background);
  return view_;
}

void KeypadSectionPage::Refresh() {
  SectionPageBase::Refresh();
  if (!controller_) return;
  const KeypadPageArgument* argument = PageArgument();
  if (argument == nullptr) return;
  // A design that is not stored is reported by the controller; the page goes on with none.
  controller_->NavigateToEntry(argument->First, argument->Second, argument->Extra, argument->ProjectEntry);
  controller_->ApplyUnitContext();
  if (UseDefaultNumberFormatIfNone()) controller_->Refresh(true);
  const numeric::UnitKey length = controller_->PageUnits().GetUnit(numeric::QuantityKindTags::Length);
  controller_->SetPrimaryQuantity(numeric::Quantity(length, 0.0));
  position_->SetPosition(numeric::Quantity(length, 0.0));
  position_->SetEndUnit(length);
  ShowArgumentSection();
}

bool KeypadSectionPage::UseDefaultNumberFormatIfNone() {
  // A page before its design, or a design stored without a number format, would leave the
  // sections with no digits to print with; they take the application's default instead (the
  // results already taken are taken again with it).
  if (const auto& context = controller_->PageUnitContext(); context.Code < 1) {
    controller_->SetPageUnitContext(navigation::PageUnitContext{
        context.Text.value_or(std::string(NumberFormatSection::kLeftFormatText)), NumberFormatSection::kDefaultDigits});
    return true;
  }
  return false;
}

void KeypadSectionPage::ShowArgumentSection() {
  const KeypadPageArgument* argument = PageArgument();
  if (view_ && argument != nullptr) view_->SelectSection(argument->SectionKey, true);
}

void KeypadSectionPage::OnAttach() {
  SectionPageBase::OnAttach();
  if (!view_) return;
  BindSectionAction();
  const std::weak_ptr<KeypadSectionPage> weak = std::static_pointer_cast<KeypadSectionPage>(shared_from_this());
  view_->SetClosed([weak] {
    if (const auto self = weak.lock()) self->Finish();
  });
}

void KeypadSectionPage::OnDetach() {
  SectionPageBase::OnDetach();
  if (!view_) return;
  view_->SetSectionAction({});
  view_->SetClosed({});
}

void KeypadSectionPage::BindSectionAction() {
  const std::weak_ptr<KeypadSectionPage> weak = std::static_pointer_cast<KeypadSectionPage>(shared_from_this());
  // The section's action reaches the page's header action (a subclass's override included).
  view_->SetSectionAction([weak] {
    if (const auto self = weak.lock()) self->OnHeaderAction();
  });
}

bool KeypadSectionPage::HandleCommand(const KeyCommand& command) { return view_ && view_->HandleCommand(command); }

}  // namespace ui::screens
