// What the panes need published as the application's start publishes it: the quantity kinds the
// subject view's units section lists and the application context its about section reads (with a
// fixed run id).
#pragma once

#include <cstdint>
#include <memory>

#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "util/base/GuidText.h"
#include "util/launch/LaunchOptions.h"

namespace pagestests {

struct PublishedPaneServices {
  PublishedPaneServices() {
    util::QuantityKindList::SetCurrent(util::LaunchOptions::Build().QuantityKinds);
    const std::uint8_t bytes[16] = {0x5e, 0x77, 0x11, 0x9a, 0x42, 0x0b, 0x4c, 0xd1,
                                    0x8e, 0x33, 0x6f, 0x20, 0x71, 0xc4, 0x95, 0x08};
    context_->SetRunInfo(std::make_shared<services::RunInfo>(util::Guid::FromBytes(bytes),
                                                             std::make_shared<services::UserSettings>()));
    services::ApplicationContext::Publish(context_);
  }
  ~PublishedPaneServices() {
    services::ApplicationContext::Publish(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
  }
  PublishedPaneServices(const PublishedPaneServices&) = delete;
  PublishedPaneServices& operator=(const PublishedPaneServices&) = delete;

 private:
  std::shared_ptr<services::ApplicationContext> context_ = std::make_shared<services::ApplicationContext>();
};

}  // namespace pagestests
