// The platform stand-in bootstrapped over a harness window as the tests do it, for the benchmarks
// of the native views: the shipped resources, the framework options with the platform's fonts, a
// navigation stack with one page as the root controller, and the application theme. Everything it
// published is put back when it goes.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "bench/support/SourceRoot.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "platform/views/View.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"

namespace benchsupport {

class BootedPlatform {
 public:
  BootedPlatform() {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
    const auto options = std::make_shared<util::FrameworkOptions>();
    util::FrameworkOptions::SetCurrent(options);
    stack_->SetControllers({std::make_shared<platform::ViewController>()}, false);
    const auto window = harness_.ShowRootController(stack_);
    platform_ = ui::ios::IosPlatform::Initialize(window, std::make_shared<util::ProductDescriptor>());
    platform_->Host()->SetRootController(stack_);
    const auto graphics = geometry::GraphicsPlatform::RequireCurrent();
    options->SetSystemFontFamily(graphics->SystemFamily());
    options->SetBoldFontFamily(graphics->BoldFamily());
    auto theme = std::make_shared<ui::symbols::AppTheme>(platform_->Metrics());
    ui::symbols::AppTheme::SetCurrent(theme);
    ui::framework::Theme::SetCurrent(theme);
  }
  ~BootedPlatform() {
    harness_.RunUntilIdle();
    ui::symbols::AppTheme::SetCurrent(nullptr);
    ui::framework::Theme::SetCurrent(nullptr);
    ui::framework::DispatcherAccess::SetCurrent(nullptr);
    util::Platform::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  BootedPlatform(const BootedPlatform&) = delete;
  BootedPlatform& operator=(const BootedPlatform&) = delete;

  platform::ControllerHarness& Harness() { return harness_; }
  // The element attached, told so, and its native view placed on the page at (0, 0, width,
  // height); its view.
  std::shared_ptr<platform::View> Show(const std::shared_ptr<ui::framework::Element>& element, double width,
                                       double height) {
    ui::framework::NodeTree::AttachChild(element, std::any(std::string("root")));
    ui::framework::NodeTree::VisitAndNotifyA(*element);
    auto view = std::dynamic_pointer_cast<platform::View>(element->NativePeer());
    Page().AddSubview(view);
    view->SetFrame({0, 0, width, height});
    harness_.RunUntilIdle();
    return view;
  }
  // The view of the one page on the stack.
  platform::View& Page() { return *stack_->TopController()->GetView(); }

 private:
  platform::ControllerHarness harness_;
  std::shared_ptr<platform::NavigationStack> stack_ = std::make_shared<platform::NavigationStack>();
  std::shared_ptr<ui::ios::IosPlatform> platform_;
};

}  // namespace benchsupport
