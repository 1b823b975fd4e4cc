/*
 * Reads screen, device and window facts for the core services and the theme. Init takes a snapshot
 * that the plain getters return, whereas device kind and window size are asked of the platform at
 * each call. A window measurement wanted on another thread goes through the published dispatcher,
 * which must therefore be set by then.
 */
#include "ui/ios/host/IosDisplayMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/kit/Device.h"
#include "platform/kit/Screen.h"
#include "platform/kit/UserLocale.h"
#include "platform/runtime/Runtime.h"
#include "platform/views/View.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "util/base/Guid.h"

namespace ui::ios {

namespace {

std::optional<framework::DisplaySize> MeasureWindow() {
  // Without a key window the first visible one is measured; nullopt means there was neither.
  auto window = platform::Window::KeyWindow();
  if (!window) {
    const auto windows = platform::Window::VisibleWindows();
    if (!windows.empty()) window = windows.front();
  }
  if (!window) return std::nullopt;
  const auto bounds = window->Bounds();
  return framework::DisplaySize{bounds.width, bounds.height};
}

}  // namespace

// Until this has run, the sides read 0 and the scale 1.
void IosDisplayMetrics::Init() {
  info_ = BuildPlatformInfo();
  const auto bounds = platform::Screen::Main().Bounds();
  std::tie(shorter_, longer_) = Sides(bounds.width, bounds.height);
  languages_ = platform::UserLocale::PreferredLanguages();
  scale_ = static_cast<float>(platform::Screen::Main().Scale());
}

util::PlatformInfoRecord IosDisplayMetrics::BuildPlatformInfo() {
  const auto device = platform::Device::Current();
  util::PlatformInfoRecord record;
  const auto vendor = device.VendorIdentifier();
  record.VendorIdText = vendor.ToString();
  record.DeviceText1 = device.Model();
  record.DeviceText2 = device.SystemName();
  record.DeviceText3 = device.SystemVersion();
  record.VendorId = vendor;
  return record;
}

std::pair<float, float> IosDisplayMetrics::Sides(double width, double height) {
  // Comparisons with NaN are false, so std::min and std::max return their first argument: min(NaN,
  // 5) is NaN but min(5, NaN) is 5. Testing first makes the result independent of the order.
  if (std::isnan(width) || std::isnan(height)) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
  }
  // A screen of 844 by 390 gives (390, 844), the same as one of 390 by 844, so the orientation at
  // launch does not matter.
  return {static_cast<float>(std::min(width, height)), static_cast<float>(std::max(width, height))};
}

std::int32_t IosDisplayMetrics::DeviceKind() const {
  switch (platform::Device::Current().InterfaceIdiom()) {
    case platform::Idiom::Phone:
      return kPhone;
    case platform::Idiom::Pad:
      return kTablet;
  }
  return kOtherDevice;
}

std::optional<framework::DisplaySize> IosDisplayMetrics::WindowSize() const {
  // On the main thread the measurement runs inline: asking the host to run it and wait would
  // block the very thread that must run it.
  if (platform::Runtime::IsMainThread()) return MeasureWindow();
  std::optional<framework::DisplaySize> size;
  // Capturing the local by reference relies on the call waiting until the measurement is done.
  framework::DispatcherAccess::Required()->InvokeOnMainThread([&size] { size = MeasureWindow(); });
  return size;
}

void IosDisplayMetrics::SetFlag(std::int32_t interfaceStyle) {
  const auto metrics = util::Platform::Current()->DisplayMetrics();
  if (!metrics) throw services::NullReferenceError("the platform has no display metrics");
  // The raw pointer is valid as long as the shared pointer above it is held, so it must not be
  // kept beyond this call.
  auto* ours = dynamic_cast<IosDisplayMetrics*>(metrics.get());
  if (!ours) throw services::InvalidCastError("the platform's display metrics are not the platform layer's");
  ours->SetDarkStyle(interfaceStyle == 2);
}

}  // namespace ui::ios
