// IControllerPage and INativePageController: a page as its native controller sees it, and the
// controller as the page and the platform host see it.
//
// The controller forwards the platform's page events to its page (appearing in three steps,
// disappearing, rotation, shakes, hardware keys, the status bar); the page hands the controller
// its root content and asks it to close.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "ui/framework/elements/Node.h"
#include "ui/framework/pages/KeyKind.h"

namespace ui::framework {

class IControllerPage {
 public:
  virtual ~IControllerPage() = default;

  // The controller installed the page's view.
  virtual void ViewLoaded() = 0;
  [[nodiscard]] virtual bool ShowsStatusBar() const = 0;
  virtual void Shaken() = 0;
  // Run in this order each time the page is about to appear.
  virtual void WillAppearStep1() = 0;
  virtual void WillAppearStep2() = 0;
  virtual void WillAppearStep3() = 0;
  virtual void DidDisappear() = 0;
  // The controller disappeared after a close: the page lets go of its content and controller.
  virtual void Closed() = 0;
  virtual void WillRotate() = 0;
  virtual void DidRotate() = 0;
  // A hardware key press: the keys' characters, and the kind of the first recognised key
  // (absent when none was recognised). Answers whether the page handled it.
  virtual bool KeyPressed(const std::string& keyText, std::optional<KeyKind> kind) = 0;
  // The user asked to go back (the back button of a pushed page).
  virtual void GoBack() = 0;
  // A value handed to the visible page by the platform host.
  virtual void HandleValue(const std::any& value) = 0;
};

class INativePageController : public virtual FrameworkObject {
 public:
  // The page this controller shows; null before binding and after the release.
  [[nodiscard]] virtual std::shared_ptr<IControllerPage> Page() const = 0;
  virtual void SetPage(const std::shared_ptr<IControllerPage>& page) = 0;
  // The page's root content; its native peer becomes the controller's view when that peer is a
  // platform view. Null clears it.
  virtual void SetContent(const std::shared_ptr<FrameworkObject>& content) = 0;
  // Leaves the navigation stack, hands the result to whoever pushed the page, and marks the
  // controller closed (it releases the page once the platform reports it disappeared).
  virtual void Close(const std::any& result) = 0;
};

}  // namespace ui::framework
