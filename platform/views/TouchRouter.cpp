/*
 * Keeps one record per finger that is down, holding its touch, the view it hit and the gesture
 * trackers found from that view up to the top. Down fills the record, Move works on it, and Up and
 * Cancel remove it. Trackers hear of a step before the view does, and a tracker can ask for the
 * view's touches to be cancelled; the record then loses its view while the trackers keep following
 * the finger. Live routers form a stack, whose top also cancels the touches of views that leave
 * their window.
 */
#include "platform/views/TouchRouter.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/views/GestureTracker.h"
#include "platform/views/Responder.h"
#include "platform/views/View.h"
#include "platform/views/detail/Commit.h"

namespace platform {

struct TouchRouter::Parts {
  struct Active {
    std::shared_ptr<Touch> touch;
    std::shared_ptr<View> view;  // none once cancelled for the view
    std::vector<std::shared_ptr<GestureTracker>> trackers;
  };
  std::map<int, Active> active;
  Parts* previous = nullptr;  // the router that served the notice before this one
  static Parts* current;

  // Every matching record is marked and loses its view before the one callback, so the view gets
  // all its touches in a single set and is not told twice. The callback runs outside the loop,
  // where it may change the records.
  void CancelForView(const std::shared_ptr<View>& view, Milliseconds now) {
    std::vector<std::shared_ptr<Touch>> touches;
    for (auto& [id, a] : active)
      if (a.view == view) {
        a.touch->SetPhase(TouchPhase::Cancelled);
        touches.push_back(a.touch);
        a.view = nullptr;
      }
    if (touches.empty()) return;
    const TouchSet set(touches);
    view->TouchesCancelled(set, TouchEvent(now, set));
  }

  // Requests are collected first, since cancelling runs view code. A view asked for by several
  // trackers is listed once.
  void ServeCancelRequests(Milliseconds now) {
    std::vector<std::shared_ptr<View>> views;
    for (auto& [id, a] : active)
      for (const auto& tracker : a.trackers)
        if (tracker->TakeCancelRequest() && a.view &&
            std::find(views.begin(), views.end(), a.view) == views.end())
          views.push_back(a.view);
    for (const auto& v : views) CancelForView(v, now);
  }

  std::vector<std::shared_ptr<GestureTracker>> AllTrackers() const {
    std::vector<std::shared_ptr<GestureTracker>> all;
    for (const auto& [id, a] : active)
      for (const auto& t : a.trackers)
        if (std::find(all.begin(), all.end(), t) == all.end()) all.push_back(t);
    return all;
  }

  Active& Require(int finger, const char* member) {
    auto it = active.find(finger);
    if (it == active.end())
      throw std::logic_error(std::string("TouchRouter::") + member + ": finger " + std::to_string(finger) +
                             " is not down");
    return it->second;
  }
};

TouchRouter::Parts* TouchRouter::Parts::current = nullptr;

namespace {

// IsDescendantOf counts the view itself, so this covers the whole leaving subtree. The notice
// carries no time, hence the 0.
void CancelTouchesOfLeavingView(View& view) {
  auto* parts = TouchRouter::Parts::current;
  if (parts == nullptr) return;
  std::vector<std::shared_ptr<View>> hit;
  for (auto& [id, a] : parts->active)
    if (a.view && a.view->IsDescendantOf(view) && std::find(hit.begin(), hit.end(), a.view) == hit.end())
      hit.push_back(a.view);
  for (const auto& v : hit) parts->CancelForView(v, Milliseconds(0));
}

}  // namespace

TouchRouter::TouchRouter() : parts_(std::make_unique<Parts>()) {
  parts_->previous = Parts::current;
  Parts::current = parts_.get();
  detail::SetLeftWindowHook(&CancelTouchesOfLeavingView);
}

TouchRouter::~TouchRouter() {
  // Routers end in the reverse order of their making; the one before takes the notice back.
  if (Parts::current != parts_.get()) return;
  Parts::current = parts_->previous;
  if (Parts::current == nullptr) detail::SetLeftWindowHook(nullptr);
}

void TouchRouter::Down(Window& window, Point point, int finger, Milliseconds now) {
  auto touch = std::make_shared<Touch>(finger, point, now);
  auto hit = window.HitTest(point);
  touch->SetHitView(hit);
  Parts::Active active{touch, hit, {}};
  for (View* v = hit.get(); v != nullptr; v = v->Superview().get())
    for (const auto& tracker : v->GestureTrackers())
      if (tracker->Accepts(*touch)) active.trackers.push_back(tracker);
  parts_->active[finger] = active;
  const auto all = parts_->AllTrackers();
  std::vector<std::weak_ptr<GestureTracker>> peers(all.begin(), all.end());
  // Trackers of fingers already down get the new list too, because this finger may have added
  // peers for them.
  for (const auto& t : all) t->SetPeers(peers);
  for (const auto& t : active.trackers) t->HandleBegan(touch);
  if (hit) {
    const TouchSet set({touch});
    hit->TouchesBegan(set, TouchEvent(now, set));
  }
  // Served after TouchesBegan, so that a request made in HandleBegan reaches the view as a cancel
  // that follows its begin.
  parts_->ServeCancelRequests(now);
}

void TouchRouter::Move(Point point, int finger, Milliseconds now) {
  auto a = parts_->Require(finger, "Move");
  a.touch->MoveTo(point, now, TouchPhase::Moved);
  for (const auto& t : a.trackers) t->HandleMoved(now);
  parts_->ServeCancelRequests(now);
  // Looked up again because the copy in a still holds a view that the cancel requests may just
  // have taken from the record. A move that makes a tracker claim the touch thus gives the view
  // TouchesCancelled and no TouchesMoved.
  if (auto view = parts_->active[finger].view) {
    const TouchSet set({a.touch});
    view->TouchesMoved(set, TouchEvent(now, set));
  }
}

void TouchRouter::Up(Point point, int finger, Milliseconds now) {
  auto a = parts_->Require(finger, "Up");
  // A lift away from the last point counts as a move first: after (10, 10), a lift at (30, 10)
  // gives the trackers HandleMoved and then HandleEnded.
  if (point != a.touch->WindowLocation()) {
    a.touch->MoveTo(point, now, TouchPhase::Moved);
    for (const auto& t : a.trackers) t->HandleMoved(now);
  }
  a.touch->MoveTo(point, now, TouchPhase::Ended);
  for (const auto& t : a.trackers) t->HandleEnded(a.touch, false);
  const auto view = parts_->active[finger].view;
  // Removed before the view is told, so IsDown is already false inside TouchesEnded.
  parts_->active.erase(finger);
  if (view) {
    const TouchSet set({a.touch});
    view->TouchesEnded(set, TouchEvent(now, set));
  }
}

void TouchRouter::Cancel(int finger, Milliseconds now) {
  auto it = parts_->active.find(finger);
  if (it == parts_->active.end()) return;
  auto a = it->second;
  a.touch->SetPhase(TouchPhase::Cancelled);
  for (const auto& t : a.trackers) t->HandleEnded(a.touch, true);
  parts_->active.erase(finger);
  if (a.view) {
    const TouchSet set({a.touch});
    a.view->TouchesCancelled(set, TouchEvent(now, set));
  }
}

bool TouchRouter::IsDown(int finger) const { return parts_->active.contains(finger); }

std::vector<int> TouchRouter::Fingers() const {
  std::vector<int> fingers;
  for (const auto& [id, a] : parts_->active) fingers.push_back(id);
  return fingers;
}

}  // namespace platform
