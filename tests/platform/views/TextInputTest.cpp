// The on-screen keyboard and the text inputs of the platform stand-in: focus, typing and key
// presses through the harness.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/NotificationHub.h"
#include "platform/kit/Screen.h"
#include "platform/views/Keyboard.h"
#include "platform/views/Responder.h"
#include "platform/views/SearchField.h"
#include "platform/views/TextArea.h"
#include "platform/views/TextField.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::Keyboard;
using platform::NotificationHub;
using platform::Rect;
using platform::TextField;
using platform::View;

// A view that logs the key presses that reach it, then forwards them.
template <class Base>
class PressLogging : public Base {
 public:
  PressLogging(Rect frame, std::vector<std::string>& log) : Base(frame), log_(log) {}
  void PressesBegan(const platform::PressSet& presses) override {
    std::string line = "began";
    for (const auto& p : presses) line += " " + std::to_string(p.Key.Usage);
    log_.push_back(this->ClassName() + " " + line);
    Base::PressesBegan(presses);
  }

 private:
  std::vector<std::string>& log_;
};

// Two text fields on a shown root, their events logged.
struct FieldScene {
  FieldScene() {
    root = std::make_shared<PressLogging<View>>(Rect{}, presses);
    first = std::make_shared<TextField>(Rect{20, 100, 300, 40});
    second = std::make_shared<PressLogging<TextField>>(Rect{20, 200, 300, 40}, presses);
    for (const auto& field : {first, second}) {
      root->AddSubview(field);
      field->EditingChanged.Add([this](TextField& f) { events.push_back("changed " + f.Text()); });
      field->EditingDidBegin.Add([this](TextField&) { events.push_back("began"); });
      field->EditingDidEnd.Add([this](TextField&) { events.push_back("ended"); });
      field->SetShouldReturn([this](TextField& f) {
        events.push_back("should return " + f.Text());
        return true;
      });
    }
    harness.ShowWindow(root);
  }
  platform::ViewHarness harness;
  std::vector<std::string> presses;
  std::vector<std::string> events;
  std::shared_ptr<View> root;
  std::shared_ptr<TextField> first;
  std::shared_ptr<TextField> second;
};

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

TEST(TextFields, TypingRaisesOncePerCodePointAndReturnAndBackspaceDoWhatTheyShould) {
  FieldScene s;
  s.harness.Tap({100, 120});  // into the first field
  ASSERT_TRUE(s.first->IsFirstResponder());
  s.harness.TypeText("ab");
  s.harness.PressReturn();
  EXPECT_EQ(s.first->Text(), "ab");
  s.harness.PressBackspace();
  s.harness.TypeText("\xc3\xa9\xe2\x82\xac");  // "é€": two code points, two events
  s.harness.PressBackspace();
  s.harness.PressBackspace();
  s.harness.PressBackspace();
  s.harness.PressBackspace();  // on the empty text: nothing
  s.harness.PressEscape();     // a field does nothing with it by default
  EXPECT_EQ(s.events, (std::vector<std::string>{"began", "changed a", "changed ab", "should return ab", "changed a",
                                                "changed a\xc3\xa9", "changed a\xc3\xa9\xe2\x82\xac",
                                                "changed a\xc3\xa9", "changed a", "changed "}));
  EXPECT_EQ(s.first->Text(), "");
}

TEST(TextAreas, ReturnInsertsANewlineAndAReadOnlyAreaTakesNoFocus) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  auto area = std::make_shared<platform::TextArea>(Rect{20, 100, 300, 200});
  root->AddSubview(area);
  harness.ShowWindow(root);
  std::vector<std::string> events;
  area->Changed.Add([&](platform::TextArea& a) { events.push_back("changed " + a.Text()); });
  area->Began.Add([&](platform::TextArea&) { events.push_back("began"); });
  area->Ended.Add([&](platform::TextArea&) { events.push_back("ended"); });
  harness.Tap({100, 150});
  harness.TypeText("ab");
  harness.PressReturn();
  harness.PressBackspace();
  harness.PressBackspace();
  EXPECT_EQ(events, (std::vector<std::string>{"began", "changed a", "changed ab", "changed ab\n", "changed ab",
                                              "changed a"}));
  events.clear();
  area->SetEditable(false);  // ends the editing in progress
  EXPECT_FALSE(area->IsFirstResponder());
  harness.Tap({100, 150});
  harness.TypeText("x");
  EXPECT_EQ(events, (std::vector<std::string>{"ended"}));
  EXPECT_EQ(area->Text(), "a");
  EXPECT_EQ(area->TextContainerInset(), (platform::Insets{8, 0, 8, 0}));
}

TEST(TextFields, FocusShowsTheKeyboardOnceAndOnlyTheLastResignHidesIt) {
  FieldScene s;
  KeyboardLog log;
  s.harness.Tap({100, 120});
  EXPECT_EQ(log.seen, (std::vector<std::string>{"keyboard-will-show (0, 508, 390, 336)",
                                                "keyboard-did-show (0, 508, 390, 336)"}));
  s.harness.Tap({100, 220});  // focus moves to the second field: nothing posted
  s.harness.Tap({100, 400});  // a tap elsewhere resigns nothing
  EXPECT_TRUE(s.second->IsFirstResponder());
  EXPECT_EQ(log.seen.size(), 2U);
  EXPECT_EQ(s.events, (std::vector<std::string>{"began", "ended", "began"}));
  EXPECT_TRUE(s.second->ResignFirstResponder());
  EXPECT_EQ(log.seen, (std::vector<std::string>{
                          "keyboard-will-show (0, 508, 390, 336)", "keyboard-did-show (0, 508, 390, 336)",
                          "keyboard-will-hide (0, 844, 390, 336)", "keyboard-did-hide (0, 844, 390, 336)"}));
}

TEST(KeyPresses, KeysPressedTogetherReachTheFocusedFieldOnceAndWithoutFocusTheRoot) {
  FieldScene s;
  s.root->SetClassName("Root");
  s.second->SetClassName("Field");
  s.harness.PressKey(platform::usage::kEscape);
  EXPECT_EQ(s.presses, (std::vector<std::string>{"Root began 41"}));
  s.presses.clear();
  ASSERT_TRUE(s.second->BecomeFirstResponder());
  s.harness.PressKeys({{platform::usage::kEscape, 0, "\x1b"}, {4, 0, "a"}});
  // The field's presses-began once with both keys, then the base forwards them to the root.
  EXPECT_EQ(s.presses, (std::vector<std::string>{"Field began 41 4", "Root began 41 4"}));
  EXPECT_EQ(s.second->Text(), "a");
}

// A view that takes the escape key and passes every other press on.
class EscapeTaking : public View {
 public:
  void PressesBegan(const platform::PressSet& presses) override {
    if (presses.size() == 1 && presses.front().Key.Usage == platform::usage::kEscape) return;
    View::PressesBegan(presses);
  }
};

// The harness tells a press that something took (a field being edited, or a responder that kept
// it from reaching the window) from one that went nowhere.
TEST(KeyPresses, APressThatReachesTheWindowWentNowhereUnlessAFieldWasBeingEdited) {
  platform::ViewHarness harness;
  auto root = std::make_shared<EscapeTaking>();
  auto field = std::make_shared<TextField>(Rect{20, 100, 300, 40});
  root->AddSubview(field);
  const auto window = harness.ShowWindow(root);
  EXPECT_TRUE(harness.PressKey(platform::usage::kEscape, 0, "\x1b"));  // the root took it
  EXPECT_FALSE(harness.PressKey(platform::usage::kReturn, 0, "\r"));
  EXPECT_FALSE(harness.TypeText("ab"));
  EXPECT_EQ(window->DroppedPresses(), 2u);  // typing stopped at its first press

  ASSERT_TRUE(field->BecomeFirstResponder());
  EXPECT_TRUE(harness.TypeText("ab"));  // the field takes the text, though it passes the presses on
  EXPECT_EQ(field->Text(), "ab");
  EXPECT_TRUE(harness.TypeText(""));
}

// Begin, type, cancel: the bar's events in order; cancel itself only reports the click, and the
// native handler (here the test's, as the native one does) clears and ends editing.
TEST(SearchFields, BeginTypeCancelRaiseTheirEventsInOrder) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  auto bar = std::make_shared<platform::SearchField>(Rect{0, 47, 390, 56});
  bar->SetPlaceholder("Search");
  root->AddSubview(bar);
  harness.ShowWindow(root);
  std::vector<std::string> events;
  bar->EditingBegan.Add([&](platform::SearchField& b) {
    events.push_back("began");
    b.SetShowsCancelButton(true, true);
  });
  bar->TextChanged.Add([&](platform::SearchField&, const std::string& text) { events.push_back("text " + text); });
  bar->CancelClicked.Add([&](platform::SearchField& b) {
    events.push_back("cancel");
    b.SearchTextField()->ResignFirstResponder();
    b.SetText("");
  });
  bar->EditingEnded.Add([&](platform::SearchField&) { events.push_back("ended"); });
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { harness.TapCancelButton(bar); },
      "ViewHarness::TapCancelButton: the search field SearchField (0, 47, 390, 56) shows no cancel button");
  harness.Tap({200, 75});
  harness.TypeText("x");
  harness.TapCancelButton(bar);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "text x", "cancel", "ended"}));
  EXPECT_EQ(bar->Text(), "");

  // Return ends the editing and raises nothing else.
  events.clear();
  ASSERT_TRUE(bar->SearchTextField()->BecomeFirstResponder());
  harness.PressReturn();
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
}

TEST(SearchFields, TheTextFieldIsFoundUnderItsKeyOnlyAndTheLabelColourIsShared) {
  platform::ViewHarness harness;
  platform::SearchField a;
  platform::SearchField b;
  EXPECT_EQ(a.TextFieldForKey(platform::SearchField::kTextFieldKey), a.SearchTextField());
  EXPECT_NE(a.SearchTextField(), nullptr);
  EXPECT_EQ(a.TextFieldForKey("textField"), nullptr);
  EXPECT_EQ(a.TextFieldForKey(""), nullptr);
  EXPECT_NE(a.SearchTextField(), b.SearchTextField());
  platform::SearchField::SetLabelAppearanceTextColor(platform::Color{1, 0, 0, 1});
  EXPECT_EQ(platform::SearchField::LabelAppearanceTextColor(), (platform::Color{1, 0, 0, 1}));
}

}  // namespace
