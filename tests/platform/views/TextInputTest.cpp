// The on-screen keyboard and the text inputs of the platform stand-in: focus, typing and key
// presses through the harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/NotificationHub.h"
#include "platform/kit/Screen.h"
#include "platform/views/Keyboard.h"
#include "platform/views/ViewHarness.h"

namespace {

using platform::Keyboard;
using platform::NotificationHub;

// The keyboard notifications as "name (x, y, width, height)", in the order they were posted.
struct KeyboardLog {
  KeyboardLog() {
    auto& hub = NotificationHub::Default();
    for (const auto name : {NotificationHub::kKeyboardWillShow, NotificationHub::kKeyboardDidShow,
                            NotificationHub::kKeyboardWillHide, NotificationHub::kKeyboardDidHide}) {
      tokens.push_back(hub.AddObserver(name, [this](const platform::Notification& n) {
        const auto frame = n.Info().Get<platform::Rect>(NotificationHub::kKeyboardEndFrameKey);
        seen.push_back(std::string(n.Name()) + " " + (frame ? frame->ToString() : "no frame"));
      }));
    }
  }
  ~KeyboardLog() {
    for (const auto& token : tokens) NotificationHub::Default().RemoveObserver(token);
  }
  KeyboardLog(const KeyboardLog&) = delete;
  KeyboardLog& operator=(const KeyboardLog&) = delete;
  std::vector<platform::ObserverToken> tokens;
  std::vector<std::string> seen;
};

TEST(OnScreenKeyboard, ShowsOnceKeepsUpWhileFocusMovesAndHidesBelowTheScreen) {
  platform::ViewHarness harness;  // phone: 390 x 844, keyboard 336
  KeyboardLog log;
  EXPECT_FALSE(Keyboard::IsShown());
  EXPECT_EQ(Keyboard::Frame(), (platform::Rect{0, 844, 390, 336}));
  Keyboard::InputFocused();
  Keyboard::InputFocused();  // already up: nothing more
  {
    Keyboard::FocusMove move;
    Keyboard::InputResigned();  // the input losing the focus to another one
  }
  EXPECT_TRUE(Keyboard::IsShown());
  Keyboard::InputResigned();
  Keyboard::InputResigned();  // already down: nothing more
  EXPECT_EQ(log.seen, (std::vector<std::string>{"keyboard-will-show (0, 508, 390, 336)",
                                                "keyboard-did-show (0, 508, 390, 336)",
                                                "keyboard-will-hide (0, 844, 390, 336)",
                                                "keyboard-did-hide (0, 844, 390, 336)"}));
  EXPECT_FALSE(Keyboard::IsShown());
}

TEST(OnScreenKeyboard, HeightIsTheProfilesOrTheHarnessSetting) {
  struct Case {
    const char* source;
    platform::ScreenProfile profile;
    double height;  // 0: the profile's
    std::string shown;
  };
  const Case cases[] = {
      {"phone profile", platform::ScreenProfile::Phone(), 0, "keyboard-did-show (0, 508, 390, 336)"},
      {"pad profile", platform::ScreenProfile::Pad(), 0, "keyboard-did-show (0, 968, 1024, 398)"},
      {"phone with a set height", platform::ScreenProfile::Phone(), 300, "keyboard-did-show (0, 544, 390, 300)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    platform::ViewHarness harness({.profile = c.profile});
    if (c.height > 0) harness.SetKeyboardHeight(c.height);
    KeyboardLog log;
    Keyboard::InputFocused();
    ASSERT_EQ(log.seen.size(), 2U);
    EXPECT_EQ(log.seen[1], c.shown);
  }
}

}  // namespace
