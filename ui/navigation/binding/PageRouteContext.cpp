#include "ui/navigation/binding/PageRouteContext.h"

#include <memory>

#include "engine/records/DesignInput.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {
namespace {

// The bound design as its record; null without one.
std::shared_ptr<const engine::records::DesignInput> BoundRecord(const PageController& owner) {
  return std::dynamic_pointer_cast<const engine::records::DesignInput>(owner.Presenter().Source());
}

}  // namespace

platform::AsyncTask<void> PageRouteContext::AfterSaveAsync() {
  owner_->CallbackE()();
  return platform::AsyncTask<void>::FromResult();
}

screens::RouteDocument PageRouteContext::SaveValue() const {
  const auto design = BoundRecord(*owner_);
  if (!design) return {};
  // A copy: the bound design may change while the file is written.
  return std::make_shared<const engine::records::DesignInput>(*design);
}

std::optional<std::string> PageRouteContext::SaveName() const {
  const auto design = BoundRecord(*owner_);
  if (!design || !design->Text1 || design->Text1->empty()) return std::nullopt;
  return design->Text1;
}

screens::RouteDocument PageRouteContext::Snapshot() const { return SaveValue(); }

}  // namespace ui::navigation
