// NativePageControl: the page dots of the paged container. The user's page choice goes to the
// callback the container set (SetValueChanged) while the control is attached; the container then
// reads CurrentPage. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "numeric/DoubleVector.h"
#include "platform/views/PageDots.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/ios/host/NativePeerView.h"

namespace ui::ios {

class NativePageControl : public NativePeerView<platform::PageDots>, public framework::IPageIndicatorPeer {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativePageControl";
  // Told of a page the user picked, with the control as sender.
  using PageChangedCallback = PageChosenCallback;

  NativePageControl();

  // Only a page indicator element is stored; any other value is stored as none.
  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override;
  // Makes the value-changed handler; Release drops it.
  void Prepare() override;
  void Release() override;
  // The handler joins the value-changed event (once however often it runs); the control has no
  // child views to tell.
  void Attached() override;
  void Detached() override;

  // The size the dots take for one page more than they show.
  [[nodiscard]] numeric::DoubleVector PreferredSize() const override;
  void SetPageCount(std::int32_t count) override { PageDots::SetPageCount(count); }
  [[nodiscard]] std::int32_t CurrentPage() const override { return PageDots::CurrentPage(); }
  void SetCurrentPage(std::int32_t page) override { PageDots::SetCurrentPage(page); }
  void SetDotColor(const geometry::ColorRgba& color) override;
  void SetCurrentDotColor(const geometry::ColorRgba& color) override;
  [[nodiscard]] const PageChangedCallback& PageChanged() const { return pageChanged_; }
  // May change at any time: the handler always forwards to the current callback.
  void SetValueChanged(PageChangedCallback callback) override { pageChanged_ = std::move(callback); }

 private:
  void Unsubscribe();

  std::weak_ptr<framework::FrameworkObject> owner_;
  PageChangedCallback pageChanged_;
  std::function<void(platform::PageDots&)> valueChangedHandler_;
  std::optional<platform::ControlEvent<platform::PageDots&>::Token> valueChangedToken_;
};

}  // namespace ui::ios
