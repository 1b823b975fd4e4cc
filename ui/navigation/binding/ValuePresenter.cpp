// Writing a page's navigation and document state.
#include "ui/navigation/binding/ValuePresenter.h"

#include <cassert>
#include <utility>

#include "services/core/SemaphoreGate.h"
#include "ui/screens/services/DesignSource.h"

namespace ui::navigation {

// One part is enough: a document with only a unit text still gives settings, with a null Units.
// The map pointer is copied, not the map, so the settings and the document refer to the same
// preferences.
std::optional<engine::records::DesignSettingsBlock> SelectionDocument::UnitSettings() const {
  if (!Units && !UnitText) return std::nullopt;
  engine::records::DesignSettingsBlock settings;
  settings.Units = Units;
  settings.Text = UnitText;
  return settings;
}

// Empty state is ruled out first, so an owner left from a navigation without a selection is not
// reported. The Units pointer is passed on as it is, and CurrentPageValue compares it by address:
// two values with equal but separately made maps are unequal.
CurrentPageValue ValuePresenter::GetCurrentValue() const {
  if (!selection_ || selection_->IsEmpty()) return {};
  CurrentPageValue value{owner_, nullptr, std::nullopt};
  if (const auto document = selection_->Document()) {
    value.Units = document->Units;
    value.UnitText = document->UnitText;
  }
  return value;
}

// Called by each setter before it assigns, so a debug build stops before the state changes. A
// presenter without a gate passes.
void ValuePresenter::CheckInsideGate() const {
  // The update trigger snapshots this state inside the gate; a write outside it could tear.
  assert(gate_ == nullptr || gate_->HeldByCurrentThread());
}

void ValuePresenter::SetOwner(std::shared_ptr<const void> owner) {
  CheckInsideGate();
  owner_ = std::move(owner);
}

void ValuePresenter::SetKind(std::shared_ptr<const screens::PageSubject> kind) {
  CheckInsideGate();
  kind_ = std::move(kind);
}

void ValuePresenter::SetSource(std::shared_ptr<screens::DesignSource> source) {
  CheckInsideGate();
  source_ = std::move(source);
}

void ValuePresenter::SetCompanion(std::shared_ptr<const engine::records::ShapeModel> companion) {
  CheckInsideGate();
  companion_ = std::move(companion);
}

void ValuePresenter::SetSelection(std::shared_ptr<const PageSelection> selection) {
  CheckInsideGate();
  selection_ = std::move(selection);
}

void ValuePresenter::SetUnitSettings(std::optional<engine::records::DesignSettingsBlock> settings) {
  CheckInsideGate();
  unitSettings_ = std::move(settings);
}

}  // namespace ui::navigation
