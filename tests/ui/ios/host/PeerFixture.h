// The platform bootstrapped with the application's theme, and a way to show a control through the
// native view the host's factory makes for it: attached to the tree, told it was attached, and
// placed on the visible page at a frame.
#pragma once

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "platform/controllers/AlertBox.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/views/View.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/NodeTree.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/TextRegistry.h"

namespace hosttests {

// Installs the source tree's resources for as long as it lives, for fixtures whose platform
// bootstrap loads the fonts from them (derive from it before PeerFixture).
struct ShippedResources {
  ShippedResources() {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceFolder() / "resources"));
  }
  ShippedResources(const ShippedResources&) = delete;
  ShippedResources& operator=(const ShippedResources&) = delete;
  ~ShippedResources() { util::ContentSource::SetCurrent(nullptr); }
};

// Loads the shipped text documents into the default registry, once for the test program (the
// current content source must be the shipped resources the first time).
inline void LoadShippedTexts() {
  static const bool loaded = [] {
    util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    return true;
  }();
  (void)loaded;
}

class PeerFixture : public HostFixture {
 protected:
  // The options name the platform's families, as the service root's start does.
  PeerFixture() : PeerFixture(platform::Harness::Options{}) {}
  explicit PeerFixture(platform::Harness::Options harnessOptions) : HostFixture(std::move(harnessOptions)) {
    const auto options = std::make_shared<util::FrameworkOptions>();
    util::FrameworkOptions::SetCurrent(options);
    Boot();
    const auto graphics = geometry::GraphicsPlatform::RequireCurrent();
    options->SetSystemFontFamily(graphics->SystemFamily());
    options->SetBoldFontFamily(graphics->BoldFamily());
  }
  ~PeerFixture() override { util::FrameworkOptions::SetCurrent(nullptr); }

  template <class TView>
  std::shared_ptr<TView> Show(const std::shared_ptr<ui::framework::Element>& element, platform::Rect frame) {
    ui::framework::NodeTree::AttachChild(element, std::any(std::string("root")));
    ui::framework::NodeTree::VisitAndNotifyA(*element);
    auto view = std::dynamic_pointer_cast<TView>(element->NativePeer());
    if (!view) return nullptr;
    stack_->TopController()->GetView()->AddSubview(view);
    view->platform::View::SetFrame(frame);
    harness_.RunUntilIdle();
    return view;
  }

  // The window point of a point of the view.
  [[nodiscard]] static platform::Point At(const platform::View& view, double x, double y) {
    return view.ConvertPointTo({x, y}, nullptr);
  }
  // The window point at the middle of a shown element.
  [[nodiscard]] static platform::Point CentreOf(const ui::framework::Element& element) {
    const auto view = std::dynamic_pointer_cast<platform::View>(element.NativePeer());
    const geometry::Box2D frame = element.Frame();
    return view->ConvertPointTo({frame.Width() / 2, frame.Height() / 2}, nullptr);
  }
  // The controller presented on top of the window; null when none is.
  [[nodiscard]] std::shared_ptr<platform::ViewController> TopPresented() const {
    auto shown = stack_->PresentedController();
    while (shown && shown->PresentedController()) shown = shown->PresentedController();
    return shown;
  }
  // The alert box on top of the window; null when none is shown.
  [[nodiscard]] std::shared_ptr<platform::AlertBox> ShownAlert() const {
    return std::dynamic_pointer_cast<platform::AlertBox>(TopPresented());
  }

  // A tap on the middle of the element, and 50 ms for what it starts.
  void Tap(const ui::framework::Element& element) {
    harness_.Tap(CentreOf(element));
    harness_.Advance(std::chrono::milliseconds(50));
  }
};

}  // namespace hosttests
