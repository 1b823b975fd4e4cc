// PanelTransitions: the panel states and the chained steps.
#include "ui/screens/base/PanelTransitions.h"

#include <any>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "services/core/AsyncResult.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/base/MainLoopAction.h"

namespace ui::screens {

namespace {

// A step of the chain: the action presented as an animation on the main loop; the chain goes on
// when the animation ends.
services::AsyncResult::Ptr ThenStep(const services::AsyncResult::Ptr& result, PanelTransitions::Action action) {
  return services::AsyncResult::ThenWith3(result, std::any(std::move(action)), std::any());
}

}  // namespace

bool PanelTransitions::IsTabletDisplay() {
  const auto theme = framework::Theme::Current();
  const auto& environment = theme->Environment();
  return environment && environment->DeviceKind() == framework::DisplayEnvironment::kTablet;
}

void PanelTransitions::ApplyState(bool shown, framework::INativeView& view) {
  if (shown) {
    view.SetAlpha(1.0);
    return;
  }
  const geometry::Box2D frame = view.Frame();
  view.SetFrame(geometry::Box2D::Init(frame.X(), frame.Y() + kHiddenOffset, frame.Width(), frame.Height()));
  view.SetAlpha(0.0);
  if (IsTabletDisplay()) view.SetUserFlag(true);
}

// The chain is built and started on the main loop: the display kind is the device's, which only
// the main thread may ask, and a chain started there keeps every step on it.
void PanelTransitions::Run(Action refresh, Action step) {
  RunOnMainLoop([refresh = std::move(refresh), step = std::move(step)] {
    const auto head = services::AsyncResult::Create();
    auto last = head;
    if (IsTabletDisplay()) last = ThenStep(last, refresh);
    last = ThenStep(last, step);
    if (IsTabletDisplay()) last = ThenStep(last, refresh);
    head->Start();
  });
}

void PanelTransitions::RunStep(Action step) {
  RunOnMainLoop([step = std::move(step)] {
    const auto head = services::AsyncResult::Create();
    ThenStep(head, step);
    head->Start();
  });
}

}  // namespace ui::screens
