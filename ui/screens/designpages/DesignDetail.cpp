#include "ui/screens/designpages/DesignDetail.h"

#include <any>

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/screens/routing/KeypadPresenter.h"

namespace ui::screens {
namespace {

// The theme's title look, so the caption stands out over the screen below it.
std::shared_ptr<framework::LabeledControl> MakeStepButton(std::string_view caption) {
  return framework::LabeledControl::CreateDefault(caption);
}

template <class F>
auto WeakDetail(DesignDetail& detail, F f) {
  return [weak = std::weak_ptr<framework::Element>(detail.shared_from_this()), f](auto&&... args) {
    if (const auto self = std::static_pointer_cast<DesignDetail>(weak.lock())) f(*self, args...);
  };
}

}  // namespace

void DesignDetail::BuildContent() {
  if (!controller_) throw services::NullReferenceError("the design detail has no page controller");
  controller_->SetStyleVariant(1);
  screen_ = std::make_shared<calculation::MainCalculationScreen>();
  screen_->SetController(controller_);
  screen_->SetSymbolEditor(editor_);
  previous_ = MakeStepButton(kPreviousCaption);
  next_ = MakeStepButton(kNextCaption);
  // Above the screen: the buttons are added after it.
  AddChildrenInOrder({screen_, previous_, next_});
}

void DesignDetail::OnAttached() {
  auto& page = *controller_;
  page.NotifyC.SetHandler(WeakDetail(*this, [](DesignDetail& d, const navigation::ChannelValue& value) {
    if (const auto entry = std::static_pointer_cast<const results::ResultEntry>(value)) d.screen_->ApplyResult(*entry);
  }));
  page.NotifyK.SetHandler(WeakDetail(*this, [](DesignDetail& d, const navigation::ChannelValue&) { d.screen_->BindLists(); }));
  page.SetCallbackK(WeakDetail(*this, [](DesignDetail& d) { d.UpdateStepButtons(); }));
  page.Keypad().Replaced = WeakDetail(*this, [](DesignDetail& d, const std::any&) { d.EndEditing(true); });
  previous_->SetTapAction(WeakDetail(*this, [](DesignDetail& d, framework::Element&) { d.SelectPrevious(); }));
  next_->SetTapAction(WeakDetail(*this, [](DesignDetail& d, framework::Element&) { d.SelectNext(); }));
  UpdateStepButtons();
}

void DesignDetail::OnDetached() {
  if (controller_) {
    auto& page = *controller_;
    // The no-op slots get their do-nothing defaults back; the channels are unbound.
    page.SetCallbackK([] {});
    page.Keypad().Replaced = [](const std::any&) {};
    page.NotifyC.SetHandler({});
    page.NotifyK.SetHandler({});
  }
  if (previous_) previous_->SetTapAction({});
  if (next_) next_->SetTapAction({});
}

void DesignDetail::LayoutChildren() {
  if (!screen_) return;
  const double w = Bounds().Width(), h = Bounds().Height();
  screen_->SetFrame(geometry::Box2D::Init(0.0, 0.0, w, h));
  const double y = h - kStepBottom;
  previous_->SetFrame(geometry::Box2D::Init(kStepMargin, y, kStepSide, kStepSide));
  next_->SetFrame(geometry::Box2D::Init(w - kStepMargin - kStepSide, y, kStepSide, kStepSide));
}

void DesignDetail::UpdateStepButtons() {
  if (!previous_) return;
  const bool shown = editor_ && editor_->SelectedByKey();
  previous_->SetHidden(!shown);
  next_->SetHidden(!shown);
}

void DesignDetail::SelectPrevious() {
  if (editor_) editor_->SelectPrevious();
}

void DesignDetail::SelectNext() {
  if (editor_) editor_->SelectNext();
}

void DesignDetail::ReleaseInteractions(const void* sender) {
  if (editor_ && sender != editor_.get()) editor_->CancelInteraction();
}

void DesignDetail::ReleaseInteractionsAndKeypad(const void* sender) {
  ReleaseInteractions(sender);
  if (controller_) controller_->Keypad().CloseIfOpen();
}

}  // namespace ui::screens
