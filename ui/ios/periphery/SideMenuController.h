// SideMenuController: a menu kept beneath the content. Opening slides the content sideways by the
// menu's width and uncovers the menu at the left or right edge; closing slides it back. The user
// opens the menu by dragging from the screen edge on its side and closes it by dragging or
// flicking the content back; the owner opens, closes and swaps the content controller.
//
// Touches on table cells (rows take horizontal swipes themselves) and on views whose class or
// look name carries kNoMenuPanMarker never drag the content.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/controllers/ViewController.h"

namespace platform {
class EdgePanTracker;
class GestureTracker;
class PanTracker;
class Touch;
struct Point;
}  // namespace platform

namespace ui::ios {

enum class SideMenuSide : std::int32_t { Left = 0, Right = 1 };

class SideMenuController : public platform::ViewController {
 public:
  static constexpr double kMenuWidth = 280;
  static constexpr double kHalfWidth = 140;
  // Points per second above which a release's direction decides, not its position.
  static constexpr double kFlingSpeed = 1000;
  static constexpr double kCloseSeconds = 0.2;
  // Orientations allowed without content: portrait, upside down and both landscapes.
  static constexpr std::uint32_t kAllOrientations = 30;
  // A view whose class or look name holds this text (any case) keeps its drags for itself.
  static constexpr std::string_view kNoMenuPanMarker = "no-side-menu-pan";

  using Action = std::function<void()>;
  // Runs an action on the main thread and returns once it has run.
  using MainThreadInvoker = std::function<void(const Action&)>;

  // The menu is given at construction: its view goes under the content when the view loads.
  explicit SideMenuController(std::shared_ptr<platform::ViewController> menuController);
  ~SideMenuController() override;

  [[nodiscard]] const std::shared_ptr<platform::ViewController>& MenuController() const { return menu_; }
  [[nodiscard]] const std::shared_ptr<platform::ViewController>& ContentController() const { return requested_; }
  // A controller other than the last requested one is shown (through the invoker); the same one
  // again changes nothing.
  void SetContentController(const std::shared_ptr<platform::ViewController>& controller);
  [[nodiscard]] const std::shared_ptr<platform::ViewController>& CurrentContentController() const { return current_; }

  [[nodiscard]] SideMenuSide Side() const { return side_; }
  // Moves the edge drag to the side's screen edge; the content stays where it is.
  void SetSide(SideMenuSide side);

  // The view of the shown content controller; none without one.
  [[nodiscard]] std::shared_ptr<platform::View> ContentView() const;
  [[nodiscard]] bool IsOpen() const;
  void Open();
  void Close();
  void SetMenuHidden(bool hidden) { hidden ? Close() : Open(); }
  void MoveContent(double x, double y);
  [[nodiscard]] platform::Point OpenOffset() const;
  [[nodiscard]] static platform::Point ClosedOffset();

  // Where Open, Close and a content change run; without one they run at once (the main thread's
  // case). The host installs its own.
  void SetMainThreadInvoker(MainThreadInvoker invoker) { invoker_ = std::move(invoker); }

  [[nodiscard]] const std::shared_ptr<platform::PanTracker>& PanGesture() const { return pan_; }
  [[nodiscard]] const std::shared_ptr<platform::EdgePanTracker>& EdgePanGesture() const { return edgePan_; }

  // Fits the menu's view and the content's view to the controller's view, the content at its
  // offset; the view's layout runs it whenever the view changes size.
  void LayoutMenuAndContent();

  // The interface stays in the orientation it has: a turn to another one is refused.
  [[nodiscard]] bool ShouldAutorotate(platform::Orientation orientation) const override;
  [[nodiscard]] std::uint32_t SupportedOrientations() const override;

 protected:
  void LoadView() override;

 private:
  void Invoke(const Action& action);
  void OnPan(platform::PanTracker& gesture);
  bool ShouldReceiveTouch(platform::GestureTracker& gesture, const platform::Touch& touch) const;
  void ShowContentController(const std::shared_ptr<platform::ViewController>& controller);
  void OpenCore();
  void CloseCore();
  void UpdateEdgeGesture();

  std::shared_ptr<platform::ViewController> menu_;
  std::shared_ptr<platform::PanTracker> pan_;
  std::shared_ptr<platform::EdgePanTracker> edgePan_;
  std::shared_ptr<platform::ViewController> current_;
  std::shared_ptr<platform::ViewController> requested_;
  SideMenuSide side_ = SideMenuSide::Left;
  float panStartX_ = 0;
  MainThreadInvoker invoker_;
};

}  // namespace ui::ios
