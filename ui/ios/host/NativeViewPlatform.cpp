/*
 * Translates between framework peers and platform views for the native views. Adding and detaching
 * children both resolve a peer through PlatformViewOf, while listing reads the subviews directly,
 * so a peer that was added as an element is listed as its native view. The two haptic generators
 * are the only state kept between calls.
 */
#include "ui/ios/host/NativeViewPlatform.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/graphics/GraphicsContext.h"
#include "platform/kit/Haptics.h"
#include "platform/views/View.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/ElementPeer.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/canvas/NativeCanvas.h"

namespace ui::ios {

std::shared_ptr<const framework::ViewArray> NativeViewPlatform::GetChildViews(const platform::View& view) {
  auto views = std::make_shared<framework::ViewArray>();
  for (const auto& subview : view.Subviews()) {
    if (auto peer = std::dynamic_pointer_cast<framework::INativeView>(subview)) views->push_back(std::move(peer));
  }
  return views;
}

std::shared_ptr<platform::View> NativeViewPlatform::PlatformViewOf(const std::shared_ptr<framework::INativeView>& peer) {
  if (auto view = std::dynamic_pointer_cast<platform::View>(peer)) return view;
  // A peer that is an element (the paged container) is shown by its own native view.
  if (const auto element = std::dynamic_pointer_cast<framework::ElementPeer>(peer)) {
    // The recursion ends at a platform view, or at null when the element has no native view.
    return PlatformViewOf(element->NativeView());
  }
  return nullptr;
}

void NativeViewPlatform::SetChildViews(platform::View& view, const framework::ViewArray& views) {
  for (const auto& peer : views) {
    // Nothing is removed here, so subviews missing from the list stay in place.
    if (auto subview = PlatformViewOf(peer)) view.AddSubview(subview);
  }
}

void NativeViewPlatform::DetachView(const std::shared_ptr<framework::INativeView>& view) {
  if (auto platformView = PlatformViewOf(view)) platformView->RemoveFromSuperview();
}

void NativeViewPlatform::DrawOwner(const std::shared_ptr<framework::FrameworkObject>& owner) {
  auto canvas = NativeCanvas::Wrap(platform::GraphicsContextStack::Current());
  // Declared after the canvas pointer, so it is destroyed first, while the canvas it refers to
  // still exists.
  struct Disposer {
    NativeCanvas& canvas;
    ~Disposer() { canvas.Dispose(); }
  } disposer{*canvas};
  if (auto element = std::dynamic_pointer_cast<framework::Element>(owner)) element->Draw(*canvas);
}

void NativeViewPlatform::PerformHapticFeedback(std::int32_t kind) {
  if (kind == 0) return;
  // The first call with a nonzero kind makes and prepares both generators, whichever one it fires;
  // kind 0 has returned before that.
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

geometry::Box2D NativeViewPlatform::FrameOf(const platform::View& view) { return FromNativeRect(view.Frame()); }

void NativeViewPlatform::SetFrameOf(platform::View& view, const geometry::Box2D& frame) {
  view.SetFrame(ToNativeRect(frame));
}

geometry::ColorRgba NativeViewPlatform::BackgroundOf(const platform::View& view) {
  const auto color = view.BackgroundColor();
  return color ? FromNativeUiColor(*color) : geometry::ColorRgba{0, 0, 0, 0};
}

void NativeViewPlatform::SetBackgroundOf(platform::View& view, const geometry::ColorRgba& color) {
  view.SetBackgroundColor(ToUiColor(color));
}

std::optional<std::string> NativeViewPlatform::OwnerTypeName(const std::shared_ptr<framework::FrameworkObject>& owner) {
  if (!owner) return std::nullopt;
  // FrameworkObject is polymorphic, so typeid on this reference gives the owner's runtime class,
  // not the declared one.
  const auto& object = *owner;
  const std::type_info& type = typeid(object);
  int status = 0;
  // The demangler allocates its result with malloc, so it has to be released with free. As an
  // example, N2ui9framework7ElementE becomes ui::framework::Element.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    &std::free);
  // A failed demangling falls back to the raw name, so an owner still yields text.
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace ui::ios
