// The navigation stack: a container controller that shows the top one of a stack of controllers
// under an optional navigation bar.
//
// Pushing, popping and setting the controllers send the appearance callbacks in the platform's
// order (will-disappear of the old top, will-appear of the new, did-disappear of the old,
// did-appear of the new) while the stack itself is shown; without animation all four come at
// once, with animation the did-callbacks come kTransition later. Every member runs on the main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/controllers/ViewController.h"
#include "platform/runtime/TaskPool.h"

namespace platform {

class NavigationStack : public ViewController {
 public:
  // How long an animated push, pop or change of the top takes, in virtual time.
  static constexpr Milliseconds kTransition{350};
  // The bar's height below the top safe-area inset.
  static constexpr double kBarHeight = 44;

  NavigationStack() = default;
  ~NavigationStack() override;

  [[nodiscard]] const std::vector<std::shared_ptr<ViewController>>& Controllers() const { return stack_; }
  // Replaces the stack. A controller that leaves it below the top gets no callbacks and loses
  // its view from the stack's; keeping the top sends nothing at all. A controller listed twice
  // is a std::invalid_argument naming it.
  void SetControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
  // A controller already in the stack is a std::invalid_argument naming it.
  void Push(const std::shared_ptr<ViewController>& controller, bool animated);
  // Removes the top controller and answers it; the last one stays (answers none).
  std::shared_ptr<ViewController> Pop(bool animated);
  [[nodiscard]] std::shared_ptr<ViewController> TopController() const;
  // The controller presented by the stack or by its top, else the top.
  [[nodiscard]] std::shared_ptr<ViewController> VisibleController() const;

  [[nodiscard]] bool IsBarHidden() const { return barHidden_; }
  void SetBarHidden(bool hidden, bool animated);
  // The bar's view (class name "NavigationBar"); hidden with the bar.
  [[nodiscard]] std::shared_ptr<View> BarView();

  // Lays the bar and the top controller's view out in the stack's view.
  void LayoutStack();

 protected:
  void LoadView() override;

 private:
  void Transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to, bool animated);
  void ShowOnly(const std::shared_ptr<ViewController>& top);

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<View> bar_;
  bool barHidden_ = false;
};

}  // namespace platform
