#include "ui/ios/host/NativeViewPlatform.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/kit/Haptics.h"
#include "platform/views/View.h"
#include "ui/framework/elements/Element.h"
#include "ui/ios/canvas/NativeCanvas.h"

namespace ui::ios {

std::shared_ptr<const framework::ViewArray> NativeViewPlatform::GetChildViews(const platform::View& view) {
  auto views = std::make_shared<framework::ViewArray>();
  for (const auto& subview : view.Subviews()) {
    if (auto peer = std::dynamic_pointer_cast<framework::INativeView>(subview)) views->push_back(std::move(peer));
  }
  return views;
}

void NativeViewPlatform::SetChildViews(platform::View& view, const framework::ViewArray& views) {
  for (const auto& peer : views) {
    if (auto subview = std::dynamic_pointer_cast<platform::View>(peer)) view.AddSubview(subview);
  }
}

void NativeViewPlatform::DetachView(const std::shared_ptr<framework::INativeView>& view) {
  if (auto platformView = std::dynamic_pointer_cast<platform::View>(view)) platformView->RemoveFromSuperview();
}

void NativeViewPlatform::DrawOwner(const std::shared_ptr<framework::FrameworkObject>& owner) {
  auto canvas = NativeCanvas::Wrap(platform::GraphicsContextStack::Current());
  struct Disposer {
    NativeCanvas& canvas;
    ~Disposer() { canvas.Dispose(); }
  } disposer{*canvas};
  if (auto element = std::dynamic_pointer_cast<framework::Element>(owner)) element->Draw(*canvas);
}

void NativeViewPlatform::PerformHapticFeedback(std::int32_t kind) {
  if (kind == 0) return;
  static platform::ImpactGenerator rigid = [] {
    platform::ImpactGenerator generator(platform::ImpactStyle::Rigid);
    generator.Prepare();
    return generator;
  }();
  static platform::ImpactGenerator soft = [] {
    platform::ImpactGenerator generator(platform::ImpactStyle::Soft);
    generator.Prepare();
    return generator;
  }();
  (kind == 2 ? rigid : soft).Impact();
}

}  // namespace ui::ios
