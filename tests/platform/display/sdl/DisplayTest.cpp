// The window backend without a display: SDL's dummy video driver, events synthesised as the
// window system would send them, the application's side on the harness's virtual clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/sdl/DisplayInput.h"
#include "platform/display/sdl/EventTranslator.h"
#include "platform/display/sdl/SdlDisplay.h"
#include "platform/graphics/Bitmap.h"
#include "platform/kit/Application.h"
#include "platform/kit/Traits.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/views/ScrollView.h"
#include "platform/views/TextField.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"

namespace {

using platform::Point;
using platform::sdl::DisplayAction;
using platform::sdl::EventTranslator;
using Kind = DisplayAction::Kind;

// Every test runs without a window system unless told otherwise.
struct DummyVideo : ::testing::Environment {
  // A driver named already (the window smoke test names x11) is kept.
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};
// Exists for its initialiser, which registers the environment before main runs. GoogleTest takes
// ownership of it and calls SetUp ahead of the first test, so the driver is chosen before an
// SdlDisplay is built.
const auto* const dummyVideo = ::testing::AddGlobalTestEnvironment(new DummyVideo);

// SDL_Event is a union in which `type` tells the reader which member is in use. Only the key
// member is filled here, so `type` must be SDL_KEYDOWN or SDL_KEYUP.
SDL_Event Key(Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// The position is in the window's pixels, not in points: at window scale 2, x = 200 stands for
// point 100.
SDL_Event Button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Carries no button state. Whether a motion is part of a drag must therefore follow from the
// button events sent before it.
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL puts the new width and height into data1 and data2 for a size change. The focus, minimise,
// restore and close events used here need neither, hence the zeros.
SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

TEST(EventTranslation, KeysKeepTheirHidUsageAndGainThePlatformsModifierFlags) {
  // HID usage tables 1.12, keyboard page 0x07: Return 40, Escape 41, Backspace 42, Tab 43,
  // right arrow 79, left arrow 80, keypad Enter 88, 's' 22; the modifier values are the platform's.
  struct Case {
    // `usage` repeats the scancode as a plain number, because SDL numbers its scancodes after the
    // HID keyboard page. The table thus pins the value itself and not just SDL's name for it.
    const char* name;
    SDL_Scancode code;
    SDL_Keycode sym;
    Uint16 mod;
    int usage;
    std::uint32_t modifiers;
    std::string characters;
  };
  // Left and right modifier keys must give the same flag: KMOD_LGUI and KMOD_RGUI both yield
  // 0x100000. Flags combine, so command with shift is 0x100000 + 0x20000 = 0x120000, and the
  // character stays the unshifted "s". The arrows and keypad Enter carry no characters and are
  // known by their usage alone.
  const Case cases[] = {
      {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 40, 0, "\r"},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, 88, 0, ""},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 41, 0, "\x1b"},
      {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 42, 0, "\b"},
      {"tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 43, 0, "\t"},
      {"right arrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 79, 0, ""},
      {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 80, 0, ""},
      {"command s", SDL_SCANCODE_S, SDLK_s, KMOD_LGUI, 22, 0x100000, "s"},
      {"command shift s", SDL_SCANCODE_S, SDLK_s, KMOD_RGUI | KMOD_LSHIFT, 22, 0x120000, "s"},
      {"control s", SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, 22, 0x40000, "s"},
      {"option tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RALT, 43, 0x80000, "\t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new translator for each case, so that no key held in one case can affect the next.
    EventTranslator translator(1);
    const auto down = translator.Translate(Key(SDL_KEYDOWN, c.code, c.sym, c.mod));
    EXPECT_EQ(down.kind, Kind::KeyDown);
    EXPECT_EQ(down.key.Usage, c.usage);
    EXPECT_EQ(down.key.Modifiers, c.modifiers);
    EXPECT_EQ(down.key.Characters, c.characters);
    // The release must be reported for the same keys as the press, or a key would seem to stay
    // down.
    EXPECT_EQ(translator.Translate(Key(SDL_KEYUP, c.code, c.sym, c.mod)).kind, Kind::KeyUp);
  }
}

TEST(EventTranslation, PrintableKeysAreLeftToTheTextEventAndTheStyleChordIsTheOnlyOneTaken) {
  EventTranslator translator(1);
  // A plain or shifted letter is typed by the text event SDL sends after it: not a press too.
  EXPECT_EQ(translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a)).kind, Kind::None);
  EXPECT_EQ(translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT)).kind, Kind::None);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event's text is a fixed array; SDL_strlcpy copies within its size and always ends it with
  // a zero.
  SDL_strlcpy(text.text.text, "ab", sizeof(text.text.text));
  const auto typed = translator.Translate(text);
  EXPECT_EQ(typed.kind, Kind::Text);
  EXPECT_EQ(typed.text, "ab");
  // Control+Alt+D switches the style once per press; Control+D alone stays the application's.
  EXPECT_EQ(translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL | KMOD_LALT)).kind,
            Kind::SwitchStyle);
  // The chord's press was taken and not passed on, so its release gives None too; otherwise the
  // application would see a key go up that never went down.
  EXPECT_EQ(translator.Translate(Key(SDL_KEYUP, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL | KMOD_LALT)).kind, Kind::None);
  // A letter with Control is reported as a press, as "control s" is in the table above, while a
  // plain or shifted letter is left to the text event.
  EXPECT_EQ(translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL)).kind, Kind::KeyDown);
}

TEST(EventTranslation, TheWindowsEventsBecomeSizesInPointsAndTheLifecycle) {
  EventTranslator translator(2);
  // The event gives pixels and the action gives points: at scale 2, 1688 by 780 becomes 844 by
  // 390.
  const auto resized = translator.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1688, 780));
  EXPECT_EQ(resized.kind, Kind::Resize);
  EXPECT_EQ(resized.size, (platform::Size{844, 390}));
  struct Case {
    SDL_WindowEventID id;
    platform::LifecycleEvent event;
  };
  // Each window event stands for one lifecycle step. Losing focus and being minimised are separate
  // steps, so a window that is minimised can report both, one after the other.
  for (const auto& c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, platform::LifecycleEvent::WillResignActive},
                        Case{SDL_WINDOWEVENT_FOCUS_GAINED, platform::LifecycleEvent::BecameActive},
                        Case{SDL_WINDOWEVENT_MINIMIZED, platform::LifecycleEvent::EnteredBackground},
                        Case{SDL_WINDOWEVENT_RESTORED, platform::LifecycleEvent::WillEnterForeground}}) {
    SCOPED_TRACE(static_cast<int>(c.id));
    const auto action = translator.Translate(WindowEvent(c.id));
    EXPECT_EQ(action.kind, Kind::Lifecycle);
    EXPECT_EQ(action.lifecycle, c.event);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Closing is taken from SDL_QUIT alone. SDL sends that event when its last window is closed, so
  // acting on the window's own close event as well would end the application twice.
  EXPECT_EQ(translator.Translate(quit).kind, Kind::Close);
  EXPECT_EQ(translator.Translate(WindowEvent(SDL_WINDOWEVENT_CLOSE)).kind, Kind::None);
  // The scale is checked in the constructor. The tests build translators with 1 and 2, and 3 is
  // refused.
  EXPECT_THROW(EventTranslator(3), std::invalid_argument);
}

// A view that logs its touches in its own points.
class TouchLog : public platform::View {
 public:
  TouchLog(platform::Rect frame, std::vector<std::string>& log) : View(frame), log_(log) {}
  void TouchesBegan(const platform::TouchSet& t, const platform::TouchEvent&) override { Log("began", t); }
  void TouchesMoved(const platform::TouchSet& t, const platform::TouchEvent&) override { Log("moved", t); }
  void TouchesEnded(const platform::TouchSet& t, const platform::TouchEvent&) override { Log("ended", t); }
  void TouchesCancelled(const platform::TouchSet& t, const platform::TouchEvent&) override { Log("cancelled", t); }

 private:
  // Converts the touch into this view's own coordinates: window point (100, 200) in a view placed
  // at (50, 100) is logged as "began 50.000000,100.000000". The touch set must not be empty,
  // because AnyObject's result is used at once.
  void Log(const char* what, const platform::TouchSet& touches) {
    const Point p = touches.AnyObject()->LocationIn(this);
    log_.push_back(std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  std::vector<std::string>& log_;
};

// Runs `input` against a fixed layout on its own harness and returns what the view logged. Two
// kinds of input can then be compared entry by entry.
std::vector<std::string> TouchLogOf(const std::function<void(platform::ViewHarness&)>& input) {
  platform::ViewHarness harness;
  std::vector<std::string> log;
  auto root = std::make_shared<platform::View>(platform::Rect{});
  root->AddSubview(std::make_shared<TouchLog>(platform::Rect{50, 100, 200, 300}, log));
  harness.ShowWindow(root);
  input(harness);
  return log;
}

TEST(WindowInput, TheMouseAtWindowScaleTwoTouchesAsTheHarnessDoesAtTheHalvedPoints) {
  const auto expected = TouchLogOf([](platform::ViewHarness& h) {
    // The tap and the drag give the reference log. The drag's two steps pass through (110, 210)
    // and end at (160, 310).
    h.Tap({100, 200});
    h.Drag({60, 110}, {160, 310}, 2, 20);
  });
  const auto logged = TouchLogOf([](platform::ViewHarness& h) {
    platform::sdl::DisplayInput input;
    EventTranslator translator(2);
    // The same gestures in pixels at scale 2: (200, 400) is point (100, 200), and the motions to
    // (220, 420) and (320, 620) are (110, 210) and (160, 310). The last motion comes after the
    // button is up and must log nothing.
    for (const auto& e : {Button(SDL_MOUSEBUTTONDOWN, 200, 400), Button(SDL_MOUSEBUTTONUP, 200, 400),
                          Button(SDL_MOUSEBUTTONDOWN, 120, 220), Motion(220, 420), Motion(320, 620),
                          Button(SDL_MOUSEBUTTONUP, 320, 620), Motion(10, 10)}) {
      input.Apply(translator.Translate(e), h.Now());
      // Lets the loop finish its work after each event, before the next one is applied.
      h.RunUntilIdle();
    }
  });
  EXPECT_EQ(logged, expected);
  // Keeps two empty logs from passing as equal. The six entries are began and ended for the tap,
  // then began, moved, moved and ended for the drag.
  EXPECT_EQ(logged.size(), 6u);
}

TEST(WindowInput, AWheelStepScrollsTheScrollViewUnderThePointerAsAUsersDrag) {
  platform::ViewHarness harness;
  auto root = std::make_shared<platform::View>(platform::Rect{});
  auto scroller = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, 390, 600});
  // The content is 2000 points high in a 600-point view, which leaves 1400 points to scroll, so
  // the step is not cut short by the end of the content.
  scroller->SetContentSize({390, 2000});
  root->AddSubview(scroller);
  std::vector<bool> dragging;
  // Records IsDragging at each scroll callback, which is how the test tells a simulated drag from
  // an offset that was simply set.
  auto handler = platform::MakeScrollHandler([&](platform::ScrollView& v) { dragging.push_back(v.IsDragging()); });
  scroller->AddScrollHandler(handler);
  harness.ShowWindow(root);
  platform::sdl::DisplayInput input;
  EventTranslator translator(1);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;  // towards the user: the content moves up
  // The wheel event carries the pointer's position, and (200, 300) lies inside the scroller. The
  // position picks the view that scrolls.
  wheel.wheel.mouseX = 200;
  wheel.wheel.mouseY = 300;
  input.Apply(translator.Translate(wheel), harness.Now());
  // The scrolling runs on the virtual clock, so time has to pass before the offset is read.
  harness.Advance(platform::Milliseconds(2000));
  // A lower bound and not an exact value, so the scroll may carry on past the step itself.
  EXPECT_GE(scroller->ContentOffset().y, EventTranslator::kWheelStep);
  ASSERT_FALSE(dragging.empty());
  EXPECT_TRUE(dragging.front());
}

TEST(WindowInput, TypedTextAndTheStyleChordReachWhereTheyBelong) {
  platform::ViewHarness harness;
  std::vector<std::string> changes;
  auto root = std::make_shared<platform::View>(platform::Rect{});
  auto field = std::make_shared<platform::TextField>(platform::Rect{20, 100, 300, 40});
  field->EditingChanged.Add([&](platform::TextField& f) { changes.push_back(f.Text()); });
  root->AddSubview(field);
  harness.ShowWindow(root);
  // Typed text goes to the first responder, so the field has to take that role before the text is
  // applied.
  field->BecomeFirstResponder();
  harness.RunUntilIdle();
  platform::sdl::DisplayInput input;
  // The action is built by hand, without an EventTranslator, so this test covers only what
  // DisplayInput does with it.
  DisplayAction text;
  text.kind = Kind::Text;
  text.text = "ab";
  input.Apply(text, harness.Now());
  harness.RunUntilIdle();
  // Two characters in one action arrive as two separate changes: the text is entered one character
  // at a time, as if typed.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));

  // The style is compared with its value just before the chord, so the test does not depend on
  // which style is current at the start.
  const auto before = platform::Traits::Current().Style();
  DisplayAction chord;
  chord.kind = Kind::SwitchStyle;
  input.Apply(chord, harness.Now());
  EXPECT_NE(platform::Traits::Current().Style(), before);
  // The chord must reach the style only. If it were also passed on as typing, the field's text
  // would have changed.
  EXPECT_EQ(field->Text(), "ab");
}

TEST(WindowInput, ATurnToLandscapeResizesTheWindowAndIsToldOnce) {
  platform::ViewHarness harness;
  auto window = harness.ShowWindow(std::make_shared<platform::View>(platform::Rect{}));
  platform::sdl::DisplayInput input;
  std::vector<bool> turns;
  input.SetTurnHandler([&](bool landscape) { turns.push_back(landscape); });
  EventTranslator translator(1);
  // The first size turns the portrait window to landscape and calls the handler with true. The
  // second, 800 by 380, is still landscape, so the window is resized again but the handler stays
  // silent.
  input.Apply(translator.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 844, 390)), harness.Now());
  input.Apply(translator.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 380)), harness.Now());
  harness.RunUntilIdle();
  EXPECT_EQ(window->Bounds().width, 800);
  EXPECT_EQ(window->Bounds().height, 380);
  EXPECT_EQ(turns, std::vector<bool>{true});
}

TEST(WindowInput, AClosedWindowCancelsTheTouchFirstThenTerminatesAndQuits) {
  // Declared before the harness so that it outlives the view, which holds a reference to it.
  std::vector<std::string> log;
  platform::ViewHarness harness;
  auto root = std::make_shared<platform::View>(platform::Rect{});
  root->AddSubview(std::make_shared<TouchLog>(platform::Rect{0, 0, 390, 844}, log));
  harness.ShowWindow(root);
  const auto id = platform::Application::Shared().AddLifecycleHandler([&](platform::LifecycleEvent e) {
    log.push_back("lifecycle " + std::to_string(static_cast<int>(e)));
  });
  platform::sdl::DisplayInput input;
  EventTranslator translator(1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The button goes down and is never released, so a touch is still open when the quit event
  // arrives.
  for (const auto& e : {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                        Button(SDL_MOUSEBUTTONDOWN, 10, 10), Motion(20, 30), quit})
    input.Apply(translator.Translate(e), harness.Now());
  // The handler sits on the shared Application and refers to this test's local log. It has to be
  // removed before the log goes out of scope.
  platform::Application::Shared().RemoveLifecycleHandler(id);
  // The numbers are LifecycleEvent values, so reordering that enum changes these strings. Quitting
  // first cancels the open touch at its last position, (20, 30), and only then sends the final
  // lifecycle event.
  EXPECT_EQ(log, (std::vector<std::string>{"lifecycle 1", "lifecycle 2", "began 10.000000,10.000000",
                                           "moved 20.000000,30.000000", "cancelled 20.000000,30.000000",
                                           "lifecycle 4"}));
  EXPECT_TRUE(harness.QuitRequested());
  // The cancel must also clear the input's own record of the finger, not just tell the view.
  EXPECT_FALSE(input.FingerDown());
}

TEST(WindowLoop, WithNothingDueItWaitsForTheNextTimerAndRunsNoTurnWithoutOne) {
  platform::ThreadMainLoop loop;
  platform::sdl::SdlDisplay display({.points = {40, 30}, .windowScale = 1, .title = "loop", .hidden = true});
  std::vector<int> asked;
  int timerRan = 0;
  // Takes the place of the real wait: it notes the timeout it was asked for and returns false,
  // meaning that no event came. The test therefore never sleeps.
  display.SetWaitFunction([&](int timeoutMs, SDL_Event&) {
    asked.push_back(timeoutMs);
    return false;
  });
  int turns = 0;
  loop.AddTurnObserver([&] { ++turns; });
  // Gives the loop one timer far in the future, so the first step has something to wait for but
  // nothing to run.
  loop.PostAfter(platform::Milliseconds(5000), [&] { ++timerRan; });
  EXPECT_TRUE(display.Step(loop));
  ASSERT_EQ(asked.size(), 1u);
  // A range and not exactly 5000, because a little time passes between posting the timer and
  // working out the wait.
  EXPECT_GT(asked[0], 4000);
  EXPECT_LE(asked[0], 5000);
  // A step with nothing due must not count as a turn, otherwise an idle window would keep waking
  // the turn observers.
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(timerRan, 0);
  // Work posted makes the next wait a look only, and a turn runs it.
  loop.Post([] {});
  EXPECT_TRUE(display.Step(loop));
  EXPECT_EQ(asked.back(), 0);
  EXPECT_EQ(turns, 1);
  loop.Quit();
  // Step returns false once the loop has been told to quit, which is the caller's sign to stop
  // stepping.
  EXPECT_FALSE(display.Step(loop));
}

TEST(WindowLoop, APresentedFrameShowsTheTreesColoursAtTheWindowScale) {
  platform::ViewHarness harness;
  auto root = std::make_shared<platform::View>(platform::Rect{});
  root->SetBackgroundColor(platform::Color{1, 1, 1, 1});
  auto red = std::make_shared<platform::View>(platform::Rect{10, 20, 100, 50});
  red->SetBackgroundColor(platform::Color{1, 0, 0, 1});
  root->AddSubview(red);
  harness.ShowWindow(root);
  platform::sdl::SdlDisplay display({.points = {390, 844}, .windowScale = 2, .title = "frame", .hidden = true});
  // Before the first Present there is no frame to read, and the result is null, not a blank
  // bitmap.
  EXPECT_EQ(display.ReadBackFrame(), nullptr);
  display.Present();
  const auto frame = display.ReadBackFrame();
  ASSERT_NE(frame, nullptr);
  // The frame is in pixels: 390 by 844 points at scale 2 gives 780 by 1688.
  EXPECT_EQ(frame->Width(), 780);
  EXPECT_EQ(frame->Height(), 1688);
  const platform::Rgba8 white{255, 255, 255, 255};
  const platform::Rgba8 redPixel{255, 0, 0, 255};
  // The red view covers points 10 to 110 across and 20 to 70 down, which is pixels 20 to 219 and
  // 40 to 139 at scale 2. The four points tested lie just inside and just outside two opposite
  // corners, so a shift or a wrong scale shows up.
  EXPECT_EQ(frame->PixelAt(21, 41), redPixel);   // just inside the red view's top left, in pixels
  EXPECT_EQ(frame->PixelAt(218, 138), redPixel); // just inside its bottom right
  EXPECT_EQ(frame->PixelAt(19, 39), white);
  EXPECT_EQ(frame->PixelAt(221, 141), white);
  // Reading the frame back must not count as presenting one.
  EXPECT_EQ(display.PresentedFrames(), 1);
}

// A view that paints itself in the interface style's colour, as the application's pages do.
class StyledView : public platform::View {
 public:
  // Painted once at construction, so the view has its colour even if no trait change ever arrives.
  StyledView() { Paint(); }
  void TraitCollectionDidChange(const std::optional<platform::Traits>& previous) override {
    platform::View::TraitCollectionDidChange(previous);
    Paint();
  }

 private:
  // Reads the process-wide current style and not the traits passed to the callback, so the current
  // style must already be switched when TraitCollectionDidChange is called.
  void Paint() {
    const bool dark = platform::Traits::Current().Style() == platform::InterfaceStyle::Dark;
    SetBackgroundColor(dark ? platform::Color{0, 0, 0, 1} : platform::Color{1, 1, 1, 1});
  }
};

TEST(WindowLoop, TheStyleChordRepaintsTheWindowInTheOtherStyleWithoutTheHarnesssHooks) {
  platform::ViewHarness harness;
  harness.ShowWindow(std::make_shared<StyledView>());
  // A launched application's environment starts without the harness's hooks.
  platform::Traits::SetStyleChangeHook({});
  platform::ThreadMainLoop loop;
  platform::sdl::SdlDisplay display({.points = {40, 30}, .windowScale = 1, .title = "style", .hidden = true});
  int waits = 0;
  // Scripts the rounds of Run. The first wait fills in the chord and returns true, the second
  // reports no event, and the third quits the loop.
  display.SetWaitFunction([&](int, SDL_Event& event) {
    ++waits;
    if (waits == 1) {
      event = Key(SDL_KEYDOWN, SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL | KMOD_LALT);
      return true;
    }
    if (waits > 2) loop.Quit();  // the round after the chord's has presented its frame
    return false;
  });
  // Returns only because the third wait calls Quit; without that call the test would not end.
  display.Run(loop);
  const auto frame = display.ReadBackFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(platform::Traits::Current().Style(), platform::InterfaceStyle::Dark);
  // The pixel is the middle of the 40 by 30 window. Black there shows that the view was painted
  // again and the new frame presented, not just that the style value changed.
  EXPECT_EQ(frame->PixelAt(20, 15), (platform::Rgba8{0, 0, 0, 255}));
  // The current style is shared by the whole process, so it is put back to light for the tests
  // that run afterwards.
  platform::Traits::SetCurrentStyle(platform::InterfaceStyle::Light);
}

}  // namespace
