// The showing-only design scene of the tiles and cards.
#include "ui/screens/documents/DesignPreview.h"

#include <string>
#include <utility>

#include "numeric/UnitDefinitions.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::screens::preview {

// The three switches are set before the return, because the move there gives the local scene
// pointer up to the SymbolEditing.
std::unique_ptr<symbols::SymbolEditing> MakeDesignPreview(double sceneMetric) {
  auto scene = symbols::SymbolScene::Create();
  scene->SetSymbolSize(sceneMetric);
  scene->SetShowPrimaryHandles(false);
  scene->SetDimUnselected(false);
  return std::make_unique<symbols::SymbolEditing>(std::move(scene));
}

void ShowDesign(symbols::SymbolEditing& editing, const std::shared_ptr<const engine::records::DesignInput>& design) {
  const auto& scene = editing.Scene();
  // A design without a settings block is shown under a default one, so units and number format are
  // set on every call and replace those of the design shown before.
  const UnitContext units =
      DesignServices::MakeUnitContext(design->Settings.value_or(engine::records::DesignSettingsBlock{}));
  scene->SetUnitPreferences(std::make_shared<const numeric::UnitPreferences>(units.Preferences));
  scene->SetNumberFormat(services::TextRecord(units.Text.value_or(std::string()), units.Code));
  // A design without a length is bound with 0 metres instead of being skipped.
  const numeric::Quantity length =
      design->Length.value_or(numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, 0.0));
  // Bound after the units and number format above, so the elements are built under this design's
  // own settings.
  editing.BindElementEditor(design, length, design->Inclination, nullptr, nullptr);
  scene->SetSelected(nullptr);
}

}  // namespace ui::screens::preview
