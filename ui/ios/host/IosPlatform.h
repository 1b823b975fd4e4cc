// IosPlatform: the one object through which the application reaches the platform: the bundle's
// version texts, the display metrics, the host that owns window and root controller, and the
// settings store. Initialize builds and publishes it at launch (the application delegate calls
// it first); util::Platform holds it, so IosPlatform::Current is util::Platform::Current.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "util/core/Platform.h"

namespace platform {
class Window;
}
namespace util {
struct ProductDescriptor;
}

namespace ui::ios {

class IosDisplayMetrics;
class IosPlatformHost;

class IosPlatform : public util::IPlatform {
 public:
  // Builds the platform for the window and publishes it, with the product record, the settings
  // store over the preference store, the graphics service (PlatformFonts) and the display scale
  // reader; installs the host for the framework and the presentation steps; sends the log's lines
  // to the standard output. Main thread.
  static std::shared_ptr<IosPlatform> Initialize(const std::shared_ptr<platform::Window>& window,
                                                 std::shared_ptr<const util::ProductDescriptor> product);
  // The published platform; services::NullReferenceError before Initialize, and
  // services::InvalidCastError when a platform of another class is published.
  [[nodiscard]] static std::shared_ptr<IosPlatform> Current();
  // The text under the key in the main bundle's information; absent when there is none.
  [[nodiscard]] static std::optional<std::string> ReadInfoText(std::string_view key);

  [[nodiscard]] const std::optional<std::string>& VersionText() const { return versionText_; }
  [[nodiscard]] const std::optional<std::string>& BuildText() const { return buildText_; }
  [[nodiscard]] const std::shared_ptr<IosDisplayMetrics>& Metrics() const { return metrics_; }
  [[nodiscard]] const std::shared_ptr<IosPlatformHost>& Host() const { return host_; }

  // --- util::IPlatform ---
  [[nodiscard]] std::optional<std::string> BundleText() const override { return versionText_; }
  [[nodiscard]] std::shared_ptr<util::IDisplayMetrics> DisplayMetrics() const override;
  [[nodiscard]] std::shared_ptr<util::SettingsStore> Settings() const override { return settings_; }
  // Nothing to prepare.
  void PrepareHost() override {}

 private:
  std::optional<std::string> versionText_;
  std::optional<std::string> buildText_;
  std::shared_ptr<IosDisplayMetrics> metrics_;
  std::shared_ptr<IosPlatformHost> host_;
  std::shared_ptr<util::SettingsStore> settings_;
};

}  // namespace ui::ios
