/*
 * Builds the platform object at launch and connects it to the services that look it up. Initialize
 * fills the object first, then publishes it and hands out its parts: settings, dispatcher and
 * presentation host, followed by the fonts, the scale reader and the log output. Later callers get
 * it back through Current, which casts the published platform to this class.
 */
#include "ui/ios/host/IosPlatform.h"

#include <cstdio>
#include <utility>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/kit/AppBundle.h"
#include "platform/kit/PreferenceStore.h"
#include "services/core/AsyncResult.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/PreferenceSettings.h"
#include "util/core/ProductDescriptor.h"

namespace ui::ios {

namespace {

// Written by length because a string_view need not end in a null character. The flush brings each
// line out at once instead of leaving it in the buffer.
void WriteLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

std::shared_ptr<IosPlatform> IosPlatform::Initialize(const std::shared_ptr<platform::Window>& window,
                                                     std::shared_ptr<const util::ProductDescriptor> product) {
  auto fonts = std::make_shared<PlatformFonts>();
  auto created = std::make_shared<IosPlatform>();
  created->metrics_ = std::make_shared<IosDisplayMetrics>();
  created->metrics_->Init();
  created->host_ = std::make_shared<IosPlatformHost>(window);
  created->versionText_ = ReadInfoText(platform::AppBundle::kVersionKey);
  created->buildText_ = ReadInfoText(platform::AppBundle::kBuildKey);
  created->settings_ = std::make_shared<PreferenceSettings>(platform::PreferenceStore::Current());

  // Publishing starts here, when the members are all set, so code that reaches the platform
  // through util::Platform does not meet a half-filled object.
  util::ProductDescriptor::SetCurrent(std::move(product));
  util::Platform::SetCurrent(created);
  util::SettingsStore::SetCurrent(created->settings_);
  // The same host object serves the framework's dispatcher and the services' asynchronous results.
  framework::DispatcherAccess::SetCurrent(created->host_);
  services::AsyncResult::SetHost(created->host_);

  geometry::GraphicsPlatform::SetCurrent(fonts);
  fonts->Initialize();
  // The reader stays installed after this call, so it holds the metrics weakly: it does not
  // prolong their life and answers 1.0 once they are gone.
  DisplayScale::SetReader([metrics = std::weak_ptr<IosDisplayMetrics>(created->metrics_)] {
    const auto held = metrics.lock();
    return held ? static_cast<double>(held->Scale()) : 1.0;
  });
  services::Log::SetOutput(&WriteLine);
  return created;
}

std::shared_ptr<IosPlatform> IosPlatform::Current() {
  auto published = util::Platform::Current();
  auto ours = std::dynamic_pointer_cast<IosPlatform>(published);
  if (!ours) throw services::InvalidCastError("the published platform is not the platform layer's");
  return ours;
}

std::optional<std::string> IosPlatform::ReadInfoText(std::string_view key) {
  return platform::AppBundle::Main().InfoText(key);
}

std::shared_ptr<util::IDisplayMetrics> IosPlatform::DisplayMetrics() const { return metrics_; }

}  // namespace ui::ios
