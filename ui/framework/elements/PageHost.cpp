/*
 * Runs a page's binding steps in a fixed order and skips them all for a page that already reports
 * a controller.
 */
#include "ui/framework/elements/PageHost.h"

namespace ui::framework {

std::shared_ptr<FrameworkObject> PageHost::AttachPage(const std::any& route,
                                                      const std::optional<std::string>& parameterText,
                                                      IHostedPage& page,
                                                      const std::shared_ptr<FrameworkObject>& argument,
                                                      const std::shared_ptr<FrameworkObject>& controller,
                                                      std::int32_t flag) {
  if (auto bound = page.Controller()) return bound;
  const std::any copy = route;
  page.SetRoute(copy);
  page.SetParameterText(parameterText);
  // Only the low eight bits survive: 257 arrives as 1 and -1 as 255.
  page.SetStyleFlag(static_cast<std::uint8_t>(flag & 0xFF));
  // Set before Prepare, Load and Open, so each of them can already rely on the controller.
  page.SetController(controller);
  page.Prepare();
  page.Load();
  return page.Open(argument);
}

}  // namespace ui::framework
