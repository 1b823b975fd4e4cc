/*
 * Carries out each DisplayAction by calling the key window, the touch router or the shared
 * Application. The key window is looked up anew for each action, and an action that needs one is
 * dropped while there is none. The mouse and the wheel share the router under different finger
 * numbers. The router's own finger state decides whether a move or release is passed on, so one
 * without an accepted press does nothing.
 */
#include "platform/display/sdl/DisplayInput.h"

#include "platform/kit/Application.h"
#include "platform/kit/Traits.h"
#include "platform/views/ScrollView.h"
#include "platform/views/TouchRouter.h"
#include "platform/views/View.h"
#include "util/base/Utf8.h"

namespace platform::sdl {

namespace {

// The mouse is finger 0; a wheel step is a short drag of its own finger, so that it never
// disturbs a press of the button.
constexpr int kMouseFinger = 0;
constexpr int kWheelFinger = 1;
// A wheel step moves like a quick flick of this many milliseconds per half.
constexpr Milliseconds kWheelStepTime{8};

// Null only when the window has neither a first responder nor a root view.
std::shared_ptr<Responder> KeyTarget(Window& window) {
  std::shared_ptr<Responder> target = window.FirstResponderObject();
  if (!target) target = window.RootView();
  return target;
}

// A square counts as portrait: 600 by 600 gives false.
bool IsLandscape(Size size) { return size.width > size.height; }

}  // namespace

DisplayInput::DisplayInput() : router_(std::make_unique<TouchRouter>()) {}

DisplayInput::~DisplayInput() = default;

void DisplayInput::SetTurnHandler(TurnHandler handler) { turned_ = std::move(handler); }

bool DisplayInput::FingerDown() const { return router_->IsDown(kMouseFinger); }

void DisplayInput::Apply(const DisplayAction& action, Milliseconds now) {
  using Kind = DisplayAction::Kind;
  auto window = Window::KeyWindow();
  switch (action.kind) {
    case Kind::None:
      return;
    case Kind::TouchDown: {
      if (!window) return;
      const Rect b = window->Bounds();
      const Point p = action.point;
      // The right and bottom edges are outside: in a window 320 wide, x = 319.5 is taken and x =
      // 320 is dropped. Moves and the release are not checked, so a drag may leave the window.
      if (p.x < 0 || p.y < 0 || p.x >= b.width || p.y >= b.height) return;
      router_->Cancel(kMouseFinger, now);
      router_->Down(*window, p, kMouseFinger, now);
      return;
    }
    case Kind::TouchMove:
      if (router_->IsDown(kMouseFinger)) router_->Move(action.point, kMouseFinger, now);
      return;
    case Kind::TouchUp:
      if (router_->IsDown(kMouseFinger)) router_->Up(action.point, kMouseFinger, now);
      return;
    case Kind::Scroll: {
      // The wheel finger is down only during the calls below, so this drops a scroll that arrives
      // from inside one of them.
      if (!window || router_->IsDown(kWheelFinger)) return;
      auto hit = window->HitTest(action.point);
      // Climbs from the view that was hit to the nearest enclosing scroll view, so the innermost
      // one wins; without one no touch is sent.
      View* scroller = hit.get();
      while (scroller != nullptr && dynamic_cast<ScrollView*>(scroller) == nullptr)
        scroller = scroller->Superview().get();
      if (scroller == nullptr) return;
      // The content follows the finger, so the finger moves against the scroll.
      const Point from = action.point;
      // For a delta of (0, 40) at (100, 200), mid is (100, 180) and to is (100, 160).
      const Point mid{from.x - action.delta.x / 2, from.y - action.delta.y / 2};
      const Point to{from.x - action.delta.x, from.y - action.delta.y};
      router_->Down(*window, from, kWheelFinger, now);
      router_->Move(mid, kWheelFinger, now + kWheelStepTime);
      router_->Move(to, kWheelFinger, now + 2 * kWheelStepTime);
      router_->Up(to, kWheelFinger, now + 2 * kWheelStepTime);
      return;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      if (!window) return;
      auto target = KeyTarget(*window);
      if (!target) return;
      const PressSet presses{Press{action.key}};
      if (action.kind == Kind::KeyDown)
        target->PressesBegan(presses);
      else
        target->PressesEnded(presses);
      return;
    }
    case Kind::Text: {
      if (!window) return;
      // One press per code point, as typing on the device's keyboard delivers it.
      for (std::size_t i = 0; i < action.text.size();) {
        const char32_t c = util::Utf8::Decode(action.text, i);
        std::string characters;
        util::Utf8::Append(characters, c);
        // Looked up again for each character, because handling one may move the first responder.
        auto target = KeyTarget(*window);
        if (!target) return;
        const PressSet presses{Press{KeyInfo{0, 0, characters}}};
        target->PressesBegan(presses);
        target->PressesEnded(presses);
      }
      return;
    }
    case Kind::Resize: {
      if (!window) return;
      // Read before SetFrame replaces the size it comes from.
      const bool wasLandscape = IsLandscape(window->Bounds().Extent());
      window->SetFrame({0, 0, action.size.width, action.size.height});
      const bool landscape = IsLandscape(action.size);
      // From 320x480 to 480x320 the handler hears true; from 480x320 to 600x320 it hears nothing.
      if (landscape != wasLandscape && turned_) turned_(landscape);
      return;
    }
    case Kind::Lifecycle:
      Application::Shared().SendLifecycleEvent(action.lifecycle);
      return;
    case Kind::Close:
      for (const int finger : router_->Fingers()) router_->Cancel(finger, now);
      Application::Shared().SendLifecycleEvent(LifecycleEvent::WillTerminate);
      Application::Shared().Quit();
      return;
    case Kind::SwitchStyle:
      Traits::SetCurrentStyle(Traits::Current().Style() == InterfaceStyle::Dark ? InterfaceStyle::Light
                                                                                : InterfaceStyle::Dark);
      return;
  }
}

}  // namespace platform::sdl
