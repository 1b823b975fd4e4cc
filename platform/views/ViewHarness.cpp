/*
 * Plays the user against the key window: it turns taps, drags, key presses and shakes into touch,
 * press and motion events, and writes screenshots and tree dumps. Higher gestures are built from
 * TouchDown, TouchMove and TouchUp, which stamp each event with the harness clock, pass it to one
 * shared touch router and run the main loop until idle. Layout, drawing and handlers have
 * therefore settled before the next step. Keys and shakes skip the router and go to the first
 * responder, or to the root view when there is none. Misuse, such as moving a finger that is not
 * down, throws.
 */
#include "platform/views/ViewHarness.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/views/Compositor.h"
#include "platform/views/Keyboard.h"
#include "platform/views/PageDots.h"
#include "platform/views/ScrollView.h"
#include "platform/views/SearchField.h"
#include "platform/views/TableView.h"
#include "platform/views/TextInput.h"
#include "platform/views/TouchRouter.h"
#include "platform/views/TreeDump.h"
#include "platform/views/View.h"
#include "util/base/Utf8.h"

namespace platform {

// State that lasts from one call to the next: the router remembers which fingers are down, so a
// gesture can be spread over several calls.
struct ViewHarness::Input {
  TouchRouter router;
  std::weak_ptr<TableView> swiped;  // the table of the last row swiped

  static std::string PointText(Point p) {
    return "(" + TreeDump::Number(p.x) + ", " + TreeDump::Number(p.y) + ")";
  }
};

namespace {

// The key (usage page 7) that types a character on a US layout; 0 for the others.
int UsageOf(char32_t c) {
  // Both cases of a letter give the same key: 'c' and 'C' are 4 + 2 = 6. Digits start at '1', so
  // '3' is 30 + 2 = 32, and '0' comes after '9' at 39.
  if (c >= U'a' && c <= U'z') return 4 + static_cast<int>(c - U'a');
  if (c >= U'A' && c <= U'Z') return 4 + static_cast<int>(c - U'A');
  if (c >= U'1' && c <= U'9') return 30 + static_cast<int>(c - U'1');
  if (c == U'0') return 39;
  if (c == U'\n') return usage::kReturn;
  if (c == U' ') return 44;
  return 0;
}

// The member name only goes into the message, so the error names the call that needed a window.
std::shared_ptr<Window> RequireKeyWindow(const char* member) {
  auto window = Window::KeyWindow();
  if (!window) throw std::logic_error(std::string("ViewHarness::") + member + ": no window is visible");
  return window;
}

}  // namespace

ViewHarness::ViewHarness() : ViewHarness(Options{}) {}

// The keyboard and the search field's label colour are static state shared by all harnesses, so
// both are put back to their defaults before the hooks go in.
ViewHarness::ViewHarness(Options options) : Harness(std::move(options)), input_(std::make_unique<Input>()) {
  Keyboard::Reset();
  SearchField::SetLabelAppearanceTextColor(std::nullopt);
  InstallViewHooks();
}

// Undoes the shared state again so that nothing set during this run reaches the next harness. The
// body runs before the Harness base is destroyed.
ViewHarness::~ViewHarness() {
  Keyboard::Reset();
  SearchField::SetLabelAppearanceTextColor(std::nullopt);
  RemoveViewHooks();
}

// The root is set before the window becomes visible, and the loop then runs until idle, so the
// returned window has had its first layout and drawing.
std::shared_ptr<Window> ViewHarness::ShowWindow(const std::shared_ptr<View>& root) {
  auto window = Window::Create();
  window->SetRootView(root);
  window->MakeKeyAndVisible();
  RunUntilIdle();
  return window;
}

void ViewHarness::TouchDown(Point point, int finger) {
  auto window = RequireKeyWindow("TouchDown");
  const Rect b = window->Bounds();
  // The right and bottom edges are outside: in a window 390 wide, x = 389.5 is accepted and x =
  // 390 throws. Only the start of a touch is checked; moves and lifts may leave the window.
  if (point.x < 0 || point.y < 0 || point.x >= b.width || point.y >= b.height)
    throw std::invalid_argument("ViewHarness::TouchDown: the point " + Input::PointText(point) +
                                " is outside the window " + b.ToString());
  input_->router.Down(*window, point, finger, Now());
  RunUntilIdle();
}

// Needs an earlier TouchDown of the same finger. No key window is looked up here, as the router
// already follows the finger.
void ViewHarness::TouchMove(Point point, int finger) {
  if (!input_->router.IsDown(finger))
    throw std::logic_error("ViewHarness::TouchMove: finger " + std::to_string(finger) + " is not down");
  input_->router.Move(point, finger, Now());
  RunUntilIdle();
}

void ViewHarness::TouchUp(Point point, int finger) {
  if (!input_->router.IsDown(finger))
    throw std::logic_error("ViewHarness::TouchUp: finger " + std::to_string(finger) + " is not down");
  input_->router.Up(point, finger, Now());
  RunUntilIdle();
}

// Unlike TouchMove and TouchUp, a finger that is not down is ignored, so this can be called as a
// clean-up.
void ViewHarness::TouchCancel(int finger) {
  if (!input_->router.IsDown(finger)) return;
  input_->router.Cancel(finger, Now());
  RunUntilIdle();
}

void ViewHarness::Tap(Point point) {
  TouchDown(point);
  TouchUp(point);
}

void ViewHarness::Drag(Point from, Point to, int steps, int durationMs) {
  // At least one step, which also keeps the divisions below from dividing by zero.
  steps = std::max(1, steps);
  TouchDown(from);
  for (int i = 1; i <= steps; ++i) {
    // Takes the difference of two rounded-down totals, so the steps add up to exactly durationMs.
    // With 100 ms in 3 steps the waits are 33, 33 and 34, where a plain 100 / 3 each time would
    // lose 1 ms.
    Advance(Milliseconds(durationMs * i / steps - durationMs * (i - 1) / steps));
    const double f = static_cast<double>(i) / steps;
    TouchMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
  TouchUp(to);
}

// Two fingers start 20 points to either side of the given point and move by the same delta, so
// their distance stays 40 while their midpoint travels. The move takes 10 steps of 10 ms, and both
// fingers are down before either moves.
void ViewHarness::TwoFingerPan(Point from, Point delta) {
  const Point a{from.x - 20, from.y};
  const Point b{from.x + 20, from.y};
  TouchDown(a, 0);
  TouchDown(b, 1);
  for (int i = 1; i <= 10; ++i) {
    Advance(Milliseconds(10));
    const double f = i / 10.0;
    TouchMove({a.x + delta.x * f, a.y + delta.y * f}, 0);
    TouchMove({b.x + delta.x * f, b.y + delta.y * f}, 1);
  }
  TouchUp({a.x + delta.x, a.y + delta.y}, 0);
  TouchUp({b.x + delta.x, b.y + delta.y}, 1);
}

// The fingers start 100 points apart on a horizontal line and end 100 * scale apart, with the
// centre fixed.
void ViewHarness::Pinch(Point centre, double scale) {
  constexpr double kHalf = 50;
  TouchDown({centre.x - kHalf, centre.y}, 0);
  TouchDown({centre.x + kHalf, centre.y}, 1);
  double half = kHalf;
  for (int i = 1; i <= 10; ++i) {
    Advance(Milliseconds(10));
    // Grows linearly from 50: for scale 2 it is 75 at step 5 and 100 at step 10. The last value is
    // reused for the lift, so the fingers rise where they stopped.
    half = kHalf * (1 + (scale - 1) * i / 10.0);
    TouchMove({centre.x - half, centre.y}, 0);
    TouchMove({centre.x + half, centre.y}, 1);
  }
  TouchUp({centre.x - half, centre.y}, 0);
  TouchUp({centre.x + half, centre.y}, 1);
}

// Starts 5 points inside the edge at half height and moves inwards for a positive distance: in a
// window 390 wide, a right pan of 100 goes from x = 385 to 285. Every side other than Right is
// treated as the left.
void ViewHarness::EdgePan(RectEdge side, double distance) {
  auto window = RequireKeyWindow("EdgePan");
  const Rect b = window->Bounds();
  const double y = b.height / 2;
  if (side == RectEdge::Right) Drag({b.width - 5, y}, {b.width - 5 - distance, y});
  else Drag({5, y}, {5 + distance, y});
}

// The delta is the wanted change of the content offset, so the finger moves the opposite way: a
// delta of y = 100 drags it up by 100 points.
void ViewHarness::ScrollBy(const std::shared_ptr<ScrollView>& scrollView, Point delta) {
  if (!scrollView) throw std::invalid_argument("ViewHarness::ScrollBy: the scroll view is null");
  const auto window = scrollView->GetWindow();
  if (!window || window != Window::KeyWindow())
    throw std::invalid_argument("ViewHarness::ScrollBy: the view " + TreeDump::LineOf(*scrollView) +
                                " is in no visible key window");
  // The touch starts in the middle of the part that is on screen. A scroll view at y = 600, 400
  // high, in a window 800 high shows 600 to 800, so the finger lands at 700; its own middle, 800,
  // would be refused by TouchDown.
  const Rect visible = scrollView->ConvertRectTo(scrollView->Bounds(), nullptr);
  const Rect screen = window->Bounds();
  const double left = std::max(visible.x, screen.x);
  const double top = std::max(visible.y, screen.y);
  const double right = std::min(visible.x + visible.width, screen.x + screen.width);
  const double bottom = std::min(visible.y + visible.height, screen.y + screen.height);
  const Point from{(left + right) / 2, (top + bottom) / 2};
  constexpr int kSteps = 10;
  TouchDown(from);
  for (int i = 1; i <= kSteps; ++i) {
    Advance(Milliseconds(10));
    const double f = static_cast<double>(i) / kSteps;
    TouchMove({from.x - delta.x * f, from.y - delta.y * f});
  }
  // The finger rests for 200 ms before it lifts at the same point, so the drag ends at a
  // standstill instead of at the speed of the moves.
  Advance(Milliseconds(200));
  TouchUp({from.x - delta.x, from.y - delta.y});
}

void ViewHarness::TapPageDots(const std::shared_ptr<PageDots>& dots, RectEdge side) {
  if (!dots) throw std::invalid_argument("ViewHarness::TapPageDots: the page dots are null");
  if (side != RectEdge::Left && side != RectEdge::Right)
    throw std::invalid_argument("ViewHarness::TapPageDots: the side " + std::to_string(static_cast<int>(side)) +
                                " is neither Left (2) nor Right (8)");
  const auto window = dots->GetWindow();
  if (!window || window != Window::KeyWindow())
    throw std::invalid_argument("ViewHarness::TapPageDots: the view " + TreeDump::LineOf(*dots) +
                                " is in no visible key window");
  const Rect b = dots->Bounds();
  // Taps the middle of the left or right half. The bounds' origin is added because the point is in
  // the view's own bounds space until it is converted to window points.
  const double x = b.x + b.width * (side == RectEdge::Left ? 0.25 : 0.75);
  Tap(dots->ConvertPointTo({x, b.y + b.height / 2}, nullptr));
}

void ViewHarness::TapCancelButton(const std::shared_ptr<SearchField>& searchField) {
  if (!searchField) throw std::invalid_argument("ViewHarness::TapCancelButton: the search field is null");
  const auto window = searchField->GetWindow();
  if (!window || window != Window::KeyWindow())
    throw std::invalid_argument("ViewHarness::TapCancelButton: the view " + TreeDump::LineOf(*searchField) +
                                " is in no visible key window");
  if (!searchField->ShowsCancelButton())
    throw std::invalid_argument("ViewHarness::TapCancelButton: the search field " + TreeDump::LineOf(*searchField) +
                                " shows no cancel button");
  // The button's frame is in the search field's bounds space, so the search field does the
  // conversion.
  const Rect c = searchField->CancelButtonFrame();
  Tap(searchField->ConvertPointTo({c.x + c.width / 2, c.y + c.height / 2}, nullptr));
}

namespace {

// The visible row of a table in the key window, as a rectangle in window points.
Rect VisibleRowInWindow(const std::shared_ptr<TableView>& table, int section, int row, const char* member) {
  if (!table) throw std::invalid_argument(std::string("ViewHarness::") + member + ": the table is null");
  const auto window = table->GetWindow();
  if (!window || window != Window::KeyWindow())
    throw std::invalid_argument(std::string("ViewHarness::") + member + ": the view " + TreeDump::LineOf(*table) +
                                " is in no visible key window");
  // RowPath takes the row first and the section second, the reverse of this function's parameters.
  const RowPath path(row, section);
  if (!table->CellAt(path))
    throw std::invalid_argument(std::string("ViewHarness::") + member + ": the row " + path.ToString() +
                                " is not visible");
  const Rect r = table->RectForRow(path);
  const Rect b = table->Bounds();
  // Cuts the row to the part scrolled into view, in the table's bounds space, so its middle can be
  // tapped. A row at y = 88, 44 high, with the content offset at 100 keeps 100 to 132, which is 32
  // points.
  const double top = std::max(r.y, b.y);
  const double bottom = std::min(r.y + r.height, b.y + b.height);
  return table->ConvertRectTo({r.x, top, r.width, bottom - top}, nullptr);
}

}  // namespace

void ViewHarness::TapRow(const std::shared_ptr<TableView>& table, int section, int row) {
  const Rect r = VisibleRowInWindow(table, section, row, "TapRow");
  Tap({r.x + r.width / 2, r.y + r.height / 2});
}

void ViewHarness::SwipeRow(const std::shared_ptr<TableView>& table, int section, int row) {
  (void)VisibleRowInWindow(table, section, row, "SwipeRow");
  // Reveals the actions directly, without touches. The call above is made only for its checks,
  // which throw for a null table, a table outside the key window or a row that is not visible.
  table->RevealSwipeActions(RowPath(row, section));
  // Remembered weakly for ChooseSwipeAction, so the harness does not keep the table alive.
  input_->swiped = table;
  RunUntilIdle();
}

// Works on the table of the latest SwipeRow, and only while a row of it is still revealed. The
// index counts from 0 in the order of SwipeButtons.
void ViewHarness::ChooseSwipeAction(int index) {
  auto table = input_->swiped.lock();
  if (!table || !table->RevealedRow())
    throw std::logic_error("ViewHarness::ChooseSwipeAction: no row shows its swipe actions");
  const auto buttons = table->SwipeButtons();
  if (index < 0 || index >= static_cast<int>(buttons.size()))
    throw std::out_of_range("ViewHarness::ChooseSwipeAction: the action " + std::to_string(index) +
                            " is not one of the " + std::to_string(buttons.size()) + " actions shown");
  const auto& button = buttons[static_cast<std::size_t>(index)];
  const Rect b = button->Bounds();
  Tap(button->ConvertPointTo({b.x + b.width / 2, b.y + b.height / 2}, nullptr));
}

bool ViewHarness::PressKey(int usage, std::uint32_t modifiers, std::string characters) {
  return PressKeys({KeyInfo{usage, modifiers, std::move(characters)}});
}

// All keys go down together and come up together in one set. The answer is true when a text input
// was the target or when the window's count of dropped presses did not rise, meaning that some
// responder on the way up took them.
bool ViewHarness::PressKeys(const std::vector<KeyInfo>& keys) {
  auto window = RequireKeyWindow("PressKey");
  // The first responder is asked for as an object, since it need not be a view. Without one the
  // root view gets the event, and without a root view the window itself.
  std::shared_ptr<Responder> target = window->FirstResponderObject();
  if (!target) target = window->RootView() ? window->RootView() : std::static_pointer_cast<View>(window);
  // A text input takes what it is typed and still passes the press on, so it counts as taking it.
  const bool editing = std::dynamic_pointer_cast<TextInput>(target) != nullptr;
  const std::uint64_t dropped = window->DroppedPresses();
  PressSet presses;
  for (const auto& key : keys) presses.push_back(Press{key});
  target->PressesBegan(presses);
  RunUntilIdle();
  // The release goes to the target that got the press, even if handling the press moved the first
  // responder elsewhere.
  target->PressesEnded(presses);
  RunUntilIdle();
  return editing || window->DroppedPresses() == dropped;
}

// Each character is a press and release of its own, so the target is looked up again each time and
// typing follows a change of first responder. It stops at the first character nobody takes,
// leaving the earlier ones typed; empty text answers true.
bool ViewHarness::TypeText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // Decode moves i past the character, which is why the loop has no step of its own.
    const char32_t c = util::Utf8::Decode(text, i);
    std::string characters;
    util::Utf8::Append(characters, c);
    // No modifier is sent even for capitals, and characters without a known key go out as usage 0;
    // the characters string carries the actual text.
    if (!PressKey(UsageOf(c), 0, std::move(characters))) return false;
  }
  return true;
}

void ViewHarness::PressReturn() { PressKey(usage::kReturn, 0, "\r"); }

void ViewHarness::PressBackspace() { PressKey(usage::kBackspace, 0, "\b"); }

void ViewHarness::PressEscape() { PressKey(usage::kEscape, 0, "\x1b"); }

// Picks its target as PressKeys does, but sends only the end of the motion.
void ViewHarness::Shake() {
  auto window = RequireKeyWindow("Shake");
  std::shared_ptr<Responder> target = window->FirstResponderObject();
  if (!target) target = window->RootView() ? window->RootView() : std::static_pointer_cast<View>(window);
  target->MotionEnded(MotionSubtype::Shake);
  RunUntilIdle();
}

void ViewHarness::ResizeWindow(double width, double height) {
  auto window = RequireKeyWindow("ResizeWindow");
  window->SetFrame({0, 0, width, height});
  RunUntilIdle();
}

namespace {

void MakeFolder(const std::filesystem::path& path) {
  // A bare file name has an empty parent path, which is skipped because there is no folder to
  // create.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
}

}  // namespace

void ViewHarness::ScreenshotPng(const std::filesystem::path& path, const View* view) {
  // Pending layout and drawing are finished first, so the image shows the settled state.
  RunUntilIdle();
  // A key window is needed only when no view is given; the pointer also holds that window while it
  // is being drawn.
  const auto window = view != nullptr ? nullptr : RequireKeyWindow("ScreenshotPng");
  MakeFolder(path);
  Compositor::WritePng(view != nullptr ? *view : *window, Screen::Main().Scale(), path);
}

void ViewHarness::ScreenshotSvg(const std::filesystem::path& path, const View* view) {
  RunUntilIdle();
  const auto window = view != nullptr ? nullptr : RequireKeyWindow("ScreenshotSvg");
  MakeFolder(path);
  Compositor::WriteSvg(view != nullptr ? *view : *window, path);
}

// Does not run the loop, so layout still pending is not reflected. Without a view and a key window
// the result is an empty string, not an exception.
std::string ViewHarness::DumpTree(const View* view) const {
  if (view != nullptr) return TreeDump::Of(*view);
  auto window = Window::KeyWindow();
  return window ? TreeDump::Of(*window) : std::string();
}

}  // namespace platform
