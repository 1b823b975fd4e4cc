// The page bases the application's pages derive from: ArgumentPage (a page opened for an
// argument, whose screen it makes), SectionPageBase (a page that shows one section of a design)
// and ScreenPageBase (a page that works on the current route). Each turns the platform's page
// events into the steps its subclasses override: attach (then refresh) when the page appears,
// detach when it disappears. An override calls the base's step first.
//
// Main thread only, as the page events are.
#pragma once

#include <any>
#include <memory>
#include <optional>

#include "ui/framework/elements/Element.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/screens/routing/RouteTarget.h"

namespace ui::navigation {

// A page opened for an argument (its route, as PageNavigation pushes it); it makes its screen
// when the platform prepares it.
class ArgumentPage : public framework::PageBase {
 public:
  ArgumentPage() = default;

  // The argument the page was opened with: its route.
  [[nodiscard]] const std::any& Argument() const { return Route(); }
  // The route value the page answers for the history and the host.
  [[nodiscard]] virtual std::any RouteValue() const { return Route(); }
  // The screen made by CreateScreen; null before the page was prepared.
  [[nodiscard]] const std::shared_ptr<framework::Element>& Screen() const { return screen_; }
  // The native peer of the screen; null before it is shown.
  [[nodiscard]] std::shared_ptr<framework::INativeView> ScreenPeer() const;

  // Makes the screen (the page's content); the base makes none.
  [[nodiscard]] virtual std::shared_ptr<framework::Element> CreateScreen();
  // The page's steps: attach and detach bind and clear the screen's handlers; refresh shows the
  // current state. The bases do nothing.
  virtual void OnAttach() {}
  virtual void OnDetach() {}
  virtual void Refresh() {}
  // Closes the page with the result; Finish closes it with none.
  virtual void ClosePage(const std::any& result) { Close(result); }
  void Finish() { ClosePage(std::any()); }

  // --- Page events ---
  // The screen made (once) and set as the content, then the platform's preparation.
  void Prepare() override;
  // The content's attach notifications, then OnAttach and Refresh.
  void WillAppearStep1() override;
  // OnDetach (once after each attach), then the content's detach notifications.
  void DidDisappear() override;
  // OnDetach when the page is still attached, then the release of the content.
  void Closed() override;
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }

 private:
  std::shared_ptr<framework::Element> screen_;
  bool attached_ = false;
};

// A page that shows one section of a design: its argument, the section it shows, and the two
// entries of its header (a chosen menu item, the header's action).
class SectionPageBase : public ArgumentPage {
 public:
  SectionPageBase() = default;

  // The section the page shows; none by default.
  [[nodiscard]] virtual std::optional<int> Section() const { return std::nullopt; }
  // The user chose the menu item at the index; the base ignores it.
  virtual void OnMenuChoice(int /*index*/) {}
  // The header's action was tapped; the base refreshes the page.
  virtual void OnHeaderAction() { Refresh(); }
};

// A page that works on the route it was opened for: the route's target, argument and the rest of
// the route (its page address).
class ScreenPageBase : public ArgumentPage {
 public:
  ScreenPageBase() = default;

  [[nodiscard]] const std::optional<screens::RouteTarget>& CurrentRoute() const { return currentRoute_; }
  void SetCurrentRoute(std::optional<screens::RouteTarget> route) { currentRoute_ = std::move(route); }
  [[nodiscard]] const screens::PageAddress& CurrentAddress() const { return currentAddress_; }
  void SetCurrentAddress(screens::PageAddress address) { currentAddress_ = std::move(address); }
  // The route's address.
  [[nodiscard]] std::any RouteValue() const override { return currentAddress_; }

 private:
  std::optional<screens::RouteTarget> currentRoute_;
  screens::PageAddress currentAddress_;
};

}  // namespace ui::navigation
