#include "ui/screens/designpages/KeypadSectionScreen.h"

#include <algorithm>
#include <any>
#include <functional>

#include "geometry/drawing/Box2D.h"
#include "services/core/AsyncResult.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/routing/KeypadPresenter.h"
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

}  // namespace ui::screens
