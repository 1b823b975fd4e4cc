// The test harness with views: what a user does to the application (touch, drag, pinch, press
// keys, shake, switch to dark style, resize the window) and what a test looks at (the view tree
// as text). Each input runs the main loop until idle before it returns.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/Harness.h"
#include "platform/views/GestureTracker.h"
#include "platform/views/Responder.h"

namespace platform {

class PageDots;
class SearchField;
class ScrollView;
class TableView;
class View;
class Window;

class ViewHarness : public Harness {
 public:
  ViewHarness();
  explicit ViewHarness(Options options);
  ~ViewHarness();

  // A window over the screen with the root view, made key and visible; the passes have run.
  std::shared_ptr<Window> ShowWindow(const std::shared_ptr<View>& root);

  // Touches at window points of the key window; `finger` tells several fingers apart. A point
  // outside the window is a std::invalid_argument naming it.
  void TouchDown(Point point, int finger = 0);
  void TouchMove(Point point, int finger = 0);
  void TouchUp(Point point, int finger = 0);
  void TouchCancel(int finger = 0);
  void Tap(Point point);
  // Down at `from`, `steps` equal moves over `durationMs` of virtual time, up at `to`.
  void Drag(Point from, Point to, int steps = 10, int durationMs = 100);
  // Two fingers 40 points apart about `from`, moved together by `delta` in 10 steps.
  void TwoFingerPan(Point from, Point delta);
  // Two fingers 100 points apart about the centre, spread to `scale` times that in 10 steps.
  void Pinch(Point centre, double scale);
  // A drag from 5 points inside the edge of the key window (Left or Right) by `distance`.
  void EdgePan(RectEdge side, double distance);
  // A user's drag that scrolls the content by `delta` (the finger moves by −delta from the centre
  // of the view's visible part, in 10 steps over 100 ms, and rests 200 ms before it lifts, so the
  // view does not decelerate). A view in no window is a std::invalid_argument naming it; a delta
  // under the pan's 10 points moves nothing, as a user's would.
  void ScrollBy(const std::shared_ptr<ScrollView>& scrollView, Point delta);
  // A tap at the middle of the left or right half of the page dots (side Left or Right; any other
  // side is a std::invalid_argument, as are dots in no visible key window).
  void TapPageDots(const std::shared_ptr<PageDots>& dots, RectEdge side);

  // A tap on the middle of the search field's cancel button; a field that shows none, or that is
  // in no visible key window, is a std::invalid_argument.
  void TapCancelButton(const std::shared_ptr<SearchField>& searchField);

  // A tap on the middle of the visible part of a row; a row that is not visible, or a table in no
  // visible key window, is a std::invalid_argument naming it.
  void TapRow(const std::shared_ptr<TableView>& table, int section, int row);
  // A left swipe on a visible row: the table asks for the row's trailing actions and shows them.
  void SwipeRow(const std::shared_ptr<TableView>& table, int section, int row);
  // A tap on the button of action `index` of the row swiped last (std::logic_error when no row
  // shows its actions, std::out_of_range for an index it lacks).
  void ChooseSwipeAction(int index);

  // A key press to the first responder (the key window's root view when there is none). True when
  // something took it: a text input being edited was the first responder, or a responder kept the
  // press from reaching the window (Window::DroppedPresses); false when it went nowhere.
  bool PressKey(int usage, std::uint32_t modifiers = 0, std::string characters = {});
  // Several keys pressed together: one press set, one PressesBegan and one PressesEnded.
  bool PressKeys(const std::vector<KeyInfo>& keys);
  // Typing: one key press per code point of `text` (UTF-8), each with the code point as its
  // characters and its key's usage (0 for characters without a key of their own). Stops at the
  // first press that went nowhere and gives false; true when every press was taken.
  bool TypeText(std::string_view text);
  void PressReturn();
  void PressBackspace();
  void PressEscape();
  void Shake();
  void ResizeWindow(double width, double height);

  // Screenshots of the key window (or of `view`'s subtree) after the passes ran: PNG at the
  // screen's scale, SVG in points. Missing folders are made.
  void ScreenshotPng(const std::filesystem::path& path, const View* view = nullptr);
  void ScreenshotSvg(const std::filesystem::path& path, const View* view = nullptr);

  // One line per view of the key window's tree (or of `view`'s subtree), indented two spaces per
  // depth: class, frame, "hidden", "alpha=…", the quoted text and the owner's type.
  [[nodiscard]] std::string DumpTree(const View* view = nullptr) const;

  // The touches in progress and the last swiped table (internal).
  struct Input;

 private:
  std::unique_ptr<Input> input_;
};

}  // namespace platform
