/*
 * Slides the content view sideways over a menu view that lies beneath it. The horizontal offset of
 * the content's frame is the open or closed state: zero is closed, a menu's width towards the free
 * side is open, and a drag leaves it in between. LoadView puts the menu in first and attaches two
 * pan trackers, which both end in OnPan. Open, Close and content changes pass through Invoke, so a
 * host can move them to its main thread, while drag steps move the content directly.
 */
#include "ui/ios/periphery/SideMenuController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "platform/kit/Rect.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewAnimation.h"
#include "platform/views/GestureTracker.h"
#include "platform/views/Responder.h"
#include "platform/views/TableCell.h"
#include "platform/views/View.h"
#include "util/core/FrameworkOptions.h"

namespace ui::ios {

namespace {

// Compares character by character, so "No-Side-Menu-PAN" inside a longer name matches
// "no-side-menu-pan". The casts to unsigned char are needed because std::tolower is undefined for
// negative values.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b)); }) !=
         text.end();
}

// Ends text entry anywhere below the view (the view itself is not asked), depth first.
void ResignFirstResponders(platform::View& view) {
  for (const auto& sub : view.Subviews()) {
    if (sub->IsFirstResponder()) sub->ResignFirstResponder();
    ResignFirstResponders(*sub);
  }
}

// Read anew for each opening, so changed options count from the next Open.
double OpeningSeconds() {
  const auto options = util::FrameworkOptions::Current();
  return options->BaseDelaySeconds();
}

// The controller's view: its layout fits the menu and the content to its size.
class SideMenuView : public platform::View {
 public:
  // The pointer is weak because the controller holds this view; a shared one would keep both alive
  // forever. A layout pass after the controller is gone does nothing.
  SideMenuView(platform::Rect frame, std::weak_ptr<SideMenuController> controller)
      : View(frame), controller_(std::move(controller)) {}
  void LayoutSubviews() override {
    if (auto controller = controller_.lock()) controller->LayoutMenuAndContent();
  }

 private:
  std::weak_ptr<SideMenuController> controller_;
};

}  // namespace

SideMenuController::SideMenuController(std::shared_ptr<platform::ViewController> menuController)
    : menu_(std::move(menuController)) {}

SideMenuController::~SideMenuController() = default;

void SideMenuController::LoadView() {
  SetView(std::make_shared<SideMenuView>(platform::Screen::Main().Bounds(),
                                         std::static_pointer_cast<SideMenuController>(Self())));
  const auto view = GetView();
  // Goes in before the content, because a later subview lies on top of an earlier one.
  if (menu_) view->AddSubview(menu_->GetView());
  edgePan_ = std::make_shared<platform::EdgePanTracker>();
  // The cast is unchecked, so OnPan may be a target of pan trackers only.
  edgePan_->AddTarget([this](platform::GestureTracker& g) { OnPan(static_cast<platform::PanTracker&>(g)); });
  view->AddGestureTracker(edgePan_);
  pan_ = std::make_shared<platform::PanTracker>();
  pan_->AddTarget([this](platform::GestureTracker& g) { OnPan(static_cast<platform::PanTracker&>(g)); });
  pan_->SetShouldReceiveTouch(
      [this](platform::GestureTracker& g, const platform::Touch& touch) { return ShouldReceiveTouch(g, touch); });
  view->AddGestureTracker(pan_);
  UpdateEdgeGesture();
  // Content set before the view existed was only stored in current_; here it gets its place on
  // screen.
  if (current_) ShowContentController(current_);
}

void SideMenuController::LayoutMenuAndContent() {
  if (!IsViewLoaded()) return;
  const auto size = GetView()->Bounds();
  if (menu_) menu_->GetView()->SetFrame({0, 0, size.width, size.height});
  // The content keeps its offset: open stays open, closed stays closed, a drag goes on.
  if (const auto content = ContentView()) {
    const auto frame = content->Frame();
    content->SetFrame({frame.x, frame.y, size.width, size.height});
  }
}

void SideMenuController::Invoke(const Action& action) {
  // ShowContentController ends with Close, so a content change enters here a second time from
  // inside its own action. An installed invoker must therefore accept nested calls.
  if (invoker_) {
    invoker_(action);
  } else {
    action();
  }
}

void SideMenuController::SetContentController(const std::shared_ptr<platform::ViewController>& controller) {
  if (controller == requested_) return;
  // Recorded before the action runs, so ContentController answers the new one at once, while
  // current_ changes only in ShowContentController. A null controller takes the content away.
  requested_ = controller;
  Invoke([this, controller] { ShowContentController(controller); });
}

void SideMenuController::SetSide(SideMenuSide side) {
  side_ = side;
  UpdateEdgeGesture();
}

void SideMenuController::UpdateEdgeGesture() {
  // There is no tracker before LoadView. A side set earlier is not lost, since LoadView calls this
  // again once the tracker exists.
  if (edgePan_) edgePan_->SetEdges(side_ == SideMenuSide::Left ? platform::RectEdge::Left : platform::RectEdge::Right);
}

std::shared_ptr<platform::View> SideMenuController::ContentView() const {
  return current_ ? current_->GetView() : nullptr;
}

// The exact comparison works because opening and the clamp in OnPan both set the very same width.
// Content dragged to 279 of 280 does not count as open, and without content the answer is false.
bool SideMenuController::IsOpen() const {
  const auto content = ContentView();
  return content && content->Frame().x == OpenOffset().x;
}

// The content moves away from the menu's edge: to x = 280 for a menu on the left, to x = -280 for
// one on the right.
platform::Point SideMenuController::OpenOffset() const {
  return {side_ == SideMenuSide::Left ? kMenuWidth : -kMenuWidth, 0};
}

platform::Point SideMenuController::ClosedOffset() { return {0, 0}; }

void SideMenuController::MoveContent(double x, double y) {
  const auto content = ContentView();
  if (!content) return;
  // Only the origin changes here; the size belongs to LayoutMenuAndContent.
  auto frame = content->Frame();
  frame.x = x;
  frame.y = y;
  content->SetFrame(frame);
}

void SideMenuController::Open() {
  Invoke([this] { OpenCore(); });
}

void SideMenuController::Close() {
  Invoke([this] { CloseCore(); });
}

void SideMenuController::OpenCore() {
  // The check for a loaded view keeps this from creating a view merely to search it for text
  // entry.
  if (current_ && current_->IsViewLoaded()) ResignFirstResponders(*current_->GetView());
  // CloseCore leaves the menu hidden, so it must be shown before the content starts to uncover it.
  if (menu_) menu_->GetView()->SetHidden(false);
  const auto open = OpenOffset();
  platform::ViewAnimation::Run(OpeningSeconds(), 0, platform::AnimationOptions(platform::AnimationOptions::kCurveEaseIn),
                               [this, open] { MoveContent(open.x, open.y); }, {});
}

void SideMenuController::CloseCore() {
  // Weak, so that a waiting completion does not keep the menu alive. The menu is hidden in the
  // completion because it stays partly visible until the slide is over.
  const std::weak_ptr<platform::ViewController> menu = menu_;
  platform::ViewAnimation::Run(
      kCloseSeconds, 0, platform::AnimationOptions(),
      [this] {
        platform::ViewAnimation::SetCurve(platform::AnimationCurve::EaseInOut);
        MoveContent(0, 0);
      },
      [menu](bool) {
        if (auto m = menu.lock()) m->GetView()->SetHidden(true);
      });
}

void SideMenuController::ShowContentController(const std::shared_ptr<platform::ViewController>& controller) {
  if (!IsViewLoaded()) {
    current_ = controller;  // shown when the view loads
    return;
  }
  // The old content goes whole: its view from the screen and the controller from the children,
  // so nothing keeps it alive.
  if (current_) {
    if (current_->IsViewLoaded()) current_->GetView()->RemoveFromSuperview();
    // A controller that has meanwhile been given another parent stays with that parent.
    if (current_->Parent().get() == this) current_->RemoveFromParent();
  }
  current_ = controller;
  if (!current_) return;
  const bool open = IsOpen();
  GetView()->AddSubview(current_->GetView());
  AddChild(current_);
  const auto offset = open ? OpenOffset() : ClosedOffset();
  MoveContent(offset.x, offset.y);
  // Fits the size after the offset is set, since the layout keeps whatever offset it finds.
  LayoutMenuAndContent();
  Close();
}

void SideMenuController::OnPan(platform::PanTracker& gesture) {
  const auto content = ContentView();
  if (!content) return;
  // A drag can start from the closed state, in which the menu is hidden.
  if (menu_) menu_->GetView()->SetHidden(false);
  const auto frame = content->Frame();
  const auto* view = GetView().get();
  const double t = gesture.TranslationIn(view).x;
  switch (gesture.State()) {
    case platform::GestureState::Began:
      panStartX_ = static_cast<float>(frame.x);
      break;
    case platform::GestureState::Changed: {
      // The translation counts from the start of the drag, so it is added to the starting offset
      // and not to the current one. On the left, a start at 0 and a translation of 300 give 300,
      // clamped to 280; a start at 280 and -100 give 180.
      const double x = t + panStartX_;
      const double clamped = side_ == SideMenuSide::Left ? std::clamp(x, 0.0, kMenuWidth) : std::clamp(x, -kMenuWidth, 0.0);
      MoveContent(clamped, frame.y);
      break;
    }
    case platform::GestureState::Ended: {
      const double v = gesture.VelocityIn(view).x;
      const double x = t + panStartX_;
      const bool fling = std::abs(v) > kFlingSpeed;
      // A fast release goes by direction, a slow one by position. On the left, a release at x =
      // 100 opens at 1200 points per second but closes at 500, because 100 is not past 140. On the
      // right the signs are reversed: a slow release at -150 opens.
      const bool open = side_ == SideMenuSide::Right ? (fling ? v < 0 : x < -kHalfWidth) : (fling ? v > 0 : x > kHalfWidth);
      if (open) {
        Open();
      } else {
        Close();
      }
      break;
    }
    default:
      break;
  }
}

bool SideMenuController::ShouldReceiveTouch(platform::GestureTracker& gesture, const platform::Touch& touch) const {
  // Walks up from the touched view, so a touch on a label deep inside a table cell is refused too.
  for (auto at = touch.HitView(); at; at = at->Superview()) {
    if (dynamic_cast<const platform::TableCell*>(at.get()) != nullptr) return false;
  }
  // The marker is looked for on the touched view alone, not on its ancestors.
  if (const auto hit = touch.HitView()) {
    if (ContainsIgnoringCase(hit->ClassName(), kNoMenuPanMarker) || ContainsIgnoringCase(hit->LookName(), kNoMenuPanMarker)) {
      return false;
    }
  }
  // The plain pan works only while the menu is open, so with the menu closed the content keeps its
  // own horizontal drags.
  return &gesture == pan_.get() ? IsOpen() : true;
}

bool SideMenuController::ShouldAutorotate(platform::Orientation orientation) const {
  return orientation == InterfaceOrientation();
}

std::uint32_t SideMenuController::SupportedOrientations() const {
  // Asks the content now shown, which can lag behind the requested one until the invoker has run.
  return current_ ? current_->SupportedOrientations() : kAllOrientations;
}

}  // namespace ui::ios
