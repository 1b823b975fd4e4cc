// NativeIosViewStrongReference: the general native view for an element that nothing else keeps
// alive. It holds its owner strongly, in a field of its own, until the owner's release step
// sets the owner to none; everything else is NativeIosView's.
#pragma once

#include <memory>
#include <string_view>

#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/ios/host/NativeIosView.h"

namespace ui::ios {

class NativeIosViewStrongReference : public NativeIosView, public framework::IStrongViewPeer {
 public:
  // The name the view is registered under.
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosViewStrongReference";

  NativeIosViewStrongReference();

  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override { return owner_; }
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override { owner_ = owner; }

 private:
  std::shared_ptr<framework::FrameworkObject> owner_;
};

}  // namespace ui::ios
