// PageHost: binds a page to the native controller that will show it, once.
//
// The navigation record is the navigation layer's value form of a page's route; the framework
// treats it as opaque and hands the page a copy (a std::any holding the record by value), so the
// framework needs no type of the layers above it.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/framework/elements/Node.h"

namespace ui::framework {

// A page that a native controller shows.
class IHostedPage {
 public:
  virtual ~IHostedPage() = default;
  // The native controller the page is bound to; null before binding.
  [[nodiscard]] virtual std::shared_ptr<FrameworkObject> Controller() const = 0;
  virtual void SetRoute(const std::any& route) = 0;
  // The navigation parameter as JSON text, or none.
  virtual void SetParameterText(const std::optional<std::string>& text) = 0;
  virtual void SetStyleFlag(std::uint8_t flag) = 0;
  virtual void SetController(const std::shared_ptr<FrameworkObject>& controller) = 0;
  // The first and second set-up steps.
  virtual void Prepare() = 0;
  virtual void Load() = 0;
  // The last step; its result is what PageHost::AttachPage returns.
  virtual std::shared_ptr<FrameworkObject> Open(const std::shared_ptr<FrameworkObject>& argument) = 0;
};

class PageHost {
 public:
  // A page that already has a controller is bound: its controller is returned and nothing is
  // called. Otherwise the page receives a copy of the route, the parameter text, the flag's low
  // byte and the controller, is prepared and loaded, and what its Open returns for the argument
  // is returned.
  static std::shared_ptr<FrameworkObject> AttachPage(const std::any& route,
                                                     const std::optional<std::string>& parameterText,
                                                     IHostedPage& page,
                                                     const std::shared_ptr<FrameworkObject>& argument,
                                                     const std::shared_ptr<FrameworkObject>& controller,
                                                     std::int32_t flag);
};

}  // namespace ui::framework
