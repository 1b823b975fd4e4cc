// Responders, touches and key presses of the platform stand-in.
//
// A responder answers touches, key presses and motion; what it does not handle it passes to its
// next responder (a view's superview, a window's nothing). One responder per window is the first
// responder, which receives the key presses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/Rect.h"
#include "platform/runtime/TaskPool.h"

namespace platform {

class View;

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

// One finger on the screen. Its location is kept in window points.
class Touch {
 public:
  Touch(int id, Point windowLocation, Milliseconds time) : id_(id), location_(windowLocation), previous_(windowLocation), time_(time) {}

  [[nodiscard]] int Id() const { return id_; }
  [[nodiscard]] TouchPhase Phase() const { return phase_; }
  [[nodiscard]] Milliseconds Timestamp() const { return time_; }
  [[nodiscard]] Point WindowLocation() const { return location_; }
  // The location in the view's bounds space; with no view, in window points.
  [[nodiscard]] Point LocationIn(const View* view) const;
  [[nodiscard]] Point PreviousLocationIn(const View* view) const;
  // The view the touch went down in (none once it left the window).
  [[nodiscard]] std::shared_ptr<View> HitView() const { return view_.lock(); }

  // Moved by the input routing only.
  void MoveTo(Point windowLocation, Milliseconds time, TouchPhase phase) {
    previous_ = location_;
    location_ = windowLocation;
    time_ = time;
    phase_ = phase;
  }
  void SetPhase(TouchPhase phase) { phase_ = phase; }
  void SetHitView(const std::shared_ptr<View>& view) { view_ = view; }

 private:
  int id_;
  Point location_;
  Point previous_;
  Milliseconds time_;
  TouchPhase phase_ = TouchPhase::Began;
  std::weak_ptr<View> view_;
};

// The touches of one delivery. AnyObject may be none.
class TouchSet {
 public:
  TouchSet() = default;
  explicit TouchSet(std::vector<std::shared_ptr<Touch>> touches) : touches_(std::move(touches)) {}
  [[nodiscard]] std::shared_ptr<Touch> AnyObject() const { return touches_.empty() ? nullptr : touches_.front(); }
  [[nodiscard]] std::size_t Count() const { return touches_.size(); }
  [[nodiscard]] const std::vector<std::shared_ptr<Touch>>& All() const { return touches_; }

 private:
  std::vector<std::shared_ptr<Touch>> touches_;
};

class TouchEvent {
 public:
  TouchEvent(Milliseconds time, TouchSet all) : time_(time), all_(std::move(all)) {}
  [[nodiscard]] Milliseconds Timestamp() const { return time_; }
  [[nodiscard]] const TouchSet& AllTouches() const { return all_; }

 private:
  Milliseconds time_;
  TouchSet all_;
};

// Modifier flags with the platform's values (compared as whole values).
namespace modifier {
inline constexpr std::uint32_t kShift = 0x20000;
inline constexpr std::uint32_t kControl = 0x40000;
inline constexpr std::uint32_t kOption = 0x80000;
inline constexpr std::uint32_t kCommand = 0x100000;
}  // namespace modifier

// Keyboard/keypad usage codes (USB HID usage tables, page 7) the system uses.
namespace usage {
inline constexpr int kReturn = 40;
inline constexpr int kEscape = 41;
inline constexpr int kBackspace = 42;
inline constexpr int kTab = 43;
inline constexpr int kRightArrow = 79;
inline constexpr int kLeftArrow = 80;
inline constexpr int kKeypadEnter = 88;
inline constexpr int kReturnAlternate = 158;
}  // namespace usage

struct KeyInfo {
  int Usage = 0;
  std::uint32_t Modifiers = 0;
  std::string Characters;  // ignoring modifiers
};

struct Press {
  KeyInfo Key;
};
using PressSet = std::vector<Press>;

enum class MotionSubtype : int { None = 0, Shake = 1 };

class Responder : public std::enable_shared_from_this<Responder> {
 public:
  Responder() = default;
  virtual ~Responder();
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;

  // The responder that gets what this one does not handle; none by default.
  [[nodiscard]] virtual Responder* NextResponder() const { return nullptr; }

  [[nodiscard]] virtual bool CanBecomeFirstResponder() const { return false; }
  // Answer whether it happened. The base responder never becomes first responder.
  virtual bool BecomeFirstResponder() { return false; }
  virtual bool ResignFirstResponder() { return true; }
  [[nodiscard]] virtual bool IsFirstResponder() const { return false; }

  // The base forwards each to the next responder.
  virtual void TouchesBegan(const TouchSet& touches, const TouchEvent& event);
  virtual void TouchesMoved(const TouchSet& touches, const TouchEvent& event);
  virtual void TouchesEnded(const TouchSet& touches, const TouchEvent& event);
  virtual void TouchesCancelled(const TouchSet& touches, const TouchEvent& event);
  virtual void PressesBegan(const PressSet& presses);
  virtual void PressesEnded(const PressSet& presses);
  virtual void MotionEnded(MotionSubtype subtype);
};

}  // namespace platform
