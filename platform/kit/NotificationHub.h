// The default notification centre: named notifications posted on the main thread to the
// observers of that name.
//
// Observers run synchronously on the posting thread, in the order they were added. An observer
// added during a post is not called for it; one removed during a post (by itself or by another
// observer) is not called after its removal; removing a token twice is harmless. Posting
// allocates nothing beyond the user-info value the poster made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/kit/UserInfo.h"
#include "platform/kit/HandlerList.h"

namespace platform {

// What an observer receives: the name and the values of one post, valid during the call only.
class Notification {
 public:
  Notification(std::string_view name, const UserInfo& info) : name_(name), info_(&info) {}
  [[nodiscard]] std::string_view Name() const { return name_; }
  [[nodiscard]] const UserInfo& Info() const { return *info_; }

 private:
  std::string_view name_;
  const UserInfo* info_;
};

// The registration of one observer; a default-made token refers to none.
struct ObserverToken {
  std::uint64_t id = 0;
  friend bool operator==(const ObserverToken&, const ObserverToken&) = default;
};

class NotificationHub {
 public:
  using Observer = std::function<void(const Notification&)>;

  // The keyboard notifications; each carries the keyboard's end frame, in screen points, as a
  // Rect under kKeyboardEndFrameKey.
  static constexpr std::string_view kKeyboardWillShow = "keyboard-will-show";
  static constexpr std::string_view kKeyboardDidShow = "keyboard-did-show";
  static constexpr std::string_view kKeyboardWillHide = "keyboard-will-hide";
  static constexpr std::string_view kKeyboardDidHide = "keyboard-did-hide";
  static constexpr std::string_view kKeyboardEndFrameKey = "keyboard-end-frame";

  NotificationHub() = default;
  NotificationHub(const NotificationHub&) = delete;
  NotificationHub& operator=(const NotificationHub&) = delete;

  // The application's default centre.
  static NotificationHub& Default();

  // Adds an observer of the notifications named `name`.
  ObserverToken AddObserver(std::string_view name, Observer observer);
  // Removes the observer; a token removed before, or one that refers to none, changes nothing.
  void RemoveObserver(ObserverToken token);
  // Calls the observers of `name` with the values. A failure of an observer reaches the poster
  // and the observers after it are not called.
  void Post(std::string_view name, const UserInfo& info = {});

  [[nodiscard]] std::size_t ObserverCount() const { return observers_.Size(); }

 private:
  struct Entry {
    std::string name;
    Observer observer;
  };

  HandlerList<Entry> observers_;
};

}  // namespace platform
