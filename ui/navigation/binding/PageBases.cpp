// The page bases: their screens and the order of their steps.
#include "ui/navigation/binding/PageBases.h"

#include "ui/framework/elements/INativeView.h"

namespace ui::navigation {

std::shared_ptr<framework::INativeView> ArgumentPage::ScreenPeer() const {
  return screen_ ? screen_->NativePeer() : nullptr;
}

std::shared_ptr<framework::Element> ArgumentPage::CreateScreen() { return nullptr; }

void ArgumentPage::Prepare() {
  if (!screen_) {
    screen_ = CreateScreen();
    if (screen_) SetContent(screen_);
  }
  PageBase::Prepare();
}

void ArgumentPage::WillAppearStep1() {
  PageBase::WillAppearStep1();
  attached_ = true;
  OnAttach();
  Refresh();
}

void ArgumentPage::DidDisappear() {
  if (attached_) {
    attached_ = false;
    OnDetach();
  }
  PageBase::DidDisappear();
}

// A page closed while shown gets no disappearance of its own: it is detached here.
void ArgumentPage::Closed() {
  if (attached_) {
    attached_ = false;
    OnDetach();
  }
  PageBase::Closed();
}

}  // namespace ui::navigation
