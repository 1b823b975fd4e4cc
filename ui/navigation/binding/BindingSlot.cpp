// Storing a page's design under its gate and telling the page after.
#include "ui/navigation/binding/BindingSlot.h"

#include <optional>
#include <utility>

#include "services/guard/Exceptions.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {

void BindingSlot::RunUnderLock() {
  using Stored = std::pair<std::shared_ptr<screens::DesignSource>, std::shared_ptr<const void>>;
  auto& presenter = owner_->Presenter();
  const auto stored = owner_->Gate().Run([&]() -> std::optional<Stored> {
    if (!save_) throw services::NullReferenceError("the page has no design store");
    auto saved = save_(presenter.Kind(), presenter.Source(), presenter.Companion(), owner_->DocumentKey());
    const bool gaveDesign = saved.Source != nullptr;
    if (saved.Source) presenter.SetSource(std::move(saved.Source));
    if (saved.Companion) presenter.SetCompanion(std::move(saved.Companion));
    if (!gaveDesign) return std::nullopt;
    return Stored{presenter.Source(), presenter.Companion()};
  });
  if (!stored) return;
  // Copies: a handler may replace its own callback while it runs.
  const auto g = owner_->CallbackG();
  g();
  if (const auto j = owner_->CallbackJ()) j(stored->first, stored->second);
  const auto e = owner_->CallbackE();
  e();
}

}  // namespace ui::navigation
