// Observers of named notifications.
#include "platform/kit/NotificationHub.h"

#include "platform/kit/detail/Environment.h"
#include "platform/runtime/MainThread.h"

namespace platform {

// The hub belongs to the installed environment, so an observer added under one environment hears
// nothing posted to another's hub, and its token must go back to the hub that gave it.
NotificationHub& NotificationHub::Default() {
  PLATFORM_ASSERT_MAIN("NotificationHub::Default");
  return detail::CurrentEnvironment().hub;
}

ObserverToken NotificationHub::AddObserver(std::string_view name, Observer observer) {
  PLATFORM_ASSERT_MAIN("NotificationHub::AddObserver");
  return ObserverToken{observers_.Add(Entry{std::string(name), std::move(observer)})};
}

void NotificationHub::RemoveObserver(ObserverToken token) {
  PLATFORM_ASSERT_MAIN("NotificationHub::RemoveObserver");
  observers_.Remove(token.id);
}

void NotificationHub::Post(std::string_view name, const UserInfo& info) {
  PLATFORM_ASSERT_MAIN("NotificationHub::Post");
  // Borrows the name and the values from the poster; an observer that keeps either must copy it.
  const Notification notification(name, info);
  observers_.ForEach([&](const Entry& entry) {
    if (entry.name == name) entry.observer(notification);
  });
}

}  // namespace platform
