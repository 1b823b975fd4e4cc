// The notification hub: order, removal during a post, and the keyboard's end frame.
#include "platform/kit/NotificationHub.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/Harness.h"
#include "platform/kit/Screen.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

TEST(NotificationHub, ObserversRunInOrderAndChangesDuringAPostAreSafe) {
  Harness harness;
  auto& hub = NotificationHub::Default();
  std::vector<std::string> calls;
  // Declared before the first observer so that its lambda can refer to it; the token is filled in
  // below, before anything is posted.
  ObserverToken third;
  hub.AddObserver("saved", [&](const Notification& n) {
    calls.push_back("first " + std::string(n.Name()));
    hub.RemoveObserver(third);  // removed by another observer during the same post
    // This runs on every "saved" post, so each post adds one more observer.
    hub.AddObserver("saved", [&](const Notification&) { calls.push_back("added during a post"); });
  });
  const auto second = hub.AddObserver("saved", [&](const Notification&) { calls.push_back("second"); });
  third = hub.AddObserver("saved", [&](const Notification&) { calls.push_back("third"); });
  hub.AddObserver("other", [&](const Notification&) { calls.push_back("other"); });

  hub.Post("saved");
  // The third was registered when the post began but is skipped, because it was removed before its
  // turn. The observer added meanwhile has to wait for the next post, and "other" hears nothing.
  EXPECT_EQ((std::vector<std::string>{"first saved", "second"}), calls);
  hub.RemoveObserver(second);
  hub.RemoveObserver(second);  // a second removal is harmless
  // An empty token stands for no observer, and removing it does nothing.
  hub.RemoveObserver(ObserverToken{});
  calls.clear();
  hub.Post("saved");
  // The first observer adds another one during this post too, but only the one from the earlier
  // post is heard.
  EXPECT_EQ((std::vector<std::string>{"first saved", "added during a post"}), calls);
}

TEST(NotificationHub, AnObserverMayRemoveItselfDuringThePost) {
  Harness harness;
  auto& hub = NotificationHub::Default();
  int calls = 0;
  ObserverToken self;
  // The lambda holds a reference to self, so it sees the token assigned after AddObserver returns.
  // A copy would still be the empty token.
  self = hub.AddObserver("tick", [&](const Notification&) {
    ++calls;
    hub.RemoveObserver(self);
  });
  hub.Post("tick");
  hub.Post("tick");
  EXPECT_EQ(1, calls);
  // The count covers the whole hub, so the test relies on no other observers being registered.
  EXPECT_EQ(0u, hub.ObserverCount());
}

TEST(NotificationHub, TheKeyboardEndFrameRoundTripsThroughTheUserInfo) {
  Harness harness;  // phone profile
  auto& hub = NotificationHub::Default();
  std::vector<std::string> seen;
  for (const auto name : {NotificationHub::kKeyboardWillShow, NotificationHub::kKeyboardDidShow,
                          NotificationHub::kKeyboardWillHide, NotificationHub::kKeyboardDidHide}) {
    // The name is taken from the notification, because the loop variable is gone when the observer
    // runs.
    hub.AddObserver(name, [&](const Notification& n) {
      const auto frame = n.Info().Get<Rect>(NotificationHub::kKeyboardEndFrameKey);
      seen.push_back(std::string(n.Name()) + " " + (frame ? frame->ToString() : "no frame"));
      EXPECT_FALSE(n.Info().Get<double>(NotificationHub::kKeyboardEndFrameKey).has_value())
          << "a value of another type reads as absent";
    });
  }
  harness.ShowKeyboard();
  harness.HideKeyboard();
  // Hiding keeps the size and moves the top edge to 844, the screen's height, so the keyboard lies
  // just below the screen.
  EXPECT_EQ((std::vector<std::string>{"keyboard-will-show (0, 508, 390, 336)", "keyboard-did-show (0, 508, 390, 336)",
                                      "keyboard-will-hide (0, 844, 390, 336)", "keyboard-did-hide (0, 844, 390, 336)"}),
            seen);
  seen.clear();
  harness.SetKeyboardHeight(300);
  harness.ShowKeyboard();
  // The new height moves the top edge to 844 - 300 = 544.
  EXPECT_EQ("keyboard-did-show (0, 544, 390, 300)", seen.at(1));
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { harness.SetKeyboardHeight(-1); },
      "Harness::SetKeyboardHeight: the height -1 is not a length of 0 points or more");
  UserInfo info;
  // Setting "a" again replaces both the value and its type, so two entries remain and "a" reads as
  // a bool.
  info.Set("a", 1.0).Set("b", std::string("text")).Set("a", true);
  EXPECT_EQ(2u, info.Size());
  EXPECT_EQ(true, info.Get<bool>("a"));
  EXPECT_FALSE(info.Get<std::string>("missing").has_value());
}

}  // namespace
}  // namespace platform
